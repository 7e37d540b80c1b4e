// World: what one ordinary hit does to its victim's numbers (guard break, fall, stun, dizziness,
// damage with the strength, class, difficulty, army and story rules, the combo limit, the per-hit
// stage rules and cards, the kill) and to its velocity.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/Attack.h"
#include "Data/Bt_troop.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/combat/World_combat.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Global;

// A defence this close to 0 (damaged data) divides as this much: the hit stays finite and hurts.
constexpr double kLeastDefence = 0.01;

bool isHuman(const Obj& o) {
    return o.type == Data::Spt::HUMAN;
}

// An army side's attack and defence level; a side without a level, or with level 0, counts as 1.
double armyLevel(const World& w, int side) {
    const double v = side >= 0 && side < static_cast<int>(w.bt_atk_def.size())
                         ? w.bt_atk_def[static_cast<std::size_t>(side)]
                         : 1.0;
    return v == 0 || std::isnan(v) ? 1.0 : v;
}

// Keeps the larger value, so a weaker hit arriving during a longer stun cannot shorten it.
void raise(int& value, int to) {
    if (value < to) value = to;
}

void gainHp(Obj& o, double amount) {
    o.hp += amount;
    if (o.hp > o.mHp) o.hp = o.mHp;
}

std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("null");
}
std::string shortWord(const std::string& key) {
    return Global::GetWordSN(key).value_or("null");
}
std::string spriteId(const Obj& o) {
    return o.spt ? o.spt->id : std::string("null");
}

}  // namespace

// Turns the strength ratio into a damage multiplier. Beyond four times or below a quarter of the
// victim's str, only a tenth of the difference counts. With v.str 10, a raw 60 becomes 40 + 2 =
// 42, and a raw 0.5 becomes 2.5 - 0.2 = 2.3.
double World::StrengthFactor(const Obj& owner) const {
    const Obj& v = *victim;
    double def = v.x_def;
    // The negated comparison also catches NaN, which an ordinary less-than test would let through
    // into the division.
    if (!(std::abs(def) >= kLeastDefence)) def = kLeastDefence;
    double E = owner.str * owner.x_str / def;
    const double s = v.str;
    if (E > 4 * s)
        E = 4 * s + (E - 4 * s) / 10;
    else if (E < s / 4)
        E = s / 4 - (s / 4 - E) / 10;
    // Both sides need a bt_team, and a victim that belongs to a troop must be a soldier. Levels 3
    // against 2 multiply the factor by 1.5. The divisor cannot be 0, because armyLevel turns 0
    // into 1.
    if (Global::battleMode && owner.bt_team >= 0 && v.bt_team >= 0 &&
        (!v.bt_troop || v.bt_troop->troop_type == C::_troopType_soldier))
        E = E * armyLevel(*this, owner.bt_team) / armyLevel(*this, v.bt_team);
    // The owner's con is tested first, so hac applies whoever the victim is. For other owners the
    // victim's con matters only when the owner is an ObjH.
    if (owner.con >= 0)
        E *= hac;
    else if (dynamic_cast<const ObjH*>(&owner))
        E *= v.con < 0 ? (owner.team == 0 ? tac : cat) : cah;
    else
        E *= cah;
    if (v.invC2 > 0) E = 0;
    return E;
}

// Used for unguarded hits only, and read before the hit's HP is taken, so the health bands reflect
// the victim as it stood. Outside story mode, a victim 900 class levels above the owner and at 100
// of 1000 HP takes 0.44 when diff is below 2 and its team has no human, otherwise 0.6.
double World::DamageScale(const Obj& owner) const {
    const Obj& v = *victim;
    const double h = v.hp;
    const double M = v.mHp;
    if (!Global::storyMode) {
        if (v.classlevel >= owner.classlevel + 900) {
            if (Global::diff < 2 && !combat::TeamHasHuman(v.team))
                return h < 0.15 * M ? 0.44 : h < 0.4 * M ? 0.6 : 0.8;
            return h < 0.15 * M ? 0.6 : h < 0.4 * M ? 0.8 : 1;
        }
        if (Global::diff < 2 && owner.classlevel >= v.classlevel + 900 && !combat::TeamHasHuman(owner.team))
            return 1.3;
        return 1;
    }
    // In story mode the low-health relief of team 0 shrinks as diff grows: 0.8 at diff 0, 0.6 at
    // diff 2.
    if (v.team == 0 && h < 0.3 * M) return 0.8 - 0.1 * Global::diff;
    return 1;
}

