// World: how a struck character or mount reacts to a hit whose counters and knock-back are already
// applied: the spark, the sound, and the reaction action (guard recoil, guard break, hit, fall,
// spin, ice, fire, thunder), the catch grab, and the stun passed on to its mount, holder or catcher.
#include <cmath>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Attack.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Attack;
using Data::G;

// Null counts as not human, so callers can pass attacker or victim without a check of their own.
bool isHuman(const Obj* o) {
    return o && o->type == Data::Spt::HUMAN;
}

// sfxHit_fist4 sits in both the first and the last band, so it comes up twice as often as the
// others: r = 0.1 and r = 0.85 both give it.
int fistHitDraw(double r) {
    if (r < 0.2) return G::sfxHit_fist4;
    if (r < 0.4) return G::sfxHit_fist;
    if (r < 0.6) return G::sfxHit_fist2;
    if (r < 0.8) return G::sfxHit_fist3;
    return G::sfxHit_fist4;
}

int heavyDraw(double r) {
    if (r < 0.15) return G::sfxHit_fist4;
    if (r < 0.3) return G::sfxHit_fist;
    if (r < 0.45) return G::sfxHit_fist2;
    if (r < 0.6) return G::sfxHit_fist3;
    if (r < 0.75) return G::sfxHit_fist4;
    return G::sfxHit_fist6;
}

// The owner of the attack, for the loudness rules.
const Obj& ownerOf(const Obj& at) {
    // An attacker without an aOwner is judged by its own quiet flag.
    return at.aOwner ? *at.aOwner : at;
}

}  // namespace

// Reads sfx_rand instead of drawing, so the caller must have set it for this hit.
void World::PlayGuardSfx(bool ownerOnlyLoudness) {
    const double r = sfx_rand;
    int id = G::sfxFistGuard;
    if (sfxType == sfxTypeSword && !a2) {
        id = G::sfxGuard;
    } else if (sfxType == sfxTypeSword) {
        // a2 can be read here because the branch above took the case where it is null. The cling
        // needs swords on both sides, two humans who are not soldiers, and the lower half of the
        // draw.
        const bool cling = r < 0.5 && a2->type == sfxTypeSword && isHuman(attacker) && !attacker->isSoldier &&
                           isHuman(victim) && !victim->isSoldier;
        id = cling ? G::sfxCling : G::sfxSword_ching;
    } else if (sfxType == sfxTypeIceGuard) {
        id = G::sfxIce4;
    } else if (isHuman(attacker)) {
        id = r < 0.25   ? G::sfxFistGuard
             : r < 0.5  ? G::sfxGuard_fist
             : r < 0.75 ? G::sfxGuard_fist2
                        : G::sfxGuard_fist3;
    }
    // A mount's guard that holds is quiet only with a quiet attacker; every other guard sound is
    // quiet only when the attacker and the victim both are.
    const bool loud =
        ownerOnlyLoudness ? !ownerOf(*attacker).quiet : !(ownerOf(*attacker).quiet && victim->quiet);
    PlaySfx(id, ainfo.hx, ainfo.hy, ainfo.hz, loud);
}

// The victim's ice guard outranks the attack's own type. lastRowFist2 matters only for a type that
// no earlier branch names: it then forces sfxFistHit2, even for a human attacker.
void World::PlayHitSfx(bool heavy, bool lastRowFist2) {
    const double r = sfx_rand;
    const bool human = isHuman(attacker);
    int id;
    if (victim->sfxGuard == sfxTypeIceGuard) {
        id = heavy ? G::sfxIce3 : G::sfxIce4;
    } else if (sfxType == sfxTypeSword) {
        id = heavy ? G::sfxHit2 : (r < 0.33 ? G::sfxHit1 : r < 0.66 ? G::sfxSword_hit : G::sfxSword_hit2);
    } else if (sfxType == sfxTypeFist || sfxType == sfxTypeFire) {
        if (!heavy) {
            id = human ? fistHitDraw(r) : G::sfxFistHit1;
        } else if (!human) {
            id = G::sfxFistHit2;
        } else {
            const int hsd = victim->hsd;
            // The varied heavy draw is kept for long beatings. With the victim in a fall action
            // and hsd at 200, an attack with fall 70 qualifies, but one with fall 150 needs hsd
            // above 500.
            const bool combo =
                victimInFallAct && ((hsd > 120 && a1->fall < 120) || (hsd > 500 && a1->fall >= 120));
            id = combo ? heavyDraw(r) : G::sfxHit_fist6;
        }
    } else if (sfxType == sfxTypeCatch) {
        id = G::sfxCatch;
    } else if (sfxType == sfxTypeIce) {
        id = G::sfxIce1;
    } else if (sfxType == sfxTypeFireInfect) {
        id = G::sfxFire3;
    } else if (sfxType == sfxTypeThunder || sfxType == sfxTypeThunderInfect) {
        id = G::sfxEle1;
    } else if (lastRowFist2) {
        id = G::sfxFistHit2;
    } else {
        id = heavy ? (human ? G::sfxHit_fist6 : G::sfxFistHit2) : (human ? fistHitDraw(r) : G::sfxFistHit1);
    }
    const bool loud = !(ownerOf(*attacker).quiet && victim->quiet);
    PlaySfx(id, ainfo.hx, ainfo.hy, ainfo.hz, loud);
    // Fire adds its own sound on top of the one chosen above, with the same loudness.
    if (sfxType == sfxTypeFire) PlaySfx(G::sfxFire3, ainfo.hx, ainfo.hy, ainfo.hz, loud);
}

