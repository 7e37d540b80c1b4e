// Composition of one frame half onto a canvas of the whole composition space, with the editing
// marks of the sprite editor (ground line, glowing limb, joint cross).
#include <memory>

#include "Data/Spt.h"
#include "Game/C.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"
#include "rt/filters/BlurFilter.h"
#include "rt/filters/GlowFilter.h"
#include "rt/geom/ColorTransform.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

// Rebuilds a frame's pose snapshots and draw lists, then paints one half of it onto a full-size
// canvas, with optional editing marks. RenderFrameOnBitmap is the entry point; the helpers before
// it supply the effect tint, the blink colour and the line drawing. Control runs from clearing the
// canvas through rebuilding lp1, lp3, uz and lz to a check for pending pictures, and only then to
// drawing. Paint order is ground line, limbs in list order, joint cross, so later items cover
// earlier ones. The matrices in f.lmat must be up to date beforehand, because the lists copy them.
std::optional<rt::ColorTransform> effectTransform(std::int32_t effect) {
    switch (effect) {
        case 1:
            return rt::ColorTransform(0.75, 0.8, 1, 1, 0, 0.33, 0.1, 0);
        case 2:
            return rt::ColorTransform(0.5, 0.6, 1, 1, 0, 0.66, 0.2, 0);
        case 3:
            return rt::ColorTransform(0.2, 0.4, 1, 1, 0, 0.1, 0.3, 0);
        case 10:
        case 11:
            return rt::ColorTransform(1, 0.4, 0.07, 1, 0.3, 0.1, 0, 0);
        case 20:
        case 21:
            return rt::ColorTransform(0.7, 0.1, 0.7, 1, 0.2, 0, 0.2, 0);
        default:
            return std::nullopt;
    }
}

// Each colour lasts two phases and the cycle repeats after six: phases 0 and 1 give blue, 2 and 3
// green, 4 and 5 red, and 7 is blue again.
std::uint32_t blinkColour(std::int32_t phase) {
    const std::int32_t m = phase % 6;
    if (m < 2) return 0x0000FF;
    if (m < 4) return 0x00CC00;
    return 0xFF0000;
}

void drawLine(rt::BitmapData& target, double thickness, std::uint32_t colour, double x0, double y0, double x1,
              double y1) {
    rt::Shape shape;
    shape.graphics().lineStyle(thickness, colour, 1, false, "normal", "round", "round", 3);
    shape.graphics().moveTo(x0, y0);
    shape.graphics().lineTo(x1, y1);
    target.draw(shape);
}

}  // namespace

