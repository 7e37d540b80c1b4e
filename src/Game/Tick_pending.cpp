// The player slot fields the character tick reads: the hero of the first slot and the count of key
// rebuilds. The tick tests that run without a slot list name the first hero themselves.
#include <unordered_map>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"

namespace Game {

namespace pending {

namespace {

ObjH*& firstSlotHero() {
    static ObjH* hero = nullptr;
    return hero;
}

}  // namespace

ObjH* FirstSlotHero() {
    // The player slots decide once they exist; a test without slots names the hero itself.
    if (!Data::Global::manlist.empty())
        return Data::Global::manlist[0] ? Data::Global::manlist[0]->mlo : nullptr;
    return firstSlotHero();
}

void SetFirstSlotHero(ObjH* hero) {
    firstSlotHero() = hero;
}

void AddButPress(NetworkData::ManList& slot) {
    slot.butpress += 1;
}

}  // namespace pending

}  // namespace Game
