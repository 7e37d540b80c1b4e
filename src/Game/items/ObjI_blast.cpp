// ObjI: blasts (arrows, thrown balls, fire, bats) and effect items. A flying blast ends by
// exploding on the ground or on its victim, by breaking and tumbling away, or by vanishing in
// pieces, as the actions of its group allow; while flying, its frame's special code makes it a
// steered arrow, a boomerang, a growing ball or a homing ball or bat.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Body.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LP.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

double r() {
    return Data::Global::NextRandom();
}

// The height of an object's root above its feet, as its frame places it.
double footHeight(const Obj& o) {
    return o.f && o.f->onGround ? o.y - o.f->footY : o.y;
}

}  // namespace

void ObjI::PlayOwn(int sfx) {
    if (sfx == -1 || !world) return;
    world->PlaySfx(sfx, rt::toInt32(x), rt::toInt32(y), rt::toInt32(z), !aOwner || !aOwner->quiet);
}

void ObjI::LeaveObjList() {
    // Still drawn and ticked, but it hits nothing and nothing hits it.
    if (inObj && world) world->RemoveObjFromObj(*this);
}

void ObjI::Tumble() {
    vy = r() * -20 - 15;
    vx = r() * 51 - 25;
    vo = vx < 0 ? 10 + r() * 25 : -10 - r() * 25;
}

void ObjI::BreakAway(int state) {
    PlayOwn(sfxHurt);
    nextAi = state;
    Tumble();
    vz = 0;
    // It flies away from the push that broke it.
    if (repelVx < 0) vx = -std::abs(vx);
    if (repelVx > 0) vx = std::abs(vx);
    dura = dura0;
    aEnd = false;
    LeaveObjList();
}

// Switches to basic action n at once (the frame tick counter keeps its value).
static bool enterAction(ObjI& b, int n) {
    Data::Action* act = b.ag->action[0][static_cast<std::size_t>(n)];
    if (!act->frame) return false;
    b.ai = n;
    b.a = act;
    b.f = act->frame;
    b.fi = act->frameIndex;
    return true;
}

void ObjI::ExplodeOnVictim(bool broken) {
    PlayOwn(sfxBreak);
    vx = vy = vz = 0;
    if (!enterAction(*this, C::_bla_explodeAttack)) return;
    if (!f->allowKeyTrigger || (broken && dura == -100)) o = 0;

    if (f->attackMany == -1 && !aedList.empty() && aedList.back() && !aedList.back()->deleted) {
        // Sticks to its latest victim, 5 in front of it in depth, at the same place on screen.
        attachO = aedList.back();
        const Obj& v = *attachO;
        zz = rt::toInt32(v.z - z + 5);
        z += zz;
        y -= zz;
        attachy = rt::toInt32(y - footHeight(v));
        attachx = v.type == Data::Spt::HUMAN ? rt::toInt32((x - v.x) * 0.5) : rt::toInt32(x - v.x);
        attachOf = v.facing;
        attachf = facing;
        if (v.f && v.f->lp1) {
            lp = v.f->lp1.get();
            attachor = o + lp->rotation;
        }
    }
    useAb = false;
    CheckClearAedList();
    if (f->attack.empty()) LeaveObjList();
}

void ObjI::CheckBlastBreakAndExplode() {
    if (!f) return;
    // A boomerang that hits anything loses all durability.
    if (f->fSpec == C::_fSpec_boomerang && (dura < 1 || aEnd)) dura = 0;
    if (dura > 0) {
        if (!aEnd) return;
        if (HasBasic(C::_bla_breakAttack)) {
            PlayOwn(sfxHurt);
            nextAi = C::_bla_breakAttack;
            Tumble();
            vz = 0;
            LeaveObjList();
            aEnd = false;  // the flight handler of this tick must not remove it
        } else if (HasBasic(C::_bla_explodeAttack)) {
            ExplodeOnVictim(false);
        }
        return;
    }
    if (HasBasic(C::_bla_breakHit))
        BreakAway(C::_bla_breakHit);
    else if (HasBasic(C::_bla_breakAttack))
        BreakAway(C::_bla_breakAttack);
    else if (HasBasic(C::_bla_explodeAttack))
        ExplodeOnVictim(true);
}

