// World: the attacks that touch rather than strike. An item offers itself to be picked up, a
// character grabs another or mounts a horse, takes an item or drinks a potion, a healing spell
// restores allies, a neutral character joins the player's side, a floating circle lifts characters
// and hurts them. Each works on the hit context that hit application filled.
#include <algorithm>
#include <string>

#include "Data/ActionGroup.h"
#include "Data/Attack.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/combat/World_combat.h"
#include "Game/effects/ObjE.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Attack;

// A null object, one without spt, or an empty id gives false, so an empty id cannot match a sprite
// whose id is also empty.
bool isSprite(const Obj* o, const std::string& id) {
    return o && o->spt && !id.empty() && o->spt->id == id;
}

}  // namespace

// Dispatches on a1->effect; other effects do nothing. a1, attacker and victim must be set, as the
// handlers use them without a null check.
void World::SpecialEffect() {
    switch (a1->effect) {
        case Attack::effectCanBePicked:
            EffectCanBePicked();
            break;
        case Attack::effectCatch:
            EffectCatch();
            break;
        case Attack::effectRide:
            EffectRide();
            break;
        case Attack::effectPick:
            EffectPick();
            break;
        case Attack::effectHeal:
            EffectHeal();
            break;
        case Attack::effectBeHired:
            EffectBeHired();
            break;
        case Attack::effectOmbrelCircle:
            EffectFloat();
            break;
        default:
            break;
    }
}

// The item is the attacker here and the one touching it is the victim. Nothing is picked up yet:
// an atk_pick hit is queued on the taker, and EffectPick then sees the roles reversed, with the
// taker as attacker.
void World::EffectCanBePicked() {
    Obj& item = *attacker;
    auto* toucher = dynamic_cast<ObjH*>(victim);
    if (!toucher || toucher->standOn == &item) return;
    const auto* asItem = dynamic_cast<const ObjI*>(&item);
    // EffectPick sets repair to 1 on a drunk potion, so an empty one is not offered again while
    // that lasts.
    if (asItem && asItem->repair > 0) return;
    // When a mount with a player rider touches the item, the rider becomes the taker. Computer
    // figures without such a rider leave potions alone.
    const bool playerRider = toucher->rod && toucher->rod->con >= 0;
    if (toucher->con < 0 && !playerRider && item.ite_type == C::_itemType_potion) return;
    // For potions, sfxGuard holds the kind of potion, not a sound. A health potion is not offered
    // at full health, measured on the rider if there is one.
    if (item.sfxGuard == C::_potion_HP) {
        const Obj& drinker = toucher->rod ? *toucher->rod : *toucher;
        if (drinker.hp == drinker.mHp) return;
    }
    Obj& taker = playerRider ? *toucher->rod : *toucher;
    taker.aList.emplace_back(Data::Global::atk_pick, &item, taker.ix, taker.ix, taker.ix, taker.iz, taker.iy,
                             -1);
}

// Makes the grab that CheckCatch queued.
void World::EffectCatch() {
    attackerH = dynamic_cast<ObjH*>(attacker);
    victimH = dynamic_cast<ObjH*>(victim);
    if (!attackerH || !victimH) return;
    ObjH& c = *attackerH;
    ObjH& v = *victimH;
    // The victim's ice is dealt with before either side changes state.
    v.CheckIceBreak();
    // The catcher carries on with its current action if the catch group has it, so a walk is not
    // interrupted; otherwise it stands.
    if (move::HasAction(c.catchAg, c.ati, c.ai))
        c.SetA(C::_cat, c.ati, c.ai);
    else
        c.SetA(C::_cat, C::_basic, C::_stand);
    v.stun = 2;
    c.selfStun = 2;
    v.o = 0;
    c.o = 0;
    // A victim without fall actions gets the short stun but is not held: neither cat nor cau is
    // set.
    if (v.have_fall_action) {
        c.cat = &v;
        v.cau = &c;
        v.fall = 0;
        v.brkin = brkStart3;
        v.useAb = false;
    }
    PlaySfx(Data::G::sfxCatch, v.ix, v.iy, v.iz, !(c.quiet && v.quiet));
}

void World::EffectRide() {
    attackerH = dynamic_cast<ObjH*>(attacker);
    victimH = dynamic_cast<ObjH*>(victim);
    if (!attackerH || !victimH) return;
    ObjH& r = *attackerH;
    ObjH& m = *victimH;
    // A rider already holding a catch keeps it in the saddle, one falling faster than 5 lands
    // straight in the stand action, and the rest play the getting-on action.
    r.SetA(C::_rid, C::_basic, r.cat ? C::_basic_catch : r.vy > 5 ? C::_stand : C::_rid_get_on);
    r.o = 0;
    m.o = 0;
    m.facing = r.facing;
    m.SetA(C::_nor, C::_hurt, C::_getup);
    // rid and rod must agree, since other code reaches the rider from the mount and the mount from
    // the rider.
    r.rid = &m;
    m.rod = &r;
    // The mount takes the rider's strength and side, and its aTeam comes from the rider's team
    // rather than from the rider's aTeam.
    m.str = r.str;
    m.team = r.team;
    m.aTeam = r.team;
    PlaySfx(Data::G::sfxRun_stop, m.ix, m.iy, m.iz, !r.quiet);
}

