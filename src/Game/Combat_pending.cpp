// Stand-ins for what combat calls of subsystems not built yet: item creation and notices. Each does the
// least.
#include <string>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

// The real one (the registry) gives the item its id and its group's item properties and keeps
// effect items out of obj. Here: an item of the shared item sprite in the action, in play; null
// while the item sprite is not loaded.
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
    AddObjToObj(item);
    objZ.push_back(&item);
    item.inObjZ = true;
    return &item;
}

}  // namespace Game

namespace Game::pending {

std::vector<PushedAlert> pushedAlerts;

}  // namespace Game::pending

namespace Game {

// The real one (the notice queue) shows the notice now or after the current one. Until then the
// notices are only kept, newest last, for whoever reads them.
void World::AlertPush(int code, const std::string& text, int colour, bool html, bool now) {
    pending::pushedAlerts.push_back({code, text, colour, html, now});
}

}  // namespace Game
