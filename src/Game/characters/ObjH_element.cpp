// ObjH: elemental states. Ice freezes a character in _fall_ice for a while; fire and thunder throw
// it into _fall_fire or _fall_thunder, in which its body burns or shocks whatever it touches until
// it lands. Any other reaction shatters the ice first; an ice-armoured character chips on every
// reaction.
#include <vector>

#include "Data/Body.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

double ObjH::dir = -1;
ObjE* ObjH::newObj = nullptr;

void ObjH::ElementalInvincibility() {
    // A character that has taken many hits in a row gets a breather.
    if (hsd > 220 && invC >= -40 && hp > 1.5) invC = 40;
}

void ObjH::ElementalCommon(int action, bool setsFall) {
    const int group = HurtGroup(action);
    if (group < 0) return;
    fAgi = group;
    if (cau) {
        if (cau->cat == this && !cau->deleted) cau->cat = nullptr;
        cau = nullptr;
    } else {
        DropHeldAndMount();
        nextAgi = group;
        nextAti = C::_hurt;
        nextAi = action;
        o = 0;
        SetA(group, C::_hurt, action);
    }
    if (setsFall) fall = World::fallhit3 + 1;
    PlayHurtSfx(0.5);
}

void ObjH::ToActionIce() {
    // Frozen again soon after a break-out, while burning or while protected: a short freeze.
    ice = ice > 0 || fire > 0 || invC2 > 0 ? 10 : 80;
    if (hsd > 220) {
        ElementalInvincibility();
        ice = 10;
    }
    ElementalCommon(C::_fall_ice, false);
}

namespace {

void turnAgainst(double vx, int& facing) {
    if (vx > 2 && facing == 0)
        facing = 1;
    else if (vx < -2 && facing == 1)
        facing = 0;
}

}  // namespace

void ObjH::ToActionFire(int level) {
    // A spread at level 0 has nothing left to pass on: it is no spread at all. Taken as a burn it
    // would leave the character in a burning fall that only a burning character can land from.
    if (level <= 0) return;
    CheckIceBreak();
    ElementalInvincibility();
    if (fire == 0) MakeBurnSmoke3();
    turnAgainst(vx, facing);
    if (level > fire) fire = level;
    ElementalCommon(C::_fall_fire, true);
}

void ObjH::ToActionThunder(int level) {
    if (level <= 0) return;  // as for fire: level 0 is no spread
    CheckIceBreak();
    ElementalInvincibility();
    turnAgainst(vx, facing);
    if (level > thunder) thunder = level;
    ElementalCommon(C::_fall_thunder, true);
}

void ObjH::CheckIceBreak() {
    if (sfxGuard == World::sfxTypeIceGuard) CreateIcePieces2();
    if (ati == C::_hurt && ai == C::_fall_ice) {
        CreateIcePieces();
        ice = 50;
    }
}

void ObjH::A_fall_ice() {
    if (!(ice == 0 || hp <= 0)) return;
    if (hp <= 0) hp = 0;
    o = 0;
    if (vy > -40) vy = -40;
    if (have_fall_action)
        nextAi = C::_fall1;
    else
        nextAi = hp == 0 ? C::_lie : C::_hit1;
    ice = 30;
    CreateIcePieces();
}

namespace {

// The first body box of the frame becomes the attack box of a burning or shocked body.
void liveBody(Obj& self) {
    if (self.useAb || !self.f || self.f->body.empty() || !self.f->body[0] || !self.ab) return;
    const Data::Body& b = *self.f->body[0];
    self.ab->x1 = b.x1;
    self.ab->x2 = b.x2;
    self.ab->y1 = b.y1;
    self.ab->y2 = b.y2;
    self.ab->z1 = b.z1;
    self.ab->z2 = b.z2;
    self.useAb = true;
}

int tiltBySpeed(double vy) {
    if (vy < ObjH::fall1y) return 0;
    if (vy < ObjH::fall2y) return -15;
    if (vy < ObjH::fall3y) return -30;
    return -45;
}

}  // namespace

void ObjH::A_fall_thunder() {
    liveBody(*this);
    if (LastTickOfLastFrame()) nextAi = C::_fall_thunder;
    o = tiltBySpeed(vy);
    CheckBreakFall();
    // A shocked fall whose shock is already gone still has to come down.
    if (thunder > 0 || nextAi != C::_breakfall) CheckFall5();
}

void ObjH::A_fall_fire() {
    liveBody(*this);
    if (LastTickOfLastFrame()) nextAi = C::_fall_fire;
    o = tiltBySpeed(vy);
    MakeBurnSmoke();
    const bool wasBurning = fire > 0;
    CheckBreakFall();
    if (fire > 0) {
        CheckFall5();
        if (fire == 0) MakeBurnSmoke3Land();
    } else {
        if (wasBurning) MakeBurnSmoke3();  // the break-fall put it out
        // A burning fall without a burn still has to come down.
        if (nextAi != C::_breakfall) CheckFall5();
    }
}

void ObjH::MakeIcePiece(int fi, bool high) {
    newObj =
        world ? world->AddObjT(fi, rt::toInt32(x), rt::toInt32(z), rt::toInt32(y), facing, 1, nullptr, true)
              : nullptr;
    // The draws are taken even without an effect, so that every machine's table stays in step.
    const double r1 = Data::Global::NextRandom();
    const double r2 = Data::Global::NextRandom();
    const double r3 = Data::Global::NextRandom();
    if (newObj) {
        ObjE& e = *newObj;
        e.gravitable = true;
        e.vy = high ? r1 * 20 - 60 : r1 * 15 - 35;
        e.vx = (high ? r2 * 30 - 15 : r2 * 50 - 25) * dir;
        e.vo = (1 + r3 * 5) * dir;
        e.y += e.vy * 2;
        e.x += e.vx * 8;
        e.o = rt::toInt32(e.o + e.vo * 5);
        e.landY = landY;
    }
    dir = -dir;
}

void ObjH::CreateIcePieces() {
    PlayAt(Data::G::sfxIce2);
    for (int k = 0; k < 3; ++k) {
        MakeIcePiece(World::icePieceF + k, false);
        MakeIcePiece(World::icePieceF + k, false);
        MakeIcePiece(World::icePieceF + k, true);
        MakeIcePiece(World::icePieceF + k, true);
    }
}

void ObjH::CreateIcePieces2() {
    for (int k = 1; k <= 2; ++k) MakeIcePiece(World::icePieceF + k, !(Data::Global::NextRandom() > 0.5));
}

}  // namespace Game
