// MainTimeline: the roster's description, prompt, title and the choosing of a hero for the set-up
// slot being filled: the choose button, the random pick, and the hero preselected after each choice.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/system/Random.h"
#include "rt/text/TextFormat.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

namespace {
// Texts, buttons and pictures are kept in separate maps, so 1116 can be both the enemy warning's
// text and the random button, and 1114 both the choose button and its glow.
constexpr int kDesc = 404, kPrompt = 406, kTitle = 113, kNotOwned = 1115, kEnemyWarning = 1116;
// kCell is the slot of the first roster cell; the others follow in herolist order, row after row.
constexpr int kRandom = 1116, kChoose = 1114, kGlow = 1114, kCell = 23000;
}  // namespace

// A toolkit button from a symbol with a white label drawn into both of its faces.
void MainTimeline::AddLabelledButton(int slot, const std::string& symbol, double widthShare,
                                     double heightShare, const std::string& label, double xShare) {
    // Lets callers ask for the button in each pass. A button that exists keeps its size and label,
    // so a new label needs the slot cleared first.
    if (SlotOf(buttons_bm, slot)) return;
    AddButton(slot, symbol, widthShare, heightShare, 0.3);
    auto normal = SlotOf(buttons_bmp, slot);
    if (!normal) return;
    const double bw = normal->width(), bh = normal->height();
    auto text = GenTextA(rt::toInt32(0.65 * bw), rt::toInt32(0.8 * bh), label, langtext["font"], 0xFFFFFF,
                         std::nullopt, true);
    rt::Matrix m;
    // xShare is where the label's centre falls across the button. At 0.64 on a button 200 wide the
    // centre is at 128, and a label of the full 130 runs from 63 to 193, leaving the left side to
    // the art. Vertically 46 % of the free height goes above: a 50 high label on a 100 high face
    // has 23 above and 27 below.
    m.translate(xShare * bw - text->width() / 2, 0.46 * bh - 0.46 * text->height());
    normal->draw(*text, &m);
    // The pressed face is a picture of its own, so without this the label would vanish while the
    // button is held.
    if (auto pressed = SlotOf(buttons_on_bmp, slot)) pressed->draw(*text, &m);
}

// Backups fill the last slots, and their test comes first. With 5 heroes and 2 backups, slot 3
// gives 3 + 1 - 5 + 2 = 1 and slot 4 gives 2, so the keys are "1th" and "2th". With 2 heroes and 1
// backup, slot 1 is therefore the backup and not the teammate.
std::string MainTimeline::HeroListTitle() {
    if (!gamesetup_page) return langtext["herolist"];
    const int c = gamesetup_choosing, n = Global::playing_hero_no, b = Global::player_backup;
    if (c >= n - b && b > 0) {
        if (b != 1)
            return langtext["choose_backup"] + langtext[std::to_string(c + 1 - n + b) + "th"] +
                   langtext["choose_backup1"];
        return langtext["chooseyourbackup"];
    }
    if (c == 0) return langtext["choosetheplayer"];
    if (c == 1 && n == 2) return langtext["chooseyourteammate"];
    return langtext["choose_"] + langtext[std::to_string(c) + "th"] + langtext["_teammate"];
}

// Preselects a hero by preference: an owned one that neither a slot nor the computer uses, then
// heroId(19) if enemy heroes are barred and it is owned, then one the computer fields. When none
// fits, hero_chosen keeps its value, so a caller wanting an empty result must reset it beforehand.
void MainTimeline::HeroPickRule() {
    std::vector<std::string> free, fielded;
    for (const auto& row : herolist)
        for (const auto& id : row) {
            if (!HeroOwned(id) || SetupSlotOf(id) >= 0) continue;
            (gamesetup_hero_used_by_computer.count(id) ? fielded : free).push_back(id);
        }
    // The list must not be empty, since size() - 1 would wrap round; the callers below test that.
    // The min keeps the index in range even if the random number came out as 1: with 4 heroes,
    // 0.99 gives 3 and 1.0 is cut from 4 to 3.
    auto pick = [](const std::vector<std::string>& list) {
        return list[std::min(list.size() - 1,
                             static_cast<std::size_t>(std::floor(rt::Random::random() * list.size())))];
    };
    const std::string h19 = Data::GameContent::heroId(19);
    if (!free.empty())
        hero_chosen = pick(free);
    else if (Global::not_allow_choose_enemy && HeroOwned(h19))
        hero_chosen = h19;
    else if (!fielded.empty())
        hero_chosen = pick(fielded);
}

