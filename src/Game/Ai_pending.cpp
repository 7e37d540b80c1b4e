// Stand-ins for the operations of the items that computer control calls before items exist.
#include <unordered_map>

#include "Game/Obj.h"
#include "Game/ObjH.h"
#include "Game/Obj_pending.h"

namespace Game {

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
