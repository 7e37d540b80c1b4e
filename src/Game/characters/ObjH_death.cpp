// ObjH: going down with no HP left, the death sequence of a lying character, and the re-spawn of an
// owned mount under its owner.
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "rt/value/Number.h"

namespace Game {

void ObjH::CheckHP0() {
    if (hp > 0) return;
    hp = 0;
    if (type == Data::Spt::HUMAN) {
        nextAgi = C::_nor;
        nextAti = C::_hurt;
        nextAi = have_fall_action ? C::_fall1 : C::_lie;
        return;
    }
    if (type != Data::Spt::HORSE) return;
    if (die) {
        // A dead mount still around runs off, untouchable for a while.
        nextAti = C::_basic;
        nextAi = C::_run;
        invC = -50;
        rod = nullptr;
        return;
    }
    nextAti = C::_basic;
    nextAi = C::_roll;
    vx = vy = vz = 0;
    rod = nullptr;
    pU = pD = pL = pR = false;
    for (std::string* s : {&keyS, &keyS1, &keyS2, &keyS3, &keyS4}) s->clear();
    const bool special = spt && (spt->id == "horse_monster" || spt->id == "horse_triceratops");
    if (Data::Global::storyMode && horseOwner && special) {
        // The two beasts of a story fight on by themselves once their rider is thrown.
        type = Data::Spt::HUMAN;
        hp = mHp;
        horseLife = 0;
        LabelBig = 0;
        displayName = spt->name;
        GenNameBitmap();
        return;
    }
    die = true;
    if (world) world->RemoveObjFromObj(*this);
}

void ObjH::DeathSequence() {
    hp = 0;
    dieCounter += 1;
    const bool iceArmour = sfxGuard == World::sfxTypeIceGuard;
    if (iceArmour && dieCounter < 150) dieCounter = 120;
    if (dieCounter < 120) {
        const bool firstTick = dieCounter == 1;
        if (have_fall_action || (f && f->last)) dieCounter = 119;
        // One place in the team's re-spawn queue per death, taken when the character goes down.
        if (firstTick) QueueSoldierReborn();
    } else {
        if (dieCounter == 120) {
            invC = -30;
            if (world) {
                const std::vector<Obj*> objs = world->obj;  // a fall may change the list
                for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
                    Obj* clone = *it;
                    if (!clone || clone->cloneParent != this) continue;
                    clone->hp = 0;
                    if (!(clone->ati == C::_hurt && clone->ai == C::_lie)) {
                        clone->SetA(C::_nor, C::_hurt, C::_fall1);
                        if (clone->vy > -30) clone->vy = -30;
                    }
                }
            }
        }
        if (iceArmour && dieCounter < 150) {
            CreateIcePieces();
            dieCounter = 151;
        }
    }
    die = true;
    mp = 0;
    st = 0;
    // The dead keep their last lying frame.
    if (LastTickOfLastFrame()) --dur;
}

void ObjH::QueueSoldierReborn() {
    if (!Data::Global::vsMode || !isSoldier || team < 0 || team > 3 || !ml || !world) return;
    if (ml->reserved_remain <= 0 || world->winWaitC != 0) return;
    // Dead soldiers of a team come back 24 ticks apart.
    int& queued = world->rebornQueueTime[static_cast<std::size_t>(team)];
    if (queued < world->clock)
        queued = world->clock + 24;
    else
        queued += 24;
    rebornTime = queued;
}

void ObjH::HorseRebornBeneathOwner() {
    ObjH* owner = horseOwner;
    if (!owner) return;
    if (spt) type = spt->type;
    x = owner->x;
    z = owner->z;
    y = owner->y;
    ix = rt::toInt32(x);
    iz = rt::toInt32(z);
    iy = rt::toInt32(y);
    vx = vy = vz = 0;
    obsx = 0;
    facing = owner->facing;
    hp = mHp;
    mp = mMp;
    st = mSt;
    invC = -30;
    die = false;
    dieCounter = 0;
    rod = owner;
    owner->rid = this;
    team = owner->team;
    aTeam = owner->team;
    if (world) world->AddObjToObj(*this);
    SetA(C::_nor, C::_basic, C::_stand);
    owner->SetA(C::_rid, C::_basic, C::_rid_get_on);
}

}  // namespace Game