// Looks at ownership and the enemy rule alone. Whether the hero already fills a slot is not tested
// here.
bool MainTimeline::HeroChoosable(const std::string& id) const {
    return HeroOwned(id) && !(Global::enemy_hero.find(id) && Global::not_allow_choose_enemy);
}

void MainTimeline::HeroDescription() {
    if (gamesetup_page || !hero_chosen || !tempbm) return;
    const double Xp = tempbm->x(), Yp = tempbm->y(), Wp = tempbm->width(), Hp = tempbm->height();
    const std::string& id = *hero_chosen;
    // The text is built just while its slot is empty, so the slot has to be cleared before another
    // hero's description can appear. It also waits for button slot 50 and for a pass in which
    // nothing else has been drawn.
    if (!SlotOf(ui_texts, kDesc) && !drawing && SlotOf(buttons_bm, 50)) {
        drawing = true;
        if (!HeroOwned(id)) {
            ShowUIText(kDesc, langtext["heronotown"], 0x000000, Xp + 0.075 * Wp, Yp + 0.61 * Hp, 0.85 * Wp,
                       0.1 * Hp, "c");
        } else {
            auto level = SlotOf(ui_texts, 401);
            // The size of the text in slot 401 is the starting point, or 12 without one. Unless a
            // size is stored for this hero, shrinking begins one below it.
            const int S = level ? rt::toInt32(level->defaultTextFormat().size.value_or(12)) : 12;
            auto field = std::make_shared<rt::TextField>();
            field->setMultiline(true);
            field->setWordWrap(true);
            field->setAutoSize(rt::TextFieldAutoSize::LEFT);
            field->setMouseEnabled(false);
            rt::TextFormat format(langtext["font"], S, 0x000000u);
            field->setDefaultTextFormat(format);
            field->setX(Xp + 0.07 * Wp);
            field->setY(Yp + 0.61 * Hp);
            field->setWidth(0.86 * Wp);
            field->setText(Global::GetWord(id + "_desc").value_or(""));
            if (auto it = herolist_desc_font.find(id); it != herolist_desc_font.end()) {
                format.size = it->second;
                field->setDefaultTextFormat(format);
                field->setTextFormat(format);
            } else {
                // The text starts at 0.61 of the box and may take 0.35, so it ends by 0.96: in a
                // box 400 high, from 244 to at most 384.
                herolist_desc_font[id] = G::ShrinkToHeight(*field, format, S - 1, 0.35 * Hp, 2);
            }
            ui_texts[kDesc] = field;
        }
    }
    if (auto desc = SlotOf(ui_texts, kDesc)) {
        AddChildIfNotContains(desc);
        desc->setVisible(!move_details);
    }
}

