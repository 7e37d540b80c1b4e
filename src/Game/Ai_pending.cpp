// Stand-ins for the operations of the commander orders and of the items that computer control
// calls before those parts exist.
#include <unordered_map>

#include "Game/Obj.h"
#include "Game/ObjH.h"
#include "Game/Obj_pending.h"

namespace Game {

// Region routing: the real step takes the way point of the route from the character's region
// towards region r (the region graph's first way point, or the second once the first is within
// 500 on both axes), points tgdx, tgdz, tgdxA and tgdzA at it and, on about one tick in three,
// holds, runs and brakes towards it as a player would. Here it types nothing.
bool ObjH::AiApproachRegion(int /*r*/) {
    return false;
}

namespace pending {

namespace {

std::unordered_map<const Obj*, int>& durabilities() {
    static std::unordered_map<const Obj*, int> table;
    return table;
}

}  // namespace

int BuildingDurability(const Obj& building) {
    const auto found = durabilities().find(&building);
    return found != durabilities().end() ? found->second : 0;
}

void SetBuildingDurability(const Obj& building, int dura0) {
    durabilities()[&building] = dura0;
}

}  // namespace pending

}  // namespace Game
