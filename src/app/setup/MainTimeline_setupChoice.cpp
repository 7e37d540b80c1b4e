// MainTimeline: the choice of the next battle (act, mode, stage, hero slots, card) and the moves each
// screen makes on it. The world map starts a choice, the set-up screen, the hero roster and the card
// collection edit it, the fight step freezes it into Global for the battle set-up, and the summary
// hands it back. Empty hero slots hold the empty string.
#include <string>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {

std::string StartingHero() {
    return Data::GameContent::heroId(1);
}

}  // namespace

// An index outside the vector gives the static empty string, which reads like an empty slot. The
// result is a reference into the vector, so copy it before slots are changed, added or cleared.
const std::string& MainTimeline::SetupSlotHero(int k) const {
    static const std::string none;
    if (k < 0 || k >= static_cast<int>(gamesetup_hero.size())) return none;
    return gamesetup_hero[static_cast<std::size_t>(k)];
}

// Grows the vector on demand: putting a hero in slot 2 of an empty choice leaves slots 0 and 1 as
// empty strings.
void MainTimeline::SetSetupSlot(int k, const std::string& hero) {
    if (k < 0) return;
    if (static_cast<int>(gamesetup_hero.size()) <= k) gamesetup_hero.resize(static_cast<std::size_t>(k) + 1);
    gamesetup_hero[static_cast<std::size_t>(k)] = hero;
}

int MainTimeline::SetupSlotOf(const std::string& hero) const {
    const int* slot = gamesetup_hero_assigned_to.find(hero);
    return slot ? *slot : -1;
}

// The slots and the hero-to-slot map are two views of one choice, so they are cleared together,
// here and in Global.
void MainTimeline::FreshSetupHeroes() {
    gamesetup_hero.clear();
    gamesetup_hero_assigned_to.clear();
    Global::gamesetup_hero = gamesetup_hero;
    Global::gamesetup_hero_assigned_to = gamesetup_hero_assigned_to;
}

// Clearing first keeps values of the stage loaded before from lingering. The playing_ members must
// already name the new stage.
void MainTimeline::SetupReloadRules() {
    Global::ClearRuleParameters();
    Global::SetRuleParameters(playing_act, playing_mode, playing_round);
}

void MainTimeline::NewSetupChoice(int act, int mode, int stage) {
    playing_act = Global::playing_act = act;
    playing_mode = Global::playing_mode = mode;
    playing_round = Global::playing_round = stage;
    FreshSetupHeroes();
    GenHeroUsedByComputerList();
    gamesetup_page = true;
    if (mode == Game::C::mode_tutorial) {
        // The tutorial skips the set-up screen: the starting hero alone, no card.
        playing_lv = Global::playing_lv = Global::GetStageLevel(act, mode, stage) / 1000.0;
        Global::gamesetup_card = -1;
        Global::gamesetup_hero = {StartingHero()};
        Global::gamesetup_hero_assigned_to.set(StartingHero(), 0);
        gamesetup_hero_assigned_to.set(StartingHero(), 0);
        SetPage(c_to_play);
    } else {
        SetPage(c_gamesetup);
    }
    SetupReloadRules();
    // With hero_no at 1, slot 0 is filled in advance with the starting hero. This has to follow
    // FreshSetupHeroes, which would wipe it.
    if (mode != Game::C::mode_tutorial && Global::hero_no == 1) {
        gamesetup_hero = {StartingHero()};
        gamesetup_hero_assigned_to.set(StartingHero(), 0);
        Global::gamesetup_hero = gamesetup_hero;
        Global::gamesetup_hero_assigned_to = gamesetup_hero_assigned_to;
    }
}

// Missing or short tables count as a new player. The size tests stand before the indexing and
// protect it.
bool MainTimeline::NewPlayerPhase() {
    return Global::stages.empty() ||
           Global::stages[0].size() <= static_cast<std::size_t>(Game::C::mode_duel) ||
           Global::stages[0][Game::C::mode_duel] < 4;
}

