// World: two bodies in contact push each other apart. On the way the contact may instead become a
// landing, a catch or a mount; runners stop at gates and fences, characters get stuck on buildings
// and computer attackers take the gate or fence they bump into as their target. The push is added
// to ax and az; the character tick applies it.
#include <cmath>

#include "Data/Action.h"
#include "Data/Body.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

bool humanOrHorse(const Obj& o) {
    return o.type == Data::Spt::HUMAN || o.type == Data::Spt::HORSE;
}
bool gateOrFence(const Obj& o) {
    return o.ite_type == C::_itemType_gate || o.ite_type == C::_itemType_fence;
}
bool building(const Obj& o) {
    return o.ite_type >= C::_itemType_castle;
}
bool castleMineOrCamp(const Obj& o) {
    return o.ite_type >= C::_itemType_castle && o.ite_type <= C::_itemType_camp;
}
bool dashAttacking(const Obj& o) {
    return o.ati == C::_attack && o.ai >= C::_dash_attack && o.ai <= C::_dash_back_attack;
}
bool standsOnItemState(const Obj& o) {
    return o.ai == C::_ground || o.ai == C::_held;
}

// Characters (and mounts) that run into a mine, camp, gate or fence get stuck a while.
void stick(Obj& o) {
    if (o.rod) o.rod->stucking = 10;
    o.stucking = 10;
}

// A computer-controlled attacker (or the computer rider of a mount) goes for the gate or fence.
void target(Obj& mover, Obj& gate) {
    if (mover.rod && mover.rod->con < 0) {
        if (auto* rider = mover.rod->AsObjH()) rider->tg = &gate;
    } else if (mover.con < 0) {
        if (auto* h = mover.AsObjH()) h->tg = &gate;
    }
}

// A runner heading into a gate or fence stops; a fence also takes its speed.
void stopAt(Obj& gate, Obj& runner) {
    if (gate.ite_type == C::_itemType_fence) {
        runner.vx = 0;
        runner.vz = 0;
    }
    const bool running = runner.ati == C::_basic && runner.ai == C::_run;
    const bool towards =
        (runner.facing == 0 && runner.x < gate.x) || (runner.facing == 1 && gate.x < runner.x);
    if (!(running && towards)) return;
    if (runner.type == Data::Spt::HORSE && runner.HQ > 0)
        runner.SetA(C::_nor, C::_hurt, C::_getup);
    else
        runner.SetA(runner.agi, C::_basic, C::_run_stop);
}

bool carriesStillRider(const Obj& o, const Obj& other) {
    return o.rod && !o.standOn && o.vy == 0 && !gateOrFence(other);
}

}  // namespace

