// World: the object registry: ids, making characters, items and effects, list membership.
#include <algorithm>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"

namespace Game {

namespace {

// Makes characters and items, registers them, and takes them out of play. Each creation path looks
// up a sprite, draws a fresh id and enters the object in objHash and objZ; obj is the list for the
// contact tests, and inObj and inObjZ record on the object which lists hold it, so a list and its
// flag must change together. AddObj does the shared work for CreateObjH and CreateObjI, which
// fetch the object back by its id, while MakeObjI registers its items itself.
std::shared_ptr<Data::Spt> findSprite(const std::string& id) {
    const auto found = Data::Global::sptHash.find(id);
    return found == Data::Global::sptHash.end() ? nullptr : found->second;
}

// Removes the last occurrence of o; true when there was one.
bool eraseLast(std::vector<Obj*>& list, const Obj* o) {
    // The test reads k before lowering it, so the index ends at 0 without wrapping: a list of 3
    // visits 2, 1, 0, and an empty list is skipped.
    for (auto k = list.size(); k-- > 0;) {
        if (list[k] != o) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
        return true;
    }
    return false;
}

}  // namespace

std::string World::NextId() {
    return std::to_string(nextObjID++);
}

// RunObjects draws the mini-map dot of the objects whose mapC equals drawMapC, so handing out
// successive phases spreads the dots over several ticks; -1 marks an object that is not shown. The
// step never leaves the counter at 0: with mapC_ at 4 it goes 1, 2, 3, 1.
void World::GiveMapPhase(Obj& o, bool shown) {
    if (!shown) {
        o.mapC = -1;
        return;
    }
    o.mapC = mapC;
    mapC = mapC_ > 0 ? (mapC + 1) % mapC_ : 1;
    if (mapC == 0) mapC = 1;
}

std::string World::AddObj(ObjClass objectClass, const std::string& spriteId, const std::string& appearance,
                          int x, int z, int facing, int team, int con, int cid,
                          const std::string& displayName) {
    auto sprite = findSprite(spriteId);
    // An object without its sprite has no actions, frames or boxes: nothing is made.
    if (!sprite) {
        Data::G::logOrTrace("Error! Sprite: '" + spriteId + "' undefined.");
        return {};
    }
    // The id is drawn after the sprite check, so a failed call uses up no number and the empty
    // string is left to mean failure.
    const std::string id = NextId();
    Obj& o = objectClass == ObjClass::H ? static_cast<Obj&>(NewObjH(id, sprite, displayName, team, con, cid))
                                        : static_cast<Obj&>(NewObjI(id, sprite, displayName, team, con, cid));
    newObj = &o;
    objHash[id] = &o;
    obj.push_back(&o);
    o.inObj = true;
    objZ.push_back(&o);
    o.inObjZ = true;
    o.appearance = appearance;
    // The whole-number copies must start equal to the position. Height is not set here; CreateObjI
    // adds it afterwards.
    o.x = o.ix = x;
    o.z = o.iz = z;
    o.facing = facing;
    return id;
}

ObjH* World::CreateObjH(const std::string& sptId, int team, int con, int cid, int x, int z, int facing,
                        const std::string& name) {
    const std::string id = AddObj(ObjClass::H, sptId, "", x, z, facing, team, con, cid, name);
    if (id.empty()) return nullptr;
    // AddObj has just entered this id, so the lookup finds the object and adds no empty entry to
    // the table.
    auto* o = dynamic_cast<ObjH*>(objHash[id]);
    o->SetA(C::_nor, C::_basic, C::_stand);
    GiveMapPhase(*o, o->type == Data::Spt::HUMAN || o->type == Data::Spt::HORSE);
    return o;
}

ObjI* World::CreateObjI(const std::string& itemName, int team, int con, int x, int y, int z, int facing,
                        const std::string& name) {
    const std::string id = AddObj(ObjClass::I, "item", "", x, z, facing, team, con, -1, name);
    if (id.empty()) return nullptr;
    auto* o = dynamic_cast<ObjI*>(objHash[id]);
    o->y = y;
    const auto group = Data::Global::iteHash.find(itemName);
    // An item name without a group falls back to the _nor group, so the item still gets an action.
    o->SetA(group != Data::Global::iteHash.end() ? group->second : C::_nor, C::_basic, C::_sky);
    o->setAGProperties();
    GiveMapPhase(*o, o->ite_type == C::_itemType_column || o->ite_type == C::_itemType_heavy ||
                         o->ite_type >= C::_itemType_castle);
    return o;
}

// Returns null when the item sprite is missing. The id stays in tempID after the call, and no map
// phase is given, unlike in CreateObjI.
ObjI* World::MakeObjI(int agi, int ai, int x, int z, int y, int facing, int team, bool inObj_) {
    auto sprite = findSprite("item");
    if (!sprite) {
        Data::G::logOrTrace("Error! Sprite: 'item' undefined.");
        return nullptr;
    }
    tempID = NextId();
    ObjI& item = NewObjI(tempID, sprite, "", team, -1, -1);
    objHash[tempID] = &item;
    item.x = item.ix = x;
    item.y = item.iy = y;
    item.z = item.iz = z;
    item.facing = facing;
    item.SetA(agi, C::_basic, ai);
    item.setAGProperties();
    // Effect items are only drawn: they never take part in the contact tests.
    if (inObj_ && item.ite_type != C::_itemType_effect) {
        obj.push_back(&item);
        item.inObj = true;
    }
    objZ.push_back(&item);
    item.inObjZ = true;
    return &item;
}

ObjI* World::AddObjI(int agi, int ai, int x, int z, int y, int facing, int team) {
    return MakeObjI(agi, ai, x, z, y, facing, team, true);
}

// The item still enters objZ and objHash, so it is updated each tick and can be found by id.
ObjI* World::AddObjI_not_inobj(int agi, int ai, int x, int z, int y, int facing, int team) {
    return MakeObjI(agi, ai, x, z, y, facing, team, false);
}

// The index is a hint that saves a search; a negative one asks for the search outright. Membership
// of obj is left as it was.
void World::RemoveObjFromObjZ(Obj& o, int index) {
    o.deleted = true;
    // Matching by address removes every id that leads to the object, whatever key it was filed
    // under.
    std::erase_if(objHash, [&o](const auto& entry) { return entry.second == &o; });
    if (o.inObjZ) {
        // An index that no longer points at the object (the list moved under the caller) must not
        // take another object out of play: the object is then searched for.
        if (index >= 0 && index < static_cast<int>(objZ.size()) &&
            objZ[static_cast<std::size_t>(index)] == &o)
            objZ.erase(objZ.begin() + index);
        else
            eraseLast(objZ, &o);
    }
    o.inObjZ = false;
}

void World::RemoveObjFromObjAndObjZ(Obj& o, int index) {
    RemoveObjFromObjZ(o, index);
    if (o.inObj) eraseLast(obj, &o);
    o.inObj = false;
    // The flags describe the live lists alone, so both backup lists are searched regardless.
    // DramaKeys walks objZ_backup and would still reach an object left there.
    eraseLast(objZ_backup, &o);
    eraseLast(obj_backup, &o);
}

bool World::ObjExists(const std::string& id) const {
    return objHash.find(id) != objHash.end();
}

void World::CountHumanNum() {
    int n = 0;
    for (const Obj* o : objZ)
        if (o && o->con >= 0 && o->hp > 0 && o->type == Data::Spt::HUMAN) ++n;
    human_num = n;
}

}  // namespace Game
