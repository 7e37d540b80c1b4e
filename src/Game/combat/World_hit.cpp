// World: hit application. The contact tests only queue hits; here an attacker's queued hits are
// ordered nearest first, filtered and applied one by one: knock-back vector and direction, the
// victim's guard value, the wear of attacking items, the already-hit bookkeeping, then the victim's
// counters and knock-back (World_victim.cpp) and its reaction. Attacks that touch rather than strike
// go to the special effects (World_effects.cpp).
#include <algorithm>
#include <cmath>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Attack.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "Game/combat/World_combat.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Attack;

bool isBlast(const Obj& o) {
    return o.ite_type == C::_itemType_blast;
}

// A burning (or shocked) object spreads its element only to characters not already burning,
// lying or thrown down by it.
bool skipsInfect(const Obj& attacker, int element, const Obj& victim, int elementFall) {
    const auto* h = dynamic_cast<const ObjH*>(&attacker);
    if (h && element < 2) return false;
    if (victim.type != Data::Spt::HUMAN) return true;
    if (dynamic_cast<const ObjH*>(&victim) && victim.ati == C::_hurt &&
        (victim.ai == elementFall || victim.ai == C::_fall5 || victim.ai == C::_fall6 ||
         victim.ai == C::_lie))
        return true;
    return false;
}

}  // namespace

