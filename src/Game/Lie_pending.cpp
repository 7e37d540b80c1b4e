// What the death handlers read of the match's player slots: their reserve counts. The slot record
// holds the count; these accessors stay so that the handlers need not know the record.
#include "Game/characters/ObjH.h"
#include "Game/Obj_pending.h"
#include "NetworkData/ManList.h"

namespace Game {

namespace pending {

int ReservedRemain(const NetworkData::ManList& slot) {
    return slot.reserved_remain;
}

void SetReservedRemain(NetworkData::ManList& slot, int remain) {
    slot.reserved_remain = remain;
}

}  // namespace pending

}  // namespace Game
