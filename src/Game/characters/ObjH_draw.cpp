// ObjH: drawing into scene bitmaps (full and half size) and the rules that every drawing form of a
// character shares: view position and culling, shake, shadow, blinking, the picture slots (own or
// borrowed upper and lower pictures), the foot lift and the placement of each picture.
//
// A frame's pictures are rendered once per sprite, appearance and frame and shared by every
// character using them; each entry holds pixels at one size at a time.
#include <cmath>
#include <cstddef>

#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LP.h"
#include "Data/RenderedPic.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "rt/display/BitmapData.h"
#include "rt/geom/Point.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Game {

int ObjH::drawX = 0;
int ObjH::drawZ = 0;
bool ObjH::skipDrawF = false;
bool ObjH::skipDrawBar = false;
rt::Matrix ObjH::matrix;
rt::Matrix ObjH::matrix_2;
rt::Matrix ObjH::matrixH;
Data::Frame* ObjH::refF = nullptr;
int ObjH::refI = 0;
Data::LP* ObjH::lp = nullptr;
bool ObjH::CB = false;
bool ObjH::CB2 = false;
double ObjH::CBx = 0, ObjH::CBy = 0, ObjH::CBx2 = 0, ObjH::CBy2 = 0;
rt::Bitmap* ObjH::bm_upper = nullptr;
rt::Bitmap* ObjH::bm_lower = nullptr;
rt::Bitmap* ObjH::bm_shadow = nullptr;
rt::Bitmap* ObjH::bm_hpbars = nullptr;
int ObjH::bmX = 0, ObjH::bmY = 0;
double ObjH::tempf = 0;

namespace {

using Pics = ObjH::RenderedPics;

// The resolution of a frame's pictures; a damaged frame without one gets the usual resolution.
double resolution(const Data::Frame& f) {
    return f.r > 0 ? f.r : 0.5;
}

std::shared_ptr<Data::RenderedPic> entryAt(const Pics& t, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= t.size()) return nullptr;
    return t[static_cast<std::size_t>(i)];
}

bool hasPicture(const Pics& t, int i) {
    const auto e = entryAt(t, i);
    return e && e->bitmap;
}

bool isUpper(int slot) {
    return slot == 0 || slot == 2;
}

}  // namespace

// Characters carry no name picture.
void ObjH::GenNameBitmap() {}

// Each frame's picture is rendered at that frame's own resolution, the one its placement divides by,
// also when a borrowing frame asks for it.
void ObjH::TryLoadUpperBody(int frameIndex) {
    if (!spt) return;
    const Data::Frame* at = frameIndex >= 0 && static_cast<std::size_t>(frameIndex) < spt->frame.size()
                                ? spt->frame[static_cast<std::size_t>(frameIndex)].get()
                                : nullptr;
    spt->RenderFrame(app, frameIndex, true, at ? resolution(*at) : f ? resolution(*f) : 0.5);
}

void ObjH::TryLoadLowerBody(int frameIndex) {
    if (!spt) return;
    const Data::Frame* at = frameIndex >= 0 && static_cast<std::size_t>(frameIndex) < spt->frame.size()
                                ? spt->frame[static_cast<std::size_t>(frameIndex)].get()
                                : nullptr;
    spt->RenderFrame(app, frameIndex, false, at ? resolution(*at) : f ? resolution(*f) : 0.5);
}

void ObjH::BeginDraw() {
    wScale = world->scale;
    drawX = rt::toInt32(x - world->sclX);
    drawZ = rt::toInt32(z - world->sclY);
    skipDrawF = false;
    // An edge exactly on the view's edge still counts as visible.
    const double left = facing == 1 ? x - f->dbx2 : x + f->dbx1;
    const double right = facing == 1 ? x - f->dbx1 : x + f->dbx2;
    if (left > world->sclX2 || right < world->sclX) skipDrawF = true;
    if (stun > 0) drawX += world->stunDx;
}

bool ObjH::ShadowAllowed() const {
    // With the alternate-frame option on, a computer character's shadow shows every other frame
    // (alternating between neighbours in depth), and a grounded soldier's not at all.
    bool allowed = con >= 0 || World::skipEff == 0;
    if (!allowed) allowed = World::di % 2 == World::drawdig2 && (!isSoldier || y < landY);
    return allowed && !rid && !standOn;
}