void ObjI::Bla_HitLand() {
    if (HasBasic(C::_bla_explodeGround)) {
        PlayOwn(sfxBreak);
        vx = vy = vz = 0;
        if (!enterAction(*this, C::_bla_explodeGround)) return;
        if (!f->allowKeyTrigger) {
            o = 0;  // lies flat
            y = landY;
        }
        useAb = false;
        CheckClearAedList();
        if (f->attack.empty()) LeaveObjList();
    } else if (HasBasic(C::_bla_breakGround)) {
        // Bounces on in its direction of flight.
        PlayOwn(sfxHurt);
        nextAi = C::_bla_breakGround;
        y = landY - 1;
        vy = r() * -20 - 15;
        vx = facing == 1 ? r() * -25 : r() * 25;
        vo = 10 + r() * 25;
        vz = 0;
        LeaveObjList();
    } else {
        CreatePieces();
        Delete();
    }
}

void ObjI::A_bla_sky() {
    if (dura < 1 || aEnd) {
        CreatePieces();
        Delete();
        return;
    }
    if (ActionEnded()) {
        nextAi = ai;  // the flight starts again
        if (f->fSpec == C::_fSpec_selfKill) {
            CreatePieces();
            Delete();
            return;
        }
    }
    if (lifeTime > 0) {
        lifeTime -= 1;
        if (lifeTime <= 1) {
            lifeTime = 1;
            aEnd = true;  // the next tick ends the flight
        }
    }
    if (attachO2) {
        if (attachO2->deleted || !attachO2->inObjZ)
            attachO2 = nullptr;
        else
            Follow();
    }
    if (f && f->fSpec > 0) {
        const int s = f->fSpec;
        if (s == C::_fSpec_upDownArrows) {
            SteerArrow();
        } else if (s == C::_fSpec_boomerang) {
            Boomerang();
            if (deleted) return;
        } else if (s >= C::_fSpec_chaseball && s <= C::_fSpec_chaseball3) {
            HomingBall();
        } else if (s == C::_fSpec_chasebat) {
            HomingBat();
        } else if (s >= C::_fSpec_halvarball && s <= C::_fSpec_halvarball4) {
            GrowingBall();
        }
    }
    // Never turns beyond the largest angle it has held.
    if (o > ite_lo) ite_lo = o;
    o = rt::toInt32(o + ite_vo);
    if (ite_lo != 0 && o > ite_lo) o = rt::toInt32(ite_lo);
}

void ObjI::Follow() {
    const Obj& F = *attachO2;
    x = F.x + attachx;
    if (F.f && F.f->onGround) {
        // Small height changes of the followed object are ignored.
        tempi = rt::toInt32(F.y - F.f->footY + attachy);
        if (tempi > y + 30 || tempi < y - 30) y = tempi;
    } else {
        y = F.y + attachy;
    }
    if (y + foot >= landY) y = landY - foot;
    z = F.z + attachz;
}

// The point a steered or homing blast aims at near its target: a castle is aimed at before its gate.
static void aimPoint(const Obj& tg, double spreadX, double spreadZ, double castleSpreadX,
                     double castleSpreadZ) {
    if (tg.ite_type == C::_itemType_castle) {
        ObjI::tgx = rt::toInt32(tg.x + (tg.facing == 1 ? 748 : -748) + castleSpreadX);
        ObjI::tgz = rt::toInt32(tg.z + 306 + castleSpreadZ);
    } else {
        ObjI::tgx = rt::toInt32(tg.x + spreadX);
        ObjI::tgz = rt::toInt32(tg.z + spreadZ);
    }
}

