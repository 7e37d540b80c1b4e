// ObjH: the fallen branch in an army battle: a mount waiting for its owner, members outside a
// fighting troop taken off the scene, the troop's loss at the defeat (the local player's hero
// announced, a used-up soldier troop's orders handed to a comrade), and the troop's re-spawn beside a
// team-mate or at the best castle or camp, with the countdown notice and the mounted heroes' mounts.
#include <climits>
#include <cmath>

#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/effects/Sfx.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

using Data::G;
using Data::Global;

namespace {

// Bounds-checked access: a negative index or one past the end gives null instead of undefined
// behaviour. The pointer aims into the vector, so it must not be kept across a resize.
template <class T>
const T* entryOf(const std::vector<T>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(k)] : nullptr;
}

// A team number outside the list counts as not lost, so a list that is still short takes no one
// off the scene.
bool teamLost(int btTeam) {
    const auto& lost = World::bt_lose;
    return btTeam >= 0 && btTeam < static_cast<int>(lost.size()) && lost[static_cast<std::size_t>(btTeam)];
}

bool isOwnHeroId(const std::string& sid) {
    const auto* entry = Global::pow.find(sid);
    return entry && *entry;
}

std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("");
}

std::string shortName(const Obj& o) {
    return Global::GetWordSN(o.spt ? o.spt->id : std::string()).value_or("");
}

// Only a camp or castle with dura0 above zero can serve as a place to come back to.
bool isSite(const Obj& o) {
    const auto* item = dynamic_cast<const ObjI*>(&o);
    return item && (o.ite_type == C::_itemType_camp || o.ite_type == C::_itemType_castle) && item->dura0 > 0;
}

}  // namespace

// Setting storyEffect to 7034 also holds back the countdown in ArmyReborn, which writes its text
// only while that value is 0 or 7001.
void ObjH::SetBlinkNotice(const std::string& text) {
    if (World::bmp.size() > 7) World::bmp[7] = nullptr;
    if (world) world->storyEffect = 7034;
    World::blinktext = text;
    World::blinkcolor = 16777215;
    World::blinkhtml = false;
}

// Needs battle mode and a world. The tick with dieCounter at 151 books the loss once and moves the
// counter to 152; any other value goes to ArmyReborn, which waits for the troop's time.
void ObjH::RunArmyFallen() {
    if (!Global::battleMode || !world) return;
    World& w = *world;
    // A fallen mount waits for its rider, and stays down while the rider is down too.
    if (horseOwner) {
        MountWaitsForRider();
        return;
    }
    TracePhase("troop check");
    if (!bt_troop || bt_team < 0 || teamLost(bt_team)) {
        // recy marks the object as already taken off, so later calls don't remove it or add it to
        // the recycle list twice. Characters with con at 0 or above stay in place.
        if (con < 0 && !recy) {
            recy = true;
            w.RemoveObjFromObjZ(*this, -1);
            if (!ml) w.AddObjToObjRecy(*this);
        }
        return;
    }
    if (dieCounter != 151) {
        ArmyReborn();
        return;
    }

    Data::Bt_troop& troop = *bt_troop;
    const int armyTeam = bt_team;
    troop.num -= 1;
    // num counts members in the fight and reserved those still to come. Only when both are 0 is
    // the hired count rebuilt from scratch, which keeps it right however often this runs.
    if (troop.num == 0 && troop.reserved == 0) {
        // The troop is used up: count again the army team's hireable troops still in the fight.
        if (static_cast<int>(World::bt_hired_no.size()) <= armyTeam)
            World::bt_hired_no.resize(static_cast<std::size_t>(armyTeam) + 1, 0);
        int& hired = World::bt_hired_no[static_cast<std::size_t>(armyTeam)];
        hired = 0;
        const auto* hireIds = entryOf(World::bt_hire_id, armyTeam);
        const auto* troops = entryOf(World::bt_troop, armyTeam);
        const int n = hireIds ? static_cast<int>(hireIds->size()) : 0;
        for (int k = 0; k < n; ++k) {
            // Hire ids and troops are paired by index; a slot without a troop is skipped rather
            // than counted.
            const auto* t = troops ? entryOf(*troops, k) : nullptr;
            temptroop = t ? t->get() : nullptr;
            if (temptroop && (temptroop->reserved > 0 || temptroop->num > 0)) hired += 1;
        }
        temptroop = nullptr;
    }

    const bool hero = troop.troop_type == C::_troopType_hero;
    if (Global::battleLocalTeam == armyTeam && hero) {
        const std::string name = shortName(*this);
        const std::string lives = troop.reserved > 0 ? "beaten_3s" : "beaten_m_1";
        G::AddGameLog(LogName(spt ? spt->id : std::string()) + LogText(lives), 1);
        if (con >= 0) {
            // With a life in reserve the notice replaces whatever is showing; without one it
            // yields to a running story effect. The fixed "20" agrees with ArmyReborn's wait: 99 +
            // 561 = 660 ticks, at 33 ticks a second.
            if (troop.reserved > 0)
                SetBlinkNotice(name + word("beaten_3s"));
            else if (w.storyEffect == 0 || w.storyEffect == 7001)
                SetBlinkNotice(name + word("beaten_m_1_short") + "20" + word("beaten_m_1_short2"));
        }
    }

    dieCounter = 152;
    if (hero) {
        // Heroes restart the wait at each defeat, 99 ticks being 3 seconds. Soldiers keep the
        // born_time set by the troop's last re-spawn.
        troop.born_time = w.clock + 99;
    } else if (troop.reserved == 0 && !recy) {
        recy = true;
        if (half_i == 2 && team == 0 && wobj) {
            // The main group's orders go on with one comrade of the same troop.
            for (ii = static_cast<int>(wobj->size()) - 1; ii >= 0; --ii) {
                ooh = dynamic_cast<ObjH*>((*wobj)[static_cast<std::size_t>(ii)]);
                if (!ooh || ooh->bt_troop != bt_troop || ooh == this || ooh->half_i != 1) continue;
                ooh->half_i = 2;
                ooh->goAI = World::last_command_ai;
                ooh->gox = World::last_command_x;
                ooh->goz = World::last_command_y;
                ooh->gor = World::last_command_r;
                if (ooh->goAI == cmd_KeepClose) ooh->goAI = cmd_Come;
                break;
            }
            ooh = nullptr;
        }
        w.RemoveObjFromObjZ(*this, -1);
        if (!ml) w.AddObjToObjRecy(*this);
        bt_troop = nullptr;
    }

    // GriefOfTeamMates is tried only if RevengeCard returns false and the character lasted over
    // 5940 ticks, 180 seconds, since its last re-spawn.
    if (!RevengeCard() && w.clock > static_cast<double>(rebornTime) + 5940) GriefOfTeamMates();
    if (temps) {
        G::AddGameLog(*temps, 1);
        temps.reset();
    }
}

