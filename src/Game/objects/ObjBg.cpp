// ObjBg: a background piece, drawn through the display pool or into a full- or half-size canvas.
#include "Game/objects/ObjBg.h"

#include <cmath>

#include "Data/DisplayPool.h"
#include "Data/G.h"
#include "Data/Spt.h"
#include "Game/world/World.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"

namespace Game {

// Places one still picture in the view by one of three routes: a pooled display object, a
// full-size canvas or a half-size canvas. Each route first asks Culled, then builds its placement
// in the shared matrix, which therefore holds nothing between calls.
rt::Matrix ObjBg::matrix;
rt::Matrix ObjBg::matrixH;
rt::Bitmap* ObjBg::tempbm = nullptr;

ObjBg::ObjBg(std::string id_, World* world_, std::shared_ptr<rt::BitmapData> bm_)
    : Obj(std::move(id_), world_), bm(std::move(bm_)) {
    type = Data::Spt::OBJBG;
}

// A missing picture or world counts as culled, so the callers may use both freely afterwards. A
// picture that just touches the edge is kept: x 100, width 50 and f 2 end at 200, culled only once
// sclX passes 200.
bool ObjBg::Culled(double f) const {
    if (!bm || !world) return true;
    const double w = bm->width(), h = bm->height();
    return x > world->sclX2 || y > world->sclY2 || x + w * f < world->sclX || y + h * f < world->sclY;
}

// With the picture gone Culled returns true, so later draw calls do nothing.
void ObjBg::ReleaseAll() {
    bm = nullptr;
    Obj::ReleaseAll();
}

void ObjBg::DrawCombinedOnStage() {
    using Data::G;
    if (Culled(2 * G::bg_r)) return;
    // When the pool has no object at this index, the piece is counted as dropped and bm_i stays
    // put.
    tempbm = Data::DisplayPoolAt(G::bm_i);
    if (!tempbm) {
        ++G::bm_dropped;
        return;
    }
    tempbm->setVisible(true);
    tempbm->setBitmapData(bm);
    tempbm->setRotation(0);
    // The order matters: the offset is in world units, so the world scale comes last. With x 300,
    // sclX 100 and scale 0.5 the piece lands at 100.
    matrix.identity();
    matrix.scale(2 * G::bg_r, 2 * G::bg_r);
    matrix.translate(x - world->sclX, y - world->sclY);
    matrix.scale(world->scale, world->scale);
    tempbm->setMatrix(matrix);
    tempbm->setBlendMode(rt::BlendMode::Normal);
    tempbm = nullptr;
    G::bm_i += 1;
}

void ObjBg::Draw(rt::BitmapData& target) {
    if (Culled(2)) return;
    matrix.identity();
    matrix.scale(2, 2);
    matrix.translate(x - world->sclX, y - world->sclY);
    matrix.scale(world->scale, world->scale);
    target.draw(*bm, &matrix, nullptr, rt::BlendMode::Normal, nullptr, false);
}

void ObjBg::DrawH(rt::BitmapData& target) {
    if (Culled(2)) return;
    if (!bmH) {
        matrixH.identity();
        matrixH.scale(0.5, 0.5);
        // A transparent picture keeps its last half pixel; an opaque one drops it.
        const auto half = [&](int n) {
            // A width of 5 gives 3 when transparent and 2 when opaque; a width of 1 stays 1.
            const int h = bm->transparent() ? (n + 1) / 2 : n / 2;
            return h < 1 ? 1 : h;
        };
        bmH = std::make_shared<rt::BitmapData>(half(bm->width()), half(bm->height()), bm->transparent(), 0);
        bmH->draw(*bm, &matrixH, nullptr, rt::BlendMode::Normal, nullptr, true);
    }
    // One pixel of the copy covers 4 world units and one canvas pixel covers 2 at scale 1, hence
    // the factor 2. Scale 0.5 gives exactly 1, and the margin absorbs rounding.
    const double s2 = world->scale * 2;
    if (0.999 < s2 && s2 < 1.001) {
        // One pixel of the copy is one canvas pixel: a plain copy.
        target.copyPixels(*bmH, bmH->rect(),
                          {world->scale * (x - world->sclX) * 0.5, world->scale * (y - world->sclY) * 0.5},
                          nullptr, {}, true);
        return;
    }
    matrix.identity();
    matrix.scale(2, 2);
    matrix.translate((x - world->sclX) * 0.5, (y - world->sclY) * 0.5);
    matrix.scale(world->scale, world->scale);
    target.draw(*bmH, &matrix, nullptr, rt::BlendMode::Normal, nullptr, false);
}

}  // namespace Game
