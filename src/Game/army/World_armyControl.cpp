// World: the computer's control of the armies that no human leads. Each pass (right after the
// census of the same tick) gives every such side, in side order, its chance to spring ambushes and
// strike-backs, choose a side to invade, hire, and take a region order, which its soldiers receive
// only when the region it leads into has changed.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Data/Bg_team_ai.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"

namespace Game {

namespace {

using Data::Global;

// The sides of an army battle: the per-side arrays hold four.
constexpr int kMaxSides = 4;
// Regions an army map can have; the census counts into this many entries.
constexpr std::size_t kRegions = 12;

template <class T>
void atLeast(std::vector<T>& v, std::size_t n, const T& fill) {
    if (v.size() < n) v.resize(n, fill);
}

}  // namespace

void World::EnsureArmyArrays() {
    const auto n = static_cast<std::size_t>(kMaxSides);
    // A side missing from the alliance list stands alone.
    for (std::size_t t = bt_team.size(); t < n; ++t) bt_team.push_back(static_cast<int>(t));
    atLeast(bt_exist, n, false);
    atLeast(bt_with_human, n, false);
    atLeast(bt_lose, n, false);
    atLeast(bt_ambush, n, false);
    atLeast(bt_finalblow, n, false);
    atLeast(bt_at_path_end, n, false);
    atLeast(bt_half, n, false);
    atLeast(bt_q, n, 0.0);
    atLeast(bt_rand_q, n, 0.0);
    atLeast(bt_cn, n, 0.0);
    atLeast(bt_money, n, 0.0);
    atLeast(bt_hired_no, n, 0);
    atLeast(bt_at, n, 0);
    atLeast(bt_at_order, n, 0);
    for (auto* v : {&bt_tg, &bt_tg0, &bt_af, &bt_tr, &bt_tr0, &bt_wp, &bt_wp0}) atLeast(*v, n, -1);
    atLeast(bt_castle_obj, n, static_cast<ObjI*>(nullptr));
    atLeast(bt_reg_q, n, {});
    atLeast(bt_reg_qa, n, {});
    for (auto& r : bt_reg_q) atLeast(r, kRegions, 0.0);
    for (auto& r : bt_reg_qa) atLeast(r, kRegions, 0.0);
    atLeast(bt_hire_id, n, {});
    atLeast(bt_ambush_troop, n, {});
}

int World::ArmySides() {
    return std::clamp(Global::battleTeamNo, 0, kMaxSides);
}

double World::RegionQ(int side, int region) {
    if (side < 0 || side >= static_cast<int>(bt_reg_q.size())) return 0;
    const auto& q = bt_reg_q[static_cast<std::size_t>(side)];
    return region >= 0 && region < static_cast<int>(q.size()) ? q[static_cast<std::size_t>(region)] : 0;
}

std::vector<int> World::InvadePath(int side, int target) {
    std::vector<int> path;
    if (side < 0 || side >= static_cast<int>(team_ai.size())) return path;
    const Data::Bg_team_ai* plan = team_ai[static_cast<std::size_t>(side)].get();
    if (!plan || target < 0 || target >= static_cast<int>(plan->invade_order.size())) return path;
    const rt::Value& order = plan->invade_order[static_cast<std::size_t>(target)];
    const std::size_t n = std::min(order.length(), kRegions);
    for (std::size_t i = 0; i < n; ++i) {
        const rt::Value v = order.at(i);
        const double d = v.isNullish() ? -1 : v.toNumber();
        // A damaged entry ends the path like the -1 that ends a short one.
        if (!std::isfinite(d) || d < 0) break;
        path.push_back(v.toInt());
    }
    return path;
}

void World::ArmyControl() {
    EnsureArmyArrays();
    const int sides = ArmySides();
    for (int s = 0; s < sides; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (!bt_exist[k] || bt_with_human[k]) continue;
        if (!bt_lose[k] && bt_team[k] != 0) ArmyTriggers(s);
        ChooseTargetTeam(s);
        ComputerHire(s);
        FindMainRegion(s);
        if (bt_tg[k] == -1) continue;
        PathWalk(s);
        if (bt_tr[k] != bt_tr0[k] && bt_tr[k] != -1) HandOutOrder(s);
    }
    oh1 = nullptr;
}

void World::HandOutOrder(int side) {
    if (side < 0 || side >= static_cast<int>(bt_cn.size()) || side >= static_cast<int>(bt_half.size()))
        return;
    const auto k = static_cast<std::size_t>(side);
    for (auto i = objZ.size(); i-- > 0;) {
        auto* s = dynamic_cast<ObjH*>(objZ[i]);
        if (!s || s->type != Data::Spt::HUMAN || s->bt_team != side || s->con >= 0) continue;
        // Kneeling characters wait to be hired; characters of no troop are not the army's.
        if (s->ai == C::_kneel && s->ati == C::_basic) continue;
        if (!s->bt_troop && !s->cloneParent) continue;
        if (s->hp > 0) bt_cn[k] += (s->spt ? s->spt->soldierNumber : 0) + 15;
        if (bt_half[k] && s->half_i == 1) {
            s->goAI = ObjH::cmd_FreeMove;
            continue;
        }
        s->gox = tempX;
        s->goz = tempZ;
        s->gor = tempR;
        s->gos = gos_i;
        s->goAI = command_i;
    }
}

}  // namespace Game
