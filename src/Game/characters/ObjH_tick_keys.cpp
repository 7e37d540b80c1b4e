// ObjH: the keys of the tick and the pair links. A mount with a rider takes the rider's keys; a
// player's character turns its pending key events into direction flags and key strings; computer
// control's key strings are rebuilt while its last key is recent and expire after it. Each end of a
// ride, a carry and a catch then checks its own side, breaks a link whose other end is gone and
// queues the action that follows.
#include <string>

#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"

namespace Game {

namespace {

// Computer control's key strings are rebuilt while its last key is younger than this, and expire
// (with the guard key) when it is exactly this old.
constexpr int kAiKeyLife = 50;

void clearKeyStrings(ObjH& o) {
    o.pU = o.pD = o.pL = o.pR = false;
    o.keyS = o.keyS1 = o.keyS2 = o.keyS3 = o.keyS4 = ObjH::noKeys;
}

// A mount loses its rider: it slows down on the ground and forgets the rider's keys.
void releaseMount(ObjH& mount) {
    if (mount.f && mount.f->onGround) {
        mount.vx /= 4;
        mount.vz /= 4;
    }
    mount.rod = nullptr;
    clearKeyStrings(mount);
}

bool fallAction(int ati, int ai) {
    return ati == C::_hurt && ai >= C::_fall1 && ai <= C::_fall_spin3;
}

}  // namespace

void ObjH::ResetQueuedAction() {
    if (facingb4 != facing) keyS_changed = true;
    facingb4 = facing;
    nextAgi = agi;
    nextAti = ati;
    nextAi = -1;
}

void ObjH::KeyIntake() {
    auto* rider = rod ? rod->AsObjH() : nullptr;
    if (rider && !rider->deleted && rider->rid == this && !world->playingDrama) {
        if (rider->ati == C::_hurt) {
            // keyP and keyS5 keep their values.
            clearKeyStrings(*this);
        } else {
            keyP = rider->keyP;
            pU = rider->pU;
            pD = rider->pD;
            pL = rider->pL;
            pR = rider->pR;
            keyS = rider->keyS;
            keyS1 = rider->keyS1;
            keyS2 = rider->keyS2;
            keyS3 = rider->keyS3;
            keyS4 = rider->keyS4;
        }
        return;
    }
    if (world->inputIgnored) return;
    if (con >= 0) {
        if (TakeHandedKeys() && ml) ml->butpress += 1;
    } else if (con == -1) {
        if (type == Data::Spt::HORSE) {
            pU = pD = pL = pR = false;
            if (!move::KeysAre(keyS1, "")) keyS1 = keyS2 = keyS3 = keyS4 = keyS5 = "";
        }
        const int clock = world->clock;
        if (keyS_changed) {
            if (aiKL > clock - kAiKeyLife) {
                keyS = facing != 0 ? keyS_l : keyS_r;
                keyS1 = move::KeyPart(keyS, 9, 1);
                keyS2 = move::KeyPart(keyS, 8, 2);
                keyS3 = move::KeyPart(keyS, 7, 3);
                keyS4 = move::KeyPart(keyS, 6, 4);
                keyS5 = move::KeyPart(keyS, 5, 5);
            }
            keyS_changed = false;
        }
        if (aiKL == clock - kAiKeyLife) {
            keyS1 = keyS2 = keyS3 = keyS4 = keyS5 = "";
            keyP &= ~C::_kG;
        }
    }
}

bool ObjH::TakeHandedKeys() {
    if (keyP_changed) {
        SetKeyP();
        keyP_changed = false;
    }
    if (!keyS_changed) {
        CheckKeySTimeout();
        return false;
    }
    SetKeyS();
    keyS_changed = false;
    return true;
}

void ObjH::LinkUpkeep() {
    if (type == Data::Spt::HUMAN) {
        RiderLinkUpkeep();
        CarryLinkUpkeep();
        HeldLinkUpkeep();
        CatcherLinkUpkeep();
    } else {
        MountLinkUpkeep();
    }
}

void ObjH::RiderLinkUpkeep() {
    auto queueJump = [this] {
        nextAgi = C::_nor;
        nextAti = C::_basic;
        nextAi = C::_jump;
    };
    const bool ridingPose = f && f->rid;
    if (!rid) {
        // A riding pose without a mount ends in a jump (a former mount keeps its poses).
        if (ridingPose && !wasHorse) queueJump();
        return;
    }
    if (rid->rod != this) {
        rid = nullptr;
        return;
    }
    auto* mount = rid->AsObjH();
    if (!ridingPose) {
        if (ati != C::_hurt && mount && !mount->deleted) releaseMount(*mount);
        rid = nullptr;
        return;
    }
    const bool standingOrWalking = ati == C::_basic && (ai == C::_stand || ai == C::_walk);
    const bool mountStandingOrWalking =
        mount && mount->ati == C::_basic && (mount->ai == C::_stand || mount->ai == C::_walk);
    // Jump off: "j" alone, not part of a special sequence, while neither rider nor mount is busy.
    if (commanding != 1 && move::KeysAre(keyS1, "j") && !HasUks(keyS3) && !HasUks(keyS4) &&
        standingOrWalking && mountStandingOrWalking) {
        if (mount->rod == this && !mount->deleted) releaseMount(*mount);
        rid = nullptr;
        queueJump();
        vy = -35;
        vx = 0;
        vz = 0;
        InsertDummyKeyS();
        lastRide = world->clock;
    }
}

void ObjH::CarryLinkUpkeep() {
    const bool carrying = ite && ite->hdr == this && !ite->deleted;
    if (agi == C::_hea && ati == C::_basic && ai <= C::_run_stop && !carrying) {
        nextAgi = C::_nor;
        nextAti = C::_basic;
        nextAi = y >= landY ? C::_stand : C::_jump;
    }
    if (agi != C::_hea && carrying) {
        ite->hdr = nullptr;
        ite = nullptr;
    }
}

void ObjH::HeldLinkUpkeep() {
    if (!cau) return;
    const bool ended =
        cau->cat != this || !cau->f || !cau->f->cat || cau->deleted || (brkin < 1 && cau->ati == C::_basic);
    if (!ended) return;
    if (!fallAction(ati, ai)) ToActionFall(C::_fall2);
    // The knock-down releases the catch; a character that could not be knocked down (its sprite
    // has no fall action) is let go here, so it is never left held by a catcher that let go.
    if (cau) {
        if (cau->cat == this && !cau->deleted) cau->cat = nullptr;
        cau = nullptr;
    }
    vy = -30;
    o = 0;
    if (brkin < 1) invC = -30;
}

void ObjH::CatcherLinkUpkeep() {
    const bool holding = cat && cat->cau == this && !cat->deleted;
    if (agi == C::_cat && ati == C::_basic && ai <= C::_run_stop && !holding) {
        nextAgi = C::_nor;
        nextAti = C::_basic;
        nextAi = y >= landY ? C::_stand : C::_jump;
    } else if (cat && agi == C::_rid && ati == C::_basic && ai == C::_basic_catch && !holding) {
        nextAi = C::_stand;
    }
}

void ObjH::MountLinkUpkeep() {
    if (!rod || (!rod->deleted && rod->rid == this)) return;
    if (f && f->onGround) {
        vx /= 4;
        vz /= 4;
    }
    rod = nullptr;
    clearKeyStrings(*this);
    // Each rider loss costs an ownerless mount a life; in army battles only the two monster mounts
    // count them.
    const bool monster = spt && (spt->id == "horse_monster" || spt->id == "horse_triceratops");
    if (!horseOwner && (!Data::Global::battleMode || monster)) horseLife -= 1;
    if (horseLife < 1) hp = 0;
}

}  // namespace Game
