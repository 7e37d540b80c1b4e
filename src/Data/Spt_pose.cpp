// Limb poses: placing every limb picture of a frame along the sprite type's skeleton, the frame's
// foot height, its transform snapshots and its draw lists; plus the authoring operations that keep
// accessory slots in step with their base slots and change the drawing order.
#include <cmath>

#include "Data/Limb.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "rt/value/Number.h"

namespace Data {

// These two are shared by all sprites and overwritten by each CalculatePoses call that gets as far
// as the foot height, so they describe the skeleton root of the sprite posed last.
std::int32_t Spt::footLimb = 0;
std::int32_t Spt::footJ = 0;

namespace {

// The pose of slot i, or null.
LimbPose* poseAt(Frame& f, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= f.limbPose.size()) return nullptr;
    return f.limbPose[static_cast<std::size_t>(i)].get();
}

// Returns null both for an index out of range and for a slot whose limb has not been resolved, so
// callers need only one test before using sl->limb.
SpriteLimb* boundSlot(const Spt& s, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= s.spriteLimb.size()) return nullptr;
    SpriteLimb* sl = s.spriteLimb[static_cast<std::size_t>(i)].get();
    return sl && sl->limb ? sl : nullptr;
}

// The picture k of a limb, or null when k names none.
const LimbPic* pictureOf(const Limb& limb, std::int32_t k) {
    if (k < 0 || static_cast<std::size_t>(k) >= limb.limbPic.size()) return nullptr;
    return limb.limbPic[static_cast<std::size_t>(k)].get();
}

// A slot beyond the type's picture table gets index -1, which pictureOf turns into null, so the
// slot exists but shows nothing. Rotation is in degrees; SetLimbPose converts it with pi_180.
std::shared_ptr<LimbPose> defaultPose(std::int32_t type, std::int32_t slot) {
    auto lp = std::make_shared<LimbPose>();
    const auto& pics = Spt::defaultLimbPic[type];
    lp->limbPicIndex =
        static_cast<std::size_t>(slot) < pics.size() ? pics[static_cast<std::size_t>(slot)] : -1;
    lp->rotation = (slot == 20 || slot == 24 || slot == 41 || slot == 42) ? 75 : 0;
    lp->xScale = 1;
    lp->yScale = 1;
    return lp;
}

// Writes into the existing LP object where there is one, so anything that shares the pointer sees
// the new values.
void snapshot(std::shared_ptr<LP>& dst, const LimbPose& p) {
    if (dst && dst->rotation == p.rotation && dst->xScale == p.xScale && dst->yScale == p.yScale &&
        dst->dpx == p.dpx && dst->dpy == p.dpy)
        return;
    if (!dst) dst = std::make_shared<LP>();
    dst->rotation = p.rotation;
    dst->xScale = p.xScale;
    dst->yScale = p.yScale;
    dst->dpx = p.dpx;
    dst->dpy = p.dpy;
}

// Keeps the order of slots, which is the drawing order: RenderFrame draws the entries front to
// back, so later ones cover earlier ones. Slots without a bound limb, pose, picture or matrix are
// left out, so SetLimbPose must have filled lmat beforehand.
rt::SlotList<LZ> buildDrawList(const Spt& s, Frame& f, const std::vector<std::int32_t>& slots) {
    rt::SlotList<LZ> out;
    for (std::int32_t slot : slots) {
        SpriteLimb* sl = boundSlot(s, slot);
        LimbPose* lp = poseAt(f, slot);
        if (!sl || !lp) continue;
        if (!pictureOf(*sl->limb, lp->limbPicIndex)) continue;
        if (!f.lmat || slot < 0 || static_cast<std::size_t>(slot) >= f.lmat->size()) continue;
        const auto& m = (*f.lmat)[static_cast<std::size_t>(slot)];
        if (!m) continue;
        auto z = std::make_shared<LZ>();
        z->i = slot;
        z->p = lp->limbPicIndex;
        z->x = lp->blurX;
        z->y = lp->blurY;
        // The entry gets its own copy of the matrix, so changing one later does not alter the
        // other.
        z->m = std::make_shared<rt::Matrix>(*m);
        out.push_back(std::move(z));
    }
    return out;
}

// A null matrix marks a slot that could not be placed. Storing it matters as much as storing a
// real one, since otherwise the matrix of an earlier pose would stay and buildDrawList would still
// draw the limb.
void setMatrix(Frame& f, std::int32_t slot, std::shared_ptr<rt::Matrix> m) {
    if (!f.lmat) f.lmat.emplace();
    if (slot < 0) return;
    if (f.lmat->size() <= static_cast<std::size_t>(slot)) f.lmat->resize(static_cast<std::size_t>(slot) + 1);
    f.lmat->set(static_cast<std::size_t>(slot), std::move(m));
}

}  // namespace