// Dereferences world and bt_troop unchecked, so RunArmyFallen must have tested both. Until the
// time has come and a reserve exists it returns without reviving, and a later call tries again.
void ObjH::ArmyReborn() {
    World& w = *world;
    Data::Bt_troop& troop = *bt_troop;
    const bool hero = troop.troop_type == C::_troopType_hero;

    if (hero && con >= 0) {
        const bool lifeLeft = troop.reserved != 0;
        const int back = lifeLeft ? troop.born_time : troop.born_time + 561;
        if (w.clock < back - 30 && (w.storyEffect == 0 || w.storyEffect == 7001)) {
            // Adding 32 before dividing by 33 rounds up to whole seconds: 660 ticks left give 692
            // / 33 = 20, and 627 left give 659 / 33 = 19.
            const int seconds = (back - w.clock + 32) / 33;
            SetBlinkNotice(shortName(*this) + word(lifeLeft ? "beaten_3s_1" : "beaten_m_1_short") +
                           std::to_string(seconds) + word(lifeLeft ? "beaten_3s_2" : "beaten_m_1_short2"));
        }
    }
    if (w.clock <= troop.born_time) return;

    hpRate = 100;
    if (hero) {
        dizzy = 0;
        // The extra life is added here and spent again below, so reserved ends at 0 and the next
        // defeat brings the long wait once more.
        if (troop.reserved == 0 && w.clock > troop.born_time + 561) {
            // Lives used up: one more, after a longer wait, at part of the HP.
            troop.reserved += 1;
            hpRate = 35;
            if (!isOwnHeroId(troop.spt ? troop.spt->id : std::string())) hpRate = 100;
            if (bt_team == Global::battleLocalTeam)
                G::AddGameLog(LogName(spt ? spt->id : std::string()) + LogText("revived_nf"), 1);
        }
    }
    // Troop members share one reserve, so a comrade may have taken the last place while this one
    // waited; it then stays down.
    if (troop.reserved < 1) return;

    if (bt_team == Global::battleLocalTeam && con < 0) {
        if (half_i == 2) {
            goAI = World::last_command_ai;
            gox = World::last_command_x;
            goz = World::last_command_y;
            gor = World::last_command_r;
        }
        if (half_i == 1) {
            goAI = World::last_command_ai_half;
            gox = World::last_command_x_half;
            goz = World::last_command_y_half;
            gor = World::last_command_r_half;
        }
        if (goAI == cmd_KeepClose) goAI = cmd_Come;
    }

    // born_time is shared, so moving it ahead spaces out the troop's re-spawns: the next fallen
    // soldier has to wait another reborn_period.
    troop.born_time = w.clock + troop.reborn_period;
    troop.num += 1;
    troop.reserved -= 1;
    rebornNearHero = nullptr;
    rebornCastle = nullptr;
    rebornShortestDist = 999999;

    if (wobj) {
        for (ii = static_cast<int>(wobj->size()) - 1; ii >= 0; --ii) {
            oo = (*wobj)[static_cast<std::size_t>(ii)];
            if (!oo) continue;
            // Computer-controlled characters look only at sites of their own army team. The others
            // look across the whole side, and a living mate with the same cid ends the search at
            // once, ahead of any site.
            if (con < 0) {
                if (oo->bt_team != bt_team) continue;
            } else {
                if (oo->team != team) continue;
                auto* mate = dynamic_cast<ObjH*>(oo);
                if (mate && mate != this && mate->con >= 0 && mate->hp > 0 && mate->cid == cid) {
                    rebornNearHero = mate;
                    break;
                }
            }
            if (!isSite(*oo)) continue;
            const bool castle = oo->ite_type == C::_itemType_castle;
            // Lower is better, and depth weighs ten times as much as width. An own camp 2000
            // across and 100 deep scores 2000 + 1000 - 1500 = 1500, or 75 in the same region. An
            // allied castle starts at 900000 or more; in another region the factor 5 lifts it past
            // the starting 999999, so it is never picked.
            double s = std::abs(x - oo->x) + 10 * std::abs(z - oo->z);
            if (castle && oo->bt_team != bt_team) s += 900000;
            if (oo->bt_team == bt_team) s -= 1500;
            long long score = rt::toInt32(s);
            if (oo->bt_region == bt_region)
                score /= 20;
            else if (castle)
                score *= 5;
            // The product is held in a long long and capped, since five times a large int would
            // overflow.
            rebornDist = static_cast<int>(score > INT_MAX ? INT_MAX : score);
            if (rebornDist < rebornShortestDist) {
                rebornShortestDist = rebornDist;
                rebornCastle = oo;
            }
        }
        oo = nullptr;
    }

    if (rebornNearHero) {
        const double r1 = Global::NextRandom();
        const double r2 = Global::NextRandom();
        // A draw of 0.5 lands exactly on the mate and 0.75 lands 80 to the right. The height of
        // -500 lets the character drop in from above. With neither mate nor site found, the
        // position stays where the character fell.
        x = r1 * 320 - 160 + rebornNearHero->x;
        z = r2 * 160 - 80 + rebornNearHero->z;
        y = -500;
        iy = -500;
        ix = rt::toInt32(x);
        iz = rt::toInt32(z);
    } else if (rebornCastle) {
        const double r1 = Global::NextRandom();
        const double r2 = Global::NextRandom();
        const Obj& site = *rebornCastle;
        if (site.ite_type == C::_itemType_castle) {
            // The spot lies 460 in front of the castle, on the side it faces, and 320 nearer in
            // depth: a castle at x 3000 with facing 0 and a draw of 0.5 gives 2540.
            x = (r1 * 160 - 80) + site.x + (site.facing == 0 ? -460 : 460);
            z = (r2 * 80 - 40) + site.z + 320;
        } else {
            x = r1 * 160 - 80 + site.x;
            z = r2 * 80 + site.z;
        }
        y = 0;
        iy = 0;
        ix = rt::toInt32(x);
        iz = rt::toInt32(z);
    }

    hp_add = 0;
    // A reduced revival takes its share of mHpRed, not mHp: with mHpRed at 500 and a rate of 35
    // the character returns with 175.
    hp = hpRate < 100 ? std::floor(mHpRed * hpRate / 100) : mHp;
    rebornTime = w.clock;
    if (con >= 0 && G::sfxReborn < static_cast<int>(G::sfx.size()) && G::sfx[G::sfxReborn])
        G::sfx[G::sfxReborn]->Play(Global::soundVol, 0);
    mp = mMp;
    st = mSt;
    invC = con >= 0 ? -120 : -5;
    dieCounter = 0;
    die = false;
    SetA(C::_nor, C::_basic, C::_jump);
    w.AddObjToObj(*this);
    if (ownHorse && ownHorse->dieCounter > 0) ownHorse->dieCounter = 300;

    const std::string sid = spt ? spt->id : std::string();
    // The index chooses the mount: entry 2 gets the triceratops, any other match the monster
    // horse. An empty id matches nothing, so that character stays on foot.
    int mounted = -1;
    for (int k = 0; k < static_cast<int>(mountedHeroSpriteIds.size()); ++k)
        if (!sid.empty() && mountedHeroSpriteIds[static_cast<std::size_t>(k)] == sid) mounted = k;
    if (mounted < 0) return;
    const std::string mountId = mounted == 2 ? "horse_triceratops" : "horse_monster";
    ooh = w.CreateObjH(mountId, -1, -1, -1, rt::toInt32(x), rt::toInt32(z), facing, "");
    // The hero is already back in the world by now, so a failed creation only leaves him without a
    // mount.
    if (!ooh) {
        G::logOrTrace("Army re-spawn: no mount " + mountId + " for " + id);
        return;
    }
    // Rider and mount must point at each other. The mount is created without a side, so it takes
    // the rider's team, and the riding stance replaces the jump set above.
    rid = ooh;
    ooh->rod = this;
    ooh->str = str;
    ooh->team = team;
    ooh->aTeam = team;
    ooh->invC = -120;
    SetA(C::_rid, C::_basic, C::_stand);
    ooh = nullptr;
}

}  // namespace Game
