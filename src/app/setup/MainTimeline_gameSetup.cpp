// MainTimeline: the set-up screen, first half of each frame: the direct start of the new-player phase,
// the three framed boxes, the stage header (preview and title) and the arrows that switch to the
// previous or next stage of the same mode. The second half (hero and card slots, rules, fight and
// back) is in MainTimeline_gameSetupSlots.cpp.
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Storys/Story.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

// Lays out the upper part of the set-up screen and switches stages, with GameSetupRun in control
// of each call. A new player is handed to SetupDirectStart at once; otherwise boxes, preview,
// title and arrows follow in that order, and GameSetupSlotsRun ends the call. The member drawing
// spreads the building over several calls: creating a box or the preview sets it, and the later
// steps that need those wait for a call where it stays false. The arrows rely on the progress and
// stage tables, whose lookups give 0 for an act or mode they do not hold.
bool MainTimeline::SwitchableMode(int mode) {
    return mode != C::mode_tournament && mode != C::mode_story && mode != C::mode_training;
}

int MainTimeline::StageProgress(int act, int mode) {
    if (act < 0 || mode < 0 || act >= static_cast<int>(Global::stages.size())) return 0;
    const auto& modes = Global::stages[static_cast<std::size_t>(act)];
    return mode < static_cast<int>(modes.size()) ? modes[static_cast<std::size_t>(mode)] : 0;
}

// The size is cast to int before callers subtract 1. An unsigned 0 would wrap to a huge number and
// let the arrow pass its limit.
int MainTimeline::StageCount(int act, int mode) {
    if (act < 0 || mode < 0 || act >= static_cast<int>(Global::stage_setting.size())) return 0;
    const auto& modes = Global::stage_setting[static_cast<std::size_t>(act)];
    return mode < static_cast<int>(modes.size())
               ? static_cast<int>(modes[static_cast<std::size_t>(mode)].size())
               : 0;
}

// Rounds count from 0 while progress and count are totals. With progress 5, round 3 may go on to
// round 4, but round 4 may not go further. Going back needs only a round of 1 or more.
bool MainTimeline::StageArrowAvailable(bool next) const {
    if (!next) return playing_round >= 1;
    if (!(playing_round < StageProgress(playing_act, playing_mode) - 1)) return false;
    if (!(playing_round < StageCount(playing_act, playing_mode) - 1)) return false;
    const Data::StageEntry* x = Global::FindStageEntry(playing_act, playing_mode, playing_round + 1);
    if (!x) return false;
    // An unlock_mode of -1 sets no further condition. Otherwise progress in that mode of the same
    // act must exceed unlock_stage: a value of 3 needs progress of at least 4.
    return x->unlock_mode == -1 || x->unlock_stage < StageProgress(playing_act, x->unlock_mode);
}

std::string MainTimeline::StoryTitle(int act) const {
    if (act < 0 || act >= static_cast<int>(Global::story.size()) ||
        !Global::story[static_cast<std::size_t>(act)])
        return "";
    const auto& names = Global::story[static_cast<std::size_t>(act)]->storyname;
    if (!names) return "";
    // A story without a name in simplified Chinese or Japanese shows its English name.
    if (auto it = names->find(current_lang); it != names->end()) return it->second;
    if (auto it = names->find("en"); it != names->end()) return it->second;
    return "";
}

std::string MainTimeline::StageTitle() const {
    if (playing_mode == C::mode_story) return langtext["episode"] + StoryTitle(playing_act);
    std::string t = langtext["playingmode" + std::to_string(playing_mode)];
    // The round is stored from 0 and shown from 1.
    if (SwitchableMode(playing_mode)) t += ". " + std::to_string(playing_round + 1);
    return t;
}

