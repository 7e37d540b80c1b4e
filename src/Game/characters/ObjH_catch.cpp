// ObjH: catching, picking up and carrying. After every object has run its tick and the hits are
// resolved, the world places each caught victim, rider and carried item at the matching point of
// its holder's current frame. The holder's frames also arm the partner as a weapon, disarm it, make
// it invincible and throw it, so the sprite's author drives the partner frame by frame.
#include <string>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Body.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Pt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"
#include "rt/system/Random.h"
#include "rt/value/Number.h"

namespace Game {
namespace {

// A Number written into an int field: truncated toward zero.
int toInt(double v) {
    return rt::toInt32(v);
}

void refreshIntegers(Obj& o) {
    o.ix = toInt(o.x);
    o.iy = toInt(o.y);
    o.iz = toInt(o.z);
}

// Places the partner at the point by the holder's facing and turns it; height and depth are the
// caller's, as only a victim is kept above the ground.
void placeAlong(const Obj& holder, Obj& partner, const Data::Pt& pt) {
    partner.x = holder.facing == 0 ? holder.x + pt.x : holder.x - pt.x;
    partner.facing = pt.facing != 0 ? 1 - holder.facing : holder.facing;
}

void stop(Obj& o) {
    o.vx = 0;
    o.vy = 0;
    o.vz = 0;
}

// Velocity of a throw with speed w: diagonal into the screen or out of it when the holder holds up
// or down, else straight; against the x axis when the holder faces left.
void throwAlong(const ObjH& holder, Obj& thrown, double w) {
    if (holder.pU || move::KeysAre(holder.keyS1, "u")) {
        thrown.vz = -w * ObjH::zDiaDiv;
        thrown.vx = w * ObjH::diaDiv;
    } else if (holder.pD || move::KeysAre(holder.keyS1, "d")) {
        thrown.vz = w * ObjH::zDiaDiv;
        thrown.vx = w * ObjH::diaDiv;
    } else {
        thrown.vz = 0;
        thrown.vx = w;
    }
    if (holder.facing == 1) thrown.vx = -thrown.vx;
}

// The partner hits others on the holder's behalf with attack ref, over its frame's first body box.
// False when its frame has no body box to hit with.
bool arm(Obj& partner, ObjH& holder, int ref) {
    if (!partner.f || partner.f->body.empty() || !partner.f->body.front()) return false;
    const Data::Body& body = *partner.f->body.front();
    partner.useAb = true;
    partner.aOwner = &holder;
    partner.aTeam = holder.team;
    Data::Box& box = *partner.ab;
    box.ref = ref;
    box.x1 = body.x1;
    box.x2 = body.x2;
    box.y1 = body.y1;
    box.y2 = body.y2;
    box.z1 = body.z1;
    box.z2 = body.z2;
    return true;
}

// Forgets whom the partner has hit, so that a new swing can hit them again.
void forgetHits(Obj& partner) {
    if (partner.aedList.empty()) return;
    partner.aedList = {};
    partner.aedListT = {};
}

// A weight that does not divide sensibly (zero, negative, not a number) counts as 1 for a throw.
double throwWeight(double weight) {
    return weight > 0 ? weight : 1;
}

}  // namespace

void ObjH::PosCatchee() {
    Obj* victim = cat;
    if (!victim) return;
    if (victim->deleted || victim->cau != this) {
        cat = nullptr;
        return;
    }
    f_cat = f ? f->cat.get() : nullptr;
    if (!f_cat) return;
    const Data::Pt& pt = *f_cat;

    if (!(victim->ai == pt.ai && victim->agi == C::_nor && victim->ati == C::_hurt))
        victim->SetA(C::_nor, C::_hurt, pt.ai);

    placeAlong(*this, *victim, pt);
    victim->y = y + pt.y;
    if (victim->f) {
        // Kept above the catcher's ground: a standing pose stands on it, any other lands its foot there.
        if (victim->f->onGround) {
            if (victim->y > landY) victim->y = landY;
        } else if (victim->y + victim->f->footY > landY) {
            victim->y = landY - victim->f->footY;
        }
    }
    victim->z = z + pt.z;
    refreshIntegers(*victim);
    stop(*victim);

    // A frame's codes act once, on its first tick.
    if (dur != 0) return;
    catAb = victim->ab.get();
    catB = victim->f && !victim->f->body.empty() ? victim->f->body.front().get() : nullptr;
    if (pt.int1 >= 1) {
        victim->o = toInt(pt.o);
        arm(*victim, *this, Data::Global::atk_catcheeThrown);
    }
    if (pt.int1 == -3) victim->invC = 0;
    if (pt.int1 == -1) {
        forgetHits(*victim);
        victim->aTeam = victim->team;
        victim->aOwner = victim;
        victim->aEnd = false;
        victim->useAb = false;
    }
    if (pt.int1 == -2 || pt.int2 == -2) victim->invC = f->duration + 2;

    if (pt.vy == 0) {
        victim->o = toInt(pt.o);
        return;
    }
    victim->fall = World::fallhit3 + 30;
    victim->o = 0;
    victim->vy = pt.vy;
    throwAlong(*this, *victim, pt.vx);
    // The platform's own generator, not the battle's table: a sound decides nothing in the game.
    if (victim->sfxHurt >= 0 && rt::Random::random() < 0.5 && world)
        world->PlaySfx(victim->sfxHurt, ix, iy, iz, !quiet);
    victim->cau = nullptr;
    cat = nullptr;
}

void ObjH::PosItem() {
    Obj* item = ite;
    if (!item) return;
    if (item->deleted || item->hdr != this) {
        // The item is gone or another holder has it: this holder carries nothing any more.
        ite = nullptr;
        return;
    }
    f_ite = f ? f->ite.get() : nullptr;
    if (!f_ite) return;
    const Data::Pt& pt = *f_ite;

    if (pt.vy == 0 && item->ai != pt.ai) item->SetA(item->agi, C::_basic, pt.ai);

    placeAlong(*this, *item, pt);
    item->y = y + pt.y;
    item->z = z + pt.z;
    refreshIntegers(*item);
    stop(*item);

    if (dur != 0) return;
    iteAb = item->ab.get();
    iteB = item->f && !item->f->body.empty() ? item->f->body.front().get() : nullptr;
    if (pt.int1 >= 1) {
        const int ref = item->ag ? (pt.int1 == 1 ? item->ag->ite_atk1 : item->ag->ite_atk2) : -1;
        arm(*item, *this, ref);
    }
    item->o = toInt(pt.o);
    if (pt.int1 == -1) {
        forgetHits(*item);
        item->aEnd = false;
        item->useAb = false;
    }

    if (pt.vy == 0) return;
    item->SetA(item->agi, C::_basic, C::_throw);
    item->aOwner = this;
    item->aTeam = team;
    item->fall = 200;
    item->o = toInt(pt.o);
    const double weight = throwWeight(item->weight);
    item->vy = pt.vy / ((weight + 1) * 0.5);
    throwAlong(*this, *item, pt.vx);
    item->vx /= weight;
    item->vz /= weight;
    item->hdr = nullptr;
    ite = nullptr;
}

void ObjH::PosRider() {
    Obj* rider = rod;
    if (!rider || rider->deleted || rider->rid != this) return;
    f_rid = f ? f->rid.get() : nullptr;
    rod_f = rider->f;
    rod_f_rid = rod_f ? rod_f->rid.get() : nullptr;
    if (!f_rid || !rod_f_rid) return;

    rider->facing = facing;
    const double dx = f_rid->x - rod_f_rid->x;
    rider->x = facing == 0 ? x + dx : x - dx;
    rider->y = y + f_rid->y - rod_f_rid->y;
    rider->z = z - rod_f_rid->z;
    refreshIntegers(*rider);
    stop(*rider);
}

void ObjH::A_basic_catch() {
    if (!AttackPressed()) return;
    if (!move::HasAction(ag, C::_attack, C::_rid_catch_attack)) return;
    nextAti = C::_attack;
    nextAi = C::_rid_catch_attack;
    InsertDummyKeyS();
    if (ForwardHeld())
        nextAi = C::_rid_catch_forward_attack;
    else if (pD)
        nextAi = C::_rid_catch_down_attack;
    else if (pU)
        nextAi = C::_rid_catch_up_attack;
}

void ObjH::A_pick_item() {
    if (!LastTickOfLastFrame() || y < landY) return;
    const bool potionInReach = ite_t && ite_t->ite_type == C::_itemType_potion;
    if (!heavyAg && !potionInReach) return;
    if (!move::HasAction(ag, C::_basic, C::_picked_item)) nextAgi = C::_nor;
    nextAti = C::_basic;
    nextAi = C::_picked_item;
    // The hit resolution does the pick-up itself: an item that can be held becomes this one's.
    if (ite_t && !ite_t->deleted) aList.emplace_back(Data::Global::atk_pick, ite_t, ix, ix, ix, iz, iy, -1);
}

void ObjH::A_picked_item() {}

void ObjH::A_kneel() {
    // The kneel holds its last frame; a mount's kneel ends by its own next action.
    if (LastTickOfLastFrame() && !wasHorse) dur = 0;
    CheckHP0();
}

}  // namespace Game