// Must run after hpDeducted and the stun are set and before HP is taken, since it cuts both. The
// band is chosen from hsd as it was before this hit. At hsd 250, a deduction of 40 becomes 10 and
// hsd rises to 390, so the next hit lands in a harsher band.
void World::ApplyComboLimit() {
    Obj& v = *victim;
    if (!(v.con >= 0 || !Global::storyMode || (v.team == 0 && !v.isSoldier))) return;
    const int hsd = v.hsd;
    // Soldiers skip this reset and fall into the next band however high hsd climbs. For the others
    // the caller still adds this hit to the cleared hsd, so counting restarts from the current
    // hit, not from 0.
    if (hsd >= 1501 && !v.isSoldier) {
        hpDeducted = 0;
        v.hsd = 0;
        v.stun = 0;
        v.invC = 60;
    } else if (hsd >= 451) {
        hpDeducted /= 8;
        v.hsd += 200;
        v.stun = 0;
    } else if (hsd >= 321) {
        hpDeducted /= 6;
        v.hsd += 200;
        v.stun = 0;
    } else if (hsd >= 221) {
        hpDeducted /= 4;
        v.hsd += 140;
        v.stun /= 2;
    } else if (hsd >= 121) {
        hpDeducted /= 2;
        v.hsd += 140;
        v.stun /= 2;
    }
}

// Expects hp to be at or below 0 already. A boss is spared unless the owner has con below 0 and
// the victim is in team 0; a victim without a storyO, or with a grp outside grpForBoss, dies
// normally.
void World::KillRule(Obj& owner, bool guarded) {
    Obj& v = *victim;
    const int grp = v.storyO ? v.storyO->grp : -1;
    const bool boss =
        grp >= 0 && grp < static_cast<int>(grpForBoss.size()) && grpForBoss[static_cast<std::size_t>(grp)];
    if ((owner.con < 0 && v.team == 0) || !v.storyO || !boss) {
        v.hp = 0;
        v.fall = fallUpLim;
        if (guarded) {
            v.brkin = brkStart;
            victimG = 0;  // the reaction treats the killing blow as unguarded
        }
        Killed(owner, v);
        return;
    }
    // A boss of the story keeps 1 HP until the last hit is given the story's way.
    v.hp = 1;
    v.outerBound = false;
    auto* h = dynamic_cast<ObjH*>(&v);
    // lhw is latched together with the message, so later hits that bring the boss down to 1 HP
    // again do not log it again.
    if (h && !h->lhw) {
        h->lhw = true;
        Data::G::AddGameLog(word("boss") + word("font" + std::to_string(v.team)) + shortWord(spriteId(v)) +
                                word("fontc") + word("neardie"),
                            1);
    }
}

