// Frame geometry: joint positions relative to the frame's root, resolved points, boxes and the
// bounding box. Every Number stored into an int field is truncated toward zero.
#include <algorithm>
#include <cmath>

#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "rt/value/Number.h"

namespace Data {

namespace {
std::int32_t trunc(double d) {
    return rt::toInt32(d);
}
}  // namespace

// The results go into shared globals that the next call overwrites, so a caller must read them
// before asking for another joint. Lower limbs are taken from ref_2 and the others from ref, or
// from this frame where there is no such reference.
void Frame::GetLimbJointCoordinates(std::int32_t l, std::int32_t j) {
    Global::gL = l;
    Global::gJ = j;
    const bool lower = LimbPose::IsLowerBody(l);
    const Frame* source = lower ? ref_2 : ref;
    if (!source) source = this;

    // Starting at the centre makes the offset (0, 0) when the limb or joint does not exist; gL and
    // gJ of -1 then tell the caller so.
    std::int32_t px = Game::C::rfW_2;
    std::int32_t py = Game::C::rfH_2;
    const LimbPose* pose = nullptr;
    if (l >= 0 && static_cast<std::size_t>(l) < source->limbPose.size())
        pose = source->limbPose[static_cast<std::size_t>(l)].get();
    if (pose && j >= 0 && static_cast<std::size_t>(j) < pose->j.size()) {
        px = trunc(pose->j[static_cast<std::size_t>(j)].x);
        py = trunc(pose->j[static_cast<std::size_t>(j)].y);
    } else {
        Global::gL = -1;
        Global::gJ = -1;
    }
    Global::gX = px - Game::C::rfW_2;
    Global::gY = py - Game::C::rfH_2;

    // A half drawn from another frame is moved as a whole by this frame's own chest or hips pose.
    const Frame* halfRef = lower ? ref_2 : ref;
    // The pose that moves the half is limbPose[3] for the lower one and limbPose[1] for the upper
    // one, taken from this frame and not from the referenced one.
    const std::size_t need = lower ? 4 : 2;
    if (halfRef && limbPose.size() >= need && limbPose[need - 1]) {
        const LimbPose& s = *limbPose[need - 1];
        const double a = s.rotation * Game::C::pi_180;
        // Scaling comes first, then rotation, then the shift; another order would give other
        // positions. Joint (10, 4) with scales 2 and 0.5, no rotation and a shift of (3, 0) ends
        // at (23, 2).
        const double x1 = Global::gX * s.xScale;
        const double y1 = Global::gY * s.yScale;
        const double x2 = x1 * std::cos(a) - y1 * std::sin(a) + s.dpx;
        const double y2 = x1 * std::sin(a) + y1 * std::cos(a) + s.dpy;
        Global::gX = trunc(x2);
        Global::gY = trunc(y2);
    }
    // The foot offset is this frame's own, and it is taken off after the half has been moved, so
    // it is neither scaled nor rotated.
    if (onGround) Global::gY -= footY;
}

void Frame::ResetPoint(Pt& p) {
    // A point without a limb hangs on joint 1 of limb 8.
    if (p.l == -1) {
        p.l = 8;
        p.j = 1;
    }
    GetLimbJointCoordinates(p.l, p.j);
    // The limb and joint are written back, so a point on a joint that does not exist becomes -1
    // and takes the default above at its next reset. The position is built from sx and sy each
    // time, so repeated resets do not add up.
    p.l = Global::gL;
    p.j = Global::gJ;
    p.x = Global::gX + p.sx;
    p.y = Global::gY + p.sy;
}

// A null sprite is accepted: the mount rule is skipped and the existing points are still resolved.
void Frame::ResetPoints(const Spt* spt) {
    if (spt && spt->type == Spt::HORSE && !rid) {
        // Every frame of a mount has a ride point.
        rid = std::make_shared<Pt>();
        rid->l = 1;
        rid->j = 0;
        rid->facing = 0;
    }
    if (cat) ResetPoint(*cat);
    if (ite) ResetPoint(*ite);
    if (rid) ResetPoint(*rid);
    if (cre)
        for (const auto& p : *cre)
            if (p) ResetPoint(*p);
}

// Rebuilds body and attack from the edit lists, then the bounding box from both. An edit box holds
// its centre as an offset from a joint in x1 and y1, its width and height in x2 and y2 and its
// depth in z1; a finished box holds edges. Attack names are looked up in Global::attackHash, so
// that table must be filled first.
void Frame::ResetBoxes(const Spt& spt) {
    body.clear();
    attack.clear();

    for (const auto& e : editBody) {
        if (!e) continue;
        auto n = std::make_shared<Body>(*e);  // a deep copy: a Body holds no references
        GetLimbJointCoordinates(e->l, e->j);
        e->l = Global::gL;
        e->j = Global::gJ;
        const double gX = Global::gX;
        const double gY = Global::gY;
        // With the joint at 20, an offset of 5 and a width of 31, the left edge is 9.5 cut to 9
        // and the right edge 40. Adding the full width to the cut left edge keeps the width exact.
        n->x1 = trunc(e->x1 + gX - 0.5 * e->x2);
        n->x2 = n->x1 + e->x2;
        if (fSpec == Game::C::_fSpec_castleZ) {
            // With castle depth the box's vertical offset is its depth position.
            n->y1 = trunc(gY - 0.5 * e->y2);
            n->z1 = trunc(e->y1 - 0.5 * e->z1);
            n->z2 = trunc(e->y1 + 0.5 * e->z1);
        } else {
            n->y1 = trunc(e->y1 + gY - 0.5 * e->y2);
            n->z1 = trunc(-0.5 * e->z1);
            n->z2 = trunc(0.5 * e->z1);
        }
        n->y2 = n->y1 + e->y2;
        n->cx = trunc((n->x1 + n->x2) * 0.5);
        n->cy = trunc((n->y1 + n->y2) * 0.5);
        n->w = e->x2;
        n->h = e->y2;
        n->t = e->z1;
        body.push_back(std::move(n));
    }

    for (const auto& e : editAttack) {
        if (!e) continue;
        const std::string refName = e->refName.value_or("null");
        auto found = e->refName ? Global::attackHash.find(*e->refName) : Global::attackHash.end();
        if (found == Global::attackHash.end()) {
            G::logOrTrace("Warning! attackHash of " + refName +
                          " not found! (frame index = " + std::to_string(index) + ")");
            e->ref = -1;
        } else {
            // The reference is set before the box is copied below, so that the finished box
            // carries it too. A box whose name is not found is still added, with -1.
            e->ref = found->second;
        }
        auto n = std::make_shared<Box>(*e);
        GetLimbJointCoordinates(e->l, e->j);
        e->l = Global::gL;
        e->j = Global::gJ;
        const double gX = Global::gX;
        const double gY = Global::gY;
        n->x1 = trunc(e->x1 + gX - 0.5 * e->x2);
        n->x2 = n->x1 + e->x2;
        n->y1 = trunc(e->y1 + gY - 0.5 * e->y2);
        n->y2 = n->y1 + e->y2;
        n->z1 = trunc(-0.5 * e->z1);
        n->z2 = trunc(0.5 * e->z1);
        attack.push_back(std::move(n));
    }

    const double W = spt.defBodyW;
    const double H = spt.defBodyH;
    const double T = spt.defBodyT;
    const bool mount = spt.type == Spt::HORSE;
    if (UseDefBody) {
        auto b = std::make_shared<Body>();
        // With H 60, a mount on the ground gets a body from -50 to 10. Another sprite on the
        // ground with H 80 and footY 30 gets -70 to 10, and in the air -40 to 40.
        if (mount && onGround) {
            b->y1 = trunc(10 - H);
            b->y2 = 10;
        } else if (onGround) {
            b->y1 = trunc(-footY - 0.5 * H);
            b->y2 = trunc(0.5 * H - footY);
        } else {
            b->y1 = trunc(-0.5 * H);
            b->y2 = trunc(0.5 * H);
        }
        b->x1 = trunc(-0.5 * W);
        b->x2 = trunc(0.5 * W);
        b->z1 = trunc(-0.5 * T);
        b->z2 = trunc(0.5 * T);
        b->cx = 0;
        b->cy = trunc((b->y1 + b->y2) * 0.5);
        b->w = spt.defBodyW;
        b->h = spt.defBodyH;
        b->t = spt.defBodyT;
        body.push_back(std::move(b));
    }

    // The bounding box starts from the default body size even when UseDefBody is off, so it is
    // never smaller than that.
    bx1 = trunc(-0.5 * W);
    bx2 = trunc(0.5 * W);
    bz1 = trunc(-0.5 * T);
    bz2 = trunc(0.5 * T);
    if (mount && onGround) {
        by1 = trunc(-H);
        by2 = 0;
    } else if (onGround) {
        by1 = trunc(-footY - 0.5 * H);
        by2 = trunc(0.5 * H - footY);
    } else {
        by1 = trunc(-0.5 * H);
        by2 = trunc(0.5 * H);
    }
    auto grow = [this](std::int32_t x1, std::int32_t y1, std::int32_t z1, std::int32_t x2, std::int32_t y2,
                       std::int32_t z2) {
        bx1 = std::min(bx1, x1);
        by1 = std::min(by1, y1);
        bz1 = std::min(bz1, z1);
        bx2 = std::max(bx2, x2);
        by2 = std::max(by2, y2);
        bz2 = std::max(bz2, z2);
    };
    // This must come after both lists are complete. For the mount with H 60 and a default body,
    // the vertical range grows from -60 to 0 into -60 to 10.
    for (const auto& b : body) grow(b->x1, b->y1, b->z1, b->x2, b->y2, b->z2);
    for (const auto& b : attack) grow(b->x1, b->y1, b->z1, b->x2, b->y2, b->z2);
}

}  // namespace Data
