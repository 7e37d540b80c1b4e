// The stage buttons of the detail box: one numbered button per stage of the chosen mode, three or
// four to a row, locked, open or chosen, with a mark on the cleared ones; a tap on a stage the
// mode's progress has reached chooses it.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/map/MapLocks.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

namespace {

// Frames of the stage-icon set.
constexpr std::size_t kLocked = 0, kLockedChosen = 1, kOpen = 2, kOpenChosen = 24, kTutorialShift = 16,
                      kClearedMark = 46;

}  // namespace

void MainTimeline::MapStageButtons() {
    if (!box_stage_icons_bmps && box_bm) {
        box_stage_icons_bmps = Pictures{};
        if (auto clip = MapSymbol("box_stage_icons")) {
            MapQuality(true);
            const double scale = box_bm->width() * 0.246666 / clip->width();
            const rt::Rectangle bounds = GetMCbounds(*clip, "bounds");
            matrix.identity();
            matrix.translate(static_cast<int>(-bounds.x), static_cast<int>(-bounds.y));
            matrix.scale(scale, scale);
            box_stage_icons_bmps =
                GetMCbmps(*clip, "bounds", matrix, static_cast<int>(std::ceil(bounds.width * scale)),
                          static_cast<int>(std::ceil(bounds.height * scale)));
            MapQuality(false);
        }
    }
    map_box_y = 0;
    const int p = MapLocks::Progress(gamemap_i, icon_chosen);
    const int count = MapLocks::StageCount(gamemap_i, icon_chosen);
    static const Pictures none;
    const Pictures& set = box_stage_icons_bmps ? *box_stage_icons_bmps : none;
    const bool gate = icon_chosen != -1 && gamemap_i == icon_chosen_map && icon_chosen != C::mode_story &&
                      icon_chosen != C::mode_tournament && icon_chosen != C::mode_training && box_bm &&
                      box_bm->visible() && count > 0 && p > 0 && set.size() > kClearedMark;
    // Buttons left from another choice would only lie behind the box: they are hidden.
    for (int j = gate ? count : 0; j < 16; ++j) {
        if (buttons_bm.count(100 + j) && buttons_bm[100 + j]) buttons_bm[100 + j]->setVisible(false);
        if (ui_bm.count(100 + j) && ui_bm[100 + j]) ui_bm[100 + j]->setVisible(false);
    }
    if (!gate) return;
    const int iconH = static_cast<int>(set[kLocked]->height());
    const double iw = set[kLocked]->width();
    const double x = box_bm->x(), y = box_bm->y(), w = box_bm->width(), h = box_bm->height();
    const bool fourToARow = !(count < 10 && count % 4 != 0);
    const double scale = fourToARow ? 0.7905407542002039 : 1;
    map_icon_h = iconH;
    map_icon_scale = scale;
    const bool free = MapNoPopupNorPrompt() && intro < 1;
    for (int j = 0; j < count; ++j) {
        const int i = 100 + j;
        const bool open = j + 1 <= p, chosen = j == icon_stage_chosen;
        // The plain rules give a button its look by the mode's progress alone: a stage shows the lock
        // only while the progress has not reached it; a tap on a mode's icon chooses the newest stage
        // the progress has reached, and so does the map's own choice of the stage the last battle
        // suggests. A stage reached by the progress but waiting for progress in another mode would
        // then show its number like a stage to fight, though no fight button comes for it. Here it
        // shows the lock, since it cannot be fought, and the mode's tap and the map's choice take
        // the newest stage that can be; a tap on it sounds as a locked stage's does, and still
        // chooses it, so that the box says what it waits for.
        const bool waiting = open && MapLocks::StageLockedByPrerequisite(gamemap_i, icon_chosen, j);
        if (MapLocks::StageLooksLocked(gamemap_i, icon_chosen, j)) {
            AddButtonWithBMP(i, set[kLocked], set[kLockedChosen]);
            buttons_bmp[i] = chosen ? set[kLockedChosen] : set[kLocked];
        } else {
            const std::size_t o = icon_chosen == C::mode_tutorial ? kTutorialShift : 0;
            const std::size_t at = static_cast<std::size_t>(j) + o;
            AddButtonWithBMP(i, set[kOpen + at], set[kOpenChosen + at]);
            buttons_bmp[i] = chosen ? set[kOpenChosen + at] : set[kOpen + at];
        }
        const auto& button = buttons_bm[i];
        button->setBitmapData(buttons_bmp[i]);
        button->setScaleX(scale);
        button->setScaleY(scale);
        if (!fourToARow) {
            buttons_x[i] = x + w * (0.095 + (j % 3) * 0.276666) + iw / 2;
            buttons_y[i] = y + h * 0.145 + iconH * 1.1 * (j / 3) + iconH / 2.0;
        } else {
            buttons_x[i] = x + w * (0.08 + (j % 4) * 0.215) + iw * scale / 2;
            buttons_y[i] = y + h * 0.15 + iconH * 1.1 * (j / 4) * scale + iconH / 2.0 * scale;
        }
        map_box_y = static_cast<int>(buttons_y[i] + iconH * 0.6 * scale);
        button->setVisible(true);
        if (free) {
            if (open) {
                if (CheckPressButton(i, false, 1.0, true, nullptr, false,
                                     waiting ? G::_sfx_brick_burst : G::_sfx_bubble, true)) {
                    icon_stage_chosen = j;
                    playing_act = gamemap_i;
                    playing_mode = icon_chosen;
                    playing_round = j;
                    SetPlayingBg();
                }
            } else {
                CheckPressButton(i, false, 1.0, false, nullptr, false, G::_sfx_click2, true);
            }
        }
        PosButton(i);
        auto& mark = ui_bm[i];
        if (!mark) mark = std::make_shared<rt::Bitmap>(set[kClearedMark], rt::PixelSnapping::Auto, false);
        if (j + 1 >= p) {
            mark->setVisible(false);
        } else {
            mark->setVisible(true);
            mark->setX(button->x());
            mark->setY(button->y());
            mark->setScaleX(button->scaleX());
            mark->setScaleY(button->scaleY());
            AddChildIfNotContains(mark);
        }
        if (run_on_Mac) mark->setSmoothing(true);
    }
}

}  // namespace Tollvane_fla
