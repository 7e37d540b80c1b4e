// ObjE: drawing of a one-shot effect. On the stage the sprite composes the current frame limb by
// limb (DrawCombinedOnStage); into a bitmap the frame's finished picture is drawn, from the sprite's
// picture cache of appearance "0" at full resolution (Draw) or from half-size copies kept beside it
// (DrawH). A frame may borrow the picture of another frame (ref), placed by the frame's lp1.
//
// Every effect of the sprite shares the caches and the placement matrices; an effect outside the
// view costs only the box test.
#include <cstddef>

#include "Data/Frame.h"
#include "Data/LP.h"
#include "Data/RenderedPic.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/effects/ObjE.h"
#include "Game/world/World.h"
#include "rt/display/BitmapData.h"
#include "rt/display/BlendMode.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

// The resolution of a frame's pictures; a damaged frame without one gets the usual resolution.
double resolution(const Data::Frame& f) {
    return f.r > 0 ? f.r : 0.5;
}

bool hasEntry(const ObjE::RenderedPics& cache, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < cache.size() && cache[static_cast<std::size_t>(i)];
}

// An entry that can be drawn into a bitmap: a record holding only the root point (left by the
// stage drawing) has no picture yet.
bool hasPicture(const ObjE::RenderedPics& cache, int i) {
    return hasEntry(cache, i) && cache[static_cast<std::size_t>(i)]->bitmap;
}

}  // namespace

bool ObjE::StartDraw() {
    if (!f || !spt || !world) return false;
    if (startFi == World::dustF && World::skipEff > 0) return false;
    drawX = rt::toInt32(x - world->sclX);
    drawZ = rt::toInt32(z - world->sclY);
    const double left = facing == 1 ? x - f->dbx2 : x + f->dbx1;
    const double right = facing == 1 ? x - f->dbx1 : x + f->dbx2;
    const double top = z + y + f->dby1;
    const double bottom = z + y + f->dby2;
    // A box that touches the view is drawn.
    if (left > world->sclX2 || top > world->sclY2 || right < world->sclX || bottom < world->sclY)
        return false;
    loading = false;
    rp.reset();
    if (f->ref) {
        refF = f->ref;
        refI = refF->index;
        refLoading = false;
    }
    return true;
}

void ObjE::PlaceOwn(const Data::RenderedPic& pic, bool half) {
    const double k = scale / resolution(*f);
    const double h = half ? 0.5 : 1;
    matrix.identity();
    matrix.translate(-pic.rootX, -pic.rootY);
    if (o != 0) matrix.rotate(o * C::pi_180);
    matrix.scale(facing == 1 ? -k : k, k);
    matrix.translate(drawX * h, (drawZ + y) * h);
    matrix.scale(world->scale, world->scale);
}

void ObjE::PlaceBorrowed(const Data::RenderedPic& pic, bool half) {
    // The borrowed picture keeps its own size: the effect's scale is not applied.
    const double r = resolution(*refF);
    const double h = half ? 0.5 : 1;
    matrix = rt::Matrix();
    matrix.translate(-pic.rootX, -pic.rootY);
    lp = f->lp1.get();
    if (lp) {
        matrix.scale(lp->xScale, lp->yScale);
        matrix.rotate(lp->rotation * C::pi_180);
        matrix.translate(r * lp->dpx * h, r * lp->dpy * h);
    }
    if (o != 0) matrix.rotate(o * C::pi_180);
    matrix.scale(facing == 1 ? -1 / r : 1 / r, 1 / r);
    matrix.translate(drawX * h, (drawZ + y) * h);
    matrix.scale(world->scale, world->scale);
}

void ObjE::DrawCombinedOnStage() {
    if (!StartDraw()) return;
    RenderedPics& cache = rPA();
    if (!f->ref) {
        if (!hasEntry(cache, fi)) spt->RenderFrameRootXYonly("0", fi, true, resolution(*f));
        if (!hasEntry(cache, fi)) return;
        rp = cache[static_cast<std::size_t>(fi)];
        PlaceOwn(*rp, false);
        spt->DrawCombinedFrame("0", fi, true, resolution(*f), matrix, blend);
    } else {
        if (!hasEntry(cache, refI)) spt->RenderFrameRootXYonly("0", refI, true, resolution(*f));
        if (!hasEntry(cache, refI)) return;
        rp = cache[static_cast<std::size_t>(refI)];
        PlaceBorrowed(*rp, false);
        spt->DrawCombinedFrame("0", refI, true, resolution(*refF), matrix, blend);
    }
}

bool ObjE::RenderFull(int index) {
    const bool own = f->ref == nullptr;
    Data::Frame& marked = own ? *f : *refF;
    bool& pending = own ? loading : refLoading;
    if (!marked.rendered.count("0")) {
        pending = spt->RenderFrame("0", index, true, resolution(*f));
        if (!pending) marked.rendered.insert("0");
    }
    const bool ready = !pending && hasPicture(rPA(), index);
    // Rendered again on the next draw until the sprite reports the picture ready.
    if (!ready && own) f->rendered.erase("0");
    return ready;
}

void ObjE::Draw(rt::BitmapData& target) {
    if (!StartDraw()) return;
    const int index = f->ref ? refI : fi;
    if (RenderFull(index)) {
        rp = rPA()[static_cast<std::size_t>(index)];
        if (f->ref)
            PlaceBorrowed(*rp, false);
        else
            PlaceOwn(*rp, false);
    }
    if (rp) Blit(target, *rp);
}

std::shared_ptr<Data::RenderedPic> ObjE::HalfCopy(int index) {
    RenderedPics& half = rPAH();
    if (hasPicture(half, index)) return half[static_cast<std::size_t>(index)];
    const Data::RenderedPic& full = *rPA()[static_cast<std::size_t>(index)];
    const int w = rt::toInt32(full.bitmap->width() * 0.5);
    const int h = rt::toInt32(full.bitmap->height() * 0.5);
    // A picture one pixel thin has no half-size copy: it would be a bitmap without pixels.
    if (w < 1 || h < 1) return nullptr;
    auto copy = std::make_shared<Data::RenderedPic>();
    copy->rootX = rt::toInt32(full.rootX * 0.5);
    copy->rootY = rt::toInt32(full.rootY * 0.5);
    copy->bitmap = std::make_shared<rt::BitmapData>(w, h, true, 0);
    matrixH = rt::Matrix();
    matrixH.scale(0.5, 0.5);
    copy->bitmap->draw(*full.bitmap, &matrixH, nullptr, rt::BlendMode::Normal, nullptr, true);
    if (half.size() <= static_cast<std::size_t>(index)) half.resize(static_cast<std::size_t>(index) + 1);
    half[static_cast<std::size_t>(index)] = copy;
    return copy;
}

void ObjE::DrawH(rt::BitmapData& target) {
    if (!StartDraw()) return;
    const int index = f->ref ? refI : fi;
    if (RenderFull(index)) {
        rp = HalfCopy(index);
        if (rp) {
            if (f->ref)
                PlaceBorrowed(*rp, true);
            else
                PlaceOwn(*rp, true);
        }
    }
    if (rp) Blit(target, *rp);
}

void ObjE::Blit(rt::BitmapData& target, const Data::RenderedPic& pic) const {
    if (!pic.bitmap) return;
    const rt::BlendMode mode = blend ? rt::blendModeFromString(*blend) : rt::BlendMode::Normal;
    target.draw(*pic.bitmap, &matrix, nullptr, mode, nullptr, false);
}

}  // namespace Game
