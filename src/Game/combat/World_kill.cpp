// World: a kill. It is credited to the killer (a clone's to its parent) and its player slot,
// pays the stealing card, counts the kill, grants the personal and army kill bonuses of army
// battles, and shifts the damage balance when heroes die. The balance rules serve building
// captures too.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/Bt_troop.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/effects/Sfx.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Global;

// A missing key gives the literal text "null", so the log lines below can be joined without
// checking each lookup.
std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("null");
}
std::string wordEn(const std::string& key) {
    return Global::GetWordEn(key).value_or("null");
}
// An object without a spt yields "null", which the callers then look up as an ordinary word key.
std::string spriteId(const Obj& o) {
    return o.spt ? o.spt->id : std::string("null");
}

// Checks against bt_money only; bt_kill and bt_atk_def have sizes of their own and are tested
// separately where they are indexed.
bool validSide(int side) {
    return side >= 0 && side < static_cast<int>(World::bt_money.size());
}

// A sound played at once rather than through the tick's queue.
void playNow(int id) {
    if (id >= 0 && id < static_cast<int>(Data::G::sfx.size()) && Data::G::sfx[static_cast<std::size_t>(id)])
        Data::G::sfx[static_cast<std::size_t>(id)]->Play(Global::soundVol, 0);
}

// hac and tac share one factor, so they move together; cat and cah each take their own.
void scaleBalance(double f, double g, double h) {
    World::hac *= f;
    World::tac *= f;
    World::cat *= g;
    World::cah *= h;
}

// Ceiling for hac and tac, floors for cat and cah, applied after scaling. With the act 0 battle
// values, hac 1.95 * 1.05 = 2.0475 is cut to 2, and cat 0.66 * 0.95 = 0.627 is lifted to 0.65.
void capBattle(double hacMax, double catMin, double cahMin) {
    World::hac = std::min(World::hac, hacMax);
    World::tac = std::min(World::tac, hacMax);
    World::cat = std::max(World::cat, catMin);
    World::cah = std::max(World::cah, cahMin);
}

}  // namespace

// Moves the balance back towards neutral by dividing by factors close to 1. hac and tac fall only
// while hac is above the act's limit: in act 0, 1.25 becomes about 1.214, then about 1.178, and
// then stays. The test reads hac alone, and tac follows it.
void World::EaseBalance() {
    const int act = Global::playing_act;
    double limit = 0, f = 1, g = 1, h = 1;
    if (act == 0) {
        limit = 1.2, f = 1.03, g = 0.97, h = 0.92;
    } else if (act <= 2) {
        limit = 1.15, f = 1.025, g = 0.985, h = 0.97;
    } else if (act <= 4) {
        limit = 1.1, f = 1.008, g = 0.99, h = 0.985;
    }
    if (act <= 4) {
        if (hac > limit) {
            hac /= f;
            tac /= f;
        }
        cat /= g;
        cah /= h;
    }
    // Dividing by g or h below 1 raises the value and may overshoot: 0.98 / 0.97 is about 1.01,
    // which is brought back to 1.
    cat = std::min(cat, 1.0);
    cah = std::min(cah, 1.0);
}

// Raises hac and tac and lowers cat and cah, more gently as the act grows. Past act 4 only
// training mode still shifts them.
void World::HeroDeathBalance(const Obj& victim) {
    const int act = Global::playing_act;
    const int mode = Global::playing_mode;
    const bool groupM = mode == C::mode_mission || mode == C::mode_training || mode == C::mode_tournament ||
                        mode == C::mode_vs;
    const bool story = mode == C::mode_story && victim.con >= 0;
    const bool battle = mode == C::mode_battle;
    if (act == 0) {
        if (groupM) scaleBalance(1.1, 0.7, 0.6);
        if (story) scaleBalance(1.1, 0.85, 0.7);
        // The comma joins both calls under the one condition, so the caps bind in battle mode
        // alone.
        if (battle) scaleBalance(1.05, 0.95, 0.9), capBattle(2, 0.65, 0.5);
    } else if (act <= 2) {
        if (groupM) scaleBalance(1.1, 0.8, 0.75);
        if (story) scaleBalance(1.1, 0.9, 0.8);
        if (battle) scaleBalance(1.03, 0.97, 0.94), capBattle(1.5, 0.75, 0.7);
    } else if (act <= 4) {
        if (groupM || story) scaleBalance(1.05, 0.95, 0.95);
        if (battle) scaleBalance(1.015, 0.98, 0.97), capBattle(1.2, 0.85, 0.8);
    } else if (mode == C::mode_training) {
        scaleBalance(1.05, 0.95, 0.95);
    }
}

