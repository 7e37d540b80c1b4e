// ObjH: drawing on the battle stage through the display pool of G. Either the frame's limbs are
// placed one pool bitmap each (DrawCombinedOnStage: only the frame's root point is worked out), or
// its rendered pictures are (DrawOnStage). Both follow the placement rules of the bitmap forms, place
// the shadow first and end with the HP bar.
#include <cstddef>

#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LP.h"
#include "Data/RenderedPic.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/world/DrawPool.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

namespace {

// Guards against a zero or negative r. PlaceSlot applies the same fallback when it scales a
// borrowed picture's offset, so the roots worked out here and the placement agree only while both
// use 0.5.
double resolution(const Data::Frame& f) {
    return f.r > 0 ? f.r : 0.5;
}

// Asks for the entry alone, not for pixels: an entry whose bitmap was released still holds the
// root point, which is all the combined form reads.
bool hasEntry(const ObjH::RenderedPics& t, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < t.size() && t[static_cast<std::size_t>(i)];
}

}  // namespace

// Relies on drawX, drawZ and wScale as BeginDraw has just set them. When the pool has no bitmap
// left, the shadow is skipped and counted in bm_dropped.
void ObjH::PlaceStageShadow() {
    if (!Data::Global::shadowBm) return;
    bm_shadow = drawpool::next();
    if (!bm_shadow) {
        ++Data::G::bm_dropped;
        return;
    }
    // Uses landY instead of y, so the shadow stays on the ground during a jump. The half sizes are
    // doubled because the picture is drawn at twice its size: with wScale 1, shadowR 1, drawX 300
    // and halfShadowWidth 20, the left edge lands at 300 - 40 = 260.
    rt::Matrix m(2 * wScale * shadowR, 0, 0, 2 * wScale, wScale * (drawX - 2 * halfShadowWidth * shadowR),
                 wScale * (landY + drawZ - 2 * halfShadowHeight));
    drawpool::place(Data::Global::shadowBm, m, rt::BlendMode::Normal, std::nullopt);
    bm_shadow = nullptr;
}

// Returns whether the body is to be placed; the shadow does not depend on that answer. Getting up
// overrides the blinking but not the culling. Callers must have checked world and f.
bool ObjH::StageBegin() {
    BeginDraw();
    // BeginDraw resets skipDrawF and culls only across, so the test by rows has to follow it. An
    // edge exactly on the border still counts as visible: with sclY at 100, a bottom edge of 100
    // is drawn and one of 99 is not.
    if (z + y + f->dby1 > world->sclY2 || z + y + f->dby2 < world->sclY) skipDrawF = true;
    // Off the view, a hidden side label pulses again.
    if (skipDrawF && LabelBig == -1 && !cloneParent) LabelBig = 40;
    if (ShadowAllowed()) PlaceStageShadow();
    // Also blinks while invC2 runs; never while getting up.
    return !skipDrawF && ((invC >= 0 && invC2 == 0) || (World::dig6 < 3 && g0 >= 0) || ai == C::_getup);
}

// Past a dieCounter of 150 neither shadow nor HP bar is placed. Before that, a culled or blinking
// character loses only its body.
void ObjH::DrawOnStage() {
    if (!world || !spt || !f) return;
    if (dieCounter > 150) return;
    if (StageBegin()) {
        // Cleared so that a slot left unfilled below cannot place the picture of an earlier draw.
        rp = nullptr;
        rp_2 = nullptr;
        CB = CB2 = false;
        // Only there to satisfy PlaceSlot, which writes them for direct pixel copies; the stage
        // forms always go through the matrix.
        double cx = 0, cy = 0;
        if (!f->ref) {
            rp = SlotPicture(DrawSlot::OwnUpper, fi, DrawForm::Stage);
            if (rp) PlaceSlot(DrawSlot::OwnUpper, *rp, DrawForm::Stage, matrix, cx, cy);
        }
        if (f->ULseparate && !f->ref_2) {
            rp_2 = SlotPicture(DrawSlot::OwnLower, fi, DrawForm::Stage);
            if (rp_2) PlaceSlot(DrawSlot::OwnLower, *rp_2, DrawForm::Stage, matrix_2, cx, cy);
        }
        if (f->ref) {
            // refF and lp must both be set before PlaceSlot, which reads them for the scale, the
            // adjustment and the foot lift.
            refF = f->ref;
            refI = refF->index;
            rp = SlotPicture(DrawSlot::BorrowedUpper, refI, DrawForm::Stage);
            lp = f->lp1.get();
            if (rp) PlaceSlot(DrawSlot::BorrowedUpper, *rp, DrawForm::Stage, matrix, cx, cy);
        }
        // If the lending frame has no separate lower part, rp_2 stays null and no lower picture is
        // placed, since the own one was already passed over.
        if (f->ULseparate && f->ref_2 && f->ref_2->ULseparate) {
            refF = f->ref_2;
            refI = refF->index;
            rp_2 = SlotPicture(DrawSlot::BorrowedLower, refI, DrawForm::Stage);
            lp = f->lp3.get();
            if (rp_2) PlaceSlot(DrawSlot::BorrowedLower, *rp_2, DrawForm::Stage, matrix_2, cx, cy);
        }
        auto placeLower = [this] {
            bm_lower = drawpool::place(rp_2->bitmap, matrix_2);
            bm_lower = nullptr;
        };
        if (f->ULseparate && f->lowAtBottom && rp_2) placeLower();
        if (rp) {
            bm_upper = drawpool::place(rp->bitmap, matrix);
            bm_upper = nullptr;
        }
        if (f->ULseparate && !f->lowAtBottom && rp_2) placeLower();
    }
    if (!world->playingDrama) DrawHpBar();
}