// Places the picture of one slot so that its given joint lands on (x, y), shifted by the pose's
// dpx and dpy. It leaves two results: the drawing matrix in f.lmat and the placed joints in lp.j,
// from which CalculatePoses hangs the next limbs.
void Spt::SetLimbPose(Frame& f, std::int32_t x, std::int32_t y, std::int32_t slot, std::int32_t joint) {
    SpriteLimb* sl = boundSlot(*this, slot);
    if (!sl || slot < 0) {
        setMatrix(f, slot, nullptr);
        return;
    }
    if (f.limbPose.size() <= static_cast<std::size_t>(slot))
        f.limbPose.resize(static_cast<std::size_t>(slot) + 1);
    if (!f.limbPose[static_cast<std::size_t>(slot)])
        f.limbPose.set(static_cast<std::size_t>(slot), std::make_shared<LimbPose>());
    LimbPose& lp = *f.limbPose[static_cast<std::size_t>(slot)];
    const LimbPic* pic = pictureOf(*sl->limb, lp.limbPicIndex);
    // A picture whose scale or anchor joint is unusable cannot be placed either.
    if (!pic || joint < 0 || static_cast<std::size_t>(joint) >= pic->j.size() || pic->r == 0) {
        setMatrix(f, slot, nullptr);
        return;
    }
    const JointPt& anchor = pic->j[static_cast<std::size_t>(joint)];

    // m carries bitmap pixels and t carries joints, through the same steps except for two: only m
    // divides by the picture's scale r, and only m is moved into the crop box.
    rt::Matrix m;
    rt::Matrix t;
    m.scale(1 / pic->r, 1 / pic->r);
    // This puts the anchor joint at the origin, so scaling and rotating leave it in place. With r
    // 2, cx 10 and an anchor at x 40, bitmap pixel 60 becomes 30, and 30 + 10 - 40 gives 0.
    m.translate(pic->cx - anchor.x, pic->cy - anchor.y);
    t.translate(pic->cx - anchor.x, pic->cy - anchor.y);
    const double sx = lp.xScale * sl->xScale;
    const double sy = lp.yScale * sl->yScale;
    m.scale(sx, sy);
    t.scale(sx, sy);
    const double rad = lp.rotation * Game::C::pi_180;
    m.rotate(rad);
    t.rotate(rad);
    // The offset is added after the rotation, so dpx and dpy are measured along the frame's axes
    // and not along the turned limb.
    m.translate(x + lp.dpx, y + lp.dpy);
    t.translate(x + lp.dpx, y + lp.dpy);
    // In a frame that is not separated, every slot counts as upper part and uses the first crop
    // box.
    const bool upperPart = !f.ULseparate || Limb::LimbIsUpperBody(slot);
    // A corner of -1 means that the crop box is not known yet, and the matrix then stays in frame
    // coordinates. Otherwise it maps straight into the cropped and scaled picture that RenderFrame
    // composes, so a changed box or f.r needs the poses calculated again.
    if (upperPart && f.cx1 != -1) {
        m.translate(-f.cx1, -f.cy1);
        m.scale(f.r, f.r);
    } else if (f.ULseparate && !upperPart && f.cx1_2 != -1) {
        m.translate(-f.cx1_2, -f.cy1_2);
        m.scale(f.r, f.r);
    }
    setMatrix(f, slot, std::make_shared<rt::Matrix>(m));

    lp.j.clear();
    for (const JointPt& pj : pic->j) {
        // Joints leave out the crop and f.r, because the next limb is placed in frame coordinates.
        // For the anchor joint the result is exactly (x + dpx, y + dpy).
        const rt::Point p = t.transformPoint({pj.x - pic->cx, pj.y - pic->cy});
        lp.j.push_back(JointPt{p.x, p.y});
    }
}