void World::Killed(Obj& killer, Obj& victim) {
    // Set before any return, so it holds for every kind of victim. ImplementAttack still runs the
    // knock-back and reaction of a human victim with a non-zero invC as long as its hp is 0.
    victim.invC = -100;
    Obj& k = killer.cloneParent ? *killer.cloneParent : killer;
    // Losses are counted ahead of the filter below, so clones and non-human victims add to them
    // too, though they earn the killer nothing.
    if (victim.ml) victim.ml->lost += 1;
    if (victim.type != Data::Spt::HUMAN || victim.cloneParent) return;

    // Stealing: a poorer player side takes money from a richer enemy side's fallen hero, never
    // more than that side has.
    const int ks = k.bt_team, vs = victim.bt_team;
    if (!victim.isSoldier && Global::gamesetup_card == C::card_19 && ks == 0 && vs > 0 && validSide(ks) &&
        validSide(vs) && bt_money[static_cast<std::size_t>(ks)] < bt_money[static_cast<std::size_t>(vs)] &&
        bt_money[static_cast<std::size_t>(vs)] > 0) {
        const std::string name = k.isSoldier ? word(spriteId(k)) : wordEn(spriteId(k));
        Data::G::AddGameLog("<font color='#ff77ff'>" + name + word("stealing") + "</font>", 1);
        // A side holding 12 loses 12 and ends at 0; one holding 500 loses 20.
        const double taken = std::clamp(bt_money[static_cast<std::size_t>(vs)], 0.0, 20.0);
        bt_money[static_cast<std::size_t>(ks)] += taken;
        bt_money[static_cast<std::size_t>(vs)] -= taken;
        playNow(Data::G::sfxMoney);
    }

    // The balance of damage when roster heroes fall.
    if (!victim.isSoldier && victim.spt && Global::pow.contains(victim.spt->id)) {
        if (victim.team != 0) {
            if (k.team == 0 && Global::playing_mode == C::mode_battle) EaseBalance();
        } else {
            HeroDeathBalance(victim);
        }
    }

    // The kill count and the personal kill bonus.
    if (k.ml) {
        bool heroKill;
        if (Global::storyMode) {
            const int grp = victim.storyO ? victim.storyO->grp : -1;
            // In story mode a fallen hero counts as a hero kill only if its group is flagged in
            // grpForBoss; otherwise it goes to soldierkill.
            heroKill = !victim.isSoldier && victim.storyO && grp >= 0 &&
                       grp < static_cast<int>(grpForBoss.size()) && grpForBoss[static_cast<std::size_t>(grp)];
        } else {
            heroKill = !victim.isSoldier;
        }
        (heroKill ? k.ml->herokill : k.ml->soldierkill) += 1;
        // Both kinds of kill share one total, which was just raised, so the modulo test cannot
        // pass at zero.
        const int total = k.ml->herokill + k.ml->soldierkill;
        if (Global::battleMode && total % 50 == 0 && k.bt_troop) {
            int& reserved = k.bt_troop->reserved;
            reserved += 1;
            // Holds the reserve at 29 at most: 29 + 1 gives 30, which is set back to 29.
            if (reserved >= 30) reserved = 29;
            // Only ever raises hp. With mHp 500 and mHpRed 200, a killer below 480 is lifted to
            // 480.
            if (k.hp < k.mHp - 0.1 * k.mHpRed) k.hp = k.mHp - 0.1 * k.mHpRed;
            if (k.hp_add <= 49) k.hp_add = 50;
            if (k.mpu <= 593 && k.mp_add < 200) k.mpu = 660;
            if (k.con >= 0) {
                if (validSide(k.bt_team)) bt_money[static_cast<std::size_t>(k.bt_team)] += 50;
                // last_hire_t is shared with the army bonus below, so when both fall on the same
                // tick the sound plays once.
                if (last_hire_t != clock) playNow(Data::G::sfxHireTroop);
                last_hire_t = clock;
                Data::G::AddGameLog(word("killbonus0") + wordEn(spriteId(k)) + word("killbonus1") +
                                        std::to_string(total) + word("killbonus2"),
                                    1);
            }
            k.invC = -60;
            if (k.f) {
                AddObjT(magicF, rt::toInt32(k.ix), rt::toInt32(k.iz),
                        k.f->onGround ? -150 : rt::toInt32(k.iy), 0, 1.0, &magicBlend, magicZ, false);
                PlaySfx(Data::G::sfxHeal, rt::toInt32(k.ix), rt::toInt32(k.iy), rt::toInt32(k.iz), true);
            }
        }
    }

    // The army kill bonus, up to the army's 1000th kill.
    if (Global::battleMode && ks >= 0 && ks < static_cast<int>(bt_kill.size())) {
        const auto s = static_cast<std::size_t>(ks);
        const int n = ++bt_kill[s];
        // Kills go on being counted past 1000, but the bonus stops there: at most 20 steps, adding
        // 4.0 to bt_atk_def in all.
        if (n % 50 == 0 && n <= 1000) {
            if (s < bt_atk_def.size()) bt_atk_def[s] += 0.2;
            if (validSide(ks)) bt_money[s] += 50;
            const double level = s < bt_atk_def.size() ? bt_atk_def[s] : 0;
            // Rounded before the integer conversion, since repeated additions of 0.2 can end just
            // under a whole percent.
            Data::G::AddGameLog(SideName(ks) + word("teamkillbonus1") + std::to_string(n) +
                                    word("teamkillbonus2") + word("teamkillbonus3") +
                                    std::to_string(rt::toInt32(std::round(level * 100))) +
                                    word("teamkillbonus4"),
                                1);
            showAD = showAD0;
            if (ks == Global::battleLocalTeam) {
                if (last_hire_t != clock) playNow(Data::G::sfxHireTroop);
                last_hire_t = clock;
            }
        }
    }
}

}  // namespace Game
