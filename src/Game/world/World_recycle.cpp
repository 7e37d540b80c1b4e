// World: the reuse list of characters.
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

void World::AddObjToObjRecy(ObjH& o) {
    // Out of play first, so no other object keeps a link to a character that starts a new life.
    ClearLinksTo(o);
    o.Reset();
    objRecy.push_back(&o);
}

}  // namespace Game