// Limbs enter the pool as soon as DrawCombinedFrame runs, so the lower part is a lambda called
// before or after the upper one, as lowAtBottom demands.
void ObjH::DrawCombinedOnStage() {
    if (!world || !spt || !f) return;
    if (dieCounter > 150) return;
    if (StageBegin()) {
        double cx = 0, cy = 0;
        // Each picture is placed at the resolution of the frame it belongs to, the one its root was
        // worked out at.
        auto lower = [&] {
            if (f->ref_2) {
                if (!f->ref_2->ULseparate) return;
                refF = f->ref_2;
                refI = refF->index;
                const double r = resolution(*refF);
                if (!hasEntry(rPA_2(), refI)) spt->RenderFrameRootXYonly(app, refI, false, r);
                // The root may still be missing after the attempt; the part is then left out.
                if (!hasEntry(rPA_2(), refI)) return;
                rp_2 = rPA_2()[static_cast<std::size_t>(refI)];
                lp = f->lp3.get();
                PlaceSlot(DrawSlot::BorrowedLower, *rp_2, DrawForm::Combined, matrix_2, cx, cy);
                spt->DrawCombinedFrame(app, refI, false, r, matrix_2, std::nullopt);
            } else {
                const double r = resolution(*f);
                if (!hasEntry(rPA_2(), fi)) spt->RenderFrameRootXYonly(app, fi, false, r);
                if (!hasEntry(rPA_2(), fi)) return;
                rp_2 = rPA_2()[static_cast<std::size_t>(fi)];
                PlaceSlot(DrawSlot::OwnLower, *rp_2, DrawForm::Combined, matrix_2, cx, cy);
                spt->DrawCombinedFrame(app, fi, false, r, matrix_2, std::nullopt);
            }
        };
        if (f->ULseparate && f->lowAtBottom) lower();
        if (f->ref) {
            // Set afresh even if the lower part has just run, because that may have left refF on
            // its own lending frame.
            refF = f->ref;
            refI = refF->index;
            const double r = resolution(*refF);
            if (!hasEntry(rPA(), refI)) spt->RenderFrameRootXYonly(app, refI, true, r);
            if (hasEntry(rPA(), refI)) {
                lp = f->lp1.get();
                rp = rPA()[static_cast<std::size_t>(refI)];
                PlaceSlot(DrawSlot::BorrowedUpper, *rp, DrawForm::Combined, matrix, cx, cy);
                spt->DrawCombinedFrame(app, refI, true, r, matrix, std::nullopt);
            }
        } else {
            const double r = resolution(*f);
            if (!hasEntry(rPA(), fi)) spt->RenderFrameRootXYonly(app, fi, true, r);
            if (hasEntry(rPA(), fi)) {
                rp = rPA()[static_cast<std::size_t>(fi)];
                PlaceSlot(DrawSlot::OwnUpper, *rp, DrawForm::Combined, matrix, cx, cy);
                spt->DrawCombinedFrame(app, fi, true, r, matrix, std::nullopt);
            }
        }
        if (f->ULseparate && !f->lowAtBottom) lower();
    }
    if (!world->playingDrama) DrawHpBar();
}

}  // namespace Game
