// ObjH: a commanding hero's orders to the soldiers of its side (come, move freely, go there) and
// computer control's routing through the stage's army regions.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "Data/Bg_keypoint.h"
#include "Data/Bg_region.h"
#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/effects/ObjE.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

const std::vector<Obj*>* ObjH::wobjZ = nullptr;
Data::Bg_keypoint ObjH::kp1;

namespace {

using Data::G;
using Data::Global;

// Runs fn on every character of the depth list, from the last entry to the first.
template <class Fn>
void eachCharacterBackward(Fn&& fn) {
    const std::vector<Obj*>* list = ObjH::wobjZ;
    if (!list) return;
    for (std::size_t k = list->size(); k-- > 0;) {
        if (auto* s = dynamic_cast<ObjH*>((*list)[k])) fn(*s);
    }
}

// A soldier of half 1 passed over by an order to half 2 goes back to the standing order of half 1.
void takeHalfOneOrder(ObjH& s) {
    s.goAI = World::last_command_ai_half;
    s.gox = World::last_command_x_half;
    s.goz = World::last_command_y_half;
    s.gor = World::last_command_r_half;
}

int absInt(int v) {
    return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(v);
}

// A stage without an army map is a single region that holds the whole stage; within it there is
// nothing to route, so it has no way-points.
const Data::Bg_region& wholeStage() {
    static const Data::Bg_region all{};
    return all;
}

// The region the route starts from: the character's own; region 0 when its index names no region of
// this stage (the stage's region lookup gives region 0 to every point outside the others); the whole
// stage when the stage has no army map.
const Data::Bg_region& routingRegion(int index) {
    if (!Obj::region || Obj::region->empty()) return wholeStage();
    const auto& regions = *Obj::region;
    if (index >= 0 && index < static_cast<int>(regions.size()) && regions[static_cast<std::size_t>(index)])
        return *regions[static_cast<std::size_t>(index)];
    return regions.front() ? *regions.front() : wholeStage();
}

// The key point named by entry r of a routing table; null when the entry is missing, is no number or
// names no key point of the stage.
const Data::Bg_keypoint* wayPoint(const std::vector<rt::Value>& table, int r) {
    if (r < 0 || r >= static_cast<int>(table.size())) return nullptr;
    const rt::Value& v = table[static_cast<std::size_t>(r)];
    if (v.isNullish() || !std::isfinite(v.toNumber())) return nullptr;
    const int k = v.toInt();
    if (!Obj::keypoint || k < 0 || k >= static_cast<int>(Obj::keypoint->size())) return nullptr;
    return (*Obj::keypoint)[static_cast<std::size_t>(k)].get();
}

}  // namespace

bool ObjH::OrderReaches(const ObjH& s, bool& halfOne) const {
    halfOne = false;
    if (&s == this || s.type != Data::Spt::HUMAN) return false;
    // In battle mode the dead keep their orders for when they come back.
    if (!(s.hp > 0) && !Global::battleMode) return false;
    if (Global::battleMode) {
        if (s.bt_team != bt_team) return false;
        if (s.bt_troop && !s.bt_troop->selected) return false;
    } else if (s.team != team) {
        return false;
    }
    if (s.con >= 0) return false;  // a player's character never obeys
    if (s.ati == C::_basic && s.ai == C::_kneel) return false;
    // Only the pointer is compared: a soldier whose commander is gone has none and obeys only when it
    // listens to every hero.
    if (s.commanderObj != this && !s.listenAllHuman) return false;
    if (s.half_i < G::keyC_whole) {
        halfOne = true;
        return false;
    }
    return true;
}

void ObjH::RemoveGoPointMarkers() {
    std::vector<Obj*>& list = world->objT;
    for (std::size_t k = list.size(); k-- > 0;) {
        if (k >= list.size()) continue;
        auto* e = dynamic_cast<ObjE*>(list[k]);
        if (e && e->team == team && e->startFi == World::gopointF) e->Delete();
    }
}

void ObjH::CommandMove() {
    if (G::keyC_whole == 1) World::last_command_ai_half = cmd_FreeMove;
    World::last_command_ai = cmd_FreeMove;
    // The go points stay as they were; a marker already standing ends by itself.
    eachCharacterBackward([this](ObjH& s) {
        bool halfOne = false;
        if (!OrderReaches(s, halfOne)) return;
        s.goAI = cmd_FreeMove;
        if (s.listenAllHuman) s.commanderObj = this;
    });
}

