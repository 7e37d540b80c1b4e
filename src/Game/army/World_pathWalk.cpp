// World: the region order of a computer army. The army finds the region where it counts most and
// that region's place on its invasion path, then walks the path from its home outward and lets the
// first region that calls for action decide: defend the home, fight where it stands, fall back to
// strong enemies near home or behind it, or, for enemies ahead, advance a region and wait, attack
// the next region, or wait in front of it. The only computer army of a match roams when strong.
#include <string>
#include <vector>

#include "Data/Bg_keypoint.h"
#include "Data/Bg_region.h"
#include "Data/Bg_team_ai.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::G;
using Data::Global;

// Enemy strength in the home region that calls the army back whatever its castle.
constexpr int kHomeAlarm = 400;
// While this much order weight is still on its way, the army gives no advance, attack or wait order.
constexpr double kBusy = 40;
// Before these ticks an army attacks the next region whatever it holds, and a waiting army keeps
// its soldiers together.
constexpr int kEarlyAttack = 1800;
constexpr int kEarlyWait = 7920;
// Enemies this weak in the next region are attacked whatever the odds.
constexpr int kWeakEnemy = 50;

// The key point where the side waits before it enters the region; -1 when its plan names none.
int waitPoint(int side, int region) {
    if (side < 0 || side >= static_cast<int>(World::team_ai.size())) return -1;
    const Data::Bg_team_ai* plan = World::team_ai[static_cast<std::size_t>(side)].get();
    if (!plan || region < 0 || region >= static_cast<int>(plan->wait_pt.size())) return -1;
    const rt::Value& v = plan->wait_pt[static_cast<std::size_t>(region)];
    return v.isNumber() ? v.toInt() : -1;
}

ObjI* castleOf(int side) {
    return side >= 0 && side < static_cast<int>(World::bt_castle_obj.size())
               ? World::bt_castle_obj[static_cast<std::size_t>(side)]
               : nullptr;
}

// Enemies in the home region call the army back: by their strength, or, below the easiest level,
// by the castle's damage (a side without a castle has no damage to answer).
bool homeInDanger(int rte, const ObjI* castle) {
    const int diff = Global::diff;
    if (diff < 2) return rte > kHomeAlarm || (castle && castle->dura < castle->dura0 / 1.5);
    if (diff == 2) return rte > kHomeAlarm || (castle && castle->dura < castle->dura0 / 1.3);
    if (diff == 3) return rte > 0;
    return false;
}

}  // namespace

int World::RegionEnemyStrength(int side, int region, bool& withHuman) const {
    withHuman = false;
    int rte = 0;
    const int sides = ArmySides();
    if (side < 0 || side >= sides || side >= static_cast<int>(bt_team.size())) return 0;
    for (int t = 0; t < sides && t < static_cast<int>(bt_exist.size()); ++t) {
        const auto k = static_cast<std::size_t>(t);
        if (t == side || !bt_exist[k]) continue;
        const double q = RegionQ(t, region);
        if (bt_team[k] == bt_team[static_cast<std::size_t>(side)]) {
            rte = rt::toInt32(rte - q);
        } else if (q > 0) {
            rte = rt::toInt32(rte + q);
            if (k < bt_with_human.size() && bt_with_human[k]) withHuman = true;
        }
    }
    return rte;
}

void World::FindMainRegion(int side) {
    EnsureArmyArrays();
    if (side < 0 || side >= ArmySides()) return;
    const auto k = static_cast<std::size_t>(side);
    const int before = bt_at[k];
    const std::vector<double>& q = bt_reg_q[k];
    int best = 0;
    // From the last region down: among equal strengths the highest index stays.
    for (auto i = q.size(); i-- > 0;) {
        if (q[i] > best) {
            best = rt::toInt32(q[i]);
            bt_at[k] = static_cast<int>(i);
        }
    }
    if (bt_at[k] != before) bt_cn[k] = 0;
}

bool World::RegionOrder(int side, int g) {
    const Data::Bg_region* r =
        g >= 0 && g < static_cast<int>(region.size()) ? region[static_cast<std::size_t>(g)].get() : nullptr;
    if (!r) {
        G::logOrTrace("Army: side " + std::to_string(side) + " is sent to region " + std::to_string(g) +
                      ", which the stage lacks");
        return false;
    }
    const auto k = static_cast<std::size_t>(side);
    bt_wp[k] = 100 + g;
    bt_tr[k] = g;
    gos_i = g;
    tempX = r->mx;
    tempZ = r->mz;
    tempR = GetRegionFromPoint(tempX, tempZ);
    command_i = ObjH::cmd_GoThereThenFree;
    bt_cn[k] = 0;
    return true;
}

