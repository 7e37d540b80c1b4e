// World: the mini-map of army battles. Each object draws its dot into the picture under
// construction in the tick of its own phase of a 12-tick cycle; in the tick of phase 0 the view's
// rectangle is drawn over the dots, the picture is shown and the next one starts from the stage's
// background. A stage without width or depth has no map scale: nothing is drawn on it.
#include <cmath>
#include <memory>

#include "Data/Global.h"
#include "Data/MapGadget.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"

namespace Game {

using Data::MapGadget;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBrown = 0xFF572900;
constexpr std::uint32_t kGrey = 0xFF656565;

}  // namespace

// Places the object by its share of the stage: x across the map's width, z down the part below
// this_height_25. With left 0, right 2000 and boty2 400, an object at x 500 and z 200 lands at a
// quarter of this_width and at this_height_25 plus half of this_height_75. The mapRect members are
// scratch rectangles that the dots share; a call moves them and leaves their size alone.
void World::DrawMapDot(const Obj& o) {
    if (!mapBm || right == left || boty2 == 0) return;
    const double mx = (o.x - left) / (static_cast<double>(right) - left) * MapGadget::this_width;
    const double my = o.z / boty2 * MapGadget::this_height_75 + MapGadget::this_height_25;
    if (!std::isfinite(mx) || !std::isfinite(my)) return;
    // Colours are stored one place up, so team -1 reads entry 0 and team 2 reads entry 3; a team
    // outside the table is drawn white.
    auto teamColour = [](int team) {
        const int k = team + 1;
        return k >= 0 && k < static_cast<int>(teamColor.size()) ? teamColor[static_cast<std::size_t>(k)]
                                                                : kWhite;
    };
    auto at = [](rt::Rectangle& r, double x, double y) {
        r.x = x;
        r.y = y;
    };
    if (o.type == Data::Spt::HUMAN) {
        if (o.die) return;
        // Humans with con of 0 or more, and those who are not soldiers, get a layered mark: team
        // colour below, white on top. The white fills mapRect2 for the one whose cid is
        // Global::cid, and mapRect for the others.
        if (o.con >= 0 || !o.isSoldier) {
            at(mapRect3, mx - 6, my - 6);
            mapBm->fillRect(mapRect3, teamColour(o.bt_team));
            at(mapRect2, mapRect3.x + 2, mapRect3.y + 2);
            if (o.cid == Data::Global::cid && o.con >= 0) {
                mapBm->fillRect(mapRect2, kWhite);
            } else {
                at(mapRect, mapRect2.x + 2, mapRect2.y + 2);
                mapBm->fillRect(mapRect, kWhite);
            }
            return;
        }
        at(mapRect, mx - 2, my - 2);
        mapBm->fillRect(mapRect, teamColour(o.bt_team));
        if (o.rid) {
            // Its mount, under it.
            mapRect.y += 4;
            mapBm->fillRect(mapRect, kBrown);
        }
        return;
    }
    if (o.type == Data::Spt::HORSE) {
        // A horse with rod set draws nothing itself; a soldier with rid set has already added the
        // brown dot for his mount.
        if (o.die || o.rod) return;
        at(mapRect, mx - 2, my - 2);
        mapBm->fillRect(mapRect, kBrown);
        return;
    }
    switch (o.ite_type) {
        case C::_itemType_heavy:
        case C::_itemType_column:
            if (o.hdr) return;
            at(mapRect, mx - 2, my - 2);
            mapBm->fillRect(mapRect, kGrey);
            return;
        case C::_itemType_gate:
        case C::_itemType_fence:
            return;
        case C::_itemType_castle:
            at(mapRect2f, mx - 6, my - 2 * mapsyr - 6);
            if (o.bt_team >= 0) mapBm->fillRect(mapRect2f, teamColour(o.bt_team));
            return;
        default:
            if (o.ite_type < C::_itemType_mine) return;
            at(mapRect2f, mx - 4, my - 9 - 8 * mapsyr);
            if (o.bt_team >= 0) mapBm->fillRect(mapRect2f, teamColour(o.bt_team));
            return;
    }
}

void World::MiniMapFrame() {
    if (!Data::Global::battleMode) return;
    if (drawMapC == 0 && mapBm) {
        mapShape = std::make_shared<rt::Shape>();
        rt::Graphics& g = mapShape->graphics();
        g.lineStyle(1, 0xFFFFFF, 1, false, "normal", "none", "miter", 3);
        auto mx = [this](double X) {
            return std::floor((X - left) / (static_cast<double>(right) - left) * MapGadget::this_width);
        };
        auto my = [this](double Y) {
            return std::floor(Y / boty2 * MapGadget::this_height_75) + MapGadget::this_height_25;
        };
        const double x1 = mx(sclX), x2 = mx(sclX2), y1 = my(sclY), y2 = my(sclY2);
        // The corners above are divided in floating point, so a stage without width or depth gives
        // infinities or NaN there; this test keeps them out of the drawing.
        if (right != left && boty2 != 0 && std::isfinite(x1) && std::isfinite(x2) && std::isfinite(y1) &&
            std::isfinite(y2)) {
            g.moveTo(x1, y1);
            g.lineTo(x2, y1);
            g.lineTo(x2, y2);
            g.lineTo(x1, y2);
            g.lineTo(x1, y1);
            mapBm->draw(*mapShape);
        }
        // Comes after the rectangle is drawn, so that it lands in the picture being finished and
        // not in the next one.
        MapGadget::ClearMap0();
    }
    // Moves on even without a picture, but stands still outside battles.
    drawMapC = (drawMapC + 1) % mapC_;
}

}  // namespace Game