// The frame's snapshots and lists are already rewritten when pending pictures make this return
// true, so a call that draws nothing can still change the frame.
bool Spt::RenderFrameOnBitmap(const std::string& app, rt::BitmapData& target, std::int32_t frameIndex,
                              bool showMarks, std::int32_t blinkPhase, std::int32_t markedLimb, bool upper,
                              std::int32_t markedJoint) {
    // Clearing comes before every return, so a call that composes nothing leaves no earlier
    // picture in this area.
    target.fillRect({0, 0, double(Game::C::rfW), double(Game::C::rfH)}, 0);
    if (frameIndex == -1) return true;
    if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= frame.size() ||
        !frame[static_cast<std::size_t>(frameIndex)])
        return true;
    Frame& f = *frame[static_cast<std::size_t>(frameIndex)];

    // Snapshots and draw lists follow the current poses and matrices.
    auto snap = [](std::shared_ptr<LP>& dst, const LimbPose& p) {
        if (dst && dst->rotation == p.rotation && dst->xScale == p.xScale && dst->yScale == p.yScale &&
            dst->dpx == p.dpx && dst->dpy == p.dpy)
            return;
        if (!dst) dst = std::make_shared<LP>();
        *dst = LP{p.rotation, p.xScale, p.yScale, p.dpx, p.dpy};
    };
    auto poseAt = [&f](std::size_t i) -> LimbPose* {
        return i < f.limbPose.size() ? f.limbPose[i].get() : nullptr;
    };
    // HUMAN and HORSE snapshot poses 1 and 3. Other types snapshot pose 0 into lp1 and leave lp3
    // as it was.
    if (type == HUMAN || type == HORSE) {
        if (LimbPose* p = poseAt(1); p && f.limbPose.size() >= 2)
            snap(f.lp1, *p);
        else
            f.lp1 = nullptr;
        if (LimbPose* p = poseAt(3); p && f.limbPose.size() >= 4)
            snap(f.lp3, *p);
        else
            f.lp3 = nullptr;
    } else if (LimbPose* p = poseAt(0)) {
        snap(f.lp1, *p);
    } else {
        f.lp1 = nullptr;
    }
    // Keeps the order of slots, which becomes the paint order. A slot lacking its limb, pose,
    // picture or matrix is dropped, so entries in the result can't be matched to slots by
    // position; z->i carries the slot number.
    auto build = [this, &f, &poseAt](const std::vector<std::int32_t>& slots) {
        rt::SlotList<LZ> out;
        for (std::int32_t s : slots) {
            if (s < 0 || static_cast<std::size_t>(s) >= spriteLimb.size()) continue;
            const auto& sl = spriteLimb[static_cast<std::size_t>(s)];
            LimbPose* p = poseAt(static_cast<std::size_t>(s));
            if (!sl || !sl->limb || !p) continue;
            if (p->limbPicIndex < 0 ||
                static_cast<std::size_t>(p->limbPicIndex) >= sl->limb->limbPic.size() ||
                !sl->limb->limbPic[static_cast<std::size_t>(p->limbPicIndex)])
                continue;
            if (!f.lmat || static_cast<std::size_t>(s) >= f.lmat->size() ||
                !(*f.lmat)[static_cast<std::size_t>(s)])
                continue;
            auto z = std::make_shared<LZ>();
            z->i = s;
            z->p = p->limbPicIndex;
            z->x = p->blurX;
            z->y = p->blurY;
            // A copy, so later changes to f.lmat do not reach the list until it is built again.
            z->m = std::make_shared<rt::Matrix>(*(*f.lmat)[static_cast<std::size_t>(s)]);
            out.push_back(std::move(z));
        }
        return out;
    };
    // An unsplit frame keeps everything in uz, so asking for its lower half draws no limbs. A half
    // with its ref set gets no list either, since its drawing belongs to another frame.
    if (!f.ULseparate) {
        f.lz.reset();
        if (f.ref)
            f.uz.reset();
        else
            f.uz = build(f.upLimbs);
    } else {
        if (f.ref)
            f.uz.reset();
        else
            f.uz = build(f.upLimbs);
        if (f.ref_2)
            f.lz.reset();
        else
            f.lz = build(f.lowLimbs);
    }

    const auto& limbs = upper ? f.uz : f.lz;
    // Also attaches decoded pictures. Passing false means a slot whose named limb is not bound yet
    // does not hold up the drawing.
    if (LimbPicturesPending(app, false)) return true;

    const std::uint32_t colour = blinkColour(blinkPhase);
    if (showMarks && f.onGround) {
        // footY counts from the middle of the canvas: with a height of 800 and footY 120.6 the
        // line lies at row 520.
        const double row = rt::toInt32(f.footY + target.height() * 0.5);
        drawLine(target, 5, 0x555555, 0, row, target.width(), row);
    }
    const std::optional<rt::ColorTransform> ct = effectTransform(f.effect);

    if (limbs) {
        for (const auto& z : *limbs) {
            if (!z || !z->m) continue;
            const auto pic = DrawnPicture(*z, app);
            // A picture can still lack a bitmap here, as disabled ones are not waited for; it is
            // skipped.
            if (!pic || !AttachPicture(*pic)) continue;

            rt::Matrix mat = *z->m;
            // Brings a cropped, scaled placement back to canvas space. Scaling must come first:
            // with r 0.5 and cx1 100, an x of 30 becomes 60, then 160; the reverse order would
            // give 260. A cx1 of -1 leaves the matrix as it is.
            if (upper && f.cx1 != -1 && f.r != 0) {
                mat.scale(1 / f.r, 1 / f.r);
                mat.translate(f.cx1, f.cy1);
            } else if (!upper && f.ULseparate && f.cx1_2 != -1 && f.r != 0) {
                mat.scale(1 / f.r, 1 / f.r);
                mat.translate(f.cx1_2, f.cy1_2);
            }

            std::shared_ptr<rt::BitmapData> source = pic->bitmap;
            // The glow goes into a new bitmap, leaving the shared limb picture untouched. From
            // phase 6 on the limb appears without glow, though the joint cross keeps its colour
            // cycle.
            if (showMarks && z->i == markedLimb && blinkPhase <= 5) {
                auto glow = std::make_shared<rt::BitmapData>(source->width(), source->height(), true, 0);
                glow->applyFilter(*source, source->rect(), {0, 0},
                                  rt::GlowFilter(colour, 1, 5, 5, 50, 1, false, false));
                source = glow;
            }
            const bool screenSlot = z->i == 26 && f.effect > 9;
            // Slots 22 and 26 are never tinted. With an effect above 9, slot 26 is blended with
            // Screen instead.
            const bool plainSlot = f.effect < 1 || z->i == 22 || z->i == 26;
            const rt::ColorTransform* useCt = (!plainSlot && ct) ? &*ct : nullptr;
            const rt::BlendMode mode = screenSlot ? rt::BlendMode::Screen : rt::BlendMode::Normal;
            // A blurX of -10 is a marker, not a blur amount: it selects Screen blending with
            // neither blur nor tint, whatever blurY holds.
            if (z->x == -10) {
                target.draw(*source, &mat, nullptr, rt::BlendMode::Screen, nullptr, smoothing);
            } else if (z->x != 0 || z->y != 0) {
                rt::BitmapData blurred(source->width(), source->height(), true, 0);
                blurred.applyFilter(*source, source->rect(), {0, 0}, rt::BlurFilter(z->x, z->y, 1));
                target.draw(blurred, &mat, screenSlot ? nullptr : useCt, mode, nullptr, smoothing);
            } else {
                target.draw(*source, &mat, screenSlot ? nullptr : useCt, mode, nullptr, smoothing);
            }
        }
    }

    if (showMarks && markedLimb >= 0 && static_cast<std::size_t>(markedLimb) < spriteLimb.size()) {
        const LimbPose* lp = poseAt(static_cast<std::size_t>(markedLimb));
        if (lp && markedJoint >= 0 && static_cast<std::size_t>(markedJoint) < lp->j.size()) {
            // Joint positions are used directly as canvas coordinates, without the crop adjustment
            // made for limbs. A joint at (512.8, 300.2) gives a cross centred on (512, 300),
            // reaching 17 pixels each way.
            const double jx = rt::toInt32(lp->j[static_cast<std::size_t>(markedJoint)].x);
            const double jy = rt::toInt32(lp->j[static_cast<std::size_t>(markedJoint)].y);
            drawLine(target, 2, colour, jx - 17, jy, jx + 17, jy);
            drawLine(target, 2, colour, jx, jy - 17, jx, jy + 17);
        }
    }
    // Also reached when the half has no list, so false does not prove that a limb was drawn.
    return false;
}

}  // namespace Data
