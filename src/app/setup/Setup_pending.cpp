// Stand-ins for operations that the toolkit, the world map and the display-name entry provide; the
// title, options and set-up screens call them. Each does the least those screens need; the work that
// builds the real ones removes this file.
#include <algorithm>
#include <cmath>

#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"

namespace Tollvane_fla {

void MainTimeline::ClearGameMap() {}

// A plain framed panel: a light body inside a dark rim.
void MainTimeline::GenBoxBmpOnBmp(int w, int h, const std::shared_ptr<rt::BitmapData>& into) {
    if (!into || w < 1 || h < 1) return;
    const int rim = std::max(2, std::min(w, h) / 40);
    into->fillRect(rt::Rectangle(0, 0, w, h), 0xFF5A3A1E);
    into->fillRect(rt::Rectangle(rim, rim, w - 2 * rim, h - 2 * rim), 0xFFF4E8CC);
}

double MainTimeline::TopTitleH() {
    return std::ceil(stageH * gamemap_border_h_r) * 0.8;
}

double MainTimeline::TopTitleY() {
    return std::ceil(stageH * gamemap_border_h_r) * 0.1;
}

void MainTimeline::HideTopBar() {}
void MainTimeline::ResetDisplayName() {}
void MainTimeline::EnterDisplayName() {}

}  // namespace Tollvane_fla
