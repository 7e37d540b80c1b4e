// World: the contact tests of a touching pair. Attack boxes meeting attack boxes clash, attack boxes
// meeting body boxes hit; a test that succeeds only queues the hit on the attacker's aList, and hit
// application (World_hit.cpp) applies it after the pair loop.
#include <string>

#include "Data/Attack.h"
#include "Data/Body.h"
#include "Data/Box.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "Game/combat/World_combat.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Attack;

// Places a box of an object at its integer position: mirrored about ix when it faces left.
template <class B>
void place(const Obj& o, int facing, const B& box, int& x1, int& x2, int& y1, int& y2, int& z1, int& z2) {
    if (facing == 0) {
        x1 = o.ix + box.x1;
        x2 = o.ix + box.x2;
    } else {
        x1 = o.ix - box.x2;
        x2 = o.ix - box.x1;
    }
    y1 = o.iy + box.y1;
    y2 = o.iy + box.y2;
    z1 = o.iz + box.z1;
    z2 = o.iz + box.z2;
}

bool isBlast(const Obj& o) {
    return o.ite_type == C::_itemType_blast;
}

// Team of an object for the attack tests: a held item fights for its holder.
int contactTeam(const Obj& o) {
    return o.hdr ? o.hdr->team : o.team;
}

bool picksOrHelps(int effect) {
    return effect == Attack::effectCanBePicked || effect >= Attack::effectHeal;
}

}  // namespace

Data::Attack* combat::AttackAt(int ref) {
    const auto& table = Data::Global::attack;
    if (ref < 0 || ref >= static_cast<int>(table.size()) || !table[static_cast<std::size_t>(ref)]) {
        Data::G::logOrTrace("combat: no attack " + std::to_string(ref) + " in the attack table");
        return nullptr;
    }
    return table[static_cast<std::size_t>(ref)].get();
}

bool combat::Contains(const std::vector<Obj*>& list, const Obj* o) {
    for (const Obj* e : list)
        if (e == o) return true;
    return false;
}

bool combat::TeamHasHuman(int team) {
    const auto& t = World::teamHasHuman;
    return team >= 0 && team < static_cast<int>(t.size()) && t[static_cast<std::size_t>(team)];
}

bool World::PassesTargetFilter(const Data::Attack& atk, const Obj& target, bool catchOnlyHumans) {
    const int e = atk.effect;
    if (picksOrHelps(e) || (catchOnlyHumans && e == Attack::effectAttackToCatch))
        return target.type == Data::Spt::HUMAN;
    if (e == Attack::effectAttackItemOnly) return isBlast(target);
    if (e == Attack::effectAttackNonBlastOnly) return !isBlast(target);
    return true;
}

void World::Interact(Obj& o1, Obj& o2) {
    CheckRepel(o1, o2);
    if (CheckAttackBody(o1, o2, true)) CheckAttackBody(o2, o1, false);
}