void World::EffectPick() {
    Obj& taker = *attacker;
    Obj& item = *victim;
    // If two takers queued a pick for the same item, the first one sets hdr and the second stops
    // here.
    if (item.hdr || taker.ite == &item) return;
    victimI = dynamic_cast<ObjI*>(&item);
    // A potion with dura left is drunk on the spot and does not end up in the hand.
    if (victimI && item.ite_type == C::_itemType_potion && victimI->dura > 0) {
        ObjI& potion = *victimI;
        if (potion.sfxBreak != -1) PlaySfx(potion.sfxBreak, potion.ix, potion.iy, potion.iz, true);
        const int d = potion.dura;
        switch (potion.sfxGuard) {
            case C::_potion_MP:
                taker.mp = taker.mMp;
                // Mana is filled at once, and mpu is only raised: a higher value from before
                // stays.
                if (taker.mpu < d) taker.mpu = d;
                break;
            case C::_potion_HP:
                // Up to 25 the whole dose goes into regeneration. Above that, the excess heals at
                // once in 500ths of mHpRed: dura 75 with mHpRed 1000 gives 50 * 1000 / 500 = 100
                // hp now and 25 in hp_add.
                if (d < 26) {
                    taker.hp_add += d;
                } else {
                    taker.hp += (d - 25) * taker.mHpRed / 500;
                    if (taker.hp > taker.mHp) taker.hp = taker.mHp;
                    taker.hp_add += 25;
                }
                break;
            case C::_potion_puppet:
                GetPotionPuppet(&potion, taker.team);
                break;
            case C::_potion_puppet_hp:
                GetPotionPuppetHp(potion, taker.team);
                break;
            default:
                break;
        }
        potion.dura = 0;
        potion.repair = 1;  // used up: no second taker in the same tick
        return;
    }
    taker.SetA(C::_hea, C::_basic, C::_picked_item);
    // The item held before is released only if it still names this taker as holder; it may have
    // passed to someone else.
    if (taker.ite && taker.ite->hdr == &taker) taker.ite->hdr = nullptr;
    taker.ite = &item;
    item.hdr = &taker;
    item.str = taker.str;
    // Taking an item also restores the guard: brk returns to its base value and a running guard
    // break ends.
    taker.brk = taker.brk0;
    taker.brkin = 0;
    PlaySfx(Data::G::sfxCatch, item.ix, item.iy, item.iz, true);
}

void World::EffectHeal() {
    Obj& spell = *attacker;
    Obj& v = *victim;
    // The two lists run in parallel, so both must grow together. The target is entered before the
    // checks, even if they then turn it down.
    spell.aedList.push_back(&v);
    spell.aedListT.push_back(clock + 40);
    Obj* caster = spell.brkOwn;
    // brk is used as a switch here: 1 limits the spell to its caster, which is read from brkOwn.
    const bool casterOnly = a1->brk == 1;
    if (casterOnly ? &v != caster : v.team != spell.team) return;
    if (v.type != Data::Spt::HUMAN || v.team != spell.team) return;

    const int y = !v.f || v.f->onGround ? -150 : v.iy;
    tobje = AddObjT(magicF, v.ix, v.iz, y, 0, 1.0, &magicBlend, magicZ, false);
    // fall is the health to reach, as a percentage of mHpRed: fall 60 with mHpRed 500 gives 300.
    const double tempf = a1->fall / 100.0 * v.mHpRed;
    int tempk = a1->hp;
    // Halved before the range test below, so it narrows the range that counts as near as well as
    // the full dose.
    if (casterOnly && combat::TeamHasHuman(v.team)) tempk /= 2;
    // With a target of 300, mHpRed 500 and tempk 100, near begins at 300 - 500 * 100 / 500 = 200
    // hp. A figure with 150 gets the full 100.
    if (v.hp < tempf) {
        // Just enough regeneration to reach the target when it is near; a figure without a
        // regeneration base (mHpRed 0) cannot measure the gap and gets the full amount.
        if (v.mHpRed > 0 && v.hp >= tempf - v.mHpRed * tempk / 500) {
            // The added one makes up for the fraction that toInt32 drops.
            const int tempj = rt::toInt32(tempf / v.mHpRed * 500 - v.hp / v.mHpRed * 500 + 1);
            if (v.hp_add < tempj) v.hp_add = tempj;
        } else if (v.hp_add < tempk) {
            v.hp_add = tempk;
        }
    } else {
        // Whoever already has enough health may get mana regeneration instead. The first matching
        // case wins, and an mp_add that is already higher stays.
        int target = 0;
        if (isSprite(caster, healerSpriteId1))
            target = combat::TeamHasHuman(v.team) ? 50 : 100;
        else if (&v == caster && v.mp_add < 60)
            target = 60;
        else if (caster && caster == v.cloneParent)
            target = 100;
        if (target > 0 && v.mp_add < target) v.mp_add = target;
    }
    // Applies whatever the health was, and assigns 100 outright instead of only raising mp_add.
    if (isSprite(caster, healerSpriteId2) && v.spt &&
        std::find(healedFamilySpriteIds.begin(), healedFamilySpriteIds.end(), v.spt->id) !=
            healedFamilySpriteIds.end() &&
        !v.spt->id.empty())
        v.mp_add = 100;
}

