// Stand-in for what the death handlers need of the match's player slots before those are built:
// their reserve counts, kept here by slot.
#include <unordered_map>

#include "Game/ObjH.h"
#include "Game/Obj_pending.h"

namespace Game {

namespace pending {

namespace {

std::unordered_map<const NetworkData::ManList*, int>& reserves() {
    static std::unordered_map<const NetworkData::ManList*, int> bySlot;
    return bySlot;
}

}  // namespace

int ReservedRemain(const NetworkData::ManList& slot) {
    const auto found = reserves().find(&slot);
    return found != reserves().end() ? found->second : 0;
}

void SetReservedRemain(const NetworkData::ManList& slot, int remain) {
    reserves()[&slot] = remain;
}

}  // namespace pending

}  // namespace Game
