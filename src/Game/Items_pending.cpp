// Stand-ins for the world's object registry as the items use it. Each does the least; the world
// core replaces them.
#include "Game/Obj.h"
#include "Game/ObjI.h"
#include "Game/World.h"

namespace Game {

// The real one makes the item as AddObjI does but only ever appends it to objZ.
ObjI* World::AddObjI_not_inobj(int agi, int ai, int x, int z, int y, int facing, int team) {
    ObjI* item = AddObjI(agi, ai, x, z, y, facing, team);
    if (item && item->inObj) RemoveObjFromObj(*item);
    return item;
}

// The real one also takes the object out of the lists kept aside while a drama plays.
void World::RemoveObjFromObjAndObjZ(Obj& o, int index) {
    if (o.inObj) RemoveObjFromObj(o);
    if (index >= 0 && index < static_cast<int>(objZ.size()) && objZ[static_cast<std::size_t>(index)] == &o) {
        objZ.erase(objZ.begin() + index);
    } else {
        for (auto k = objZ.size(); k-- > 0;) {
            if (objZ[k] != &o) continue;
            objZ.erase(objZ.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    }
    o.inObjZ = false;
}

}  // namespace Game