// Brings one frame up to date from its poses: completes missing poses, places the limbs along the
// skeleton, derives the foot height, then takes the snapshots and builds the draw lists. The order
// matters, since each stage reads what the earlier ones wrote. A missing frame is created with
// default poses, and a negative index is ignored.
void Spt::CalculatePoses(std::int32_t fi, std::int32_t x, std::int32_t y) {
    if (fi < 0) return;
    const auto& links = limbLinkage[type];
    // A type without skeleton rows (scene pictures) has nothing to place.
    if (links.empty()) return;
    const std::int32_t n = Limb::NumType(type);
    const auto ufi = static_cast<std::size_t>(fi);
    // Growing the list can leave null frames between the old end and fi, so code that walks
    // through frame has to test each entry.
    if (frame.size() <= ufi) frame.resize(ufi + 1);
    if (!frame[ufi]) {
        auto f = std::make_shared<Frame>();
        for (std::int32_t i = 0; i < n; ++i) f->limbPose.push_back(defaultPose(type, i));
        const auto& order = defaultLimbOrder[type];
        f->upLimbs.insert(f->upLimbs.end(), order.begin(), order.end());
        if (fi == 0) f->last = true;
        frame[ufi] = f;
    } else if (frame[ufi]->limbPose.size() < static_cast<std::size_t>(n)) {
        // The frame has fewer poses than its type has slots. Frame 0 takes the whole default
        // order, while any other frame keeps its own order and gets the new slots on top. With 31
        // poses and n at 43, slots 31 to 42 are added.
        Frame& f = *frame[ufi];
        const auto old = static_cast<std::int32_t>(f.limbPose.size());
        if (fi != 0) {
            for (std::int32_t i = old; i < n; ++i) f.upLimbs.push_back(i);
        } else {
            f.upLimbs = defaultLimbOrder[type];
        }
        for (std::int32_t i = old; i < n; ++i) f.limbPose.push_back(defaultPose(type, i));
    }
    Frame& f = *frame[ufi];
    // Empty pose entries would stop the chain; they read as default poses.
    for (std::size_t i = 0; i < f.limbPose.size(); ++i)
        if (!f.limbPose[i]) f.limbPose.set(i, defaultPose(type, static_cast<std::int32_t>(i)));

    // The dependent slots are synchronised before anything is placed, because placing reads their
    // scale, rotation and picture. It also means that values set directly on such a slot are
    // overwritten here.
    if (type == HUMAN) SetRelatedLimbPosesToTheSameScale_Rotation_And_LimbPicIndex_And_Order(fi);

    const LimbLink& l0 = links.front();
    SetLimbPose(f, x + f.rootDx, y, l0.toLimb, l0.toJ);
    // The rows have to list a limb before those hanging from it: each step reads the joints that
    // SetLimbPose stored for fromLimb.
    for (std::size_t k = 1; k < links.size(); ++k) {
        const LimbLink& l = links[k];
        if (!boundSlot(*this, l.fromLimb)) continue;
        LimbPose* from = poseAt(f, l.fromLimb);
        if (!from || l.fromJ < 0 || static_cast<std::size_t>(l.fromJ) >= from->j.size()) continue;
        const JointPt p = from->j[static_cast<std::size_t>(l.fromJ)];
        SetLimbPose(f, rt::toInt32(p.x), rt::toInt32(p.y), l.toLimb, l.toJ);
    }

    // Foot height: the lowest candidate joint below the root joint.
    double maxY = 0;
    // y grows downwards, so the largest y is the lowest point. The search starts at 0 and keeps
    // whole numbers: joints at 310.7 and 310.2 both leave 310.
    auto consider = [&maxY](const LimbPose* p, std::int32_t j) {
        if (!p || j < 0 || static_cast<std::size_t>(j) >= p->j.size()) return;
        const double cy = p->j[static_cast<std::size_t>(j)].y;
        if (cy > maxY) maxY = std::trunc(cy);
    };
    // With footA set, every joint of the slots in upLimbs is a candidate. Otherwise effects and
    // items use the joints of slot 0, and the remaining types a fixed choice of slots and joints.
    if (f.footA) {
        for (std::int32_t s : f.upLimbs) {
            const LimbPose* p = poseAt(f, s);
            if (!p) continue;
            for (std::size_t j = 0; j < p->j.size(); ++j) consider(p, static_cast<std::int32_t>(j));
        }
    } else if (type == EFFECT || type == ITEM) {
        const LimbPose* p0 = poseAt(f, 0);
        SpriteLimb* sl0 = boundSlot(*this, 0);
        const LimbPic* pic = (p0 && sl0) ? pictureOf(*sl0->limb, p0->limbPicIndex) : nullptr;
        if (pic)
            for (std::size_t j = 0; j < pic->j.size(); ++j) consider(p0, static_cast<std::int32_t>(j));
    } else {
        consider(poseAt(f, 1), 1);
        consider(poseAt(f, 1), 0);
        consider(poseAt(f, 3), 3);
        consider(poseAt(f, 16), 1);
        consider(poseAt(f, 19), 1);
        if (type == HORSE) {
            consider(poseAt(f, 7), 1);
            consider(poseAt(f, 12), 1);
        }
    }
    footLimb = l0.toLimb;
    footJ = l0.toJ;
    // With the lowest joint at 310, the root joint at 250 and footDy 5, footY becomes 55. Without
    // a placed root joint it keeps its former value.
    if (const LimbPose* root = poseAt(f, footLimb);
        root && footJ >= 0 && root->j.size() > static_cast<std::size_t>(footJ))
        f.footY = rt::toInt32(maxY - root->j[static_cast<std::size_t>(footJ)].y - f.footDy);

    f.ResetBoxes(*this);

    // Humans and horses keep snapshots of slots 1 and 3. The other types have their main limb in
    // slot 0 and store that one in lp1.
    if (type == HUMAN || type == HORSE) {
        if (f.limbPose.size() >= 2)
            snapshot(f.lp1, *f.limbPose[1]);
        else
            f.lp1 = nullptr;
        if (f.limbPose.size() >= 4)
            snapshot(f.lp3, *f.limbPose[3]);
        else
            f.lp3 = nullptr;
    } else {
        if (!f.limbPose.empty())
            snapshot(f.lp1, *f.limbPose[0]);
        else
            f.lp1 = nullptr;
    }

    // A half that refers to another frame, through ref for the upper and ref_2 for the lower,
    // holds no draw list of its own. An unseparated frame has all its limbs in upLimbs, so only uz
    // is built.
    if (!f.ULseparate) {
        f.lz.reset();
        if (f.ref)
            f.uz.reset();
        else
            f.uz = buildDrawList(*this, f, f.upLimbs);
    } else {
        if (f.ref)
            f.uz.reset();
        else
            f.uz = buildDrawList(*this, f, f.upLimbs);
        if (f.ref_2)
            f.lz.reset();
        else
            f.lz = buildDrawList(*this, f, f.lowLimbs);
    }
}

