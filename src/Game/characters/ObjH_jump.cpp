// ObjH: jumping and landing: the jump test, the launch at the end of the jump start, air control,
// the landing step every flying action uses, and the landing handlers.
#include <string>

#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"

namespace Game {

bool ObjH::CheckJump() {
    if (type == Data::Spt::HORSE || !move::HasAction(ag, C::_basic, C::_jump_start)) return false;
    const int clock = world ? world->clock : 0;
    // Forward, jump, forward (or forward twice then jump, quickly) is a dash.
    if (move::KeysAre(keyS3, "rjr") || (move::KeysAre(keyS3, "rrj") && keyL[7] > clock - 10)) {
        if (st < stJumpDeducted * StRate() || !move::HasAction(ag, C::_basic, C::_dash_start)) {
            if (!move::HasAction(ag, C::_basic, C::_jump_forward_start)) return false;
            nextAi = C::_jump_forward_start;
        } else {
            nextAi = C::_dash_start;
        }
        InsertDummyKeyS();
        vx /= 3;
        vz /= 3;
        PaySt(stDashDeducted * StRate());
        return true;
    }
    const bool keys = move::KeysAre(keyS1, "j") || move::KeysAre(keyS2, "ja") || move::KeysAre(keyS2, "aj") ||
                      move::KeysAre(keyS2, "ju") || move::KeysAre(keyS2, "jr") ||
                      move::KeysAre(keyS2, "jd") || move::KeysAre(keyS2, "jl");
    if (!keys || HasUks(keyS3) || HasUks(keyS4)) return false;
    // A jump needs no stamina: a tired character still jumps.
    PaySt(stJumpDeducted * StRate());
    if (move::KeysAre(keyS2, "ja") || move::KeysAre(keyS2, "aj"))
        InsertDummyKeyA();
    else
        InsertDummyKeyS();
    nextAi = C::_jump_start;
    if (pR) {
        facing = 0;
        nextAi = C::_jump_forward_start;
    } else if (pL) {
        facing = 1;
        nextAi = C::_jump_forward_start;
    }
    vx /= 3;
    vz /= 3;
    return true;
}

void ObjH::A_jump_start() {
    // A mount keeps its running speed while it gathers for the jump.
    if (wasHorse) Run_Displace();
    xx = 0;
    zz = 0;
    if (!(LastTickOfAction() && y >= landY)) return;
    nextAi = C::_jump;
    const double speed = (spt ? spt->jumpSpeedX : 0) * (ag ? ag->speedXRate : 1);
    const bool forwardStart = ai == C::_jump_forward_start;
    if ((forwardStart && facing == 0) || (!forwardStart && pR)) {
        facing = 0;
        nextAi = C::_jump_forward;
        xx = speed;
    } else if ((forwardStart && facing == 1) || (!forwardStart && pL)) {
        facing = 1;
        nextAi = C::_jump_forward;
        xx = -speed;
    }
    if (pU || move::KeysAre(keyS1, "u")) {
        nextAi = C::_jump_forward;
        zz = -speed * zDiv;
    } else if (pD || move::KeysAre(keyS1, "d")) {
        nextAi = C::_jump_forward;
        zz = speed * zDiv;
    }
    if (xx != 0 && zz != 0) {
        xx *= diaDiv;
        zz *= diaDiv;
    }
    vx = xx;
    vz = zz;
    vy = (spt ? spt->jumpSpeedY : 0) * (ag ? ag->speedYRate : 1);
    x += vx;
    z += vz;
    y += vy;
    MakeDustNow();
    PlaySfxHere(Data::G::sfxJump);
}

void ObjH::A_jump_forward_start() {
    A_jump_start();
}

void ObjH::A_jump() {
    if (type == Data::Spt::HUMAN && hp <= 0) {
        // Killed in the air: fall instead of landing.
        hp = 0;
        nextAgi = C::_nor;
        nextAti = C::_hurt;
        nextAi = have_fall_action ? C::_fall1 : C::_lie;
        return;
    }
    HoldLastFrame();
    if (IfLandSetATo(C::_basic, C::_jump_land)) {
        PlaySfxHere(Data::G::sfxRun2);
        return;
    }
    // Air moves only well above the floor (height 0), whatever the ground under the character.
    if (wasHorse || !(y < -100)) return;
    CheckDashAir();
    if (!CheckJumpAttack()) CheckGuard();
    if (!(vy > 0)) return;
    const double b = (spt ? spt->jumpSpeedX : 0) * (ag ? ag->speedXRate : 1);
    const double c = b * diaDiv;
    if (pR && vx < b * 0.5)
        vx += b / 10;
    else if (pL && vx > -b * 0.5)
        vx -= b / 10;
    if (pD && vz < c * 0.5)
        vz += c / 10;
    else if (pU && vz > -c * 0.5)
        vz -= c / 10;
}

void ObjH::A_jump_forward() {
    A_jump();
}

bool ObjH::IfLandSetATo(int landAti, int landAi) {
    lfooty = f && !f->onGround ? f->footY : 0;
    if (!(vy >= 0 && y + lfooty >= landY)) return false;
    y = landY - lfooty;
    nextAti = landAti;
    nextAi = landAi;
    // A catcher whose victim got away, or a carrier who lost the item, lands in the normal group.
    const bool stay =
        move::HasAction(ag, landAti, landAi) && !(agi == C::_cat && !cat) && !(agi == C::_hea && !ite);
    nextAgi = stay ? agi : C::_nor;
    MakeDustNow();
    return true;
}

void ObjH::A_jump_land() {
    if (wasHorse) {
        const bool forward = (facing == 0 && pR) || (facing == 1 && pL);
        if (forward || (rod && rod->ati == C::_hurt)) {
            // Landing at a gallop: it runs on through the landing.
            Run_Displace();
            if (LastTickOfAction()) nextAi = C::_run;
        }
        return;
    }
    if (f && dur == f->duration && y >= landY) {
        if (!CheckDashAfterLand()) CheckRollAfterLand();
    }
}

void ObjH::A_final_land() {
    if (CheckAttack()) return;
    if (f && dur == f->duration && y >= landY) {
        if (!CheckDashAfterLand()) CheckRollAfterLand();
    }
}

}  // namespace Game