// The order of the steps matters: the slot to fill is settled before the title names it and before
// the choose button tests it, and leaving comes last because it clears the widgets that the
// earlier steps use.
void MainTimeline::HeroChooseRun() {
    const double Xp = tempbm ? tempbm->x() : 0, Yp = tempbm ? tempbm->y() : 0;
    const double Wp = tempbm ? tempbm->width() : 0, Hp = tempbm ? tempbm->height() : 0;
    HeroDescription();
    HeroMoveIcons();
    // 2: the prompt while nothing is highlighted.
    if (!SlotOf(ui_texts, kPrompt) && !drawing && !hero_chosen && tempbm) {
        auto t = GenTextA(rt::toInt32(0.8 * Wp), rt::toInt32(0.5 * Hp), langtext["taponhero"],
                          langtext["font"], 0x000000, std::nullopt, true);
        t->setX(Xp + 0.5 * Wp - t->width() / 2);
        // The set-up page puts the prompt higher because the random button takes the space from
        // 0.61 of the box down.
        t->setY(Yp + (gamesetup_page ? 0.4 : 0.5) * Hp - t->height() / 2);
        ui_texts[kPrompt] = t;
    }
    if (auto t = SlotOf(ui_texts, kPrompt)) {
        AddChildIfNotContains(t);
        t->setVisible(!hero_chosen);
    }
    // 3: the selection as it stood before the buttons below could change it.
    hero_chosen0 = hero_chosen;
    // 4: the random pick.
    if (!SlotOf(buttons_bm, kRandom) && !drawing && !hero_chosen && gamesetup_page)
        AddLabelledButton(kRandom, "box_random_button", Wp * 100 / stageW * 0.8 * 0.8, Hp * 0.35 * 0.8,
                          langtext["randomchoose"], 0.64);
    if (auto random = SlotOf(buttons_bm, kRandom)) {
        if (hero_chosen) {
            random->setVisible(false);
        } else if (tempbm) {
            random->setVisible(true);
            AddChildIfNotContains(random);
            buttons_x[kRandom] = Xp + 0.5 * Wp;
            buttons_y[kRandom] = Yp + 0.61 * Hp + random->height() / 2;
            if (CheckPressButton(kRandom, false, 1.3, true, nullptr, true, G::_sfx_click2, true) &&
                page == c_herolist)
                HeroPickRule();
            PosButton(kRandom);
        }
    }
    // 6: a set-up with every slot filled goes back to the set-up screen.
    if (gamesetup_page && page == c_herolist) {
        // Moves on from the current slot to the next empty one, wrapping round, in at most n
        // steps. With 3 slots, 0 and 2 filled and slot 2 current, it goes 2, 0, 1 and stops at 1.
        // With no empty slot it ends where it began and the set-up screen opens. With n = 0 the
        // loop does not run, and the n > 0 test below keeps the page.
        const int n = Global::playing_hero_no;
        bool empty = false;
        for (int step = 0; step < n; ++step) {
            if (SetupSlotHero(gamesetup_choosing).empty()) {
                empty = true;
                break;
            }
            gamesetup_choosing = (gamesetup_choosing + 1) % n;
        }
        if (!empty && n > 0) {
            SetPage(c_gamesetup);
            SetupReloadRules();
        }
    }
    // 7: the title.
    const std::string title = HeroListTitle();
    // The words change with the slot being filled, and a title kept by LeaveListPage may still be
    // the card collection's. It is cleared just when it differs, so an unchanged title is not
    // rebuilt in each pass.
    if (auto t = SlotOf(ui_texts, kTitle); t && t->text() != title) UITextClear(kTitle, kTitle);
    ShowUIText(kTitle, title, 0xFFFFFF, 0, TopTitleY(), stageW, TopTitleH(), "c");
    HeroMovePanel();
    // 8 and 9: on the set-up page, the warnings and the choose button.
    if (gamesetup_page && hero_chosen && tempbm) {
        // This must be a copy: the press below resets hero_chosen and may pick another hero while
        // id is still needed.
        const std::string id = *hero_chosen;
        const bool owned = HeroOwned(id);
        // The same two conditions as HeroChoosable, kept apart so that each has its own warning.
        // Both texts sit at 0.61 of the box, so a hero that is not owned shows just that warning,
        // even if it is an enemy too.
        const bool enemy = Global::enemy_hero.find(id) && Global::not_allow_choose_enemy;
        if (owned) {
            if (auto t = SlotOf(ui_texts, kNotOwned)) t->setVisible(false);
        } else {
            ShowUIText(kNotOwned, langtext["heronotown"], 0x990000, Xp + 0.075 * Wp, Yp + 0.61 * Hp,
                       0.85 * Wp, 0.1 * Hp, "c");
            ui_texts[kNotOwned]->setVisible(true);
        }
        if (owned && enemy) {
            const std::string key = Global::playing_mode == C::mode_battle ? "not_allow_choose_enemy2_battle"
                                                                           : "not_allow_choose_enemy2";
            ShowUIText(kEnemyWarning, langtext[key], 0x990000, Xp + 0.1 * Wp, Yp + 0.61 * Hp, 0.8 * Wp,
                       0.15 * Hp, "c");
            ui_texts[kEnemyWarning]->setVisible(!move_details);
        } else if (auto t = SlotOf(ui_texts, kEnemyWarning)) {
            t->setVisible(false);
        }
        const bool slotEmpty = SetupSlotHero(gamesetup_choosing).empty();
        if (!SlotOf(buttons_bm, kChoose) && slotEmpty) {
            AddLabelledButton(kChoose, "box_choose_button", Wp * 100 / stageW * 0.8, Hp * 0.35,
                              langtext["choosethishero"], 0.64);
            if (auto normal = SlotOf(buttons_bmp, kChoose))
                ui_bm[kGlow] = std::make_shared<rt::Bitmap>(normal, rt::PixelSnapping::Auto, false);
        }
        if (auto choose = SlotOf(buttons_bm, kChoose)) {
            // The glow is a separate picture lying over the button, so it has to be hidden along
            // with it.
            if (!slotEmpty || !owned || move_details || enemy) {
                choose->setVisible(false);
                if (auto glow = SlotOf(ui_bm, kGlow)) glow->setVisible(false);
            } else {
                AddChildIfNotContains(choose);
                buttons_x[kChoose] = Xp + 0.5 * Wp;
                buttons_y[kChoose] = Yp + 0.61 * Hp + choose->height() / 2;
                choose->setVisible(true);
                if (CheckPressButton(kChoose, false, 1.3, true, nullptr, true, G::_sfx_click2, true) &&
                    page == c_herolist) {
                    // The cell is drawn again with its new slot label.
                    int c = 0;
                    // c counts the heroes across the rows as the cell slots do. With rows of 5,
                    // the third hero of the second row is number 7 and its cell is 23007.
                    for (const auto& row : herolist)
                        for (const auto& cellId : row) {
                            if (cellId == id) UIClear(kCell + c, kCell + c);
                            ++c;
                        }
                    SetupHeroChosen(id);
                    // Emptied before HeroPickRule, which leaves the value alone when it finds
                    // nobody; otherwise the hero just placed would stay highlighted. The rule also
                    // has to follow SetupHeroChosen, so that its slot test sees the new choice. If
                    // that call went to the set-up screen, no further hero is preselected.
                    hero_chosen.reset();
                    if (page != c_gamesetup) HeroPickRule();
                }
                PosButton(kChoose);
                if (auto glow = SlotOf(ui_bm, kGlow)) BlinkButton(glow, choose, 0, 0.4, 100);
            }
        }
    }
    HeroMoveOpen();
    // 10: leaving.
    if (page != c_herolist) {
        // Any step above may have changed the page, so the clean-up waits until here, when nothing
        // in this pass needs the widgets any more.
        hero_chosen.reset();
        LeaveListPage();
    }
    // The press and release flags are used up at the end of the pass, so the next one does not act
    // on them again.
    released = false;
    touched = false;
}

// The roster and the card collection share their framed boxes, back button and title (the slots
// below 120): going from one list straight to the other outside the set-up keeps them.
void MainTimeline::LeaveListPage() {
    // Call this after page holds the new page, since that decides what is kept. Dropping both box
    // pointers keeps a later pass from measuring against a box that has been cleared.
    tempbm.reset();
    tempbm2.reset();
    if (stage) stage->frameRate = defaultFrameRate;
    ClearGameMap();
    // From the roster straight to the cards while browsing, clearing starts at 120, so the back
    // button in slot 50, the boxes in 110 and 111 and the title in 113 stay. In the set-up, or
    // towards another page, it starts at 10 and takes these as well.
    const int from = !gamesetup_page && (page == c_herolist || page == c_cardlist) ? 120 : 10;
    UITextClear(from, 99999);
    ButtonsClear(from, 99999);
    UIClear(from, 99999);
}

}  // namespace Tollvane_fla
