// Stand-ins for the toolkit's box picture, top bar and pop-ups and for the map intro, as far as the
// world map needs them to be usable: a plain box, no top bar, and pop-ups that let their message go
// (into the debug log) so that the map never waits on one. The toolkit and intro work replace these
// definitions (and remove this file).
#include <algorithm>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"

namespace Tollvane_fla {

void MainTimeline::GenBoxBmp(double width, double height) {
    const int w = std::max(1, static_cast<int>(width)), h = std::max(1, static_cast<int>(height));
    box_bmp = std::make_shared<rt::BitmapData>(w, h, true, 0xFF6A4A2A);
    box_bmp->fillRect({4, 4, w - 8.0, h - 8.0}, 0xFFF4E8C8);
}

void MainTimeline::DrawTopBar() {}

void MainTimeline::IntroRun() {
    Data::Global::intro_done = true;
    intro = 0;
}

void MainTimeline::AskUpdateAppRun() {
    new_ver_showing = false;
}

void MainTimeline::AlertRun() {
    for (const auto& msg : alertmsg) Data::G::log("Alert: " + msg);
    alertmsg.clear();
}

void MainTimeline::GetHeroRun() {
    gethero_hero_id.clear();
    gethero_reason.clear();
}

void MainTimeline::GetCardRun() {
    getcard_card_id.clear();
}

}  // namespace Tollvane_fla