void ObjI::SteerArrow() {
    auto* owner = aOwner && !aOwner->deleted ? dynamic_cast<ObjH*>(aOwner) : nullptr;
    if (owner) {
        aOwnerH = owner;
        if (owner->tg) {
            aimPoint(*owner->tg, bvx * 80, bvz * 60, bvz * 60, bvx * 80);
            if (tgx > x + 100) {
                if (vx < 16) vx += 2;
            } else if (tgx < x - 100) {
                if (vx > -16) vx -= 2;
            } else {
                vx = (tgx - x) / 6.25;
            }
            if (tgz > z + 60) {
                if (vz < 6) vz += 1;
            } else if (tgz < z - 60) {
                if (vz > -6) vz -= 1;
            } else {
                vz = (tgz - z) / 10;
            }
        } else {
            // Without a target the owner's held keys steer.
            if (owner->pR) {
                if (vx < 16) vx += 4;
            } else if (owner->pL) {
                if (vx > -16) vx -= 4;
            }
            if (owner->pU) {
                if (vz > -6) vz -= 1;
            } else if (owner->pD) {
                if (vz < 6) vz += 1;
            }
        }
        x += bvx;
        z += bvz;
    }
    // Rising without a spread yet: each arrow of a volley takes its own.
    if (vy < 0 && bvx == 0 && bvz == 0) {
        bvx = r() * 6 - 3;
        bvz = r() * 3 - 1.5;
        vx = facing == 1 ? -14 : 14;
    }
    if (o < 90 && vy > 0) o = 90;  // points down as it falls
}

void ObjI::Boomerang() {
    vy = 0;
    lifeTime -= 1;
    if (lifeTime >= -20) return;
    if (lifeTime >= -35) {
        vx /= 1.2;
        vz /= 1.2;
        if (lifeTime == -33) facing = 1 - facing;
        return;
    }
    if (!aOwner) return;
    Obj& owner = *aOwner;
    if (std::abs(x - owner.x) < 50 && std::abs(z - owner.z) < 50 && std::abs(y - owner.y) < 160) {
        owner.mp = std::min(owner.mp + 200, owner.mMp);
        if (world)
            world->PlaySfx(Data::G::sfxSwingSword3, rt::toInt32(x), rt::toInt32(y), rt::toInt32(z), true);
        useAb = false;
        CheckClearAedList();
        Delete();
        return;
    }
    vx = owner.x < x - 75 ? -75 : owner.x > x + 75 ? 75 : owner.x - x;
    vz = owner.z < z - 35 ? -35 : owner.z > z + 35 ? 35 : owner.z - z;
    vy = owner.y < y - 150 ? -20 : owner.y > y + 150 ? 20 : 0;
}

void ObjI::AlternateLastFrames() {
    // The last two frames alternate: the frame advance brings dur to 0 on the earlier one.
    if (!ActionEnded()) return;
    nextAi = -1;
    dur = -1;
    GoToFrame(fi - 1);
}

void ObjI::GrowingBall() {
    vx += facing == 1 ? -2.2 : 2.2;
    const int s = f->fSpec;
    const bool grow =
        facing == 1 ? (s == C::_fSpec_halvarball && vx <= -20) || (s == C::_fSpec_halvarball2 && vx <= -35) ||
                          (s == C::_fSpec_halvarball3 && vx <= -50)
                    : (s == C::_fSpec_halvarball && vx >= 20) || (s == C::_fSpec_halvarball2 && vx >= 35) ||
                          (s == C::_fSpec_halvarball3 && vx >= 50);
    if (grow) GoToFrame(fi + 2);  // frames come in pairs per size
    if (facing == 1)
        vx = std::max(vx, -60.0);
    else
        vx = std::min(vx, 60.0);
    AlternateLastFrames();
}

ObjH* ObjI::HomingOwner(int lifeLimit) {
    auto* owner = aOwner && !aOwner->deleted ? dynamic_cast<ObjH*>(aOwner) : nullptr;
    if (lifeTime <= lifeLimit || !owner || !owner->tg || dura < 2) return nullptr;
    return owner;
}

