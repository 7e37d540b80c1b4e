// Stand-ins for what combat calls of subsystems not built yet: item creation, notices and
// ambushes. Each does the least.
#include <string>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

// The real one (the registry) gives the item its id and its group's item properties and keeps
// registers it by id. Here: an item of the shared item sprite in the action with its group's
// properties, in play; null while the item sprite is not loaded.
ObjI* World::AddObjI(int agi, int ai, int x, int z, int y, int facing, int team) {
    const auto found = Data::Global::sptHash.find("item");
    if (found == Data::Global::sptHash.end() || !found->second) return nullptr;
    ObjI& item = NewObjI("i" + std::to_string(registry_.size()), found->second, "com", team);
    item.type = Data::Spt::ITEM;
    item.x = item.ix = x;
    item.y = item.iy = y;
    item.z = item.iz = z;
    item.facing = facing;
    item.SetA(agi, C::_basic, ai);
    item.setAGProperties();
    // An effect item is only drawn and run: it never takes part in contacts.
    if (item.ite_type != C::_itemType_effect) AddObjToObj(item);
    objZ.push_back(&item);
    item.inObjZ = true;
    return &item;
}

}  // namespace Game

namespace Game::pending {

std::vector<PushedAlert> pushedAlerts;
std::vector<AmbushCall> ambushes;

}  // namespace Game::pending

namespace Game {

// The real one (the notice queue) shows the notice now or after the current one. Until then the
// notices are only kept, newest last, for whoever reads them.
void World::AlertPush(int code, const std::string& text, int colour, bool html, bool now) {
    pending::pushedAlerts.push_back({code, text, colour, html, now});
}

// The real one (the army's computer control) sends the side's ambush troops out at (x, z).
void World::AmbushOut(int side, bool /*flag*/, int x, int z) {
    pending::ambushes.push_back({side, x, z});
}

}  // namespace Game