void World::EffectBeHired() {
    Obj& v = *victim;
    attackerH = dynamic_cast<ObjH*>(attacker);
    // The neutral character is the attacker, and the one touched must be a player-controlled
    // figure of team 0. An aTeam of 0 means already hired, so a repeated contact does nothing.
    if (!attackerH || !(v.team == 0 && v.con >= 0 && attackerH->aTeam != 0)) return;
    ObjH& h = *attackerH;
    if (Data::G::keyC_hide) {
        Data::G::keyC_hide = false;
        Data::G::keyC_counter = 60;
    }
    Data::G::PlaySfx(Data::G::_sfx_hire, 0.75);
    h.LabelBig = 40;
    // The old target is dropped because it was chosen while the character was on another side.
    h.tg = nullptr;
    h.aTeam = 0;
    h.team = 0;
    h.SetA(C::_nor, C::_basic, C::_stand);
    h.o = 0;
    h.listenAllHuman = true;
    h.goAI = ObjH::cmd_KeepClose;
    h.commanderObj = &v;
    if (!(h.spt && h.spt->hasHorse)) return;

    ObjH* mount = nullptr;
    // A recycled mount is preferred, and a new one is created if the pool is empty or yields none.
    // If the horse sprite is missing, the hire itself still stands, just without a mount.
    if (!objRecy.empty()) {
        const auto found = Data::Global::sptHash.find("horse");
        if (found == Data::Global::sptHash.end() || !found->second) {
            Data::G::logOrTrace("be hired: no sprite horse");
            return;
        }
        mount = TakeRecycled(found->second, true);
    }
    if (!mount) mount = CreateObjH("horse", -1, -1, -1, 0, 0, 0, "");
    if (!mount) return;
    mount->SetApp("a");
    // Both directions are set. CheckRide refuses a mount that has a horseOwner, so nobody can take
    // this one by walking into it.
    h.ownHorse = mount;
    mount->horseOwner = &h;
    mount->outerBound = true;
    mount->HorseRebornBeneathOwner();
}

void World::EffectFloat() {
    Obj& circle = *attacker;
    Obj& v = *victim;
    // attackMany limits how many are lifted, counted by iai.
    if (!(circle.f && iai < circle.f->attackMany)) return;
    // float_ doubles as a lock: a character still floating is neither lifted nor hurt again.
    if (v.type != Data::Spt::HUMAN || v.float_ != 0) return;
    Obj& owner = circle.aOwner ? *circle.aOwner : circle;
    // Wear is charged only for a victim that is really lifted, and dura stops at 0.
    if (auto* item = dynamic_cast<ObjI*>(&circle)) item->dura = std::max(0, item->dura - item->duraD);

    v.float_ = 75;
    victimH = dynamic_cast<ObjH*>(&v);
    if (victimH && victimH->have_fall_action) v.ToActionFall(C::_fall1);
    v.vx /= 3;
    v.vz /= 3;
    // Guarantees an upward speed of at least 50; a victim already rising at -80 keeps it.
    if (v.vy > -50) v.vy = -50;

    const int A = a1->hp;
    effStr = StrengthFactor(owner);
    // A strength factor of 1.5, a1->hp 40 and a damage scale of 1 give 60.
    hpDeducted = rt::toInt32(effStr * (A * DamageScale(owner)));
    // The more hsd has built up, the less a hit hurts; soldiers get no such relief. At hsd 300 the
    // damage is quartered and hsd becomes 800, so the next hit does an eighth. The tests must run
    // from the highest limit down.
    if (!v.isSoldier) {
        const int hsd = v.hsd;
        // At the top the damage is cancelled, the float ends and hsd starts over, though the
        // upward speed given above remains.
        if (hsd >= 1501) {
            hpDeducted = 0;
            v.invC = -165;
            v.float_ = 0;
            v.stun = 0;
            v.hsd = 0;
        } else if (hsd >= 451) {
            hpDeducted /= 8;
            v.hsd += 500;
            v.stun = 0;
        } else if (hsd >= 321) {
            hpDeducted /= 6;
            v.hsd += 500;
            v.stun = 0;
        } else if (hsd >= 221) {
            hpDeducted /= 4;
            v.hsd += 500;
            v.stun /= 2;
        } else if (hsd >= 121) {
            hpDeducted /= 2;
            v.hsd += 300;
            v.stun /= 2;
        }
    }
    // A victim without health is still lifted, but takes no damage and cannot be counted as killed
    // twice.
    if (v.hp > 0) {
        v.hsd += A + 60;
        v.hp -= hpDeducted;
        // The rules and the attack score get the raw A, not the damage after scaling and relief.
        HitRules(owner, A, true);
        if (owner.ml) owner.ml->hpattack += A;
        if (v.hp <= 0) KillRule(owner, false);
    }
}

}  // namespace Game