bool World::CheckAttackBody(Obj& o1, Obj& o2, bool caaWanted) {
    f1 = o1.f;
    f2 = o2.f;
    if (!f1 || !f2) return true;
    if (!o2.useAb && f2->attack.empty()) return true;
    if (f1->body.empty() && f1->attack.empty()) return true;

    co1 = &o1;
    co2 = &o2;
    co1facing = o1.facing;
    co2facing = o2.facing;
    co1team = contactTeam(o1);
    co2team = contactTeam(o2);
    co1ateam = o1.aTeam;
    co2ateam = o2.aTeam;
    caa = caaWanted;

    // Clash pass: an object never clashes with its own projectiles, nor two projectiles of one
    // thrower with each other.
    if (caa && (co1ateam == -1 || co1ateam != co2ateam) && o1.aOwner != &o2 && o2.aOwner != &o1 &&
        o1.aOwner != o2.aOwner) {
        if (o2.useAb && o2.ab) {
            atkBx2 = o2.ab.get();
            atk2 = combat::AttackAt(atkBx2->ref);
            if (atk2 && atk2->aaa && !CheckAttackAttack2()) return false;
        }
        for (int k = static_cast<int>(f2->attack.size()) - 1; k >= 0; --k) {
            atkBx2 = f2->attack[static_cast<std::size_t>(k)].get();
            if (!atkBx2) continue;
            atk2 = combat::AttackAt(atkBx2->ref);
            if (!atk2 || !PassesTargetFilter(*atk2, o1, true)) continue;
            if (atk2->aaa && !CheckAttackAttack2()) return false;
        }
    }

    // Body pass: a mount is never struck here; a caught teammate can be.
    if (!o2.aEnd && o1.type != Data::Spt::HORSE && (co1team == -1 || co1team != co2ateam || o1.cau) &&
        o2.aOwner != &o1 && o2.standOn != &o1 && o1.standOn != &o2) {
        if (o2.useAb && o2.ab) {
            atkBx2 = o2.ab.get();
            atk2 = combat::AttackAt(atkBx2->ref);
            if (atk2 && !CheckAttackBody2()) return true;
        }
        for (int k = static_cast<int>(f2->attack.size()) - 1; k >= 0; --k) {
            atkBx2 = f2->attack[static_cast<std::size_t>(k)].get();
            if (!atkBx2) continue;
            atk2 = combat::AttackAt(atkBx2->ref);
            if (!atk2 || !PassesTargetFilter(*atk2, o1, false)) continue;
            if (!CheckAttackBody2()) return true;
        }
    }
    return true;
}

bool World::CheckAttackAttack2() {
    place(*co2, co2facing, *atkBx2, b2x1, b2x2, b2y1, b2y2, b2z1, b2z2);

    // Two objects facing the same way do not clash, unless an attack pushes backwards, both are
    // blasts, or one is a blast in front of the other.
    auto gateOpen = [this] {
        const double back1 = co1->x - co1->vx;
        const double back2 = co2->x - co2->vx;
        const bool co1Ahead =
            isBlast(*co1) && ((co2facing == 1 && back1 <= back2) || (co2facing == 0 && back1 >= back2));
        const bool co2Ahead =
            isBlast(*co2) && ((co1facing == 1 && back2 <= back1) || (co1facing == 0 && back2 >= back1));
        const bool skip = co1facing == co2facing && !f1->atkXMirror && !f2->atkXMirror && !(atk1->vx < 0) &&
                          !(atk2->vx < 0) && !(isBlast(*co1) && isBlast(*co2)) && !co1Ahead && !co2Ahead;
        return !skip;
    };

    if (co1->useAb && co1->ab) {
        atkBx1 = co1->ab.get();
        atk1 = combat::AttackAt(atkBx1->ref);
        if (atk1 && atk1->aaa && gateOpen() && !CheckAttackAttack3()) return false;
    }
    for (int k = static_cast<int>(f1->attack.size()) - 1; k >= 0; --k) {
        atkBx1 = f1->attack[static_cast<std::size_t>(k)].get();
        if (!atkBx1) continue;
        atk1 = combat::AttackAt(atkBx1->ref);
        if (!atk1 || !atk1->aaa || !PassesTargetFilter(*atk1, *co2, true)) continue;
        if (gateOpen() && !CheckAttackAttack3()) return false;
    }
    return true;
}