void World::HitRules(Obj& owner, int A, bool floating) {
    Obj& v = *victim;
    if (!floating && sfxType == sfxTypeBat && owner.hp > 0) gainHp(owner, owner.mHpRed / 500 * A * 0.5);
    // This gate also covers the card rules further down: without has_drain_effect no card acts
    // here.
    if (!(Global::has_drain_effect && owner.hp > 0)) return;
    if (v.team == 0 && owner.team > 0) {
        if (Global::enemy_drain_blood) {
            gainHp(owner, owner.mHpRed / 500 * A * 0.5);
        } else if (Global::player_mp_lose_when_hit && v.con >= 0) {
            v.mp -= v.mMp / 500 * A * 3;
            if (v.mp < 0) v.mp = 0;
        }
    }
    if (v.team > 0 && owner.con >= 0) {
        if (Global::player_mp_stop_and_gain_by_attack) {
            owner.mp += owner.mMp / 500 * A;
            if (owner.mp > owner.mMp) owner.mp = owner.mMp;
        } else if (Global::player_hp_lose_if_no_hit_for_7s || Global::player_mp_stop_if_no_hit_for_7s ||
                   Global::player_mp_lose_if_no_hit_for_7s) {
            Global::time_count = 231;  // the seven seconds start again
        }
    }
    const int card = Global::gamesetup_card;
    // Clearing card_counter makes this a one-time effect until the counter is set again. An invC
    // already below -989 is left as it is.
    if (card >= 0 && owner.con >= 0 && Global::card_counter > 0 && card == C::card_6) {
        if (!(owner.invC < -989)) owner.invC = -990;
        Global::card_counter = 0;
        Global::card_timer = -1;
        const std::string n = std::to_string(card);
        Data::G::AddGameLog(word("fontcard") + word("card_" + n) + "]</font> " +
                                word("font" + std::to_string(owner.team)) + shortWord(spriteId(owner)) +
                                word("fontc") + " " + word("card_desc_" + n + "_s"),
                            1);
    }
    // The floating rate is slightly higher: with mHpRed 1000 and A 50 it heals 25 HP, against 20
    // for a direct hit.
    if (card >= 0 && owner.con >= 0 && card == C::card_16) {
        if (floating)
            gainHp(owner, owner.mHpRed / 500 * A * 0.25);
        else
            gainHp(owner, owner.mHpRed / 500 * A / 5);
    }
}

