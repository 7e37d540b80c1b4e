// The collision geometry of one object over a scene bitmap, for inspection: every body box and
// attack box of the current frame and the frame's and the object's bounding boxes, each shown from
// the side (x across, y up and down at the object's depth) and as its footprint (x across, z in
// depth). Characters and items draw them alike.
#include <vector>

#include "Data/Body.h"
#include "Data/Box.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/display/BitmapData.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

struct Look {
    int thickness;
    std::uint32_t line;
    std::uint32_t fill;
    double fillAlpha;  // 0: no fill
};

void rect(rt::BitmapData& bm, int x, int y, int w, int h, const Look& look) {
    const std::vector<std::uint32_t> colors{look.fill};
    const std::vector<double> alphas{look.fillAlpha};
    Data::Global::DrawRoundedRectangle(bm, x, y, w, h, 0, look.thickness, look.line, 0.5, &colors, &alphas);
}

void drawBoxes(const Obj& o, rt::BitmapData& bm) {
    if (!o.f || !o.world) return;
    const Data::Frame& f = *o.f;
    const double s = o.wScale, sclX = o.world->sclX, sclY = o.world->sclY;
    // A box relative to the root, mirrored about ix when the object faces left.
    auto relative = [&](int x1, int x2, int y1, int y2, int z1, int z2, const Look& side, const Look& foot) {
        const int left = o.facing != 0 ? o.ix - x2 : o.ix + x1;
        const int x = rt::toInt32((left - sclX) * s);
        const int w = rt::toInt32((x2 - x1) * s);
        rect(bm, x, rt::toInt32(s * (o.iy + y1 + o.iz - sclY)), w, rt::toInt32((y2 - y1) * s), side);
        rect(bm, x, rt::toInt32(s * (z1 + o.iz - sclY)), w, rt::toInt32((z2 - z1) * s), foot);
    };
    for (const auto& b : f.body)
        if (b)
            relative(b->x1, b->x2, b->y1, b->y2, b->z1, b->z2, {3, 0x000099, 0x0000FF, 0.3},
                     {0, 0, 0x0000FF, 0.2});
    for (const auto& a : f.attack)
        if (a)
            relative(a->x1, a->x2, a->y1, a->y2, a->z1, a->z2, {3, 0x990000, 0xFF0000, 0.3},
                     {0, 0, 0xFF0000, 0.2});
    const Look frameBox{1, 0xFFFFFF, 0, 0};
    relative(f.bx1, f.bx2, f.by1, f.by2, f.bz1, f.bz2, frameBox, frameBox);
    // The world box holds absolute coordinates: only its side view adds the depth.
    const Look worldBox{1, 0x00FF00, 0, 0};
    const int x = rt::toInt32((o.b - sclX) * s);
    const int w = rt::toInt32(s * (o.bx2 - o.b));
    rect(bm, x, rt::toInt32(s * (o.by1 + o.iz - sclY)), w, rt::toInt32((o.by2 - o.by1) * s), worldBox);
    rect(bm, x, rt::toInt32(s * (o.bz1 - sclY)), w, rt::toInt32((o.bz2 - o.bz1) * s), worldBox);
}

}  // namespace

void ObjH::DrawBoxes(rt::BitmapData& bm) {
    drawBoxes(*this, bm);
}

void ObjI::DrawBoxes(rt::BitmapData& bm) {
    drawBoxes(*this, bm);
}

}  // namespace Game