void ObjH::CommandGo(int x, int z) {
    if (!world) return;  // orders are given in a battle only
    RemoveGoPointMarkers();
    world->GoPointObsCheck(x, 0, z);
    const int gx = world->gopointx, gz = world->gopointz;
    const int region = world->GetRegionFromPoint(gx, gz);
    if (ObjE* marker = world->AddObjT(World::gopointF, gx, gz + 5, 0, 0, 1.0, World::gopointBlend,
                                      World::gopointZ, false))
        marker->team = team;
    G::command_label_x = gx;
    G::command_label_z = gz;
    // Soldiers hired later hold the point at once; those on the field walk there first.
    if (G::keyC_whole == 1) {
        World::last_command_ai_half = cmd_Stay;
        World::last_command_x_half = gx;
        World::last_command_y_half = gz;
        World::last_command_r_half = region;
    }
    World::last_command_ai = cmd_Stay;
    World::last_command_x = gx;
    World::last_command_y = gz;
    World::last_command_r = region;
    eachCharacterBackward([&](ObjH& s) {
        bool halfOne = false;
        if (!OrderReaches(s, halfOne)) {
            if (halfOne) takeHalfOneOrder(s);
            return;
        }
        s.gox = gx;
        s.goz = gz;
        s.gor = region;
        s.goAI = cmd_GoThere;
        if (s.listenAllHuman) s.commanderObj = this;
    });
}

void ObjH::CommandCome(int x, int z) {
    if (!world) return;  // orders are given in a battle only
    RemoveGoPointMarkers();
    if (G::keyC_whole == 2) {
        // Only half 2 is called: half 1 stops following.
        if (World::last_command_ai_half == cmd_Come || World::last_command_ai_half == cmd_KeepClose)
            World::last_command_ai_half = cmd_FreeMove;
    } else {
        World::last_command_ai_half = cmd_KeepClose;
    }
    World::last_command_ai = cmd_KeepClose;
    if (ObjE* marker = world->AddObjT(World::gopointF, x, z + 5, 0, 0, 1.0, World::gopointBlend,
                                      World::gopointZ, false)) {
        marker->followObj = this;
        marker->team = team;
    }
    // The regions stay: computer control moves the go point along with the commander from now on.
    eachCharacterBackward([&](ObjH& s) {
        bool halfOne = false;
        if (!OrderReaches(s, halfOne)) {
            if (halfOne) takeHalfOneOrder(s);
            return;
        }
        s.gox = x;
        s.goz = z;
        s.goAI = cmd_Come;
        if (s.listenAllHuman) s.commanderObj = this;
    });
}

bool ObjH::AiApproachRegion(int r) {
    const Data::Bg_region& from = routingRegion(bt_region);
    const Data::Bg_keypoint* first = wayPoint(from.to1, r);
    if (!first) {
        // Without a route there is nothing to steer at; the keys stay as they are.
        if (Obj::region && !Obj::region->empty())
            G::logOrTrace("AiApproachRegion: no way-point from region " + std::to_string(bt_region) +
                          " to region " + std::to_string(r));
        return false;
    }
    const Data::Bg_keypoint* chosen = first;
    // A way-point already close on both axes is passed for the one after it, when there is one.
    if (std::abs(first->x - x) < 500 && std::abs(first->z - z) < 500) {
        if (const Data::Bg_keypoint* second = wayPoint(from.to2, r)) chosen = second;
    }
    kp1 = *chosen;
    tgdx = rt::toInt32(kp1.x - x);
    tgdz = rt::toInt32(kp1.z - z);
    tgdxA = absInt(tgdx);
    tgdzA = absInt(tgdz);

    // Pacing: the character reacts on about one tick in three.
    if (!(Global::NextRandom() < 0.33)) return false;

    // A way-point near and ahead is walked onto without pressing.
    const bool wantRight = tgdx > 200 || (tgdx > 20 && facing == 1);
    const bool wantLeft = tgdx < -200 || (tgdx < -20 && facing == 0);
    if (wantRight || wantLeft) {
        pL = wantLeft;
        pR = wantRight;
        if (ai != C::_run) {
            if (st > 300) {
                const bool far = wantRight ? tgdx > 900 : tgdx < -900;
                if (far || Global::NextRandom() < 0.03) AiInsertKey(wantRight ? "rr" : "ll");
            } else if (ite) {
                AiInsertKey("a");
            }
        }
    } else {
        pL = pR = false;
    }
    // A run that would overshoot across while the way-point lies mostly in depth is stopped.
    if (ati == C::_basic && ai == C::_run && tgdzA > 180 && tgdxA < 230) {
        pL = facing == 0;
        pR = facing == 1;
    }
    if (stucking > 0) {
        pU = pD = false;
    } else if (tgdzA != 0 && static_cast<double>(tgdxA) / tgdzA < 2.5) {
        pU = tgdz < 0;
        pD = tgdz >= 0;
    }
    return false;
}

}  // namespace Game
