// ObjH: lying on the ground, the turn and the rolls out of it, getting up and the invincibility that
// comes with getting up. A dead character's lying is the death sequence (ObjH_death.cpp).
#include "Data/ActionGroup.h"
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

void ObjH::A_lie() {
    if (hp <= 0) {
        DeathSequence();
        return;
    }
    // Lying is rest: stamina comes back on top of the tick's own regeneration, uncapped here.
    if (st < mSt) st += 2;
    if (LastTickOfLastFrame()) {
        GetUpInvc();
        nextAi = C::_getup;
        hsd = 0;
        PlayAt(Data::G::sfxRun_stop);
    }
    // A pending dizzy keeps the character from acting out of lying.
    if (dizzy < 0) return;

    const bool plainJump = move::KeysAre(keyS1, "j") && !HasUks(keyS3) && !HasUks(keyS4);
    if (plainJump) {
        hsd = 0;
        TryGotoAction(C::_hurt, C::_lie_turn);
        return;
    }
    if (move::KeysAre(keyS2, "uu") && TryGotoAction(C::_hurt, C::_lie_roll_up)) {
        PayLieRoll();
        return;
    }
    if (move::KeysAre(keyS2, "dd") && TryGotoAction(C::_hurt, C::_lie_roll_down)) {
        PayLieRoll();
        return;
    }
    const bool recentThree = con >= 0 && world && keyL[7] > world->clock - 15;
    if (move::KeysAre(keyS2, "ll") ||
        (recentThree && (move::KeysAre(keyS3, "lul") || move::KeysAre(keyS3, "ldl")))) {
        if (TryGotoAction(C::_basic, C::_roll)) {
            PayLieRoll();
            // The roll goes forward: turning first sends it backward.
            if (!rid) facing = 1 - facing;
        }
        return;
    }
    if (move::KeysAre(keyS2, "rr") ||
        (recentThree && (move::KeysAre(keyS3, "rur") || move::KeysAre(keyS3, "rdr")))) {
        if (TryGotoAction(C::_basic, C::_roll)) PayLieRoll();
    }
}

void ObjH::PayLieRoll() {
    st -= stRollDeducted * (spt ? spt->st_rate : 0);
    st_s = 0;
    if (st < 0) st = 0;
    if (isSoldier) return;
    if (con >= 0 && Data::Global::storyMode) {
        if (diff == 0 || diff == 1)
            invCwhenDoneRoll = -30;
        else if (diff == 2 || diff == 3)
            invCwhenDoneRoll = -60;
    } else {
        invCwhenDoneRoll = con < 0 ? 10 : -60;
    }
    // A character about to die earns no protection from rolling.
    if (hp < 1.5) invCwhenDoneRoll = 0;
}

void ObjH::A_lie_turn() {
    const bool lastTicks = f && dur >= f->duration - 1 && f->last;
    if (!f || !(f->allowKeyTrigger || lastTicks)) return;
    const bool plainJump = move::KeysAre(keyS1, "j") && !HasUks(keyS3) && !HasUks(keyS4);
    if ((plainJump || move::KeysAre(keyS2, "dd") || move::KeysAre(keyS2, "uu")) &&
        move::HasAction(ag, C::_basic, C::_dash)) {
        if (pR)
            facing = 0;
        else if (pL)
            facing = 1;
        nextAti = C::_basic;
        DashStarted();
        return;
    }
    if (CheckSomerSault() || CheckRollAfterLand()) nextAti = C::_basic;
}

void ObjH::A_lie_roll() {
    MakeDust();
    xx = 0;
    zz = 0;
    if (!f) return;
    if (f->allowKeyTrigger) {
        const bool attackKey = AttackPressed();
        if (attackKey && ite_t && !ite_t->deleted && ite_t->ite_type == C::_itemType_potion) {
            aList.emplace_back(Data::Global::atk_pick, ite_t, ix, ix, ix, iz, iy, -1);
            InsertDummyKeyS();
        }
        const double rate = ag ? ag->speedXRate : 1;
        const double run = spt ? spt->runSpeedX * rate : 0;
        const double walk = spt ? spt->walkSpeedX * rate : 0;
        if (pR)
            xx = run;
        else if (pL)
            xx = -run;
        // The action, not the keys, decides which way along the depth the roll goes.
        zz = walk * zDiv * (ai == C::_lie_roll_up ? -1 : 1);
        if (xx != 0 && zz != 0) {
            xx *= diaDiv;
            zz *= diaDiv;
        }
        x += xx;
        z += zz;
        return;
    }
    // The roll is over: the protection it earned replaces any positive one.
    if (invC > 0) invC = 0;
    const int c = invCwhenDoneRoll;
    if (c < 0 && c < invC && hp > 1.5) invC = c;
    if (c >= 1 && invC < c && hp > 1.5) invC = c;
    if (c != 0) {
        invCwhenDoneRoll = 0;
        hsd = 0;
    }
}

void ObjH::A_lie_hit() {}

void ObjH::A_getup() {
    useAb = false;
}

void ObjH::GetUpInvc() {
    if (isSoldier || hp <= 1.5) return;
    const bool player = con >= 0;
    if (!Data::Global::storyMode) {
        if (!player)
            invC = cloneParent ? 0 : 10;
        else if (diff <= 0)
            invC = invC < 0 ? invC : 0;
        else if (invC >= -29)
            invC = -30;
        return;
    }
    if (!player) {
        bool guarded = false;
        if (!cloneParent && storyO && diff <= 2) {
            const int grp = storyO->grp;
            guarded = storyO->lie_invincible ||
                      (world && grp >= 0 && grp < static_cast<int>(world->grpForBoss.size()) &&
                       world->grpForBoss[static_cast<std::size_t>(grp)]);
        }
        invC = guarded ? 10 : 0;
        return;
    }
    const int want = diff == 2 ? -60 : diff == 3 ? -90 : -30;
    if (invC >= want + 1) invC = want;
}

}  // namespace Game