void ObjI::HomingBall() {
    lifeTime -= 1;
    if (ObjH* owner = HomingOwner(-90)) {
        aOwnerH = owner;
        const Obj& tg = *owner->tg;
        aimPoint(tg, 0, 0, 0, 0);
        if (x < tgx) vx += 1.5;
        if (x > tgx) vx -= 1.5;
        if (z < tgz) vz += 0.5;
        if (z > tgz) vz -= 0.5;
        vz = std::clamp(vz, -10.0, 10.0);
        vy = tg.y < y - 100 ? -2 : tg.y > y + 100 ? 2 : 0;
    } else {
        vx += facing == 1 ? -1.5 : 1.5;
    }
    // Its size follows its speed.
    const int s = f->fSpec;
    const double v = std::abs(vx);
    facing = vx > 0 ? 0 : 1;
    int step = 0;
    if (s == C::_fSpec_chaseball3 && v <= 27)
        step = -2;
    else if (s == C::_fSpec_chaseball && v >= 18)
        step = 2;
    else if (v > 36 && s < C::_fSpec_chaseball3)
        step = 2;
    else if (v < 18 && s > C::_fSpec_chaseball)
        step = -2;
    if (step != 0) GoToFrame(fi + step);
    vx = std::clamp(vx, -40.0, 40.0);
    AlternateLastFrames();
}

void ObjI::HomingBat() {
    lifeTime -= 1;
    if (ObjH* owner = HomingOwner(-120)) {
        aOwnerH = owner;
        if (owner->team == 0 && (owner->mpu > 330 || owner->mp_add > 9999)) lifeTime -= 10;
        const Obj& tg = *owner->tg;
        aimPoint(tg, 0, 0, 0, 0);
        if (x < tgx) vx += 2.3;
        if (x > tgx) vx -= 2.3;
        if (z < tgz) vz += 1;
        if (z > tgz) vz -= 1;
        vz = std::clamp(vz, -8.0, 8.0);
        vy = tg.y < y - 100 ? -3 : tg.y > y + 100 ? 3 : 0;
    } else {
        vx += facing == 1 ? -2.3 : 2.3;
    }
    if (vx > 0) {
        facing = 0;
        vx = std::min(vx, 35.0);
    } else {
        facing = 1;
        vx = std::max(vx, -35.0);
    }
}

void ObjI::A_bla_explodeGround() {
    dura = 0;
    vx = vy = vo = 0;
    if (ActionEnded()) {
        Delete();
        return;
    }
    if (dur == 0) CreatePieces();
}

void ObjI::A_bla_explodeAttack() {
    dura = 0;
    vx = vy = vo = 0;
    if (attachO) {
        if (attachO->deleted || !attachO->inObjZ) {
            attachO = nullptr;
            Delete();
            return;
        }
        // Rides on its victim.
        const Obj& v = *attachO;
        if (v.facing == attachOf) {
            x = v.x + attachx;
            facing = attachf;
        } else {
            x = v.x - attachx;
            facing = 1 - attachf;
        }
        if (v.f && v.f->lp1) {
            lp = v.f->lp1.get();
            o = rt::toInt32(attachor - lp->rotation);
        }
        y = footHeight(v) + attachy;
        z = v.z + 5;
        if (v.f && !v.f->body.empty() && v.f->body[0]) {
            attachBody = v.f->body[0].get();
            if (y < v.y + attachBody->y1 + 10)
                y = v.y + attachBody->y1 + 10;
            else if (y > v.y + attachBody->y2 - 30)
                y = v.y + attachBody->y2 - 30;
        }
    }
    if (ActionEnded()) {
        Delete();
        return;
    }
    if (dur == 0) CreatePieces();
}

void ObjI::A_bla_breakGround() {
    o = rt::toInt32(o + vo);
    if (y + foot >= landY) Delete();
}

void ObjI::A_bla_breakAttack() {
    A_bla_breakGround();
}

void ObjI::A_bla_breakHit() {
    A_bla_breakGround();
}

void ObjI::A_bla_effect() {
    if (f && f->fSpec == C::_fSpec_Zminus80 && dur == 0) z -= 80;
    if (ActionEnded()) {
        Delete();
        return;
    }
    if (attachO2) {
        // An effect item keeps following an actor that has only left the depth list.
        if (attachO2->deleted)
            attachO2 = nullptr;
        else
            Follow();
    }
}

}  // namespace Game