double ObjH::FootLift(DrawSlot slot) const {
    if (!f->onGround) return 0;
    const bool lowerBorrowed = f->ref_2 && f->ULseparate;
    switch (slot) {
        case DrawSlot::OwnUpper:
            return (lowerBorrowed ? f->ref_2->footY : f->footY) * f->r;
        case DrawSlot::OwnLower:
            return f->footY * f->r;
        case DrawSlot::BorrowedUpper:
            return lowerBorrowed ? f->ref_2->footY : f->ULseparate ? f->footY : refF->footY;
        case DrawSlot::BorrowedLower:
            return refF->footY;
    }
    return 0;
}

std::shared_ptr<Data::RenderedPic> ObjH::SlotPicture(DrawSlot slot, int index, DrawForm form) {
    const bool upper = isUpper(static_cast<int>(slot));
    Pics& full = upper ? rPA() : rPA_2();
    Pics& half = upper ? rPAH() : rPA_2H();
    auto load = [&] {
        if (upper)
            TryLoadUpperBody(index);
        else
            TryLoadLowerBody(index);
    };
    if (form != DrawForm::Half) {
        if (!hasPicture(full, index)) {
            load();
            // The full-size pixels are back: the half-size copy lets go of its own.
            if (auto h = entryAt(half, index); h && h->bitmap) h->bitmap = nullptr;
        }
        return hasPicture(full, index) ? entryAt(full, index) : nullptr;
    }
    if (!hasPicture(half, index)) {
        if (!hasPicture(full, index)) load();
        if (hasPicture(full, index)) {
            Data::RenderedPic& src = *entryAt(full, index);
            auto copy = std::make_shared<Data::RenderedPic>();
            copy->rootX = rt::toInt32(src.rootX * 0.5);
            copy->rootY = rt::toInt32(src.rootY * 0.5);
            const int w = static_cast<int>(std::ceil(src.bitmap->width() * 0.5));
            const int h = static_cast<int>(std::ceil(src.bitmap->height() * 0.5));
            copy->bitmap = std::make_shared<rt::BitmapData>(w, h, true, 0);
            matrixH.identity();
            matrixH.scale(0.5, 0.5);
            copy->bitmap->draw(*src.bitmap, &matrixH, nullptr, rt::BlendMode::Normal, nullptr, true);
            src.bitmap = nullptr;
            if (half.size() <= static_cast<std::size_t>(index))
                half.resize(static_cast<std::size_t>(index) + 1);
            half[static_cast<std::size_t>(index)] = copy;
        }
    }
    return hasPicture(half, index) ? entryAt(half, index) : nullptr;
}

bool ObjH::PlaceSlot(DrawSlot slot, const Data::RenderedPic& p, DrawForm form, rt::Matrix& m, double& cx,
                     double& cy) {
    const bool borrowed = slot == DrawSlot::BorrowedUpper || slot == DrawSlot::BorrowedLower;
    const Data::Frame& s = borrowed ? *refF : *f;
    const double h = form == DrawForm::Half ? 0.5 : 1;
    const double gx = drawX * h, gy = (drawZ + y) * h;
    const double lift = FootLift(slot) * h;
    const double r = resolution(s);
    const double k = s.r1 * wScale;
    bool copy =
        (form == DrawForm::Full || form == DrawForm::Half) && facing == 0 && o == 0 && k > 0.999 && k < 1.001;
    if (borrowed) copy = copy && lp && lp->rotation == 0 && lp->xScale == 1 && lp->yScale == 1;
    if (copy) {
        if (!borrowed) {
            cx = wScale * (gx - p.rootX * f->r1);
            cy = wScale * (gy + (-p.rootY - lift) * f->r1);
        } else {
            cx = wScale * (gx + (r * lp->dpx * h - p.rootX) * s.r1);
            cy = wScale * (gy + (r * lp->dpy * h - p.rootY - lift * r) * s.r1);
        }
        return false;
    }
    m.identity();
    // Stage pictures are rendered reduced by G::ren_r; their roots are not.
    if (form == DrawForm::Stage) m.scale(Data::G::ren_r, Data::G::ren_r);
    if (!borrowed) {
        // Turns about the feet when the frame stands on the ground.
        m.translate(-p.rootX, -p.rootY - lift);
        if (o != 0) m.rotate(o * C::pi_180);
        m.scale(facing == 1 ? -f->r1 : f->r1, f->r1);
    } else {
        // Turns about the root, before the adjustment and the lift.
        m.translate(-p.rootX, -p.rootY);
        if (o != 0) m.rotate(o * C::pi_180);
        if (lp) {
            m.scale(lp->xScale, lp->yScale);
            m.rotate(lp->rotation * C::pi_180);
            m.translate(r * lp->dpx * h, r * lp->dpy * h);
        }
        if (f->onGround) m.translate(0, -lift * r);
        m.scale(facing == 1 ? -s.r1 : s.r1, s.r1);
    }
    m.translate(gx, gy);
    m.scale(wScale, wScale);
    return true;
}