void MainTimeline::GameSetupRun() {
    // 1. Direct start: a new player never sees the screen.
    if (NewPlayerPhase()) {
        SetupDirectStart();
        return;
    }
    // 2.
    drawing = false;
    if (stage && stage->color != 0) stage->color = 0;
    if (stage && stage->frameRate > defaultFrameRate + 1) stage->frameRate = defaultFrameRate;
    // 3.
    gamesetup_all_hero_chosen = true;
    for (int k = 0; k < Global::playing_hero_no; ++k)
        if (SetupSlotHero(k).empty()) {
            // One empty slot is enough to choose the larger layout below. With no hero slots at
            // all the flag stays true.
            gamesetup_all_hero_chosen = false;
            break;
        }
    // 4. Boxes.
    const bool all = gamesetup_all_hero_chosen;
    // On a stage 1000 high, the lower boxes run from 312 to 830 when all heroes are chosen,
    // leaving the bottom free, and from 374 to 1000 otherwise.
    const int headerH = rt::toInt32(std::ceil((all ? 0.302 : 0.364) * stageH));
    int lowH = rt::toInt32(std::ceil((all ? 0.518 : 0.626) * stageH));
    if (!all && stage && stageH < stage->stageHeight()) lowH = rt::toInt32(lowH - 0.01 * stageH);
    const double lowY = (all ? 0.312 : 0.374) * stageH;
    auto box = [&](int slot, int w, int h, double x, double y) {
        // An existing box keeps its size even if the layout fractions change, so its slot must be
        // emptied for a new layout to show.
        if (!ui_bm[slot]) {
            drawing = true;
            ui_bmp[slot] = std::make_shared<rt::BitmapData>(std::max(1, w), std::max(1, h), true, 0);
            GenBoxBmpOnBmp(w, h, *ui_bmp[slot]);
            ui_bm[slot] = std::make_shared<rt::Bitmap>(ui_bmp[slot], rt::PixelSnapping::Auto, false);
            ui_bm[slot]->setX(x);
            ui_bm[slot]->setY(y);
        }
        AddChildIfNotContains(ui_bm[slot]);
    };
    box(110, stageW, headerH, 0, 0);
    const int cardW = rt::toInt32(std::ceil(0.713 * lowH));
    box(111, cardW, lowH, stageW - cardW, lowY);
    // Box 111 must exist first, since its width is read here. The subtraction leaves a gap of one
    // percent of the stage height between the two.
    box(112, rt::toInt32(std::ceil(stageW - 0.01 * stageH - ui_bm[111]->width())), lowH, 0, lowY);
    // 5. Stage preview.
    if (!drawing && !ui_bm[20000]) {
        drawing = true;
        BuildStagePreview();
    }
    // 6.
    auto preview = ui_bm[20000];
    if (preview) {
        AddChildIfNotContains(preview);
        preview->setVisible(true);
    }
    // 7. Stage title.
    const bool switchable = SwitchableMode(playing_mode);
    const double g = gamemap_border_h;
    if (!drawing && preview) {
        // Keeps room for an arrow at both ends of the title when the mode has arrows, and a
        // narrower margin when it has none.
        const int k = switchable ? 2 : 1;
        const double header_w = ui_bm[110]->width(), header_h = ui_bm[110]->height();
        const double x = preview->x() + preview->width() + 0.03 * stageH + k * g;
        ShowUIText(1200, StageTitle(), 0x000000, x, 0.03 * stageH,
                   header_w - 0.06 * stageH - preview->x() - preview->width() - 2 * k * g,
                   0.35 * header_h - 0.03 * stageH, "c");
    }
    // 8. Stage arrows.
    if (switchable) {
        for (int i : {1000, 1001}) {
            const bool next = i == 1000;
            auto t = ui_texts[1200];
            // The arrow's size comes from the title's height, so it cannot be made before the
            // title exists.
            if (!drawing && t)
                AddButton(i, next ? "stage_arrow" : "stage_arrow2", 100, t->height() * 0.8 * 100 / stageH,
                          0.15);
            auto arrow = buttons_bm[i];
            if (!arrow) continue;
            AddChildIfNotContains(arrow);
            if (t) {
                buttons_y[i] = t->y() + 0.47 * t->height();
                buttons_x[i] = next ? t->x() + t->width() + 0.5 * g : t->x() - 0.5 * g;
            }
            if (NewPlayerPhase() || intro > 0) {
                arrow->setAlpha(0);
            } else if (!StageArrowAvailable(next)) {
                arrow->setAlpha(0.2);
            } else {
                // Lifts an arrow out of the hidden or dimmed state set above, while any alpha from
                // 0.3 up is left as it is.
                if (arrow->alpha() < 0.3) arrow->setAlpha(1);
                if (CheckPressButton(i, false, 3.0, true, nullptr, true, G::_sfx_click2, true) && !drawing) {
                    // Read before the switch, so the clearing below depends on the layout at the
                    // moment of the press.
                    const bool wasAll = gamesetup_all_hero_chosen;
                    SetupSwitchStage(next ? 1 : -1);
                    ClearGameMap();
                    // Starting at 250 spares the boxes in slots 110 to 112, whose layout still
                    // fits. If all heroes were chosen, the boxes must go too, because the layout
                    // changes.
                    const int f = wasAll ? 0 : 250;
                    UITextClear(f, 99999);
                    ButtonsClear(f, 99999);
                    UIClear(f, 99999);
                    // Must follow the switch, because the list is looked up by the current round.
                    GenHeroUsedByComputerList();
                    if (wasAll) {
                        gamesetup_all_hero_chosen = false;
                        SetPage(c_gamesetup);
                    }
                    // The slots the rest of this call would use have just been cleared, so the
                    // slot half waits for the next call.
                    return;
                }
            }
            PosButton(i);
        }
    }
    // 9.
    GameSetupSlotsRun();
}

}  // namespace Tollvane_fla
