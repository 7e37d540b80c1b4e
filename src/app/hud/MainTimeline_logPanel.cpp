// The battle log panel: the recent battle messages on a dimmed box under the status lines. Adding a
// line starts or renews its countdown; the panel fades in over ten updates, stays opaque, fades out
// over thirty and then clears the log. It never fades out in the first 495 ticks of a battle, so the
// rules written at the start stay readable, and it hides (with its countdown standing still) while a
// drama plays.
#include <memory>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla {

using Data::G;

namespace {

// The clock below which the log holds at full opacity instead of fading out.
constexpr int kHoldUntilTick = 495;

}  // namespace

void MainTimeline::GamePlayLogPanel() {
    if (G::gameLogc <= 0) return;
    const auto found = ui_texts.find(4321);
    if (found == ui_texts.end() || !found->second) return;
    const auto& text = found->second;

    if (drama_count != 0) {
        text->setVisible(false);
        if (ui_bmp.count(99) && ui_bmp[99] && ui_bm[99]) ui_bm[99]->setVisible(false);
        return;
    }

    const auto box = BlackSheet(99, 0.1);
    if (stage && !stage->contains(box)) stage->addChild(box);
    box->setVisible(true);
    if (G::gameLogUpdated) {
        G::gameLogUpdated = false;
        text->setHtmlText(G::gameLog);
    }
    text->setY(text4319_h + text4320_h + textlog_y);
    text->setVisible(true);

    G::gameLogc -= 1;
    const int c = G::gameLogc;
    const Game::World* world = Data::GamePlay::world.get();
    if (c <= 0) {
        text->setVisible(false);
        G::ClearGameLog();
    } else if (c > G::gameLogc0 - 10) {
        text->setAlpha((G::gameLogc0 - c) / 10.0);
    } else if (c >= 30) {
        text->setAlpha(1);
    } else if (world && world->clock >= kHoldUntilTick) {
        text->setAlpha(c / 30.0);
    } else {
        text->setAlpha(1);
        G::gameLogc += 1;
    }

    const auto& picture = *box->bitmapData();
    box->setScaleX(text->width() / picture.width());
    box->setScaleY(text->height() / picture.height());
    box->setX(text->x());
    box->setY(text->y());
    box->setAlpha(text->alpha() * 0.25);
    StackTextOverBox(text, box);
}

}  // namespace Tollvane_fla