bool World::CheckAttackAttack3() {
    place(*co1, co1facing, *atkBx1, b1x1, b1x2, b1y1, b1y2, b1z1, b1z2);
    if (!(b1x1 < b2x2 && b2x1 < b1x2 && b1y1 < b2y2 && b2y1 < b1y2 && b1z1 < b2z2 && b2z1 < b1z2))
        return true;

    const int hx = rt::toInt32(((b1x1 + b1x2) / 2.0 + (b2x1 + b2x2) / 2.0) / 2.0);
    const int hy = rt::toInt32(((b1y1 + b1y2) / 2.0 + (b2y1 + b2y2) / 2.0) / 2.0);
    const int hz = rt::toInt32(((b1z1 + b1z2) / 2.0 + (b2z1 + b2z2) / 2.0) / 2.0);

    // Each side writes only to its own lists.
    auto settle = [&](bool sideIsCo1) {
        Obj& s = sideIsCo1 ? *co1 : *co2;
        Obj& t = sideIsCo1 ? *co2 : *co1;
        const Data::Box& own = sideIsCo1 ? *atkBx1 : *atkBx2;
        const Data::Box& other = sideIsCo1 ? *atkBx2 : *atkBx1;
        const bool abRuleApplies = !(sideIsCo1 && isBlast(*co1));
        if (s.brkin0 >= 1 && t.brkin0 == 0 && (!abRuleApplies || !s.useAb)) {
            // A guard-broken side's attack is spent by the clash.
            s.aEnd = true;
            return;
        }
        if (combat::Contains(s.aedList, &t)) return;
        const int tx1 = sideIsCo1 ? b2x1 : b1x1;
        const int tx2 = sideIsCo1 ? b2x2 : b1x2;
        s.aList.emplace_back(own.ref, &t, tx1, tx2, hx, hz, hy, other.ref);
    };
    if (isBlast(*co1)) {
        settle(true);
        settle(false);
    } else {
        settle(false);
        settle(true);
    }
    return false;
}

bool World::CheckAttackBody2() {
    place(*co2, co2facing, *atkBx2, b2x1, b2x2, b2y1, b2y2, b2z1, b2z2);
    const bool helps = picksOrHelps(atk2->effect);
    // An invincible object can still pick up, be healed or be hired.
    if (co1->invC != 0 && !helps) return true;
    if (!co1->hitable) return true;

    bool met = false;
    for (int k = static_cast<int>(f1->body.size()) - 1; k >= 0; --k) {
        bdy = f1->body[static_cast<std::size_t>(k)].get();
        if (!bdy) continue;
        if (bdy->g0 < 0 && !helps) continue;
        place(*co1, co1facing, *bdy, b1x1, b1x2, b1y1, b1y2, b1z1, b1z2);
        if (b1x1 < b2x2 && b2x1 < b1x2 && b1y1 < b2y2 && b2y1 < b1y2 && b1z1 < b2z2 && b2z1 < b1z2) {
            met = true;
            break;
        }
    }
    if (!met) return true;
    // Already struck by this attack: no further box of the attacker is tried against it.
    if (combat::Contains(co2->aedList, co1)) return false;

    int hx = 0, hy = 0, hz = 0;
    if (co2->useAb && isBlast(*co2) && co2->landBreak) {
        hx = rt::toInt32(co2->x);
        hy = rt::toInt32(co2->y);
        hz = rt::toInt32(co2->z);
    } else if (co1->ite_type < C::_itemType_castle) {
        // Height and depth lean towards the victim's body.
        hx = rt::toInt32(((b2x1 + b2x2) / 2.0 + (b1x1 + b1x2) / 2.0) / 2.0);
        hy = rt::toInt32((0.7 * (b2y1 + b2y2) / 2.0 + 1.3 * (b1y1 + b1y2) / 2.0) / 2.0);
        hz = rt::toInt32((0.7 * (b2z1 + b2z2) / 2.0 + 1.3 * (b1z1 + b1z2) / 2.0) / 2.0);
    } else {
        // A building: a third of the way back from the front edge of the attack box.
        hx = rt::toInt32(co2facing == 1 ? (2.0 * b2x1 + b2x2) / 3.0 : (b2x1 + 2.0 * b2x2) / 3.0);
        hy = rt::toInt32((b2y1 + b2y2) / 2.0);
        hz = rt::toInt32((b2z1 + b2z2) / 2.0);
    }
    co2->aList.emplace_back(atkBx2->ref, co1, b1x1, b1x2, hx, hz, hy, -1);
    return false;
}

}  // namespace Game