// The order decides: vy is tested before vx, so a throw that passes both thresholds gives spin3.
// The turned-around back fall is reached only when neither threshold is passed and no rising spin
// is kept.
void World::FallRule(ObjH& v) {
    if (v.vy < spin3Thes) {
        v.ToActionFall(C::_fall_spin3);
    } else if (v.vx > spin1Thes || v.vx < -spin1Thes) {
        v.ToActionFall(C::_fall_spin1);
    } else if (v.ati == C::_hurt && v.ai == C::_fall_spin3 && v.vy < 0) {
        // still rising in the spin: it keeps it
    } else if (backAdd != 0) {
        v.ToActionFall(C::_fall_back1);
        v.facing = 1 - v.facing;
    } else {
        v.ToActionFall(C::_fall1);
    }
}

// The element reactions shared by light and heavy hits; other types get the hit action (light,
// hitAction >= 0) or the fall rule (heavy).
void World::ElementOrHit(ObjH& v, int hitAction, bool heavy) {
    // The comparisons with sfxTypeIce rely on the order of the constants: types below it are plain
    // hits. Types above it that are not named here also end in plain().
    Obj& at = *attacker;
    const bool blast = at.ite_type == C::_itemType_blast;
    auto plain = [&] {
        // A light hit with hitAction -1 does nothing here, which lets a caller suppress the flinch
        // and still let the elements work. backAdd shifts the hit action to another one in the
        // same numbering.
        if (heavy)
            FallRule(v);
        else if (hitAction >= 0)
            v.ToActionHit(hitAction + backAdd);
    };
    if (sfxType < sfxTypeIce) {
        plain();
    } else if (sfxType == sfxTypeIce) {
        // A victim already in the ice fall is not frozen again; the next ice hit acts as a plain
        // one.
        if (v.ati == C::_hurt && v.ai == C::_fall_ice)
            plain();
        else
            v.ToActionIce();
    } else if (sfxType == sfxTypeFire || sfxType == sfxTypeFireInfect) {
        // Direct fire or a blast passes level 3, while infection passes one less than the
        // attacker's own level. An attacker with fire 3 passes 2, one with fire 1 passes 0, so the
        // spread dies out.
        v.ToActionFire(sfxType == sfxTypeFire || blast ? 3 : at.fire - 1);
        if (v.fire >= 1) {
            // A burning victim becomes a carrier: its ab now refers to atk_burnOther, and it takes
            // over the attacker's aOwner and aTeam, so the spread is tied to whoever started it.
            v.useAb = false;
            v.aOwner = at.aOwner;
            v.aTeam = at.aTeam;
            v.ab->ref = Data::Global::atk_burnOther;
        }
    } else if (sfxType == sfxTypeThunder || sfxType == sfxTypeThunderInfect) {
        // Thunder weakens from body to body in the same way as fire, and its carrier refers to
        // atk_shockOther.
        v.ToActionThunder(sfxType == sfxTypeThunder || blast ? 3 : at.thunder - 1);
        if (v.thunder >= 1) {
            v.useAb = false;
            v.aOwner = at.aOwner;
            v.aTeam = at.aTeam;
            v.ab->ref = Data::Global::atk_shockOther;
        }
    } else {
        plain();
    }
}

