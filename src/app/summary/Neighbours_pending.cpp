// Stand-ins for operations that the shell, toolkit, set-up, map and battle work provide; each goes
// when its owner's version lands.
#include <algorithm>
#include <cmath>

#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/text/TextFormat.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::Global;

// These are the helpers behind the summary and the set-up pages: symbol lookup, plain box drawing,
// simple pop-ups and the hero slots. The set-up keeps two tables, gamesetup_hero from slot to hero
// and gamesetup_hero_assigned_to from hero to slot, and a choice has to write both. The ways back
// to the set-up page call SetPage and then SetupReloadRules, which rebuilds the rules from the
// act, mode and round. Symbol and avatar lookups give null for an unknown name, so callers test
// the result.
std::shared_ptr<rt::MovieClip> MainTimeline::NewSymbol(const std::string& name) {
    auto cls = rt::SymbolLibrary::find(name);
    return cls ? cls->createMovieClip() : nullptr;
}

// The border follows the stage height, not the box, so all boxes get the same one: 15 pixels on a
// stage 600 high.
void MainTimeline::GenBoxBmpOnBmp(double w, double h, rt::BitmapData& target) {
    const double t = std::ceil(stageH * 0.025);
    target.fillRect(rt::Rectangle(0, 0, w, h), 0xFF6B4A2A);
    target.fillRect(rt::Rectangle(t, t, w - 2 * t, h - 2 * t), 0xFFF6EBD2);
}

void MainTimeline::DrawRect(rt::BitmapData& target, int x, int y, int width, int height, unsigned colour,
                            double alpha, unsigned fill) {
    const unsigned a = static_cast<unsigned>(std::clamp(alpha, 0.0, 1.0) * 255) << 24;
    target.fillRect(rt::Rectangle(x, y, width, height), a | (colour & 0xFFFFFF));
    // The inner fill leaves a line one pixel wide in the first colour. It is opaque whatever alpha
    // says.
    if (fill != kNoFill)
        target.fillRect(rt::Rectangle(x + 1, y + 1, width - 2, height - 2), 0xFF000000u | fill);
}

double MainTimeline::TopTitleH() const {
    return std::min(stageW * 0.06, gamemap_border_h * 0.85);
}
double MainTimeline::TopTitleY() const {
    return (gamemap_border_h - TopTitleH()) / 2;
}

void MainTimeline::HideTopBar() {
    for (int i = 0; i <= 3; ++i) {
        if (auto b = SlotOf(buttons_bm, i)) b->setVisible(false);
        if (auto t = SlotOf(ui_texts, i)) t->setVisible(false);
    }
}

std::shared_ptr<rt::BitmapData> MainTimeline::HeroAvatarPicture(const std::string& id) {
    const auto* name = Data::G::char_avatar.find(id);
    auto cls = name ? rt::SymbolLibrary::find(*name) : nullptr;
    return cls ? cls->createBitmapData() : nullptr;
}

// Each call takes one message off the front, so the list runs empty and SummaryRun can go on to
// its next pop-up and its buttons. GetHeroRun and GetCardRun free the way by clearing the ids it
// tests.
void MainTimeline::AlertRun() {
    if (!alertmsg.empty()) alertmsg.erase(alertmsg.begin());
}
void MainTimeline::GetHeroRun() {
    gethero_hero_id.clear();
    gethero_reason.clear();
}
void MainTimeline::GetCardRun() {
    getcard_card_id.clear();
}

// Ids count from 0 and symbols from 1, with two digits at least: 0 gives card01, 8 card09 and 9
// card10.
std::string MainTimeline::CardSymbol(int id) {
    const int n = id + 1;
    return n <= 9 ? "card0" + std::to_string(n) : "card" + std::to_string(n);
}

bool MainTimeline::AvatarShifted(const std::string&) {
    return false;
}

