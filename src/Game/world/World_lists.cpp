// World: putting objects into and taking them out of the live-object list alone.
#include <algorithm>

#include "Game/objects/Obj.h"
#include "Game/world/World.h"

namespace Game {

void World::AddObjToObj(Obj& o) {
    // Listed once: a second entry would run and hit-test the object twice a tick.
    if (std::find(obj.begin(), obj.end(), &o) == obj.end()) obj.push_back(&o);
    o.inObj = true;
}

void World::RemoveObjFromObj(Obj& o) {
    obj.erase(std::remove(obj.begin(), obj.end(), &o), obj.end());
    o.inObj = false;
}

}  // namespace Game
