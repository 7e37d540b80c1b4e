// World: a battle building at zero durability falls to an enemy side. A castle falls: its army is
// looted, its characters die, its buildings turn neutral and its forces may join another army. A
// gold mine or camp is captured and changes hands. Each event is told in the battle log.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/Bg.h"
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

namespace {

using Data::Global;

std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("null");
}

template <class T>
T at(const std::vector<T>& v, int side, T fallback) {
    return side >= 0 && side < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(side)] : fallback;
}

// Gives a reference, so callers can add to it directly. An unknown or neutral side gets a shared
// spare that is set back to 0 on each call: it reads as no money, and what is added to it is lost.
double& money(int side) {
    static double none = 0;
    if (side >= 0 && side < static_cast<int>(World::bt_money.size()))
        return World::bt_money[static_cast<std::size_t>(side)];
    none = 0;
    return none;
}

void playMoney() {
    const auto id = static_cast<std::size_t>(Data::G::sfxMoney);
    if (id < Data::G::sfx.size() && Data::G::sfx[id]) Data::G::sfx[id]->Play(Global::soundVol, 0);
}

// Whether the side takes part and is not on the player's team.
bool eligible(int side) {
    // The fallbacks make an unknown side fail both tests, so it can never be picked to inherit an
    // army.
    return at(World::bt_exist, side, false) && at(World::bt_team, side, 0) != 0;
}

// Money as shown in messages: whole units.
std::string amount(double m) {
    // The fraction is cut off, not rounded: 137.8 shows as 137.
    return std::to_string(rt::toInt32(m));
}

}  // namespace

// Side 3 and any neutral or unknown side share the last colour. SideNoticeColour holds the same
// colours as numbers, so change both together.
const char* World::SideLogColour(int side) {
    switch (side) {
        case 0:
            return "4f9bff";
        case 1:
            return "FF7777";
        case 2:
            return "99FF99";
        default:
            return "FFDD99";
    }
}

std::uint32_t World::SideNoticeColour(int side) {
    switch (side) {
        case 0:
            return 0x4F9BFF;
        case 1:
            return 0xFF7777;
        case 2:
            return 0x99FF99;
        default:
            return 0xFFDD99;
    }
}

// The two fallbacks differ, so two sides missing from the team list do not pass as allies.
std::string World::SideName(int side) {
    const int local = Global::battleLocalTeam;
    std::string name;
    if (side == local)
        name = word("_you_");
    else if (local >= 0 && at(bt_team, side, -99) == at(bt_team, local, -98))
        name = word("_ally_");
    else
        name = word("_enemy_");
    return std::string("<font color='#") + World::SideLogColour(side) + "'>" + name + "</font>";
}

// The factors multiply what earlier losses left behind, so the effect builds up until a limit
// stops it. Later acts use milder factors and tighter limits.
void World::BuildingLostBalance(bool leftCamp) {
    const int act = Global::playing_act;
    double f, g, h, f2, g2, h2, hacMax, catMin, cahMin;
    if (act == 0) {
        f = 1.05, g = 0.95, h = 0.9, f2 = 1.1, g2 = 0.85, h2 = 0.8, hacMax = 2, catMin = 0.65, cahMin = 0.5;
    } else if (act <= 2) {
        f = 1.03, g = 0.97, h = 0.94, f2 = 1.07, g2 = 0.92, h2 = 0.9, hacMax = 1.5, catMin = 0.75,
        cahMin = 0.7;
    } else {
        f = 1.015, g = 0.98, h = 0.97, f2 = 1.03, g2 = 0.96, h2 = 0.95, hacMax = 1.2, catMin = 0.85,
        cahMin = 0.8;
    }
    hac *= f, tac *= f, cat *= g, cah *= h;
    // A left camp applies a second set on top: in act 0 a hac of 1 becomes 1.05 and then 1.155,
    // and a cah of 1 becomes 0.9 and then 0.72.
    if (leftCamp) hac *= f2, tac *= f2, cat *= g2, cah *= h2;
    // The limits come last so that neither set can pass them: in act 0 a hac of 1.95 would reach
    // 2.0475 and is held at 2.
    hac = std::min(hac, hacMax);
    tac = std::min(tac, hacMax);
    cat = std::max(cat, catMin);
    cah = std::max(cah, cahMin);
}

