// Stand-ins with the least behaviour the story spawn and staging need: World::CreateObjH (the
// battle world's own character creation, with its ids, troops and creation effects, replaces it),
// World::RemoveObjFromObjAndObjZ (the object registry's) and the player slot lookups (read from the
// slot record).
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjH.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"
#include "NetworkData/ManList.h"

namespace Game {

ObjH* World::CreateObjH(const std::string& sptId, int team, int con, int cid, int x, int z, int facing,
                        const std::string& name) {
    const auto found = Data::Global::sptHash.find(sptId);
    if (found == Data::Global::sptHash.end() || !found->second) {
        Data::G::logOrTrace("CreateObjH: no sprite " + sptId);
        return nullptr;
    }
    ObjH& o = NewObjH("c" + std::to_string(registry().size()), found->second, name, team, con, cid);
    o.x = x;
    o.z = z;
    o.ix = x;
    o.iz = z;
    o.facing = facing;
    o.SetA(C::_nor, C::_basic, C::_stand);
    obj.push_back(&o);
    o.inObj = true;
    objZ.push_back(&o);
    o.inObjZ = true;
    objHash[o.id] = &o;
    return &o;
}

// The real one (the object registry) removes the object at index in objZ after checking that it is
// the one passed, from obj as well, and drops its id entry. Until then it is taken out of play the
// way every other removal does it.
void World::RemoveObjFromObjAndObjZ(Obj& o, int /*index*/) {
    o.deleted = true;
    ClearLinksTo(o);
}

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