// Copies the placing of src to dst but leaves dst its own picture index. Nothing happens unless
// both poses exist and dst has a bound limb.
void Spt::SetLimbPosesToTheSameScale_Rotation_And_Dxy(std::int32_t fi, std::int32_t dst, std::int32_t src) {
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return;
    Frame& f = *frame[static_cast<std::size_t>(fi)];
    LimbPose* d = poseAt(f, dst);
    LimbPose* s = poseAt(f, src);
    if (!boundSlot(*this, dst) || !d || !s) return;
    d->xScale = s->xScale;
    d->yScale = s->yScale;
    d->rotation = s->rotation;
    d->blurX = s->blurX;
    d->blurY = s->blurY;
    d->dpx = s->dpx;
    d->dpy = s->dpy;
    // These slots take no offset of their own, whatever the source has.
    if (dst == 23 || dst == 37 || dst == 38) d->dpx = d->dpy = 0;
}

void Spt::SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(std::int32_t fi, std::int32_t dst,
                                                               std::int32_t src) {
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return;
    Frame& f = *frame[static_cast<std::size_t>(fi)];
    LimbPose* d = poseAt(f, dst);
    LimbPose* s = poseAt(f, src);
    SpriteLimb* sl = boundSlot(*this, dst);
    if (!sl || !d || !s) return;
    d->xScale = s->xScale;
    d->yScale = s->yScale;
    d->rotation = s->rotation;
    d->limbPicIndex = s->limbPicIndex;
    // The copied index was chosen for the limb of src. If src shows picture 7 and the limb of dst
    // has only five, or has that picture disabled, dst gets -1 and shows nothing.
    if (d->limbPicIndex >= 0) {
        const LimbPic* pic = pictureOf(*sl->limb, d->limbPicIndex);
        if (!pic || pic->disabled) d->limbPicIndex = -1;
    }
    d->blurX = s->blurX;
    d->blurY = s->blurY;
    d->dpx = s->dpx;
    d->dpy = s->dpy;
    if (dst == 23) d->dpx = d->dpy = 0;
}

// Works on the slots themselves and not on the poses of a frame, so it affects all frames. The
// limb need not be bound, which is why boundSlot is not used here.
void Spt::SetSpriteLimbsToTheSameScale(std::int32_t dst, std::int32_t src) {
    auto at = [this](std::int32_t i) -> SpriteLimb* {
        if (i < 0 || static_cast<std::size_t>(i) >= spriteLimb.size()) return nullptr;
        return spriteLimb[static_cast<std::size_t>(i)].get();
    };
    SpriteLimb* d = at(dst);
    SpriteLimb* s = at(src);
    if (!d || !s) return;
    d->xScale = s->xScale;
    d->yScale = s->yScale;
}