// The order matters: loot, then the hand-over of forces, then the deaths, then the castle itself.
// Both sides are read first because the castle's own side is cleared near the end.
void World::CastleFall(ObjI& castle, Obj& owner) {
    const int sa = owner.bt_team;
    const int sb = castle.bt_team;

    // Loot: never more than the fallen side has, never negative.
    double loot = 100;
    // A castle of no side has no purse, so the default 100 is paid without taking it from anyone.
    if (sb >= 0) {
        const double held = std::max(0.0, std::floor(money(sb)));
        // From 350.7 held, side 0 takes 200 and leaves 150.7; any other side takes 350 and leaves
        // 0.7.
        loot = held > 200 && sa == 0 ? 200 : held;
        money(sb) -= loot;
    }
    money(sa) += loot;
    if (sa == 0) playMoney();

    std::string msg = SideName(sa) + word("_destroyed_") + word("_s_castle_1") + SideName(sb) +
                      word("_s_castle_2") + word("_stole_") + "<font color='#FFFF00'>$" + amount(loot) +
                      "</font>.";

    // The fallen army's forces join another army.
    int j = -1;
    // Side 0 is left out here, so its army never joins another. For the others, the two remaining
    // sides besides 0 are the candidates.
    if (Global::enemy_die_join_remain && sb >= 1) {
        int c1 = -1, c2 = -1;
        if (sb == 3) c1 = 1, c2 = 2;
        if (sb == 2) c1 = 1, c2 = 3;
        if (sb == 1) c1 = 2, c2 = 3;
        if (c1 >= 0) {
            // A random number is drawn only when both candidates can take the forces; otherwise
            // the one that can gets them, or nobody does.
            if (at(bt_exist, c1, false) && at(bt_exist, c2, false) && eligible(c1) && eligible(c2))
                j = Global::NextRandom() < 0.5 ? c1 : c2;
            else
                j = eligible(c1) ? c1 : eligible(c2) ? c2 : -1;
        }
        // A conqueror who is not on the player's team overrides the choice above and takes the
        // forces himself.
        if (sa >= 1 && eligible(sa)) j = sa;
    }
    if (j >= 0) {
        msg += "\n" + word("die_join_remain" + std::to_string(j));
        const int ally = at(bt_team, j, -1);
        for (int i = static_cast<int>(objZ.size()) - 1; i >= 0; --i) {
            Obj& o = *objZ[static_cast<std::size_t>(i)];
            // Castles and the building types above them stay out of the hand-over; the fallen
            // side's buildings turn neutral further down.
            if (o.bt_team == sb && o.ite_type < C::_itemType_castle) {
                o.team = o.aTeam = ally;
                o.bt_team = j;
                if (o.rod) o.rod->team = o.rod->aTeam = ally;
                if (o.spt && o.spt->teamApp) o.SetApp(std::string(1, static_cast<char>('a' + j)));
            }
            if (o.aOwner && o.aOwner->bt_team == sb) o.team = o.aTeam = ally;
        }
        const auto b = static_cast<std::size_t>(sb), t = static_cast<std::size_t>(j);
        if (b < bt_hire_id.size() && t < bt_hire_id.size()) {
            // Id, price, mount code and troop at the same index belong together, so each hire is
            // carried over across all four lists.
            for (std::size_t k = 0; k < bt_hire_id[b].size(); ++k) {
                bt_hire_id[t].push_back(bt_hire_id[b][k]);
                if (b < bt_hire_price.size() && t < bt_hire_price.size() && k < bt_hire_price[b].size())
                    bt_hire_price[t].push_back(bt_hire_price[b][k]);
                if (b < bt_hire_h.size() && t < bt_hire_h.size() && k < bt_hire_h[b].size())
                    bt_hire_h[t].push_back(bt_hire_h[b][k]);
                if (b < bt_troop.size() && t < bt_troop.size() && k < bt_troop[b].size()) {
                    auto& dest = bt_troop[t];
                    // The troop list can be longer than the hire list. With 4 hires and 6 troops,
                    // the first new id gets index 4, so its troop goes in at 4 and the last two
                    // move back.
                    const std::size_t pos = std::min(dest.size(), bt_hire_id[t].size() - 1);
                    dest.insert(dest.begin() + static_cast<std::ptrdiff_t>(pos), bt_troop[b][k]);
                }
            }
        }
        // Only a weaker heir gains, and it gets the average to one decimal: 1.0 and 1.5 give 1.25,
        // stored as 1.3.
        if (b < bt_atk_def.size() && t < bt_atk_def.size() && bt_atk_def[t] < bt_atk_def[b])
            bt_atk_def[t] = std::round((bt_atk_def[t] + bt_atk_def[b]) * 0.5 * 10) / 10;
    }

    Data::G::AddGameLog(msg, 1);
    temps = msg;
    // The alert appears only when side 0 won or lost the castle; other falls are told in the log
    // alone.
    if (sb == 0 || sa == 0) {
        const int code = Global::enemy_die_join_remain && j >= 0 ? 7264 : sb != 0 ? 7099 : 7245;
        AlertPush(code, msg, World::SideNoticeColour(sa), true, true);
    }
    // Must be set before the payout at the end, which skips sides that have lost.
    if (sb >= 0 && sb < static_cast<int>(bt_lose.size())) bt_lose[static_cast<std::size_t>(sb)] = true;

    for (int i = static_cast<int>(obj.size()) - 1; i >= 0; --i) {
        Obj& o = *obj[static_cast<std::size_t>(i)];
        // Soldiers handed over above now carry the new side's number, so they no longer match and
        // live on. Running this pass first would kill them.
        if (o.type == Data::Spt::HUMAN && o.hp > 0 && o.bt_team == sb) {
            o.hp = 0;
            auto* h = dynamic_cast<ObjH*>(&o);
            if (h && h->have_fall_action && !(o.ati == C::_hurt && o.ai == C::_lie))
                o.SetA(C::_nor, C::_hurt, C::_fall1);
            // A cap, not a fixed speed: a body already at -45 keeps it.
            if (o.vy > -30) o.vy = -30;
        } else if (o.ite_type > C::_itemType_castle && o.bt_team == sb) {
            o.team = o.aTeam = o.bt_team = -1;
            if (o.flagObj) {
                // Looked up with find, so a missing "flag0" leaves the flag as it is and adds no
                // entry to the table.
                const auto flag = Global::iteHash.find("flag0");
                if (flag != Global::iteHash.end()) o.flagObj->SetA(flag->second, C::_basic, 2);
            }
        }
    }
    // No reserve is left to bring on. Entries handed to another side are the same shared objects,
    // so their reserve is emptied too.
    if (sb >= 0 && sb < static_cast<int>(bt_troop.size()))
        for (const auto& troop : bt_troop[static_cast<std::size_t>(sb)])
            if (troop) troop->reserved = 0;

    castle.mapC = -1;
    castle.aTeam = castle.team = owner.aTeam;
    // The castle takes the conqueror's team but belongs to no side, unlike a captured mine or
    // camp.
    castle.bt_team = -1;

    if (Global::event_enemy_earn_when_someone_out) {
        bool paid = false;
        for (int i = 1; i < Global::battleTeamNo; ++i) {
            // Starts at side 1, so side 0 is never paid. A side missing from the lost list counts
            // as lost and gets nothing either.
            if (at(bt_exist, i, false) && !at(bt_lose, i, true)) {
                money(i) += Global::battleTeamNo > 3 ? 150 : 200;
                paid = true;
            }
        }
        if (paid) AlertPush(7159, word("enemy_earn_when_someone_out"), 0xffffff, false, false);
    }
}