// Passes v's stun on to linked figures, and only upwards: with v.stun 8, a selfStun of 3 becomes 8
// and one of 12 stays. A link counts only if the other side points back at v. Otherwise the
// World's pointer is cleared, because pass takes it by reference; v's own fields are not touched.
void World::HandStun(ObjH& v) {
    auto pass = [&](Obj*& link, bool keep) {
        if (link && !link->deleted && keep) {
            if (link->selfStun < v.stun) link->selfStun = v.stun;
        } else {
            link = nullptr;
        }
    };
    // vrid is used as it was already set, while vcau and vhdr are read afresh from v below.
    pass(vrid, vrid && vrid->rod == &v);
    vcau = v.cau;
    pass(vcau, vcau && vcau->cat == &v);
    vhdr = v.hdr;
    pass(vhdr, vhdr && vhdr->ite == &v);
}

// Handles only the guard of a mount: either it holds and nothing but spark and sound follow, or it
// breaks. Returns without any effect when the victim is not an ObjH.
void World::AttackHorseVictim() {
    auto* v = dynamic_cast<ObjH*>(victim);
    if (!v || !attacker || !a1) return;
    sfx_rand = Data::Global::NextRandom();
    const Obj& at = *attacker;
    const std::string* gb = &guardBlend;
    // The guard also holds when the attacker's own brkin0 is at least 1 and the victim's a2 has a
    // higher brk than a1. AttackHumanVictim repeats this test, so a change belongs in both.
    const bool holds = (v->brk <= brkGuard && v->brkin0 == 0) || (at.brkin0 >= 1 && a2 && a2->brk > a1->brk);
    AddObjT(guardF, ainfo.hx, ainfo.hz, ainfo.hy, 0, holds ? 1.2 : 1.5, gb, guardZ, true);
    PlayGuardSfx(holds);
    if (holds) return;
    if (v->have_fall_action) {
        const int facing = v->facing;
        // The facing is turned against the blow only while ToActionGuard runs; the saved value is
        // put back afterwards. Frames with the up-down arrows keep the facing they have.
        if (!(at.f && at.f->fSpec == C::_fSpec_upDownArrows)) v->facing = 1 - aFacing;
        // Smaller y is higher, so iy < landY means airborne. There vy is lowered to defVy at most
        // before the sky version of the break starts.
        if (v->iy < v->landY) {
            if (v->vy > defVy) v->vy = defVy;
            v->ToActionGuard(C::_breakguard_sky);
        } else {
            v->ToActionGuard(C::_breakguard);
        }
        v->facing = facing;
    } else {
        v->ToActionHit(C::_hit2);
    }
    v->brkin = v->brkin0 != 0 ? brkStart2 : brkStart;
    v->brkOwn = attacker;
}