void World::ImplementAttack(Obj& attackerRef) {
    attacker = &attackerRef;
    attackerH = nullptr;
    aList = &attackerRef.aList;
    const int n = static_cast<int>(aList->size());
    if (n > 1) {
        if (attackerRef.facing0 != 0)
            Data::Global::AInfoSortOnX2Desc(*aList, 0, n - 1);
        else
            Data::Global::AInfoSortOnX1(*aList, 0, n - 1);
    }
    aForLen = n;
    for (iai = 0; iai < aForLen; ++iai) {
        // A victim that left play during this call took its entries with it; an attacker that left
        // play took its whole list.
        if (!aList || !attacker || iai >= static_cast<int>(aList->size())) break;
        Obj& at = *attacker;
        ainfo = (*aList)[static_cast<std::size_t>(iai)];
        if (at.aEnd && ainfo.a2 == -1) return;

        // 2. The hit context.
        a1 = combat::AttackAt(ainfo.a1);
        a2 = ainfo.a2 == -1 ? nullptr : combat::AttackAt(ainfo.a2);
        victim = ainfo.o;
        if (!a1 || (ainfo.a2 != -1 && !a2) || !victim) continue;
        Obj& v = *victim;
        victimH = nullptr;
        victimI = nullptr;
        ao = nullptr;
        vo = nullptr;
        vhdr = v.hdr;
        vrid = v.rid;
        vcau = v.cau;
        ahdr = at.hdr;
        sfxType = a1->type;

        // 3. Target filters.
        if (a1->effect == Attack::effectAttackItemOnly && !isBlast(v)) continue;
        if (a1->effect == Attack::effectAttackNonBlastOnly && isBlast(v)) continue;
        if (a1->type == sfxTypeFireInfect && skipsInfect(at, at.fire, v, C::_fall_fire)) continue;
        if (a1->type == sfxTypeThunderInfect && skipsInfect(at, at.thunder, v, C::_fall_thunder)) continue;

        // 4. A blast ignores a character's element-spreading attack.
        if (isBlast(at) && a2 && (a2->type == sfxTypeFireInfect || a2->type == sfxTypeThunderInfect) &&
            v.type == Data::Spt::HUMAN)
            a2 = nullptr;

        // 5. Dispatch.
        const int effect = a1->effect;
        const bool ordinary =
            effect == Attack::effectNormal || (effect == Attack::effectAttackToCatch && !at.cat) ||
            effect == Attack::effectAttackItemOnly || effect == Attack::effectAttackNonBlastOnly;
        if (!ordinary) {
            if (effect == Attack::effectCanBePicked || effect == Attack::effectCatch ||
                effect == Attack::effectRide || effect == Attack::effectPick ||
                effect == Attack::effectHeal || effect == Attack::effectBeHired ||
                effect == Attack::effectOmbrelCircle)
                SpecialEffect();
            continue;
        }

        // 6. Knock-back vector, divided by the victim's weight (vertically by its mean with 1).
        const double weight = v.weight;
        double yDivisor = (weight + 1) * 0.5;
        if (!(yDivisor > 0)) yDivisor = 1;
        evx = a1->vx / combat::WeightDivisor(weight);
        evy = a1->vy / yDivisor;
        evz = a1->vz / combat::WeightDivisor(weight);

        // 7. Push direction.
        if (a1->dxMirror)
            aFacing = at.ix < v.ix ? 0 : 1;
        else if (at.facing0 == 0)
            aFacing = evx < 0 || std::isnan(evx) ? 1 : 0;
        else
            aFacing = evx >= 0 ? 1 : 0;

        // 8. Guard value.
        const bool clash = a2 != nullptr;
        const int vSpec = v.f ? v.f->fSpec : 0;
        const bool close = std::abs(at.x - v.x) < 400;
        backAdd = aFacing == v.facing ? 3 : 0;
        if (v.brkin0 >= 1 && (!clash || a2->fall < fallSuperAtk) &&
            (!clash || (vSpec != C::_fSpec_no_aaa_breakhurt && close))) {
            victimG = 0;
        } else if (clash && a1->fall >= fallStrong && a2->brk < a1->brk &&
                   (vSpec != C::_fSpec_halfBrk || a1->fall >= fallSuperAtk) &&
                   vSpec != C::_fSpec_no_aaa_breakhurt && close) {
            victimG = 0;
        } else if (clash) {
            victimG = 1;
        } else if (!a1->dxMirror) {
            victimG = backAdd == 3 ? v.g1 : v.g0;
        } else {
            victimG = std::max(v.g0, v.g1);
        }

        // 9. The victim's state.
        victimInFallAct = false;
        victimInLieAct = false;
        if (v.type == Data::Spt::HUMAN && v.ati == C::_hurt) {
            if (v.ai == C::_lie) {
                victimInLieAct = true;
                victimInFallAct = true;
                evx *= 0.5;
                evy *= 0.5;
            } else if ((v.ai >= C::_fall1 && v.ai <= C::_fall_spin3) || v.ai == C::_fall_hit_wall) {
                victimInFallAct = true;
            }
        }

        // 10. Wear of attacking items.
        if (at.type == Data::Spt::ITEM) {
            ao = dynamic_cast<ObjI*>(&at);
            if (ao && isBlast(at) && isBlast(v)) {
                vo = dynamic_cast<ObjI*>(&v);
                if (vo) {
                    if (ao->blastBreak) ao->dura = rt::toInt32(ao->dura - vo->dura0 * 0.5);
                    if (vo->blastBreak) vo->dura = rt::toInt32(vo->dura - ao->dura0 * 0.5);
                    if (ao->dura < 1 && vo->dura < 1) ao->x = vo->x = (ao->x + vo->x) / 2;
                }
            } else if (ao && isBlast(at)) {
                if (!ao->aEnd && ao->blastBreak) {
                    int loss = 0;
                    if (v.weight >= 3)
                        loss = clash && a2->hp > 3 * ao->duraD ? a2->hp : 3 * ao->duraD;
                    else
                        loss = clash && a2->hp > ao->duraD ? a2->hp : ao->duraD;
                    ao->dura -= loss;
                    if ((ao->dura < 1 && ao->useAb) || (clash && a2->fall >= fallSuperAtk)) {
                        if (clash && ao->reboundable && v.aOwner && v.aOwner->type == Data::Spt::HUMAN &&
                            (v.brkin0 <= 0 || a2->fall >= fallSuperAtk)) {
                            ReboundBlast(*ao, v);
                        } else {
                            ao->aEnd = true;
                            ao->dura = victimG == 0 && !isBlast(v) ? 1 : 0;
                        }
                    } else if (a1->brk >= brkNotGuardable) {
                        victimG = 0;  // such a blast cannot be guarded
                    }
                }
            } else if (ao && at.ite_type < C::_itemType_castle) {
                ao->dura = rt::toInt32(ao->dura - a1->hp * 0.5);
            } else if (ao) {
                ao->aEnd = true;
                ao->dura = 0;
            }
        }

        // 11. A guarded hit sounds like the guard and never pushes down.
        if (victimG > 0) {
            sfxType = v.sfxGuard;
            if (evy > 0) evy = 0;
        }

        // 12. Already-hit bookkeeping; a heavy victim uses three of the frame's victims.
        const int entries = v.weight >= 3 ? 3 : 1;
        for (int k = 0; k < entries; ++k) {
            at.aedList.push_back(&v);
            at.aedListT.push_back(clock);
        }
        if (at.f && static_cast<int>(at.aedList.size()) >= at.f->attackMany) {
            at.aEnd = true;
            if (isBlast(at) && at.useAb && ao) ao->dura = victimG == 0 && !isBlast(v) ? 1 : 0;
        }

        // 13. A stronger victim busy with its own attack is protected from light hits.
        const Obj& owner = at.aOwner ? *at.aOwner : at;
        hero_victim_protect = v.classlevel - v.fall > owner.classlevel &&
                              (v.ati == C::_attack || v.ati == C::_custom) && !v.cat && sfxType < sfxTypeIce;

        // 14. Counters and damage, then the knock-back unless the victim became invincible.
        SetVictimCounters();
        // A victim or attacker that left play on the way (a kill) takes no further part.
        if (!victim || !attacker) continue;
        if (v.invC == 0 || v.hp == 0) SetVictimVs();
        if (!victim || !attacker) continue;

        // 15. A charging attacker bounces off.
        if (at.a && at.a->special == C::_spec_reboundVx) {
            if (v.type == Data::Spt::HUMAN) {
                const auto* h = dynamic_cast<const ObjH*>(&at);
                const bool holdsR = h && h->pR;
                const bool holdsL = h && h->pL;
                const double vBack = v.x - v.vx;
                const double aBack = at.x - at.vx;
                if (at.vx > 0 && vBack > aBack && !holdsR)
                    at.vx = -at.vx;
                else if (at.vx < 0 && vBack < aBack && !holdsL)
                    at.vx = -at.vx;
            }
            if (std::abs(at.vx) > 70) {
                at.vx *= 0.5;
                if (at.vy > -50) at.vy = -50;
            } else if (std::abs(at.vx) > 35) {
                at.vx *= 0.5;
                if (at.vy > -40) at.vy = -40;
            }
        }

        // 16. The victim's reaction.
        if (v.type == Data::Spt::ITEM)
            AttackItemVictim();
        else if (v.type == Data::Spt::HUMAN && (v.invC == 0 || v.hp == 0))
            AttackHumanVictim();
        else if (v.type == Data::Spt::HORSE)
            AttackHorseVictim();

        // 17. Hit-stop of the attacker's mount.
        if (at.rid && &v != at.cat && at.rid->selfStun < at.selfStun - 1) at.rid->selfStun = at.selfStun - 1;
    }
}

