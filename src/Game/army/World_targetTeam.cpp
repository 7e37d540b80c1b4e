// World: the side a computer army invades. Of all sides but its living allies it picks the one
// whose invasion path is the least defended; it turns on a human-led side that has grown far
// stronger than the weakest candidate and than itself; and it keeps after a previous target that it
// still outnumbers three to one. Turning away from a human-led target may split the army so that
// half of it keeps fighting freely.
#include <algorithm>
#include <vector>

#include "Data/Global.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Global;

// Above every path strength the stage plans give: a path must weigh less to be chosen.
constexpr int kNoPath = 9999;
// How much stronger a human-led side must be to draw the army's attention.
constexpr double kDominance = 1.7;

}  // namespace

void World::ChooseTargetTeam(int side) {
    EnsureArmyArrays();
    const int sides = ArmySides();
    if (side < 0 || side >= sides) return;
    const auto k = static_cast<std::size_t>(side);
    const auto at = [](int t) { return static_cast<std::size_t>(t); };
    const auto known = [&](int t) { return t >= 0 && t < sides; };

    int leastPath = kNoPath;  // the least defended path so far
    int strongest = 0;        // the strongest candidate's strength
    int weakest = kNoPath;    // the weakest living candidate's strength
    for (int t = 0; t < sides; ++t) {
        // Living allies are no candidates; a gone ally is.
        if (t == side || (bt_team[at(t)] == bt_team[k] && bt_exist[at(t)])) continue;
        const std::vector<int> path = InvadePath(side, t);
        const bool gone = !bt_exist[at(t)];
        if (gone) {
            // A side that is gone is worth invading only while enemies stand at its end of the path.
            int atItsHome = 0;
            if (!path.empty())
                for (int j = 0; j < sides; ++j)
                    if (j != side && bt_team[at(j)] != bt_team[k])
                        atItsHome = rt::toInt32(atItsHome + RegionQ(j, path.back()));
            if (atItsHome < 1) continue;
        }
        // A living side's path weighs its own troops on it; a gone side's path every other side's.
        int pathQ = 0;
        for (int g : path) {
            if (!gone) {
                pathQ = rt::toInt32(pathQ + RegionQ(t, g));
                continue;
            }
            for (int j = 0; j < sides; ++j)
                if (j != side) pathQ = rt::toInt32(pathQ + RegionQ(j, g));
        }
        const double q = bt_q[at(t)];
        if (0 < q && q < weakest) weakest = rt::toInt32(q);
        // Without a path there is nowhere to march: such a side is never the least defended.
        if (!path.empty() && pathQ < leastPath) {
            leastPath = pathQ;
            bt_tg[k] = t;
        }
        if (q > strongest && q > 0) {
            strongest = rt::toInt32(q);
            bt_af[k] = t;
        }
    }

    const int af = bt_af[k];
    if (known(bt_tg[k]) && bt_exist[at(bt_tg[k])] && strongest > weakest * kDominance &&
        strongest > bt_q[k] * kDominance && known(af) && bt_with_human[at(af)]) {
        bt_tg[k] = af;
        const int before = bt_tg0[k];
        if (known(before) && bt_with_human[at(before)] && Global::smart_defense) bt_half[k] = true;
    }

    const int before = bt_tg0[k];
    if (known(before) && bt_exist[at(before)] && bt_q[k] > bt_q[at(before)] * 3) bt_tg[k] = before;

    const int now = bt_tg[k];
    if (known(before) && bt_exist[at(before)] && known(now) && now != before && bt_with_human[at(before)] &&
        !bt_with_human[at(now)] && Global::smart_defense)
        bt_half[k] = true;
}

}  // namespace Game
