// ObjH: hit reactions. Combat resolution calls ToActionHit, ToActionGuard and ToActionFall with the
// hurt action to play; the handlers below run the hit, dizzy, guard-break and caught actions.
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "rt/system/Random.h"

namespace Game {

namespace {

bool hasHurtAction(const Data::ActionGroup* group, int n) {
    if (!group || C::_hurt >= static_cast<int>(group->action.size())) return false;
    const auto& list = group->action[C::_hurt];
    return n >= 0 && n < static_cast<int>(list.size()) && list[static_cast<std::size_t>(n)] != nullptr;
}

}  // namespace

int ObjH::HurtGroup(int n) const {
    if (hasHurtAction(ag, n)) return agi;
    if (hasHurtAction(normalAg, n)) return C::_nor;
    return -1;
}

void ObjH::PlayAt(int sfx) {
    if (world) world->PlaySfx(sfx, ix, iy, iz, !quiet);
}

void ObjH::PlayHurtSfx(double chance) {
    // The platform's own generator, not the battle's table: a sound decides nothing in the game.
    if (sfxHurt >= 0 && rt::Random::random() < chance) PlayAt(sfxHurt);
}

bool ObjH::LastTickOfLastFrame() const {
    return f && dur == f->duration && f->last;
}

void ObjH::TurnAgainstMotion() {
    if (vx < -1 && facing == 1)
        facing = 0;
    else if (vx > 1 && facing == 0)
        facing = 1;
}

void ObjH::DropHeldAndMount() {
    rid = nullptr;
    if (ite) {
        if (ite->hdr == this && !ite->deleted) ite->hdr = nullptr;
        ite = nullptr;
    }
}

void ObjH::ToActionHit(int n) {
    CheckIceBreak();
    int group = HurtGroup(n);
    if (group < 0) return;
    // A catching or carrying group with nothing in hand has no business playing the hurt action.
    if (group == agi && ((agi == C::_cat && !cat) || (agi == C::_hea && !ite))) group = C::_nor;
    fAgi = group;
    if (cau) {
        vx = vy = vz = 0;
    } else {
        nextAgi = group;
        nextAti = C::_hurt;
        nextAi = n;
        SetA(group, C::_hurt, n);
    }
    PlayHurtSfx(0.2);
}

void ObjH::ToActionGuard(int n) {
    const int group = HurtGroup(n);
    if (group < 0) return;
    // The guard holds: the reaction waits until the stun is over.
    stunAgi = group;
    stunAti = C::_hurt;
    stunAi = n;
    PlayHurtSfx(0.2);
    if (facing == 1 && vx < 20) vx = 20;
    if (facing == 0 && vx > -20) vx = -20;
}

void ObjH::ToActionFall(int n) {
    CheckIceBreak();
    if (ati == C::_hurt && ai == C::_lie) {
        SetA(agi, ati, C::_fall5);  // a lying character bounces
        return;
    }
    const int group = HurtGroup(n);
    if (group < 0) return;
    fAgi = group;
    if (cau) {
        if (cau->cat == this && !cau->deleted) cau->cat = nullptr;
        cau = nullptr;
        stunAgi = group;
        stunAti = C::_hurt;
        stunAi = n;
    } else {
        DropHeldAndMount();
        nextAgi = group;
        nextAti = C::_hurt;
        nextAi = n;
        SetA(group, C::_hurt, n);
    }
    fall = World::fallhit3 + 1;
    PlayHurtSfx(0.5);
}

void ObjH::A_hit1() {}
void ObjH::A_hit2() {}
void ObjH::A_hit1_back() {}
void ObjH::A_hit2_back() {}
void ObjH::A_stepback() {}
void ObjH::A_caught() {}
void ObjH::A_caught_struggle() {}
void ObjH::A_caught_hit() {}

void ObjH::A_hit3() {
    if (!LastTickOfLastFrame()) return;
    nextAi = C::_dizzy;
    if (!hasHurtAction(ag, C::_dizzy)) nextAgi = C::_nor;
}

void ObjH::A_hit3_back() {
    A_hit3();
}

void ObjH::A_dizzy() {
    fall = 200;
    if (dizzy > 45) dizzy = 45;
    if (dizzy == 0) {
        brk = brk0;
        fall = 0;
        brkin = 0;
        nextAti = C::_basic;
        nextAi = C::_stand;
    }
}

void ObjH::A_breakguard() {
    TurnAgainstMotion();
    if (vx < -7 || vx > 7) MakeDust();
}

void ObjH::A_breakguard_sky() {
    TurnAgainstMotion();
    // Without a mount the last frame holds until the landing.
    if (!rid && LastTickOfLastFrame()) --dur;
    if (!f || !(y + f->footY >= landY && vy >= 0)) return;
    PlayAt(Data::G::sfxRun2);
    MakeDustNow();
    if ((facing == 0 && vx < -5) || (facing == 1 && vx > 5)) {
        TryGotoAction(C::_hurt, C::_breakguard);
        if (facing == 1 && vx < 45) vx = 45;
        if (facing == 0 && vx > -45) vx = -45;
    } else if (TryGotoAction(C::_basic, C::_final_land)) {
        if ((agi == C::_cat && !cat) || (agi == C::_hea && !ite)) nextAgi = C::_nor;
    }
}

}  // namespace Game