void World::CaptureBuilding(ObjI& building, Obj& owner) {
    const int sa = owner.bt_team;
    const int sb = building.bt_team;
    const bool mine = building.ite_type == C::_itemType_mine;
    double m = 0;
    // Only a neutral mine pays, and not to side 0 when the player's money is fixed. Camps and
    // mines taken from another side bring 0.
    if (mine && sb < 0 && !(sa == 0 && Global::player_fix_money)) m = 50;
    money(sa) += m;
    if (mine && sa == 0 && m > 0) playMoney();

    std::string msg = SideName(sa) + word("_captured_");
    if (sb < 0)
        msg += word(mine ? "_a_gold_mine_" : "_a_camp_");
    else
        msg += word(mine ? "_s_gold_mine_1" : "_s_camp_1") + SideName(sb) +
               word(mine ? "_s_gold_mine_2" : "_s_camp_2");
    if (m >= 1)
        msg += word(sb < 0 ? "_earn_" : "_stole_") + "<font color='#FFFF00'>$" + amount(m) + "</font>";
    msg += ".";
    Data::G::AddGameLog(msg, 1);
    temps = msg;
    if (sb == 0 || sa == 0) AlertPush(7099, msg, World::SideNoticeColour(sa), true, false);

    if (Global::playing_act <= 4) {
        if (sb == 0 && sa != 0) {
            // Only a camp in the left half counts: on a field 3000 wide one at x 1200 does, one at
            // 1500 does not. Without a stage none does.
            const bool leftCamp = !mine && bg && building.x < bg->w2 * 0.5;
            BuildingLostBalance(leftCamp);
        } else if (sb != 0 && sa == 0) {
            EaseBalance();
        }
    }
    // The new owner is written last, after the message and the balance have used the old side.
    building.aTeam = building.team = owner.aTeam;
    building.bt_team = sa;
}

}  // namespace Game
