// MapGadget: the mini-map's pictures and the drawing of a stage's background into them.
#include "Data/MapGadget.h"

#include <cmath>
#include <string>

#include "Data/Bg.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"

namespace Data {

std::shared_ptr<rt::BitmapData> MapGadget::bm;
std::shared_ptr<rt::BitmapData> MapGadget::bm0;
std::shared_ptr<rt::BitmapData> MapGadget::bmNew;
const rt::Rectangle MapGadget::r1{0, 0, this_width, this_height};
const rt::Rectangle MapGadget::r2{1, 1, this_width - 1, this_height - 1};

namespace {

constexpr std::uint32_t kDark = 0xad252525;

// Replaces the picture's content by the background.
void resetTo(rt::BitmapData& target, const rt::BitmapData& source) {
    // draw blends with the pixels already there, so without this clearing the translucent
    // background would thicken at each reset and old marks would show through.
    target.fillRect(MapGadget::r1, 0);
    target.draw(source);
}

// A camera obstacle's vertex pushed outward by its kind, read as a keypad direction, so that the
// outline shows where the view's centre may not go rather than where the view may not reach.
rt::Point pushedOut(const Bg_obsPt& p) {
    // y grows downward, so 7, 8 and 9 move up: a vertex of kind 9 at (1000, 400) becomes (1510,
    // 100). Kind 5 stays put.
    double x = p.x, y = p.y;
    if (p.t == 7 || p.t == 4 || p.t == 1) x -= 510;
    if (p.t == 9 || p.t == 6 || p.t == 3) x += 510;
    if (p.t == 7 || p.t == 8 || p.t == 9) y -= 300;
    if (p.t == 1 || p.t == 2 || p.t == 3) y += 300;
    return {x, y};
}

void drawCameraObstacles(const Bg& bg, rt::BitmapData& target) {
    // A stage without size has no place on the map to put them.
    if (bg.w <= 0 || bg.h <= 0) return;
    for (const auto& o : bg.obsCam) {
        if (!o || o->stand) continue;
        rt::Shape shape;
        rt::Graphics& gr = shape.graphics();
        gr.beginFill(0x252525, 0.6);
        bool first = true;
        for (const auto& p : o->pt) {
            if (!p) continue;
            const rt::Point q = pushedOut(*p);
            // Obstacle coordinates map at half the scale of the item coordinates below: with bg.w
            // 2000, x 1000 lands at 1000 / 4000 * 340 = 85, where an item would land at 170.
            const double mx = q.x / (2.0 * bg.w) * MapGadget::this_width;
            const double my = MapGadget::this_height_25 + q.y / (2.0 * bg.h) * MapGadget::this_height_75;
            if (first)
                gr.moveTo(mx, my);
            else
                gr.lineTo(mx, my);
            // Cleared after a drawn vertex, not after the first entry, so the outline opens with
            // moveTo even when leading entries are null.
            first = false;
        }
        gr.endFill();
        target.draw(shape);
    }
}

void drawItemMarkers(const Bg& bg, rt::BitmapData& target) {
    if (bg.w <= 0 || bg.botY == 0) return;
    // 1 at a stage height of 2296. It lifts the mine and camp markers by 8 * k pixels, so at
    // height 1148 their top edge is at my - 7.
    const double k = bg.h / 2296.0;
    for (const auto& l : bg.layer) {
        if (!l || !l->isItem || !l->id) continue;
        const double mx = static_cast<double>(l->x) / bg.w * MapGadget::this_width;
        const double my =
            MapGadget::this_height_25 + static_cast<double>(l->z) / bg.botY * MapGadget::this_height_75;
        const std::string& id = *l->id;
        if (id == "gate" || id == "fence") {
            target.fillRect({mx - 4, my - 1, 8, 2}, 0xff572900);
            target.fillRect({mx - 1, my - 4, 2, 8}, 0xff572900);
        } else if (id == "goldmine") {
            target.fillRect({mx - 4, my - 8 * k - 3, 12, 9}, 0xffffff00);
        } else if (id == "camp") {
            target.fillRect({mx - 4, my - 8 * k - 3, 12, 9}, 0xffff8cfb);
        } else if (id == "castle") {
            target.fillRect({mx - 6, my - 2 * k, 20, 16}, 0xffa3a3a3);
        }
    }
}

}  // namespace

void MapGadget::OnLoad() {
    bm = std::make_shared<rt::BitmapData>(this_width, this_height, true, 0);
    bmNew = std::make_shared<rt::BitmapData>(this_width, this_height, true, 0);
    bm0 = std::make_shared<rt::BitmapData>(this_width, this_height, true, 0);
    // ClearMap does nothing until all three pictures exist, so it comes last.
    ClearMap();
}

void MapGadget::ClearMap() {
    if (!bm || !bm0 || !bmNew) return;
    bm0->fillRect(r1, 0);
    bm0->fillRect(r1, 0x99ffffff);
    bm0->fillRect(r2, 0x33333333);  // a translucent white line stays along the top and left edges
    resetTo(*bm, *bm0);
    resetTo(*bmNew, *bm0);
}

void MapGadget::ClearMap0() {
    if (!bm || !bm0 || !bmNew) return;
    // The finished picture must be taken before the working one is wiped; in the other order bm
    // would receive the bare background.
    resetTo(*bm, *bmNew);
    resetTo(*bmNew, *bm0);
}

void MapGadget::InitMiniMapBg(const Bg& bg) {
    if (!bm || !bm0 || !bmNew) OnLoad();
    bm0->fillRect(r1, 0x33333333);
    // A prefix test: "battle2" and "battle21" both match, a shorter id does not. These stages get
    // fixed dark bands, and their camera obstacles are not drawn.
    if (bg.id && bg.id->compare(0, 7, "battle2") == 0) {
        bm0->fillRect({0, 0, this_width, std::ceil(this_height * 0.35)}, kDark);
        bm0->fillRect({0, this_height * 0.97, this_width, std::ceil(this_height * 0.03)}, kDark);
    } else if (!bg.obsCam.empty()) {
        drawCameraObstacles(bg, *bm0);
    }
    drawItemMarkers(bg, *bm0);
    // Drawn after the obstacles and markers to cover what reaches above row 30, such as a mine
    // marker at z 0.
    bm0->fillRect({0, 0, this_width, std::ceil(double(this_height_25))}, kDark);
    rt::Shape frame;
    frame.graphics().lineStyle(1, 0xffffff, 0.56, false, "normal", "round", "round", 3);
    // One less than the picture size keeps the right and bottom strokes inside it.
    frame.graphics().drawRect(0, 0, this_width - 1, this_height - 1);
    bm0->draw(frame);
    resetTo(*bm, *bm0);
    resetTo(*bmNew, *bm0);
}

}  // namespace Data