// The stage index is one below progress, with 0 and 1 both giving stage 0 and 3 giving stage 2.
// Below 2 the starting hero is put in; from 2 on the heroes chosen before are left alone.
void MainTimeline::NewPlayerSetupChoice(int progress) {
    // The map shows the duel chosen (its act, mode icon and stage) and its background.
    MapChoose(0, Game::C::mode_duel, progress > 0 ? progress - 1 : 0);
    Global::playing_act = playing_act;
    Global::playing_mode = playing_mode;
    Global::playing_round = playing_round;
    GenHeroUsedByComputerList();
    gamesetup_page = true;
    SetPage(c_gamesetup);
    SetupReloadRules();
    if (progress < 2) {
        Global::gamesetup_card = -1;
        gamesetup_hero = {StartingHero()};
        gamesetup_hero_assigned_to.clear();
        gamesetup_hero_assigned_to.set(StartingHero(), 0);
        Global::gamesetup_hero = gamesetup_hero;
        Global::gamesetup_hero_assigned_to = gamesetup_hero_assigned_to;
    }
}

void MainTimeline::SetupSlotTapped(int k) {
    const std::string h = SetupSlotHero(k);
    if (!h.empty()) {
        // Remembered so SetupRosterBack can put the hero back. Tapping an empty slot clears the
        // memory, or Back could restore a hero from an earlier tap.
        gamesetup_hero_was = h;
        hero_chosen = h;
        gamesetup_hero_assigned_to.erase(h);
        SetSetupSlot(k, "");
    } else {
        gamesetup_hero_was.reset();
    }
    gamesetup_choosing = k;
    SetPage(c_herolist);
}

