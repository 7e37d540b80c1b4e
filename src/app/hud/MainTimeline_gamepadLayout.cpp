// MainTimeline: the places of the game pad's buttons. The attack, jump and guard buttons form a
// triangle at the lower right, the special-move buttons stand around the attack button, and the
// command button sits between the stick and the buttons, never past the middle of the stage.
#include <cmath>

#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::Global;

namespace {

constexpr double kRingShare = 0.7742;
const double kHalfRoot3 = std::sqrt(3.0) * 0.5;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

Box boxOf(const std::shared_ptr<rt::Bitmap>& bm) {
    if (!bm) return {};
    return {bm->x(), bm->y(), bm->width(), bm->height()};
}

void place(const std::shared_ptr<rt::Bitmap>& bm, double x, double y) {
    if (!bm) return;
    bm->setX(x);
    bm->setY(y);
}

void rect(const Box& b, int& x, int& y, int& x2, int& y2) {
    x = rt::toInt32(b.x);
    y = rt::toInt32(b.y);
    x2 = rt::toInt32(b.x + b.w);
    y2 = rt::toInt32(b.y + b.h);
}

}  // namespace

void MainTimeline::LayOutGamePad() {
    const double d = gamepad_dist;
    const Box ring = boxOf(gamepad_dir_bm);
    const double rw = ring.w;

    if (gamepad_j_bm) {
        gamepad_j_bm->setVisible(!Global::player_no_jump);
        if (gamepad_j_bmps && !gamepad_j_bmps->empty()) gamepad_j_bm->setBitmapData((*gamepad_j_bmps)[0]);
    }
    if (gamepad_g_bm) gamepad_g_bm->setVisible(!Global::player_no_guard);

    Box J = boxOf(gamepad_j_bm);
    J.x = stageW - J.w - rw * kRingShare * 0.01;
    if (gamepad_super_n < 4) {
        J.y = stageH - J.h - rw * kRingShare * 0.01;
        if (android_version) J.y -= J.h * d / 3;
    } else {
        J.y = stageH - 1.25 * J.h - rw * kRingShare * 0.01;
    }
    place(gamepad_j_bm, J.x, J.y);

    Box A = boxOf(gamepad_a_bm);
    A.x = J.x - A.w * d * kHalfRoot3;
    A.y = J.y - A.h * d * 0.5;
    place(gamepad_a_bm, A.x, A.y);

    Box Gd = boxOf(gamepad_g_bm);
    Gd.x = J.x;
    Gd.y = J.y - J.h * d;
    place(gamepad_g_bm, Gd.x, Gd.y);

    rect(A, a_x, a_y, a_x2, a_y2);
    rect(J, j_x, j_y, j_x2, j_y2);
    rect(Gd, g_x, g_y, g_x2, g_y2);

    PlaceSuperButtons();

    // The command button keeps clear of the column left of the attack button.
    Box C = boxOf(gamepad_c_bm);
    C.x = ring.x + rw * 0.85;
    if (C.x + C.w * 0.5 > stageW * 0.5) C.x = stageW * 0.5 - C.w * 0.5;
    const double column = A.x - A.w * d * kHalfRoot3;
    if (C.x + C.w * 1.2 > column) C.x = column - C.w * 1.2;
    C.y = ring.y + ring.h - C.h * 1.2;
    if (C.y > stageH - C.h * 1.2) C.y = stageH - C.h * 1.2;
    place(gamepad_c_bm, C.x, C.y);

    Box CW = boxOf(gamepad_cw_bm);
    CW.y = C.y - C.h * 1.13;
    CW.x = C.x + C.w * 0.15;
    place(gamepad_cw_bm, CW.x, CW.y);
    if (gamepad_cw_bm) gamepad_cw_bm->setAlpha(gamepad_hi_alpha);

    c_x = rt::toInt32(C.x - C.w * 0.1);
    c_x2 = rt::toInt32(C.x + C.w * 1.2);
    c_y = rt::toInt32(Global::battleMode ? C.y - C.h * 0.13 : C.y - C.h * 0.4);
    c_y2 = rt::toInt32(C.y + C.h * 1.4);
    cw_x = rt::toInt32(CW.x - CW.w * 0.05);
    cw_x2 = rt::toInt32(CW.x + CW.w * 1.2);
    cw_y = rt::toInt32(CW.y - CW.h * 0.4);
    cw_y2 = rt::toInt32(CW.y + CW.h);

    if (gamepad_c_bm) gamepad_c_bm->setAlpha(gamepad_hi_alpha * 0.33 + gamepad_low_alpha * 0.66);
}

}  // namespace Tollvane_fla
