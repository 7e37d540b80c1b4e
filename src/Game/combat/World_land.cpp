// World: the contact tests that take a contact over before the push: landing on a standable object,
// catching a character and mounting a free horse. Catching and mounting are queued as hits on the
// catcher or rider; hit application performs them.
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

bool World::CheckLand(Obj& o1, Obj& o2, int y1, int /*y2*/) {
    if (!o1.f) return false;
    _o1FootY = o1.iy + (o1.f->onGround ? 0 : o1.f->footY);
    // o1 was not above o2 before its last vertical move: the push goes on.
    if (!(_o1FootY - o1.vy < o2.iy)) return false;

    preLandY = o2.iy + y1;
    const bool stoodOnIt = o1.standOn0 == &o2;
    // Already landing on something higher: the contact is taken, nothing changes.
    if (!(o1.landY >= preLandY || stoodOnIt)) return true;
    o1.landY = preLandY;
    // Still falling towards the top.
    if (!(_o1FootY >= preLandY || stoodOnIt)) return true;

    o1.standOn = &o2;
    if (o1.ite) {
        o1.ite->standOn = &o2;
        o2.standedBy.push_back(o1.ite);
    }
    if (o1.rod) {
        o1.rod->standOn = &o2;
        o2.standedBy.push_back(o1.rod);
    }
    o2.standedBy.push_back(&o1);
    return true;
}

bool World::CheckCatch(ObjH& o1, ObjH& o2) {
    const bool stunned = o2.ati == C::_hurt && (o2.ai == C::_dizzy || o2.ai == C::_breakguard ||
                                                o2.ai == C::_hit3 || o2.ai == C::_hit3_back);
    const bool lyingOrFalling = o2.ati == C::_hurt && o2.ai >= C::_fall1 && o2.ai <= C::_lie;
    const bool attacking = o2.ati == C::_attack || o2.ati == C::_custom;
    const bool behind = (o1.facing == 0 && o2.facing == 0 && o1.x < o2.x) || (o1.facing == 1 && o1.x > o2.x);
    const bool soldierWhileWalking =
        o1.walkGrab && o2.isSoldier && !lyingOrFalling && (!attacking || behind) && o2.invC == 0;
    const bool overpowered = o1.brkin < o2.brkin && o2.ati == C::_basic && o2.ai <= C::_walk && o2.invC == 0;
    if (!stunned && !soldierWhileWalking && !overpowered) return false;

    if (!(o1.ati == C::_basic && (o1.ai == C::_walk || o1.ai == C::_run) && o1.agi <= C::_gua)) return false;
    if (!(o1.team != o2.team || o1.team == -1)) return false;
    const bool keyTowards = (o1.pL && o2.ix < o1.ix) || (o1.pR && o2.ix > o1.ix) ||
                            (o1.pD && o2.iz > o1.iz) || (o1.pU && o2.iz < o1.iz);
    if (!keyTowards || !o1.catchAg) return false;
    o1.aList.emplace_back(Data::Global::atk_catch, &o2, o1.ix, o1.ix, o1.ix, o1.iz, o1.iy, -1);
    return true;
}

bool World::CheckRide(ObjH& o1, ObjH& o2) {
    if (!(o1.type == Data::Spt::HUMAN && clock > o1.lastRide + 45)) return false;
    if (o2.rod || o2.horseOwner) return false;
    if (o1.ati != C::_basic || o1.isSoldier) return false;
    const bool airborne = o1.ai >= C::_jump_start && o1.ai <= C::_dash_air_back && o1.f && !o1.f->onGround;
    const bool walkingOn = o1.ai == C::_walk && (o1.con >= 0 || (o2.z < o1.z && o1.keyS2 == "uu") ||
                                                 (o2.z > o1.z && o1.keyS2 == "dd"));
    if (!(o1.ai == C::_run || o1.ai == C::_sky_roll || airborne || walkingOn)) return false;
    if (!(o1.agi <= C::_gua || o1.agi == C::_cat)) return false;
    if (!o1.rideAg) return false;
    o1.aList.emplace_back(Data::Global::atk_ride, &o2, o1.ix, o1.ix, o1.ix, o1.iz, o1.iy, -1);
    return true;
}

}  // namespace Game