// An unused slot gives a lasting empty string. Otherwise the reference points into gamesetup_hero
// and does not survive a resize by SetSetupSlot.
const std::string& MainTimeline::SetupSlotHero(int k) const {
    static const std::string none;
    return k >= 0 && static_cast<std::size_t>(k) < gamesetup_hero.size()
               ? gamesetup_hero[static_cast<std::size_t>(k)]
               : none;
}
void MainTimeline::SetSetupSlot(int k, const std::string& hero) {
    if (k < 0) return;
    if (gamesetup_hero.size() <= static_cast<std::size_t>(k))
        gamesetup_hero.resize(static_cast<std::size_t>(k) + 1);
    gamesetup_hero[static_cast<std::size_t>(k)] = hero;
}
int MainTimeline::SetupSlotOf(const std::string& hero) const {
    const int* k = gamesetup_hero_assigned_to.find(hero);
    return k ? *k : -1;
}
void MainTimeline::SetupReloadRules() {
    Global::ClearRuleParameters();
    Global::SetRuleParameters(playing_act, playing_mode, playing_round);
}
bool MainTimeline::NewPlayerPhase() {
    return Global::stages.empty() || Global::stages[0].size() < 2 || Global::stages[0][1] < 4;
}
bool MainTimeline::SetupHeroChosen(const std::string& hero) {
    const int n = Global::playing_hero_no;
    const int c = gamesetup_choosing;
    // Must come before the new assignment, which would hide the old slot. An assignment can
    // outlive its slot's content, so the slot is emptied only if it still names this hero.
    if (const int was = SetupSlotOf(hero); was >= 0 && SetupSlotHero(was) == hero) SetSetupSlot(was, "");
    gamesetup_hero_assigned_to.set(hero, c);
    SetSetupSlot(c, hero);
    gamesetup_hero_was.reset();
    // Moves on to the next empty slot, wrapping round. With three slots and only 1 empty, a choice
    // in slot 0 stops at 1 and returns false; with all full it opens the set-up page.
    for (int step = 0; step < n; ++step) {
        if (SetupSlotHero(gamesetup_choosing).empty()) return false;
        gamesetup_choosing = (gamesetup_choosing + 1) % n;
    }
    SetPage(c_gamesetup);
    SetupReloadRules();
    return true;
}
void MainTimeline::SetupRosterBack() {
    if (!gamesetup_page) {
        SetPage(c_gamemap);
        return;
    }
    const int c = gamesetup_choosing;
    // The former hero returns only if the slot is still empty and the hero has no assignment.
    if (gamesetup_hero_was && SetupSlotHero(c).empty() && SetupSlotOf(*gamesetup_hero_was) < 0) {
        gamesetup_hero_assigned_to.set(*gamesetup_hero_was, c);
        SetSetupSlot(c, *gamesetup_hero_was);
    }
    SetPage(c_gamesetup);
    SetupReloadRules();
}
void MainTimeline::SetupCardChosen(int card) {
    gamesetup_card = card;
    SetPage(c_gamesetup);
    Global::gamesetup_card = gamesetup_card;
    SetupReloadRules();
}
void MainTimeline::SetupCardBack() {
    SetupCardChosen(gamesetup_card_was);
}
void MainTimeline::SetupPlayAgain() {
    gamesetup_hero = Global::gamesetup_hero;
    gamesetup_hero_assigned_to = Global::gamesetup_hero_assigned_to;
    GenHeroUsedByComputerList();
    gamesetup_page = true;
    SetPage(c_gamesetup);
    SetupReloadRules();
}
void MainTimeline::SetupNextStage() {
    // The caller must know that a next round exists. Both copies of the round are kept equal, as
    // SetupReloadRules reads the member.
    ++Global::playing_round;
    playing_round = Global::playing_round;
    SetPlayingBg();
    gamesetup_hero.clear();
    gamesetup_hero_assigned_to = {};
    Global::gamesetup_hero = gamesetup_hero;
    Global::gamesetup_hero_assigned_to = gamesetup_hero_assigned_to;
    gamesetup_card = -1;
    GenHeroUsedByComputerList();
    gamesetup_page = true;
    SetPage(c_gamesetup);
    SetupReloadRules();
}
void MainTimeline::ClearGameMap() {}

int MainTimeline::ShrinkToHeight(rt::TextField& field, rt::TextFormat& format, int size, double maxHeight,
                                 int step) {
    while (field.height() > maxHeight) {
        // The step is at least 1, so the loop always moves; it ends when the text fits or the
        // smallest size is reached. Size 20 with step 3 tries 17, then 14.
        const int next = std::max(size - std::max(step, 1), kSmallestTextSize);
        if (next >= size) break;
        size = next;
        format.size = size;
        field.setDefaultTextFormat(format);
        field.setTextFormat(format);
    }
    return size;
}

}  // namespace Tollvane_fla