void World::CheckRepel(Obj& o1, Obj& o2) {
    // 1. Who can be pushed; a leader walks through the soldiers of its own side.
    if (!o1.repelable || !o2.repelable) return;
    if (o1.ite == &o2 || o2.ite == &o1) return;
    if (o1.obstacle && o2.type != Data::Spt::HUMAN) return;
    if (o2.obstacle && o1.type != Data::Spt::HUMAN) return;
    if (o1.isSoldier != o2.isSoldier && o1.team == o2.team) return;

    // 2. The first body box of each frame.
    of1 = o1.f;
    of2 = o2.f;
    if (!of1 || !of2 || of1->body.empty() || of2->body.empty()) return;
    ob1 = of1->body[0].get();
    ob2 = of2->body[0].get();
    if (!ob1 || !ob2) return;

    const bool bothHuman = o1.type == Data::Spt::HUMAN && o2.type == Data::Spt::HUMAN;
    if (bothHuman) {
        // 3. Stunned characters and pass-through bodies are not pushed.
        if (o1.stun > 5 || o2.stun > 5 || ob1->g0 < 0 || ob2->g0 < 0) return;
    } else {
        // 4. Buildings.
        if (o2.ite_type > C::_itemType_castle && humanOrHorse(o1))
            stick(o1);
        else if (o1.ite_type > C::_itemType_castle && humanOrHorse(o2))
            stick(o2);
        if (gateOrFence(o1) || gateOrFence(o2)) {
            if (o1.team == o2.team) return;
            if (o1.ite_type >= C::_itemType_gate && o2.ite_type >= C::_itemType_gate) return;
            if (humanOrHorse(o2))
                target(o2, o1);
            else if (humanOrHorse(o1))
                target(o1, o2);
        }
    }

    // 5. Contact distances and the centre-to-centre distances.
    tw = rt::toInt32((ob1->w + ob2->w) * 0.425);
    tt = rt::toInt32((ob1->t + ob2->t) * 0.4);
    th = rt::toInt32((ob1->h + ob2->h) * 0.5);
    const int cx1 = o1.facing == 0 ? o1.ix + ob1->cx : o1.ix - ob1->cx;
    const int cx2 = o2.facing == 0 ? o2.ix + ob2->cx : o2.ix - ob2->cx;
    diffX = cx1 - cx2;
    diffY = (o1.iy + ob1->cy) - (o2.iy + ob2->cy);
    diffZ = o1.iz - o2.iz;
    // Never a zero push for lack of a direction.
    if (diffX == 0) diffX = 1;
    diffS = std::abs(diffZ * tw / tt / diffX);
    if (!(std::abs(diffX) < tw && std::abs(diffZ) < tt && std::abs(diffY) < th)) return;

    // 6. Landing, only well inside the contact thickness.
    if (std::abs(diffZ) < tt - 20) {
        const bool itemPair = o1.AsObjI() && o2.AsObjI();
        if (!(itemPair && !(std::abs(diffX) < 0.45 * tw))) {
            if (o2.standable && !o1.hdr && standsOnItemState(o2) && CheckLand(o1, o2, ob2->y1, ob2->y2))
                return;
            if (o1.standable && !o2.hdr && standsOnItemState(o1) && CheckLand(o2, o1, ob1->y1, ob1->y2))
                return;
        }
    }

    // 7. Catch and ride.
    auto* h1 = o1.AsObjH();
    auto* h2 = o2.AsObjH();
    if (h1 && h2) {
        if (!h2->wasHorse && CheckCatch(*h1, *h2)) return;
        if (!h1->wasHorse && CheckCatch(*h2, *h1)) return;
        if (o2.type == Data::Spt::HORSE && CheckRide(*h1, *h2)) return;
        if (o1.type == Data::Spt::HORSE && CheckRide(*h2, *h1)) return;
    }

    // 8. Shares: the lighter object moves more. Weights that sum to 0 (damaged data) share evenly.
    const double sum = o1.weight + o2.weight;
    w1 = sum != 0 && std::isfinite(sum) ? o2.weight / sum : 0.5;
    w2 = 1 - w1;

    // 9. Along x, when the contact is mostly side by side.
    if (diffS < 1.42857 && !(dashAttacking(o1) && !building(o2)) && !(dashAttacking(o2) && !building(o1)) &&
        (o1.team != o2.team || (!building(o1) && !building(o2)))) {
        // A held item pushes only what lies in front of it.
        if (diffX > 0) {
            double d = tw - diffX;
            if (d > 50) d = 50;
            if (!(o2.hdr && o2.facing == 1)) o1.ax += d * w1;
            if (!(o1.hdr && o1.facing == 0)) o2.ax -= d * w2;
        } else {
            double d = -diffX - tw;
            if (d < -50) d = -50;
            if (!(o2.hdr && o2.facing == 0)) o1.ax += d * w1;
            if (!(o1.hdr && o1.facing == 1)) o2.ax -= d * w2;
            if (gateOrFence(o1) && humanOrHorse(o2))
                stopAt(o1, o2);
            else if (gateOrFence(o2) && humanOrHorse(o1))
                stopAt(o2, o1);
        }
    }

    // 10, 11. Along z.
    const bool pushZ = diffS > 0.7 || o1.isSoldier || o2.isSoldier ||
                       (Data::Global::storyMode && o1.team == 0 && o2.team == 0) ||
                       carriesStillRider(o1, o2) || carriesStillRider(o2, o1) ||
                       (o1.a && o1.a->special == C::_spec_runVx) ||
                       (o2.a && o2.a->special == C::_spec_runVx) || (of1->fSpec == C::_fSpec_noFriction) ||
                       (of2->fSpec == C::_fSpec_noFriction) || castleMineOrCamp(o1) || castleMineOrCamp(o2);
    if (pushZ) {
        double d = 0;
        if (diffZ > 0) {
            d = tt - diffZ;
            if (d > 35) d = 35;
        } else {
            d = -diffZ - tt;
            if (d < -35) d = -35;
        }
        o1.az += d * w1;
        o2.az -= d * w2;
    }

    // 12. Being stuck passes on.
    if (o1.stucking >= 1 && o2.stucking < 0) o2.stucking = 10;
    if (o2.stucking >= 1 && o1.stucking < 0) o1.stucking = 10;
}

}  // namespace Game
