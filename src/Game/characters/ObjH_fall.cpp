// ObjH: falling, landing from a fall and the break-fall, and TryGotoAction, which queues an action
// of the current group or else of the normal group.
#include <algorithm>
#include <cmath>

#include "Data/ActionGroup.h"
#include "Data/Bt_troop.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"
#include "Storys/StoryObj.h"

namespace Game {

// Looks in the current group first and in the normal group second. Only the second case writes
// nextAgi, so in the first the queued group stays as it was. On false nothing has been queued and
// no key state touched, which lets CheckBreakFall apply its effects only after a true result.
bool ObjH::TryGotoAction(int t, int n) {
    if (move::HasAction(ag, t, n)) {
        InsertDummyKeyS();
    } else if (move::HasAction(normalAg, t, n)) {
        InsertDummyKeyS();
        nextAgi = C::_nor;
    } else {
        return false;
    }
    nextAti = t;
    nextAi = n;
    return true;
}

}  // namespace Game

namespace Game {

bool ObjH::LieInvincible() const {
    using Data::Global;
    if (Global::storyMode && !isSoldier && team == 0) return true;
    // A story object gives this protection only at diff 0 to 2, through its own flag or through
    // its grp. The grp is range-checked because it indexes grpForBoss directly.
    if (Global::storyMode && storyO && diff < 3) {
        if (storyO->lie_invincible) return true;
        const int grp = storyO->grp;
        if (world && grp >= 0 && grp < static_cast<int>(world->grpForBoss.size()) &&
            world->grpForBoss[static_cast<std::size_t>(grp)])
            return true;
    }
    if (Global::vsMode && diff >= 1 && !isSoldier) return true;
    if (Global::battleMode && diff >= 1 && bt_troop && bt_troop->troop_type == C::_troopType_hero)
        return true;
    return false;
}

// For example, with left at 1500 and x at 1700, x is under 1750 and left drops to 500. The right
// bound follows only if it stays beyond sclX2 after losing 1000.
void ObjH::BoundShift() {
    // On mission and training stages a protected character landing near the left bound opens up
    // room behind it: the bounds of the playable area move back.
    if (!world) return;
    const int mode = Data::Global::playing_mode;
    if (!(x < world->left + 250 && (mode == C::mode_mission || mode == C::mode_training))) return;
    if (world->left > 1000) world->left -= 1000;
    if (world->right > world->sclX2 + 1000) world->right -= 1000;
}

// True means the action has already been switched to lying and A_lie has run, so the fall handlers
// must return at once instead of queueing a fall pose over it.
bool ObjH::IceArmouredDeath() {
    if (!(sfxGuard == World::sfxTypeIceGuard && hp <= 0)) return false;
    stun = 0;
    selfStun = 0;
    SetA(C::_nor, C::_hurt, C::_lie);
    A_lie();
    return true;
}

// The shared landing test of the fall handlers. It needs the foot at or below the ground and no
// upward speed, so a character just launched from the ground does not land again.
void ObjH::CheckFall5() {
    if (!f || !(y + f->footY >= landY && vy >= 0)) return;
    // Halves only the part of the speed above 20: 60 becomes 40, while 15 stays 15.
    if (vx < -20) vx = (vx + 20) * 0.5 - 20;
    if (vx > 20) vx = 20 + (vx - 20) * 0.5;
    y = landY - 1;
    useAb = false;
    // A_fall_fire compares fire before and after this call to notice the landing and make its
    // smoke, so the burn must be cleared here.
    fire = 0;
    thunder = 0;
    o = 0;
    const bool spinning = ai >= C::_fall_spin1 && ai <= C::_fall_spin3;
    // A hard landing, or any landing out of a spin, bounces into _fall5. The guard and fall
    // counters are left alone on a bounce; A_fall6 resets them at the second landing.
    if (vy > rebThes || spinning) {
        vy = rebVy;
        stun = rebStun;
        nextAi = C::_fall5;
        // A negative invC is left untouched.
        if (LieInvincible() && invC >= 0 && hp > 1.5) {
            invC = 60;
            BoundShift();
        }
    } else {
        brk = brk0;
        brkin = 0;
        fall = 0;
        if (dizzy > 0) dizzy = 0;
        nextAi = C::_lie;
        if (LieInvincible() && invC >= 0 && hp > 1.5) {
            invC = 40;
            BoundShift();
        }
    }
    PlayAt(Data::G::sfxFall);
    MakeDustNow();
}

void ObjH::CheckBreakFall() {
    if (!(dizzy >= 0 && hp > 0 && stun == 0 && fall < World::allowBreakFall)) return;
    const bool plainJump = move::KeysAre(keyS1, "j") && !HasUks(keyS3) && !HasUks(keyS4);
    const bool doubled = move::KeysAre(keyS2, "rr") || move::KeysAre(keyS2, "ll") ||
                         move::KeysAre(keyS2, "dd") || move::KeysAre(keyS2, "uu");
    // With the clock at 100, keyL[7] must be above 85 for a three-key input to count.
    const bool recentThree = con >= 0 && world && keyL[7] > world->clock - 15;
    const bool three = recentThree && (move::KeysAre(keyS3, "rul") || move::KeysAre(keyS3, "rdl") ||
                                       move::KeysAre(keyS3, "lul") || move::KeysAre(keyS3, "ldl"));
    if (!(plainJump || doubled || three)) return;
    if (TryGotoAction(C::_hurt, C::_breakfall)) {
        useAb = false;
        fire = 0;
        thunder = 0;
        // Has to be tested before float_ is cleared on the next line, or hsd would be reset for
        // floating characters too.
        if (float_ == 0) hsd = 0;
        float_ = 0;
        o = 0;
        // Facing 1 is left, so the character is pushed backward at bfVx; a greater speed that way
        // is kept.
        if (facing == 1)
            vx = std::max(vx, static_cast<double>(bfVx));
        else
            vx = std::min(vx, static_cast<double>(-bfVx));
        const bool up = pU || move::KeysAre(keyS1, "u");
        const bool down = pD || move::KeysAre(keyS1, "d");
        if (up) {
            vx *= diaDiv;
            vz = -std::abs(vx) * zDiv;
        } else if (down) {
            vx *= diaDiv;
            vz = std::abs(vx) * zDiv;
        }
        vy = std::min(vy, static_cast<double>(bfVy));
        PlayAt(Data::G::sfxJump);
        st -= stJumpDeducted * (spt ? spt->st_rate : 0);
        st_s = 0;
        if (st < 0) st = 0;
    }
    InsertDummyKeyS();
}

void ObjH::A_fall1_4() {
    if (IceArmouredDeath()) return;
    dur = 0;
    // The lift stops once vy is at -30 or less: from 10 it goes to -4, -18 and then -32.
    if (float_ > 0) {
        // A floating character is held up near the ground and drifts to a stop.
        if (y > landY - 400 && vy > -30) vy -= 14;
        vx /= 1.05;
        vz /= 1.05;
    }
    // The pose follows the falling speed and is queued only when it differs, so the current one is
    // not restarted every tick.
    const int want = vy < fall1y ? C::_fall1 : vy < fall2y ? C::_fall2 : vy < fall3y ? C::_fall3 : C::_fall4;
    if (want != ai) nextAi = want;
    if (float_ < 30) CheckBreakFall();
    // Comes last so that a landing replaces the pose queued above.
    CheckFall5();
}

void ObjH::A_fall_back1_2() {
    if (IceArmouredDeath()) return;
    dur = 0;
    // Only the two slowest stages have a backward pose; from _fall3 on, A_fall1_4 takes over.
    const int want = vy < fall1y   ? C::_fall_back1
                     : vy < fall2y ? C::_fall_back2
                     : vy < fall3y ? C::_fall3
                                   : C::_fall4;
    if (want != ai) nextAi = want;
    CheckBreakFall();
    CheckFall5();
}

void ObjH::A_fall5() {
    if (IceArmouredDeath()) return;
    dur = 0;
    if (stun == 0 && vy > fall6y) nextAi = C::_fall6;
}

void ObjH::A_fall6() {
    dur = 0;
    if (!IfLandSetATo(C::_hurt, C::_lie)) return;
    if (LieInvincible() && invC >= 0 && hp > 1.5) invC = 40;
    o = 0;
    brk = brk0;
    brkin = 0;
    fall = 0;
    if (dizzy > 0) dizzy = 0;
    PlayAt(Data::G::sfxFall);
}

void ObjH::A_fall_spin1() {
    CheckFall5();
    // After a bounce vy already holds rebVy, so _fall5 stays queued only while rebVy is not above
    // spin2y.
    if (vy > spin2y) nextAi = C::_fall_spin2;
}

void ObjH::A_fall_spin2() {
    CheckFall5();
}

void ObjH::A_fall_spin3() {
    CheckFall5();
}

void ObjH::A_fall7() {}
void ObjH::A_fall8() {}
void ObjH::A_fall_hit_wall() {}

void ObjH::A_breakfall() {
    // Depth steering adds a tenth of a per tick up to about half of a; without a sprite or group a
    // is 0 and the keys add nothing.
    const double a = spt && ag ? spt->jumpSpeedX * ag->speedXRate * diaDiv : 0;
    if (pD && vz < a / 2)
        vz += a / 10;
    else if (pU && vz > -a / 2)
        vz -= a / 10;
    // Action type 0 (basic): the landing of a jump.
    if (IfLandSetATo(C::_basic, C::_jump_land)) PlayAt(Data::G::sfxRun2);
}

}  // namespace Game
