// The mode icons of the act pages: each frame every icon gets its picture (locked, open, chosen,
// completed, training waiting) and its place on its act picture, the next-mode badge sits on the mode
// to play next, and a tap on an icon of the act shown chooses that mode or opens the tutorial.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/map/MapLocks.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

namespace {

// Null is accepted because a slot's icon or label may not have been built.
void hide(const std::shared_ptr<rt::Bitmap>& b) {
    if (b) b->setVisible(false);
}

}  // namespace

void MainTimeline::MapIcons() {
    int nearest = -1;  // distance of the icon that has taken the touch so far
    // The badge is hidden first in each pass, and only the icon that matches below shows it again,
    // so it never lingers at the place of an earlier suggestion.
    if (ui_bm.count(2999) && ui_bm[2999]) ui_bm[2999]->setVisible(false);
    for (int i = 0; i < gamemap_max_act_no; ++i) {
        if (i >= static_cast<int>(map_bm.size()) || !map_bm[static_cast<std::size_t>(i)]) continue;
        const bool shown = MapPlaceAct(i);
        for (int j = 0; j < icon_no; ++j) {
            // All per-icon lists are flat, act by act: icon 3 of act 2 is entry 2 * icon_no + 3.
            // InitMapIconLayout and MapModePictures fill theirs in the same order.
            const std::size_t k = static_cast<std::size_t>(i * icon_no + j);
            const auto b = icon_bms && k < icon_bms->size() ? (*icon_bms)[k] : nullptr;
            const auto label = icon_text_bms && k < icon_text_bms->size() ? (*icon_text_bms)[k] : nullptr;
            if (!shown || !icon_bms || icon_a[k] == "n") {
                hide(b);
                hide(label);
                continue;
            }
            if (!b) continue;
            // The picture goes first because its size sets both the touch area and the centring
            // below. The touch is tested against the place the icon was given in the previous
            // pass.
            MapIconPicture(*b, i, j);
            MapIconTouch(*b, i, j, nearest);
            const double c = MapPageCentring();
            // Icon fractions count from the stage's left edge, not the picture's, so the page
            // centring is taken out of the strip position. With a stage 1000 wide and pages of
            // 1200, the centring is -100; act 1 at rest has the strip at -1300, and -1300 + 100 +
            // 1200 = 0.
            b->setX((map_strip_x - c) + stageW * (1 - gamemap_box_w_r) * icon_x[k] - b->width() / 2 +
                    gamemap_w * i);
            b->setY(stageH * (1 - 2 * gamemap_border_h_r) * icon_y[k] + stageH * gamemap_border_h_r -
                    b->height() / 2);
            if (b->x() < -b->width() || b->x() > stageW) {
                hide(b);
                hide(label);
                continue;
            }
            b->setVisible(true);
            AddChildIfNotContains(b);
            if (label) {
                label->setVisible(true);
                label->setX(b->x() + b->width() / 2 - label->width() / 2);
                label->setY(b->y() + b->height());
                AddChildIfNotContains(label);
            }
            const auto badge = ui_bm.count(2999) ? ui_bm[2999] : nullptr;
            // This comes after the off-stage check, so the badge disappears together with its
            // icon.
            if (i == Global::act_reached && j == Global::mode_to_choose && intro < 1 && badge) {
                badge->setVisible(true);
                badge->setX(b->x() + 0.2 * b->width());
                badge->setY(b->y() + 0.2 * b->height());
                AddChildIfNotContains(badge);
            }
        }
    }
}

// Picks the picture by precedence: locked, then waiting training, then completed, then open. Set 0
// is the lock, set 10 the waiting picture, and mode j uses set j + 1. Within a set, 0 is plain, 1
// chosen, 2 completed and 3 completed and chosen. A missing set or picture leaves the bitmap as it
// was.
void MainTimeline::MapIconPicture(rt::Bitmap& b, int i, int j) {
    const bool chosen = j == icon_chosen && i == icon_chosen_map;
    auto set = [&](std::size_t s, std::size_t picture) {
        if (s < icon_bmps->size() && picture < (*icon_bmps)[s].size())
            b.setBitmapData((*icon_bmps)[s][picture]);
    };
    if (MapLocks::IconLocked(i, j))
        set(0, chosen ? 1 : 0);
    else if (j == C::mode_training && MapTrainingSecondsLeft() > 0)
        set(10, chosen ? 1 : 0);
    else if (j != C::mode_training && MapLocks::IconCompleted(i, j))
        set(static_cast<std::size_t>(j + 1), chosen ? 3 : 2);
    else
        set(static_cast<std::size_t>(j + 1), chosen ? 1 : 0);
}

void MainTimeline::MapIconTouch(rt::Bitmap& b, int i, int j, int& nearest) {
    const double x = b.x(), y = b.y(), w = b.width(), h = b.height();
    const int d = static_cast<int>(std::hypot(touchx - (x + w / 2), touchy - (y + h / 2)));
    // The area is larger than the icon and reaches further down, over the label: an icon of 100 by
    // 100 at (200, 300) reacts from x 150 to 350 and from y 270 to 460.
    const bool takes = i == gamemap_i && MapNoPopupNorPrompt() && touchy > gamemap_border_h &&
                       x - 0.5 * w < touchx && touchx < x + 1.5 * w && y - 0.3 * h < touchy &&
                       touchy < y + 1.6 * h && (nearest == -1 || d < nearest);
    if (!takes) {
        if (b.alpha() < 0.99) b.setAlpha(1);
        return;
    }
    nearest = d;
    // Alpha doubles as the pressed mark: 0.98 means this touch has been handled, so holding the
    // finger down does not choose again. Setting touchcount0 claims the touch, as later icons need
    // it to be 0.
    if (touchcount != 0 && touchcount0 == 0 && b.alpha() > 0.99) {
        touchcount0 = touchcount;
        b.setAlpha(0.98);
        if (i > Global::act_reached) {
            G::PlaySfx(G::_sfx_brick_burst, 1);
        } else if (j == C::mode_tutorial) {
            released = false;
            G::PlaySfx(G::_sfx_bubble, 1);
            SetPage(c_tutorial);
            tutorial_first = 1;
            tutorial_last = Global::tutorial_done > 1 ? Global::tutorial_done : 2;
            tutorial_allow_back = true;
            tutorial_exit = c_gamemap;
            tutorial_p = tutorial_first;
        } else {
            // A mode without progress gets the other sound but is still chosen, so that the detail
            // box can say what unlocks it.
            const int progress = MapLocks::Progress(i, j);
            icon_chosen = j;
            icon_chosen_map = i;
            G::PlaySfx(progress == 0 ? G::_sfx_brick_burst : G::_sfx_bubble, 1);
            // The newest stage that can be fought, not one that waits for another mode.
            icon_stage_chosen = MapLocks::NewestOpenStage(i, j);
            playing_act = gamemap_i;
            playing_mode = icon_chosen;
            playing_round = icon_stage_chosen;
            SetPlayingBg();
        }
    } else if (touchcount == 0 && b.alpha() < 0.99) {
        b.setAlpha(1);
    }
}

}  // namespace Tollvane_fla
