// MainTimeline: the on-screen pad shows this update's keys. The stick picture follows the directions
// (or shows the command mode while the hero gives orders), pressed buttons light up, the command button
// pulses when it has just become available, and a tap on the whole-army switch swaps the command scope.
// Nothing is drawn here: the set-up rendered every picture once.
#include <cmath>
#include <numbers>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {

std::shared_ptr<rt::BitmapData> pictureAt(const std::optional<MainTimeline::Pictures>& list, int i) {
    return list && i >= 0 && static_cast<std::size_t>(i) < list->size() ? (*list)[static_cast<std::size_t>(i)]
                                                                        : nullptr;
}

}  // namespace

void MainTimeline::GamePlayPadDisplay() {
    GamePlayCancelOpposites();
    const double middleAlpha = 0.66 * gamepad_low_alpha + 0.33 * gamepad_hi_alpha;
    const Game::ObjH* hero = tempObjH;

    // The stick.
    const bool commandMode = hero && (hero->commanding == 1 || hero->commandcounter > 38);
    if (commandMode) {
        if (gamepad_dir_bm) {
            gamepad_dir_bm->setBitmapData(pictureAt(gamepad_dir_bmps2, G::lang_i));
            gamepad_dir_bm->setAlpha(gamepad_hi_alpha);
            gamepad_dir_bm->setX(dir_bm_x1);
            gamepad_dir_bm->setY(dir_bm_y1);
        }
        if (gamepad_dir_bm2) {
            if (hero->commandcounter > 38 && hero->commanding > 1) {
                int entry = 1;
                if (hero->commanding == 2)
                    entry = 2;
                else if (hero->commanding == 3)
                    entry = 0;
                else if (hero->commanding == 5)
                    entry = 3;
                gamepad_dir_bm2->setBitmapData(pictureAt(gamepad_dir_bmps3, entry));
                gamepad_dir_bm2->setVisible(true);
            } else {
                gamepad_dir_bm2->setVisible(false);
            }
        }
        // The whole-army switch is offered once the tutorial has taught it.
        if (Global::battleMode && Global::tutorial_done >= 10 && gamepad_cw_bm)
            gamepad_cw_bm->setVisible(true);
    } else {
        if (gamepad_cw_bm) gamepad_cw_bm->setVisible(false);
        if (gamepad_dir_bm2) gamepad_dir_bm2->setVisible(false);
        if (gamepad_dir_bm) {
            gamepad_dir_bm->setX(dir_bm_x0);
            gamepad_dir_bm->setY(dir_bm_y0);
            // Pictures clockwise from up: 1 up, 2 up-right, ... 8 up-left, 9 centre.
            int picture = 9;
            if (G::keyR != 0)
                picture = G::keyU != 0 ? 2 : G::keyD != 0 ? 4 : 3;
            else if (G::keyL != 0)
                picture = G::keyU != 0 ? 8 : G::keyD != 0 ? 6 : 7;
            else if (G::keyU != 0)
                picture = 1;
            else if (G::keyD != 0)
                picture = 5;
            gamepad_dir_bm->setBitmapData(pictureAt(gamepad_dir_bmps, picture));
            const bool deflected = picture != 9;
            gamepad_dir_bm->setAlpha(deflected || dir_touched ? middleAlpha : gamepad_low_alpha);
        }
    }

    // Attack, jump and guard.
    auto light = [](const std::shared_ptr<rt::Bitmap>& bm, int key) {
        if (bm) bm->setAlpha(key > 0 ? gamepad_hi_alpha : gamepad_low_alpha);
    };
    light(gamepad_a_bm, G::keyA);
    light(gamepad_j_bm, G::keyJ);
    light(gamepad_g_bm, G::keyG);

    // The command button.
    if (gamepad_c_bm) {
        if (G::keyC_hide) {
            gamepad_c_bm->setVisible(false);
        } else {
            // While the pad is still hidden after a drama the button stays as the pad left it.
            if (drama_count == 0) gamepad_c_bm->setVisible(true);
            if (G::keyC_counter > 0) {
                G::keyC_counter -= 1;
                const int c = G::keyC_counter;
                const double f = 1.1 + 0.1 * std::sin(2 * std::numbers::pi * c / 20 + 1.5 * std::numbers::pi);
                gamepad_c_bm->setScaleX(f * gamepad_c_scale);
                gamepad_c_bm->setScaleY(f * gamepad_c_scale);
                gamepad_c_bm->setX((c_x + c_x2) / 2.0 - gamepad_c_bm->width() / 2);
                gamepad_c_bm->setY((c_y + c_y2) / 2.0 - gamepad_c_bm->height() / 2);
                double alpha = 1;
                if (G::keyC != 0)
                    alpha = 1;
                else if (c == 0)
                    alpha = middleAlpha;
                else if (c > 10)
                    alpha = 1;
                else
                    alpha = middleAlpha * (10 - c) / 10 + c / 10.0;
                gamepad_c_bm->setAlpha(alpha);
            } else {
                gamepad_c_bm->setAlpha(G::keyC > 0 ? 1 : middleAlpha);
            }
        }
    }

    // A tap on the whole-army switch (it counts on the lift) swaps the command scope.
    if (G::keyCW >= 1 && G::keyCW0 == 0) {
        G::keyC_whole = 3 - G::keyC_whole;
        G::PlaySfx(G::_sfx_click2, 1);
        if (gamepad_cw_bm) gamepad_cw_bm->setBitmapData(pictureAt(gamepad_c_bmps, G::keyC_whole));
    }
}

}  // namespace Tollvane_fla