bool World::WaitingOrder(int side, int kp, int g, int s, int target) {
    const Data::Bg_keypoint* p = kp >= 0 && kp < static_cast<int>(keypoint.size())
                                     ? keypoint[static_cast<std::size_t>(kp)].get()
                                     : nullptr;
    if (!p) {
        G::logOrTrace("Army: side " + std::to_string(side) + " has no waiting point before region " +
                      std::to_string(g));
        return false;
    }
    const auto k = static_cast<std::size_t>(side);
    gos_i = s;
    bt_wp[k] = kp;
    bt_tr[k] = g;
    tempX = p->x;
    tempZ = p->z;
    tempR = GetRegionFromPoint(tempX, tempZ);
    command_i = ObjH::cmd_GoThere;
    if (bt_exist[static_cast<std::size_t>(target)]) bt_cn[k] = 0;
    return true;
}

void World::WaitingSplit(int side, int target) {
    const auto k = static_cast<std::size_t>(side);
    const auto t = static_cast<std::size_t>(target);
    if (bt_out_of_path && !bt_with_human[t])
        bt_half[k] = true;
    else if (!bt_exist[t])
        bt_half[k] = true;
    else if (clock < kEarlyWait)
        bt_half[k] = false;
}

void World::PathWalk(int side) {
    EnsureArmyArrays();
    const int sides = ArmySides();
    if (side < 0 || side >= sides) return;
    const auto k = static_cast<std::size_t>(side);
    const int tg = bt_tg[k];
    if (tg < 0 || tg >= sides) return;
    const auto tk = static_cast<std::size_t>(tg);

    // The army's place on the path: the last position holding its main region, else the home.
    const std::vector<int> path = InvadePath(side, tg);
    const int length = static_cast<int>(path.size());
    bt_at_order[k] = 0;
    bt_out_of_path = true;
    bt_at_path_end[k] = false;
    for (int i = 0; i < length; ++i) {
        if (path[static_cast<std::size_t>(i)] == bt_at[k]) {
            bt_at_order[k] = i;
            bt_out_of_path = false;
        }
    }
    if (bt_at_order[k] == length - 1) bt_at_path_end[k] = true;
    bt_home_danger = false;

    const int atOrder = bt_at_order[k];
    const double q = bt_q[k];
    const ObjI* own = castleOf(side);
    const ObjI* theirs = castleOf(tg);
    const bool smart = Global::smart_defense;
    // Comparing the two castles needs both; a side without one never splits on their account.
    const bool bothCastles = own && theirs;

    int ahead = -1;  // position of the enemies first met ahead of the army
    int aheadQ = 0;
    for (int order = 0; order < length; ++order) {
        const int g = path[static_cast<std::size_t>(order)];
        bool withHuman = false;
        const int rte = RegionEnemyStrength(side, g, withHuman);
        const double d = withHuman ? 2 : 0.7;

        if (order == 0 && homeInDanger(rte, own)) {
            RegionOrder(side, g);
            bt_half[k] = smart && bothCastles && own->dura >= theirs->dura && bt_exist[tk] &&
                         !(withHuman && !bt_with_human[tk]);
            bt_home_danger = true;
            break;
        }
        if (rte > 0 && order == atOrder) {
            RegionOrder(side, g);
            break;
        }
        if (rte > q / d && order < 2) {
            RegionOrder(side, g);
            if (!bt_with_human[tk] && withHuman)
                bt_half[k] = false;
            else if (smart && bothCastles && own->dura > theirs->dura * 0.9)
                bt_half[k] = true;
            break;
        }
        if (rte > q / d && order < atOrder && !bt_at_path_end[k]) {
            RegionOrder(side, g);
            if (smart) bt_half[k] = true;
            break;
        }
        if (rte > 0 && order > atOrder && bt_cn[k] < kBusy) {
            ahead = order;
            aheadQ = rte;
            break;
        }
    }

    if (ahead >= 0) {
        const int g = path[static_cast<std::size_t>(ahead)];
        const auto entry = [&](int position) { return path[static_cast<std::size_t>(position)]; };
        if (ahead > atOrder + 1) {
            // Two or more regions ahead: one region forward, waiting before the region after it.
            if (WaitingOrder(side, waitPoint(side, entry(atOrder + 2)), entry(atOrder + 1), g, tg))
                WaitingSplit(side, tg);
        } else {
            const int diff = Global::diff;
            const bool attack = (q > aheadQ / 1.3 && diff < 2) || (q > aheadQ / 2.0 && diff == 2) ||
                                (q > aheadQ / 3.0 && diff == 3) || !bt_exist[tk] || aheadQ < kWeakEnemy ||
                                clock < kEarlyAttack;
            if (attack)
                RegionOrder(side, g);
            else if (WaitingOrder(side, waitPoint(side, entry(atOrder + 1)), bt_at[k], g, tg))
                WaitingSplit(side, tg);
        }
    }

    // The only computer army of the match roams once it clearly outnumbers the player's.
    if (bt_com_no == 1 && q > bt_q[0] * 0.5 && !bt_home_danger) {
        if (q > bt_q[0] * 2) command_i = ObjH::cmd_FreeMove;
        bt_half[k] = true;
    }
}

}  // namespace Game
