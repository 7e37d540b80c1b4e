// Stand-ins with the least behaviour the story spawn needs: the player slot lookups (read from the
// slot record).
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/Obj_pending.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"

namespace Game {

namespace pending {

bool SlotExists(const NetworkData::ManList& slot) {
    return slot.exist;
}
int SlotTeam(const NetworkData::ManList& slot) {
    return slot.team;
}
ObjH* SlotCharacter(const NetworkData::ManList& slot) {
    return slot.mlo;
}

}  // namespace pending

}  // namespace Game
