// ObjH: dashing: the dash out of a run or a landing, its launch, flight, turn and landing.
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

// Queues the start of a dash rather than launching it: the speed comes later, when A_dash_start()
// reaches its last tick. Returns true once nextAi, the keys and the stamina have been dealt with.
bool ObjH::CheckDash() {
    const bool keys = move::KeysAre(keyS1, "j") || move::KeysAre(keyS2, "ja") || move::KeysAre(keyS2, "aj") ||
                      move::KeysAre(keyS2, "jl") || move::KeysAre(keyS2, "lj");
    if (!keys || HasUks(keyS3) || HasUks(keyS4)) return false;
    // A ridden mount takes its keys from its rider, whose own combos have the last word.
    if (rod && (rod->HasUks(keyS3) || rod->HasUks(keyS4))) return false;
    if (type == Data::Spt::HORSE) {
        // A mount's dash is a forward jump that takes all its stamina.
        if (!(st >= mSt) || !move::HasAction(ag, C::_basic, C::_jump_forward_start)) return false;
        nextAi = C::_jump_forward_start;
        InsertDummyKeyS();
        vx /= 3;
        vz /= 3;
        st = 0;
        return true;
    }
    if (st < stJumpDeducted * StRate() || !move::HasAction(ag, C::_basic, C::_dash_start)) {
        // With neither action available, this returns before velocity, keys or stamina have been
        // touched.
        if (!move::HasAction(ag, C::_basic, C::_jump_forward_start)) return false;
        nextAi = C::_jump_forward_start;
    } else {
        nextAi = C::_dash_start;
    }
    // Decided on the two-key history alone, so j and a pressed in either order get the A dummy
    // even if the last key by itself also matched "j".
    if (move::KeysAre(keyS2, "ja") || move::KeysAre(keyS2, "aj"))
        InsertDummyKeyA();
    else
        InsertDummyKeyS();
    // Slows the run-up only. LaunchDash() later assigns vx and vz afresh, so a run at 9 drops to 3
    // here without weakening the dash.
    vx /= 3;
    vz /= 3;
    PaySt(stDashDeducted * StRate());
    return true;
}

// Unlike CheckDash(), this launches in the same call, with no start action in between, so facing
// must be settled before DashStarted() or DashBackStarted() reads it.
bool ObjH::CheckDashAfterLand() {
    if (st < stDashDeducted * StRate() || !move::HasAction(ag, C::_basic, C::_dash)) return false;
    const bool keys = (move::KeysAre(keyS1, "j") && !HasUks(keyS3) && !HasUks(keyS4)) ||
                      move::KeysAre(keyS2, "uu") || move::KeysAre(keyS2, "dd") ||
                      move::KeysAre(keyS2, "rr") || move::KeysAre(keyS2, "ll") ||
                      ((move::KeysAre(keyS3, "rur") || move::KeysAre(keyS3, "rdr") ||
                        move::KeysAre(keyS3, "lul") || move::KeysAre(keyS3, "ldl")) &&
                       FreshKeySequence()) ||
                      move::KeysAre(keyS3, "rru") || move::KeysAre(keyS3, "rrd") ||
                      move::KeysAre(keyS3, "llu") || move::KeysAre(keyS3, "lld");
    if (!keys) return false;
    PaySt(stDashDeducted * StRate());
    // The letters r and l mean forward and back relative to the current facing, which they leave
    // alone. The held keys pR and pL below are screen directions and set facing first.
    if (move::KeysAre(keyS1, "r") || move::KeysAre(keyS2, "ru") || move::KeysAre(keyS2, "rd")) {
        DashStarted();
    } else if (move::KeysAre(keyS1, "l") || move::KeysAre(keyS2, "lu") || move::KeysAre(keyS2, "ld")) {
        DashBackStarted();
    } else if (pR) {
        facing = 0;
        DashStarted();
    } else if (pL) {
        facing = 1;
        DashStarted();
    } else if ((facing == 0 && landVx > -3) || (facing == 1 && landVx < 3)) {
        // A slight backward drift still dashes forward: facing 0 with landVx -2 comes here, while
        // -3 dashes back.
        DashStarted();
    } else {
        // Landed moving backward: the dash keeps that way.
        DashBackStarted();
    }
    return true;
}

bool ObjH::CheckDashAir() {
    return false;
}

void ObjH::DashStarted() {
    LaunchDash(false);
}

void ObjH::DashBackStarted() {
    LaunchDash(true);
}