// Fills the slot being chosen, then walks round the row from it. With three slots and just slot 0
// filled, the walk stops at empty slot 1 and returns false; once the n slots are filled it ends
// where it began, returns true and shows the set-up screen.
bool MainTimeline::SetupHeroChosen(const std::string& hero) {
    const int n = Global::playing_hero_no;
    const int c = gamesetup_choosing;
    // A hero stands in one slot at a time, so the old place is emptied before the new one is
    // filled. The slot is compared as well because a map entry may outlive a hero displaced by
    // another.
    if (const int was = SetupSlotOf(hero); was >= 0 && SetupSlotHero(was) == hero) SetSetupSlot(was, "");
    gamesetup_hero_assigned_to.set(hero, c);
    SetSetupSlot(c, hero);
    gamesetup_hero_was.reset();
    for (int step = 0; step < n; ++step) {
        if (SetupSlotHero(gamesetup_choosing).empty()) return false;  // the roster stays for that slot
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
    // The hero returns just if the slot is still empty and the hero has no other slot, so nobody
    // appears twice.
    if (gamesetup_hero_was && SetupSlotHero(c).empty() && SetupSlotOf(*gamesetup_hero_was) < 0) {
        gamesetup_hero_assigned_to.set(*gamesetup_hero_was, c);
        SetSetupSlot(c, *gamesetup_hero_was);
    }
    SetPage(c_gamesetup);
    SetupReloadRules();
}

void MainTimeline::SetupCardTapped() {
    gamesetup_card_was = gamesetup_card;
    SetPage(c_cardlist);
}

void MainTimeline::SetupCardChosen(int card) {
    gamesetup_card = card;
    SetPage(c_gamesetup);
    Global::gamesetup_card = gamesetup_card;
    SetupReloadRules();
}

// Takes the same path as a fresh choice, with the card noted in SetupCardTapped.
void MainTimeline::SetupCardBack() {
    SetupCardChosen(gamesetup_card_was);
}

void MainTimeline::SetupSwitchStage(int d) {
    icon_stage_chosen = playing_round + d;
    playing_act = gamemap_i;
    playing_mode = icon_chosen;
    playing_round = icon_stage_chosen;
    SetPlayingBg();
    SetupReloadRules();
    FreshSetupHeroes();
    gamesetup_card = -1;
    Global::gamesetup_card = -1;
}

void MainTimeline::SetupCopyChoiceToGlobal() {
    Global::playing_act = playing_act;
    Global::playing_mode = playing_mode;
    Global::playing_round = playing_round;
    // Read after the copy, since the lookup uses the Global values; 12500 becomes level 12.5.
    playing_lv =
        Global::GetStageLevel(Global::playing_act, Global::playing_mode, Global::playing_round) / 1000.0;
    Global::playing_lv = playing_lv;
    Global::gamesetup_card = gamesetup_card;
    Global::gamesetup_hero = gamesetup_hero;
    Global::gamesetup_hero_assigned_to = gamesetup_hero_assigned_to;
    SetPage(c_to_play);
}

void MainTimeline::SetupMusicBack() {
    if (G::bgm_soundChannel && G::bgm_soundTransform) {
        G::bgm_soundTransform->volume = Global::musicVol;
        G::bgm_soundChannel->setTransform(*G::bgm_soundTransform);
    }
}

// The choice is frozen before the card is paid for. If the card turns out not to be owned,
// gamesetup_card becomes -1 and SetupLeft carries that into Global afterwards, so SetupLeft has to
// follow.
void MainTimeline::SetupFight() {
    if (!Global::intro_done) Global::SetIntro_done();
    if (intro != 0) intro = 0;
    gamesetup_page = false;
    SetupCopyChoiceToGlobal();
    SetupMusicBack();
    if (gamesetup_card != -1) {
        const auto card = static_cast<std::size_t>(gamesetup_card);
        if (card < Global::cards_num.size() && Global::cards_num[card] > 0) {
            --Global::cards_num[card];
            Global::SaveCardNum(Global::so);
        } else {
            gamesetup_card = -1;
        }
    }
}

void MainTimeline::SetupLeft() {
    // The roster and the card collection are side trips of the set-up, so the choice is kept for
    // them. Otherwise the slots are emptied, and SetupPlayAgain relies on the copy in Global to
    // bring the heroes back.
    if (page == c_herolist || page == c_cardlist) return;
    Global::gamesetup_card = gamesetup_card;
    gamesetup_hero.clear();
    gamesetup_hero_assigned_to.clear();
    gamesetup_card = -1;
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
    ++Global::playing_round;
    playing_round = Global::playing_round;
    SetPlayingBg();
    FreshSetupHeroes();
    gamesetup_card = -1;
    GenHeroUsedByComputerList();
    gamesetup_page = true;
    SetPage(c_gamesetup);
    SetupReloadRules();
}

// One slot entry is enough to start at once; with none or several the roster opens at slot 0.
void MainTimeline::SetupDirectStart() {
    if (gamesetup_hero.size() == 1) {
        SetupCopyChoiceToGlobal();
        SetupMusicBack();
    } else {
        gamesetup_choosing = 0;
        SetPage(c_herolist);
    }
}

void MainTimeline::ChooseMatch(int act, int mode, int stage, const std::vector<std::string>& heroes,
                               int card) {
    // As the map chooses the stage (its act, mode icon and stage button, and the background) before
    // its fight button; the summary's title names the level of the map's choice.
    MapChoose(act, mode, stage);
    NewSetupChoice(act, mode, stage);
    if (mode != Game::C::mode_tutorial) {
        // Every hero given takes its slot; a stage whose rules name no slots still fields them.
        for (int k = 0; k < static_cast<int>(heroes.size()); ++k) {
            // As the roster is opened from the slot: whoever stood there leaves it first.
            if (const std::string& there = SetupSlotHero(k); !there.empty()) {
                // The name is a reference to the slot itself, so the map entry is erased while it
                // can still be read.
                gamesetup_hero_assigned_to.erase(there);
                SetSetupSlot(k, "");
            }
            gamesetup_choosing = k;
            SetupHeroChosen(heroes[static_cast<std::size_t>(k)]);
        }
        gamesetup_card = card;
        // SetupFight sets page to c_to_play, so SetupLeft doesn't return early and clears the
        // choice.
        SetupFight();
        SetupLeft();
    }
}

}  // namespace Tollvane_fla