// Works in a fixed order: items are settled and return early, then the guarded or unguarded branch
// sets stun, damage and kill, and the tail adjusts both sides' stun last because it depends on
// those results.
void World::SetVictimCounters() {
    Obj& v = *victim;
    Obj& at = *attacker;
    // Strength, class, drain and the hpattack tally belong to aOwner when there is one, while
    // selfStun and brkin0 stay with the object that made contact.
    Obj& owner = at.aOwner ? *at.aOwner : at;
    const int A = a1->hp;

    // 1. Items: only their stun, their holder's guard break and their own HP.
    if (v.type == Data::Spt::ITEM) {
        v.fall = 0;
        if (at.aTeam != v.team) {
            raise(v.stun, a1->stun - 1);
            if (vhdr) {
                vhdr->stun = v.stun;
                // Break adds up over hits, whereas the holder's stun is overwritten with the
                // item's.
                vhdr->brk += a1->brk;
            }
        }
        raise(at.selfStun, a1->selfStun - 1);
        if (v.ite_type < C::_itemType_castle) {
            v.hp -= A;
            if (v.hp < 0) v.hp = 0;
        }
        if (ahdr) ahdr->selfStun = at.selfStun;
        return;
    }

    if (victimG != 0) {
        // 3. Guarded.
        if (a2 && a2->fall >= fallSuperAtk) {
            // Against an a2 of super strength no HP, break or hsd changes, only stun. With a1 stun
            // 6 and an unstunned victim, an ordinary a1 gives 2 and a super one gives 7.
            if (v.stun < a1->stun - 1)
                v.stun = a1->fall < fallSuperAtk ? std::min(a1->stun, 2) : a1->stun + 1;
        } else {
            // These are members that outlive the hit, and some branches below set only the stun,
            // so an old break value would otherwise be added again.
            brk_to_add = 0;
            stun_to_set = 0;
            const int vSpec = v.f ? v.f->fSpec : 0;
            const bool humanOrHorse = isHuman(v) || v.type == Data::Spt::HORSE;
            if (vSpec == C::_fSpec_halfBrk || vSpec == C::_fSpec_no_aaa_breakhurt) {
                if (isHuman(v) && at.ite_type == C::_itemType_blast) {
                    brk_to_add = rt::toInt32(a1->brk * 0.5);
                    stun_to_set = rt::toInt32(a1->stun * 0.5);
                } else if (isHuman(v)) {
                    brk_to_add = a1->brk;
                    stun_to_set = a1->stun - 1;
                } else {
                    stun_to_set = rt::toInt32(a1->stun * 0.5);
                }
            } else if (humanOrHorse) {
                // Movement is tested before a2 and class, so being caught running costs the full
                // extra break whatever the class gap. A brk of 30 counts as 70 when running and 50
                // when walking.
                if (v.ati == C::_basic && v.ai == C::_run) {
                    brk_to_add = a1->brk + 40;
                    stun_to_set = a1->stun + 2;
                } else if (v.ati == C::_basic && v.ai == C::_walk) {
                    brk_to_add = a1->brk + 20;
                    stun_to_set = a1->stun + 1;
                } else if (!a2) {
                    brk_to_add = a1->brk;
                    stun_to_set = a1->stun + 1;
                } else {
                    // A class lead of 900 cancels the break and a lead of 30 halves it, rounding
                    // toward zero: 25 becomes 12.
                    if (v.classlevel >= owner.classlevel + 900)
                        brk_to_add = 0;
                    else if (v.classlevel >= owner.classlevel + 30)
                        brk_to_add = rt::toInt32(a1->brk * 0.5);
                    else
                        brk_to_add = a1->brk;
                    stun_to_set = a1->stun + 1;
                }
            } else {
                stun_to_set = a1->stun;
            }
            effStr = StrengthFactor(owner);
            // DamageScale is not applied here. A factor of 12 with A 41 gives 49.2, stored as 49.
            hpDeducted = rt::toInt32(effStr * A * 0.1);  // a guarded hit does a tenth
            if (!(a2 && at.brkin0 > 0)) {
                v.brk += brk_to_add;
                raise(v.stun, stun_to_set);
            }
            ApplyComboLimit();
            // A victim already at 0 HP skips this block, so KillRule cannot run twice for one
            // death. Horses lose no HP here, yet hsd and hpattack still count the hit.
            if (v.hp > 0) {
                v.hsd += rt::toInt32(A * 0.1);
                if (v.type != Data::Spt::HORSE) v.hp -= hpDeducted;
                if (owner.ml) owner.ml->hpattack += rt::toInt32(A * 0.1);
                if (v.hp <= 0) KillRule(owner, true);
            }
        }
    } else {
        // 4. Unguarded. Weak early hits cannot reach the knock-down level on their own.
        const int add = hero_victim_protect ? rt::toInt32(a1->fall * 0.6) : a1->fall;
        // The cap applies to the sum, so a weak hit on a low fall stops at fallhit3. Other hits
        // add freely, and for humans the tail then limits them to fallUpLim.
        if (a1->fall < noFallBeforeHit2 && v.fall < fallhit2) {
            v.fall += add;
            if (v.fall > fallhit3) v.fall = fallhit3;
        } else {
            v.fall += add;
        }
        raise(v.stun, a1->stun - 1);
        effStr = StrengthFactor(owner);
        hpDeducted = rt::toInt32(effStr * (A * DamageScale(owner)));
        ApplyComboLimit();
        // With invC2 running, StrengthFactor has already made the damage 0, so this removes the
        // stun as well; fall and hsd still grow.
        if (v.invC2 > 0) v.stun = 0;
        if (v.hp > 0) {
            v.hsd += A;
            if (v.type != Data::Spt::HORSE) v.hp -= hpDeducted;
            if (isHuman(v)) HitRules(owner, A, false);
            if (owner.ml) owner.ml->hpattack += A;
            if (v.hp <= 0) KillRule(owner, false);
        }
    }

    // 7. Common tail.
    if (!(at.ite_type == C::_itemType_blast && at.aTeam == v.team)) raise(at.selfStun, a1->selfStun - 1);
    if (isHuman(v)) {
        if (v.fall > fallUpLim) v.fall = fallUpLim;
        v.dizzy += a1->dizzy;
        // A guard-broken victim is released one tick before its attacker.
        if (!v.cau && isHuman(at) && v.brkin0 > 0 && (at.brkin0 == 0 || !a2)) {
            // A selfStun of 4 leaves the victim 3. At 0 the attacker is raised to 1, so that the
            // one-tick gap still exists without a negative stun.
            if (at.selfStun < 1) {
                at.selfStun = 1;
                v.stun = 0;
            } else {
                v.stun = at.selfStun - 1;
            }
        }
    }
    if (ahdr) ahdr->selfStun = at.selfStun;
}