void World::ReboundBlast(ObjI& blast, Obj& by) {
    // The explosion is shown; it hits nothing.
    const Data::ActionGroup* g = blast.ag;
    if (g && !g->action.empty() && static_cast<int>(g->action[0].size()) > C::_bla_explodeAttack &&
        g->action[0][C::_bla_explodeAttack]) {
        if (ObjI* boom =
                AddObjI(blast.agi, C::_bla_explodeAttack, rt::toInt32(blast.x), rt::toInt32(blast.z + 20),
                        rt::toInt32(blast.y - 20), blast.facing, blast.team))
            boom->aEnd = true;
    }
    if (blast.sfxBreak != -1)
        PlaySfx(blast.sfxBreak, rt::toInt32(blast.x), rt::toInt32(blast.y), rt::toInt32(blast.z),
                !(blast.aOwner && blast.aOwner->quiet));
    blast.aEnd = false;
    blast.aedList.clear();
    blast.aedListT.clear();
    blast.dura = 1;
    blast.facing = 1 - blast.facing0;
    blast.vx = -blast.vx;
    blast.x += 2 * blast.vx;
    blast.y += 2 * blast.vy;
    blast.z += 2 * blast.vz;
    if (blast.y > blast.landY) blast.y = blast.landY;
    blast.aOwner = by.aOwner ? by.aOwner : &by;
    blast.aTeam = by.aTeam;
    blast.team = by.aTeam;
    blast.stun = 0;
    blast.selfStun = 0;
}

}  // namespace Game