// The catch grab comes first because it may clear victimG and so send a guarded victim down the
// unguarded branch. Both branches end in HandStun.
void World::AttackHumanVictim() {
    auto* v = dynamic_cast<ObjH*>(victim);
    if (!v || !attacker || !a1) return;
    // One draw serves the whole hit; the sound methods read it from sfx_rand.
    sfx_rand = Data::Global::NextRandom();
    Obj& at = *attacker;
    const std::string* hb = &hitBlend;
    const std::string* gb = &guardBlend;

    // The catch grab.
    auto* atH = dynamic_cast<ObjH*>(&at);
    if (a1->effect == Attack::effectAttackToCatch &&
        (victimG == 0 || (!at.isSoldier && v->isSoldier && !a2)) && atH && !v->cau && !at.cat &&
        v->have_fall_action && v->invC2 == 0) {
        // From here on the hit counts as unguarded and takes its sound and element from a1 alone.
        victimG = 0;
        sfxType = a1->type;
        // cat and cau must be set as a pair: HandStun accepts the catcher only if its cat points
        // back at the victim.
        at.cat = v;
        v->cau = &at;
        v->fall = 0;
        v->useAb = false;
        v->brkin = brkStart3;
    }

    if (victimG == 0) {
        if (!v->have_fall_action) {
            // Without fall actions the strength comes from this attack's fall alone, not from the
            // fall the victim has gathered.
            const bool light = a1->fall < fallhit2;
            AddObjT(hitF, ainfo.hx, ainfo.hz, ainfo.hy, 0, light ? 1.5 : 2.5, hb, hitZ, true);
            PlayHitSfx(!light, !light);
            if (v->hp <= 0) {
                v->invC = 30;
                v->ToActionHit(C::_lie);
            } else {
                v->ToActionHit(light ? C::_hit1 : C::_hit2);
            }
        } else {
            bool light = v->fall <= fallhit3 && !victimInFallAct;
            // A mounted soldier hit by a blast with a1->hp of 10 or more gets the heavy reaction,
            // even if its fall is still low.
            if (light && v->isSoldier && v->rid && at.ite_type == C::_itemType_blast && a1->hp > 9)
                light = false;
            if (light) {
                AddObjT(hitF, ainfo.hx, ainfo.hz, ainfo.hy, 0, 1.5, hb, hitZ, true);
                PlayHitSfx(false, false);
                int action = v->fall > fallhit2 ? C::_hit3 : v->fall > fallhit1 ? C::_hit2 : C::_hit1;
                // Protection drops the two weaker flinches of a weak attack. ElementOrHit still
                // applies ice, fire and thunder.
                if (action != C::_hit3 && hero_victim_protect && a1->fall < fallhit3) action = -1;
                ElementOrHit(*v, action, false);
            } else {
                AddObjT(hitF, ainfo.hx, ainfo.hz, ainfo.hy, 0, 2.5, hb, hitZ, true);
                PlayHitSfx(true, false);
                if (evy == 0) {
                    // Only lowers vy, so the victim rises faster or falls slower, and a stronger
                    // upward throw is kept. A lying victim gets half the cap.
                    double cap = v->y >= v->landY ? defVy : defVy2;
                    if (victimInLieAct) cap *= 0.5;
                    if (v->vy > cap) v->vy = cap;
                }
                // A fall action here would tear the victim out of the grab just made. Elements
                // from ice upwards still take effect.
                if (sfxType < sfxTypeIce && a1->effect == Attack::effectAttackToCatch && at.cat == v) {
                    // the catch holds
                } else {
                    ElementOrHit(*v, -1, true);
                }
            }
        }
    } else {
        const bool holds =
            (v->brk <= brkGuard && v->brkin0 == 0) || (at.brkin0 >= 1 && a2 && a2->brk > a1->brk);
        if (holds) {
            AddObjT(guardF, ainfo.hx, ainfo.hz, ainfo.hy, 0, a2 ? 1.5 : 1.2, gb, guardZ, true);
            PlayGuardSfx(false);
        } else {
            AddObjT(guardF, ainfo.hx, ainfo.hz, ainfo.hy, 0, 1.5, gb, guardZ, true);
            PlayGuardSfx(false);
            if (v->have_fall_action) {
                const int facing = v->facing;
                if (!(at.f && at.f->fSpec == C::_fSpec_upDownArrows)) v->facing = 1 - aFacing;
                if (v->iy < v->landY) {
                    if (v->vy > defVy) v->vy = defVy;
                    v->ToActionGuard(C::_breakguard_sky);
                } else {
                    v->ToActionGuard(C::_breakguard);
                    // On the ground, only the part of the knock-back beyond 20 is halved: vx 60
                    // becomes 40 and -30 becomes -25.
                    if (v->vx < -20)
                        v->vx = (v->vx + 20) * 0.5 - 20;
                    else if (v->vx > 20)
                        v->vx = 20 + (v->vx - 20) * 0.5;
                }
                v->facing = facing;
            } else {
                v->ToActionHit(C::_hit2);
            }
            // An idle or walking mount is pushed along with its rider, at the speed already
            // reduced above. This has to come before HandStun, which may clear vrid.
            if (auto* mount = dynamic_cast<ObjH*>(vrid);
                mount && !mount->deleted && mount->ati == C::_basic && mount->ai <= C::_walk) {
                mount->vx = v->vx;
                mount->vz = v->vz;
                // The roll is started only if the mount's normal group really has that action;
                // otherwise the mount just takes the speed.
                const Data::ActionGroup* g = mount->normalAg;
                if (g && !g->action.empty() && static_cast<int>(g->action[C::_basic].size()) > C::_roll &&
                    g->action[C::_basic][C::_roll])
                    mount->SetA(mount->agi, C::_basic, C::_roll);
            }
            v->brkin = v->brkin0 != 0 ? brkStart2 : brkStart;
            v->brkOwn = &at;
        }
    }
    // Comes last, so the stun also reaches a catcher linked during this hit.
    HandStun(*v);
}

}  // namespace Game
