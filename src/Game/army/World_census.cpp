// World: the army census. In the ticks of the army control the strength of every team is counted
// again, in all and by region (where its characters stand, and where their orders lead them), with
// its buildings; which teams still have a castle, and how many computer-led teams are left. The
// decisions of the previous pass are kept aside and cleared for the new one.
#include <algorithm>
#include <vector>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"

namespace Game {

using Data::Global;

double World::CensusValue(int soldierQ) {
    // Strength ratings above 50 count a fifth as much.
    return soldierQ < 50 ? soldierQ + 15.0 : (soldierQ - 50) / 5.0 + 65;
}

void World::ArmyCensus() {
    const int teams = std::min(Global::battleTeamNo, 4);
    auto grow = [](auto& v, std::size_t n, auto fill) {
        if (v.size() < n) v.resize(n, fill);
    };
    grow(bt_q, 4, 0.0);
    grow(bt_reg_q, 4, std::vector<double>(censusRegions, 0));
    grow(bt_reg_qa, 4, std::vector<double>(censusRegions, 0));
    for (auto* rows : {&bt_reg_q, &bt_reg_qa})
        for (auto& row : *rows) grow(row, static_cast<std::size_t>(censusRegions), 0.0);
    grow(bt_tg, 4, -1);
    grow(bt_tg0, 4, -1);
    grow(bt_af, 4, -1);
    grow(bt_tr, 4, -1);
    grow(bt_tr0, 4, -1);
    grow(bt_wp, 4, -1);
    grow(bt_wp0, 4, -1);
    grow(bt_rand_q, 4, 0.0);
    grow(bt_exist, 4, false);
    grow(bt_with_human, 4, false);

    for (int t = 0; t < teams; ++t) {
        const auto k = static_cast<std::size_t>(t);
        bt_q[k] = 0;
        for (int i = 0; i < censusRegions; ++i) {
            bt_reg_q[k][static_cast<std::size_t>(i)] = 0;
            bt_reg_qa[k][static_cast<std::size_t>(i)] = 0;
        }
        bt_tg0[k] = bt_tg[k];
        bt_tg[k] = -1;
        bt_af[k] = -1;
        bt_tr0[k] = bt_tr[k];
        bt_wp0[k] = bt_wp[k];
        bt_wp[k] = -1;
        bt_exist[k] = false;
    }

    // Teams and regions beyond what the census keeps count nowhere.
    auto team = [](int t) { return t >= 0 && t < 4; };
    auto reg = [](int r) { return r >= 0 && r < censusRegions; };
    for (r0 = static_cast<int>(objZ.size()) - 1; r0 >= 0; --r0) {
        if (r0 >= static_cast<int>(objZ.size())) continue;
        Obj& o = *objZ[static_cast<std::size_t>(r0)];
        ro = &o;
        if (o.type == Data::Spt::HUMAN && o.hp > 0 && o.bt_team >= 0 && team(o.bt_team)) {
            const auto t = static_cast<std::size_t>(o.bt_team);
            const double q = CensusValue(o.spt ? o.spt->soldierQ : 0);
            bt_q[t] += q;
            if (reg(o.bt_region)) bt_reg_qa[t][static_cast<std::size_t>(o.bt_region)] += q;
            const auto* h = o.AsObjH();
            const int gor = h ? h->gor : 0;
            if (reg(gor)) bt_reg_q[t][static_cast<std::size_t>(gor)] += q;
        }
        if (o.ite_type < C::_itemType_castle) continue;
        const auto* item = o.AsObjI();
        if (!item || item->dura0 <= 0) continue;
        const bool inRegion = reg(o.bt_region);
        const auto r = static_cast<std::size_t>(inRegion ? o.bt_region : 0);
        if (o.bt_team == -1) {
            // A building that belongs to nobody is worth taking for every team.
            if (inRegion)
                for (std::size_t t = 0; t < 4; ++t) bt_reg_q[t][r] += 100;
        } else if (team(o.bt_team)) {
            const auto t = static_cast<std::size_t>(o.bt_team);
            bt_q[t] += 1;
            if (inRegion) bt_reg_q[t][r] += 1;
        }
        if (o.ite_type == C::_itemType_castle && team(o.bt_team))
            bt_exist[static_cast<std::size_t>(o.bt_team)] = true;
    }
    ro = nullptr;

    bt_com_no = 0;
    for (int t = 0; t < teams; ++t) {
        const auto k = static_cast<std::size_t>(t);
        if (!bt_with_human[k] && bt_exist[k]) bt_com_no += 1;
        if (bt_q[k] > 0 && bt_exist[k]) bt_q[k] += bt_rand_q[k];
    }
    oh1 = nullptr;
    if (!Global::manlist.empty() && Global::manlist[0] && Global::manlist[0]->mlo &&
        Global::manlist[0]->mlo->hp != 0)
        oh1 = Global::manlist[0]->mlo;
    r0 = 0;
}

}  // namespace Game