// No slot written here is also a source, so the calls do not depend on their order; a new pair
// that breaks this would. Only poses change: upLimbs and lowLimbs stay as they are.
void Spt::SetRelatedLimbPosesToTheSameScale_Rotation_And_LimbPicIndex_And_Order(std::int32_t fi) {
    SetLimbPosesToTheSameScale_Rotation_And_Dxy(fi, 26, 22);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 8, 7);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 13, 12);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 31, 0);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 33, 1);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 23, 1);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 35, 6);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 36, 11);
    SetLimbPosesToTheSameScale_Rotation_And_Dxy(fi, 37, 15);
    SetLimbPosesToTheSameScale_Rotation_And_Dxy(fi, 38, 18);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 39, 16);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 40, 19);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 41, 20);
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 42, 24);
}

void Spt::SetRelatedSpriteLimbsToTheSameScale() {
    // This list is separate from the pairs used for poses: slot 34 follows 3 only here, and slot
    // 23 follows 1 only there.
    static constexpr std::int32_t pairs[][2] = {{26, 22}, {8, 7},   {13, 12}, {31, 0},  {33, 1},
                                                {34, 3},  {35, 6},  {36, 11}, {37, 15}, {38, 18},
                                                {39, 16}, {40, 19}, {41, 20}, {42, 24}};
    for (const auto& p : pairs) SetSpriteLimbsToTheSameScale(p[0], p[1]);
}

// Moves a to the place directly after b, so that it is drawn right over it. Nothing moves if
// either shows no picture or if the two are in different halves.
void Spt::SetLimbPosesOrderOneOver(std::int32_t fi, std::int32_t a, std::int32_t b) {
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return;
    Frame& f = *frame[static_cast<std::size_t>(fi)];
    LimbPose* pa = poseAt(f, a);
    LimbPose* pb = poseAt(f, b);
    if (!pa || !pb || pa->limbPicIndex == -1 || pb->limbPicIndex == -1) return;
    auto lastPos = [](const std::vector<std::int32_t>& v, std::int32_t x) -> std::ptrdiff_t {
        for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(v.size()) - 1; i >= 0; --i)
            if (v[static_cast<std::size_t>(i)] == x) return i;
        return -1;
    };
    std::vector<std::int32_t>* list = &f.upLimbs;
    std::ptrdiff_t ia = lastPos(*list, a);
    std::ptrdiff_t ib = lastPos(*list, b);
    if (ia < 0 || ib < 0) {
        list = &f.lowLimbs;
        ia = lastPos(*list, a);
        ib = lastPos(*list, b);
        if (ia < 0 || ib < 0) return;
    }
    auto& v = *list;
    // Swapping neighbours keeps the order of all other slots. From [b, x, y, a] this gives [b, a,
    // x, y]; the branch below turns [a, x, b] into [x, b, a]. If a already follows b, neither
    // branch runs.
    if (ia > ib + 1) {
        for (std::ptrdiff_t k = ia; k > ib + 1; --k)
            std::swap(v[static_cast<std::size_t>(k)], v[static_cast<std::size_t>(k - 1)]);
    } else if (ia < ib) {
        for (std::ptrdiff_t k = ia; k < ib; ++k)
            std::swap(v[static_cast<std::size_t>(k)], v[static_cast<std::size_t>(k + 1)]);
    }
}

// Expects ULseparate to hold its new value already and moves the lower-body slots to match. A
// second call with the same value changes nothing. The draw lists follow only at the next
// CalculatePoses.
void Spt::OnChangeUIseparate(std::int32_t fi) {
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return;
    if (type != HUMAN) return;
    Frame& f = *frame[static_cast<std::size_t>(fi)];
    if (f.ULseparate) {
        for (std::int32_t s : f.upLimbs) {
            if (Limb::LimbIsUpperBody(s)) continue;
            // Inserting at the front reverses the moved slots, and merging them back the same way
            // reverses them again, so their order survives a round trip.
            if (f.lowAtBottom)
                f.lowLimbs.insert(f.lowLimbs.begin(), s);
            else
                f.lowLimbs.push_back(s);
        }
        // Removal runs backwards so that erasing an entry does not shift those still to be
        // checked.
        for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(f.upLimbs.size()) - 1; i >= 0; --i)
            if (!Limb::LimbIsUpperBody(f.upLimbs[static_cast<std::size_t>(i)]))
                f.upLimbs.erase(f.upLimbs.begin() + i);
    } else {
        for (std::int32_t s : f.lowLimbs) {
            if (f.lowAtBottom)
                f.upLimbs.insert(f.upLimbs.begin(), s);
            else
                f.upLimbs.push_back(s);
        }
        f.lowLimbs.clear();
    }
}

}  // namespace Data
