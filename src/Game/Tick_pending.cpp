// Stand-ins for the player slot fields the character tick reads before the match slots exist. Each
// does the least the tick needs; the work that builds the slots replaces it.
#include <unordered_map>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjH.h"
#include "Game/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

namespace pending {

namespace {

ObjH*& firstSlotHero() {
    static ObjH* hero = nullptr;
    return hero;
}

}  // namespace

ObjH* FirstSlotHero() {
    return firstSlotHero();
}

void SetFirstSlotHero(ObjH* hero) {
    firstSlotHero() = hero;
}

void AddButPress(NetworkData::ManList& /*slot*/) {}

}  // namespace pending

}  // namespace Game
