// Stand-ins for what the lying and death handlers call before its owners are built: the dash start
// and the landing's somersault and roll tests of the movement work, and the reserve counts of the
// match slots.
#include <unordered_map>

#include "Game/ObjH.h"
#include "Game/Obj_pending.h"

namespace Game {

// Until the movement work is in, no dash starts and no landing flip or roll fires.
void ObjH::DashStarted() {}
bool ObjH::CheckSomerSault() {
    return false;
}
bool ObjH::CheckRollAfterLand() {
    return false;
}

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
