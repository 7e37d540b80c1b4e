// ObjH: rolls, sky rolls and somersaults: the roll out of a run or a landing (with a potion pick-up
// on the way), and the forward and backward flips out of a dash landing.
#include <string>

#include "Data/ActionGroup.h"
#include "Data/AttackingInfo.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"

namespace Game {

bool ObjH::CheckRoll() {
    // Only a guard press newer than the last guard: the press that raised a guard rolls nobody.
    if (!move::KeysAre(keyS1, "g") || !(keyL[9] > lastGuard)) return false;
    if (!move::HasAction(normalAg, C::_basic, C::_roll) || dizzy < 0 || cat || ite) return false;
    nextAgi = C::_nor;
    nextAti = C::_basic;
    nextAi = C::_roll;
    PaySt(stRollDeducted * StRate());
    return true;
}

bool ObjH::CheckRollAfterLand() {
    if (!move::HasAction(ag, C::_basic, C::_roll)) return false;
    const bool keys = (move::KeysAre(keyS1, "g") && keyL[9] > lastGuard) ||
                      ((move::KeysAre(keyS2, "gu") || move::KeysAre(keyS2, "gd") ||
                        move::KeysAre(keyS2, "gl") || move::KeysAre(keyS2, "gr")) &&
                       keyL[8] > lastGuard);
    if (!keys) return false;
    PaySt(stRollDeducted * StRate());
    nextAti = C::_basic;
    nextAi = C::_roll;
    if (pR)
        facing = 0;
    else if (pL)
        facing = 1;
    return true;
}

bool ObjH::CheckSomerSault() {
    const double cost = stJumpDeducted * StRate();
    if (st < cost) return false;
    faceFwdVx = (facing == 0 && (landVx >= -3 || pR)) || (facing == 1 && (landVx <= 3 || pL));
    const bool flipKeys = move::KeysAre(keyS2, "uu") || move::KeysAre(keyS2, "dd") ||
                          move::KeysAre(keyS2, "ju") || move::KeysAre(keyS2, "jd") ||
                          move::KeysAre(keyS1, "j");
    const bool skyKeys =
        (faceFwdVx && flipKeys) || move::KeysAre(keyS2, "rr") ||
        ((move::KeysAre(keyS3, "rur") || move::KeysAre(keyS3, "rdr")) && FreshKeySequence()) ||
        move::KeysAre(keyS3, "rru") || move::KeysAre(keyS3, "rrd");
    if (skyKeys && move::HasAction(ag, C::_basic, C::_sky_roll)) {
        // The forward flip is paid twice over.
        PaySt(cost);
        PaySt(cost);
        LaunchSkyRoll(false);
        return true;
    }
    const bool backKeys =
        (!faceFwdVx && flipKeys) || move::KeysAre(keyS2, "ll") ||
        ((move::KeysAre(keyS3, "lul") || move::KeysAre(keyS3, "ldl")) && FreshKeySequence()) ||
        move::KeysAre(keyS3, "llu") || move::KeysAre(keyS3, "lld");
    if (!backKeys || !move::HasAction(ag, C::_basic, C::_somersault)) return false;
    PaySt(cost);
    nextAi = C::_somersault;
    vx = BackFlipVx();
    vy = -27;
    MakeDustNow();
    PlaySfxHere(Data::G::sfxJump);
    if (pU || move::KeysAre(keyS1, "u")) {
        vx *= diaDiv;
        vz = -(vx < 0 ? -vx : vx) * zDiv;
    } else if (pD || move::KeysAre(keyS1, "d")) {
        vx *= diaDiv;
        vz = (vx < 0 ? -vx : vx) * zDiv;
    }
    x += vx;
    z += vz;
    y += vy;
    InsertDummyKeyS();
    return true;
}

double ObjH::BackFlipVx() const {
    const double speed = 1.3 * (spt ? spt->jumpSpeedX : 0) * (ag ? ag->speedXRate : 1);
    return facing == 1 ? speed : -speed;
}

void ObjH::A_roll() {
    MakeDust();
    xx = 0;
    zz = 0;
    if (f && f->allowKeyTrigger) {
        const bool grab = AttackPressed();
        if (grab && ite_t && !ite_t->deleted && ite_t->ite_type == C::_itemType_potion) {
            // Picked up like a hit, by the hit resolution.
            aList.emplace_back(Data::Global::atk_pick, ite_t, ix, ix, ix, iz, iy, -1);
            InsertDummyKeyS();
        }
        const double run = (spt ? spt->runSpeedX : 0) * (ag ? ag->speedXRate : 1);
        const double walk = (spt ? spt->walkSpeedX : 0) * (ag ? ag->speedXRate : 1);
        xx = facing == 1 ? -run : run;
        zz = pU ? -walk * zDiv : pD ? walk * zDiv : 0;
        if (xx != 0 && zz != 0) {
            xx *= diaDiv;
            zz *= diaDiv;
        }
        x += xx;
        z += zz;
        return;
    }
    // Out of the rolling frames: the roll's own protection ends, and a protection promised for
    // its end (after rolling out of lying) begins, for a character that is not about to die.
    if (invC > 0) invC = 0;
    useAb = false;
    if (invCwhenDoneRoll < 0) {
        if (invCwhenDoneRoll < invC && hp > 1.5) invC = invCwhenDoneRoll;
        invCwhenDoneRoll = 0;
        hsd = 0;
    } else if (invCwhenDoneRoll > 0) {
        if (invC < invCwhenDoneRoll && hp > 1.5) invC = invCwhenDoneRoll;
        invCwhenDoneRoll = 0;
        hsd = 0;
    }
    if (invC2whenDoneRoll > 0) {
        if (hp > 1.5) invC2 = invC2whenDoneRoll;
        invC2whenDoneRoll = 0;
        hsd = 0;
    }
}

void ObjH::A_sky_roll() {
    if (IfLandSetATo(C::_basic, C::_final_land)) {
        PlaySfxHere(Data::G::sfxRun2);
        return;
    }
    if (CheckDashAttack() && vy > defDashAttackVy) vy = defDashAttackVy;
}

void ObjH::A_somersault() {
    HoldLastFrame();
    const int footY = f ? f->footY : 0;
    if (!(y + footY >= landY && vy >= 0)) return;
    // Touching down once: bounce into the second flip.
    useAb = false;
    MakeDustNow();
    PlaySfxHere(Data::G::sfxJump);
    y = landY - footY;
    vx = BackFlipVx();
    vy = -27;
    const double depth = (spt ? spt->jumpSpeedX : 0) * (ag ? ag->speedXRate : 1) * zDiv;
    if (pU || move::KeysAre(keyS1, "u")) {
        vx *= diaDiv;
        vz = -depth;
    } else if (pD || move::KeysAre(keyS1, "d")) {
        vx *= diaDiv;
        vz = depth;
    }
    PaySt(stJumpDeducted * StRate());
    nextAti = C::_basic;
    nextAi = C::_somersault2;
    x += vx;
    z += vz;
    y += vy;
}

void ObjH::A_somersault2() {
    HoldLastFrame();
    if (IfLandSetATo(C::_basic, C::_final_land)) PlaySfxHere(Data::G::sfxRun2);
}

}  // namespace Game