// Pushes mostly set a floor on speed instead of adding to it, so repeated hits in one direction do
// not pile up. evx and evy are members changed in place: a second call on the same values would
// halve or flip them again.
void World::SetVictimVs() {
    Obj& v = *victim;
    Obj& at = *attacker;
    if (v.ite_type == C::_itemType_blast || v.type == Data::Spt::HORSE) return;
    // Flags and buildings stand where the army set-up built them: a hit wears them down but never
    // pushes them (nothing slows them once moving: they have no gravity and no landing friction).
    if (v.type == Data::Spt::ITEM && v.ite_type >= C::_itemType_flag) return;
    const auto* vh = dynamic_cast<const ObjH*>(&v);
    const bool noFallActions = vh && !vh->have_fall_action;

    // 1. Vertical and depth push.
    if (at.standOn != &v) {
        if (!noFallActions) {
            const bool knockedDown = victimG == 0 && v.fall >= fallhit3;
            const bool lifts = knockedDown || (v.y < v.landY && !v.cat && (!a2 || v.vy < 0));
            // Negative vy is upward. An evy of -8 turns a vy of -3 into -8 but leaves -10 alone.
            if (lifts && evy <= 0 && evy < v.vy) v.vy = evy;
            if (evy > 0 && evy > v.vy) v.vy = evy;
        }
        // With at.rid set there is no neutral zone, and equal depth pushes toward smaller z.
        // Without it, a victim within mirThes of the attacker's depth gets no z push.
        if (at.rid) {
            if (at.iz < v.iz) {
                if (v.vz < evz) v.vz = evz;
            } else if (v.vz > -evz) {
                v.vz = -evz;
            }
        } else if (v.iz > at.iz + mirThes) {
            if (v.vz < evz) v.vz = evz;
        } else if (v.iz < at.iz - mirThes) {
            if (v.vz > -evz) v.vz = -evz;
        }
    }

    // 2, 3. A guarded hit pushes less; so does a downward push of a figure that cannot fall.
    if (victimG > 0) {
        v.lastGuard = clock;
        evy /= 1.5;
        evx *= 0.5;
    }
    // Stacks with the guard's halving: an evx of 12 ends as 3.
    if (noFallActions && evy > 0) evx *= 0.5;

    // 4. Along x.
    if (a1->dxMirror) {
        // Pushes away from the attacker on both sides, with no x push within 20 of its centre.
        // With evx 10, a vx of -4 becomes 6, 4 becomes 10, and 14 stays.
        if (v.ix > at.ix + 20) {
            if (v.vx < 0)
                v.vx += evx;
            else if (v.vx < evx)
                v.vx = evx;
        } else if (v.ix < at.ix - 20) {
            if (v.vx > 0)
                v.vx -= evx;
            else if (v.vx > -evx)
                v.vx = -evx;
        }
    } else {
        // After the flip the sign of evx carries the direction. With evx 9 and facing0 at 1, a vx
        // of 5 becomes -4 and a vx of -3 becomes -9.
        if (at.facing0 == 1) evx = -evx;
        if (evx > 0) {
            if (v.vx < 0)
                v.vx += evx;
            else if (v.vx < evx)
                v.vx = evx;
        } else {
            if (v.vx > 0)
                v.vx += evx;
            else if (v.vx > evx)
                v.vx = evx;
        }
    }

    // 5. A standing or walking mount goes with its rider.
    if (vrid && vrid->ati == C::_basic && vrid->ai <= C::_walk) {
        vrid->vx = v.vx;
        vrid->vz = v.vz;
    }
}

}  // namespace Game