void ObjH::LaunchDash(bool back) {
    nextAi = back ? C::_dash_back : C::_dash;
    const double speed = (spt ? spt->dashSpeedX : 0) * (ag ? ag->speedXRate : 1);
    // Facing left and dashing back cancel out: at speed 10, facing 1 gives -10 forward and +10
    // back.
    xx = (facing == 1) != back ? -speed : speed;
    // Up is tested first and wins when both are held.
    zz = (pU || move::KeysAre(keyS1, "u"))   ? -speed * zDivDash
         : (pD || move::KeysAre(keyS1, "d")) ? speed * zDivDash
                                             : 0;
    if (xx != 0 && zz != 0) {
        xx *= diaDivDash;
        zz *= diaDivDash;
    }
    vx = xx;
    vz = zz;
    vy = (spt ? spt->dashSpeedY : 0) * (ag ? ag->speedYRate : 1);
    // The first step of flight is taken at once, in the launch itself.
    x += vx;
    z += vz;
    y += vy;
    MakeDustNow();
    PlaySfxHere(Data::G::sfxJump);
}

// Goes toward the facing side only. With neither up nor down, vz keeps the value it had.
void ObjH::LaunchSkyRoll(bool bothHeldAdjustTwice) {
    nextAi = C::_sky_roll;
    const double speed = (spt ? spt->dashSpeedX : 0) * (ag ? ag->speedXRate : 1);
    vx = facing == 1 ? -speed : speed;
    vy = (spt ? spt->dashSpeedY : 0) * (ag ? ag->speedYRate : 1);
    MakeDustNow();
    PlaySfxHere(Data::G::sfxJump);
    const bool up = pU || move::KeysAre(keyS1, "u");
    if (up) {
        vx *= diaDivDash;
        // Uses the size of the already slowed vx, so the key alone decides the sign of the depth
        // speed, whichever way the character faces.
        vz = -(vx < 0 ? -vx : vx) * zDivDash;
    }
    // With both held out of a dash start the roll slows twice and down, the later, sets the depth.
    if ((!up || bothHeldAdjustTwice) && (pD || move::KeysAre(keyS1, "d"))) {
        vx *= diaDivDash;
        vz = (vx < 0 ? -vx : vx) * zDivDash;
    }
    x += vx;
    z += vz;
    y += vy;
    InsertDummyKeyS();
}

void ObjH::A_dash_start() {
    if (!(LastTickOfAction() && y >= landY)) return;
    // Jump pressed again as the dash starts: a sky roll instead.
    if (move::KeysAre(keyS1, "j") && !HasUks(keyS3) && !HasUks(keyS4) &&
        move::HasAction(ag, C::_basic, C::_sky_roll)) {
        LaunchSkyRoll(true);
        return;
    }
    DashStarted();
}

void ObjH::A_dash_back_start() {}

// True means the next action is settled by landing or attacking, so callers skip turning and
// guarding. Landing is tested first.
bool ObjH::DashLandedOrAttacked(bool backward) {
    if (IfLandSetATo(C::_basic, C::_dash_land)) {
        PlaySfxHere(Data::G::sfxRun2);
        return true;
    }
    if (backward) return CheckDashBackAttack();
    if (!CheckDashAttack()) return false;
    // y grows toward the ground, so this limits how fast a dash attack starts out falling; a
    // rising dash attack keeps any smaller vy.
    if (vy > defDashAttackVy) vy = defDashAttackVy;
    return true;
}

void ObjH::DashTurnWhenPushedBack(int otherDash) {
    // CheckGuard() runs first, so a guard beats the turn.
    if (!CheckGuard() && BackwardHeld() && move::HasAction(ag, ati, otherDash)) {
        // Velocity is untouched: a forward dash to the right at vx 10 becomes a back dash facing
        // left, still moving right at 10.
        facing = 1 - facing;
        nextAi = otherDash;
    }
}

void ObjH::A_dash() {
    HoldLastFrame();
    if (!DashLandedOrAttacked(false)) DashTurnWhenPushedBack(C::_dash_back);
}

void ObjH::A_dash_back() {
    HoldLastFrame();
    if (!DashLandedOrAttacked(true)) DashTurnWhenPushedBack(C::_dash);
}

void ObjH::A_dash_air() {
    if (!DashLandedOrAttacked(false)) CheckGuard();
}

void ObjH::A_dash_air_back() {
    if (!DashLandedOrAttacked(true)) CheckGuard();
}

void ObjH::A_dash_land() {
    // Tested at the end of each landing frame, not just the last one, and a somersault takes
    // precedence over a roll.
    if (!(f && dur == f->duration && y >= landY)) return;
    if (!CheckSomerSault()) CheckRollAfterLand();
}

}  // namespace Game