void ObjH::DrawBitmapForm(rt::BitmapData& bm, DrawForm form) {
    if (!world || !spt || !f) return;
    const bool half = form == DrawForm::Half;
    rt::trace((half ? "DrawH " : "Draw ") + spt->id);
    BeginDraw();
    if (dieCounter > 150) return;

    const auto& shadow = half ? Data::Global::shadowBmH : Data::Global::shadowBm;
    if (ShadowAllowed() && shadow) {
        const double sx = drawX * 0.5 / shadowR - halfShadowWidth;
        const double sy = drawZ * 0.5 - halfShadowHeight + landY * 0.5;
        Data::Global::DrawPictureBm(bm, *shadow, rt::toInt32(half ? sx * 0.5 : sx),
                                    rt::toInt32(half ? sy * 0.5 : sy), nullptr, shadowR * 2 * wScale,
                                    2 * wScale);
    }

    const bool shown = !skipDrawF && (invC >= 0 || (World::dig6 < 3 && g0 >= 0));
    const bool inRows = !(z + y + f->dby1 > world->sclY2 || z + y + f->dby2 < world->sclY);
    if (shown && inRows) {
        rp = nullptr;
        rp_2 = nullptr;
        CB = CB2 = false;
        if (!f->ref) {
            rp = SlotPicture(DrawSlot::OwnUpper, fi, form);
            if (rp) CB = !PlaceSlot(DrawSlot::OwnUpper, *rp, form, matrix, CBx, CBy);
        }
        if (f->ULseparate && !f->ref_2) {
            rp_2 = SlotPicture(DrawSlot::OwnLower, fi, form);
            if (rp_2) CB2 = !PlaceSlot(DrawSlot::OwnLower, *rp_2, form, matrix_2, CBx2, CBy2);
        }
        if (f->ref) {
            refF = f->ref;
            refI = refF->index;
            rp = SlotPicture(DrawSlot::BorrowedUpper, refI, form);
            // Each draw takes its own frame's adjustment (or none): nothing carries over.
            lp = f->lp1.get();
            if (rp) CB = !PlaceSlot(DrawSlot::BorrowedUpper, *rp, form, matrix, CBx, CBy);
        }
        if (f->ULseparate && f->ref_2 && f->ref_2->ULseparate) {
            refF = f->ref_2;
            refI = refF->index;
            rp_2 = SlotPicture(DrawSlot::BorrowedLower, refI, form);
            lp = f->lp3.get();
            if (rp_2) CB2 = !PlaceSlot(DrawSlot::BorrowedLower, *rp_2, form, matrix_2, CBx2, CBy2);
        }

        const Data::Frame* upperFrame = f->ref ? f->ref : f;
        const bool smoothUpper = half && upperFrame->r1 == 1;
        auto put = [&bm](const Data::RenderedPic& p, bool copied, double cx, double cy, const rt::Matrix& m,
                         bool smooth) {
            if (copied)
                bm.copyPixels(*p.bitmap, p.bitmap->rect(), rt::Point(cx, cy), nullptr, {}, true);
            else
                bm.draw(*p.bitmap, &m, nullptr, rt::BlendMode::Normal, nullptr, smooth);
        };
        if (f->ULseparate && f->lowAtBottom && rp_2) put(*rp_2, CB2, CBx2, CBy2, matrix_2, false);
        if (rp) put(*rp, CB, CBx, CBy, matrix, smoothUpper);
        if (f->ULseparate && !f->lowAtBottom && rp_2) put(*rp_2, CB2, CBx2, CBy2, matrix_2, false);
    }

    if (!half && world->drch == this) DrawBoxes(bm);
}

void ObjH::Draw(rt::BitmapData& bm) {
    DrawBitmapForm(bm, DrawForm::Full);
}

void ObjH::DrawH(rt::BitmapData& bm) {
    DrawBitmapForm(bm, DrawForm::Half);
}

}  // namespace Game
