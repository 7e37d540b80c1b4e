// Stand-ins for what the stage model calls of neighbouring parts that are not built yet: the picture
// loader, the world's item maker and the items' behaviour properties.
#include "Game/Stage_pending.h"

#include <string>
#include <vector>

#include "Data/Global.h"
#include "Game/C.h"
#include "Game/ObjI.h"
#include "Game/World.h"

namespace Game::pending {

std::vector<std::string> requestedPngs;

}  // namespace Game::pending

namespace Data {

// The real loader fetches the file (embedded copy, else by path with retries that wait longer each
// time) and decodes it into bitmapData and r0. Until it exists the requests are only noted.
void Global::LoadPng(const std::string& path) {
    Game::pending::requestedPngs.push_back(path);
}

}  // namespace Data

namespace Game {

// The real one (the object registry) makes the item through the world's AddObj with a new id, puts
// it in every list and marks it on the mini-map when it is a column, heavy item or building.
ObjI* World::CreateObjI(const std::string& itemName, int team, int con, int x, int y, int z, int facing,
                        const std::string& /*displayName*/) {
    (void)con;
    const auto group = Data::Global::iteHash.find(itemName);
    const int agi = group == Data::Global::iteHash.end() ? C::_nor : group->second;
    return AddObjI(agi, C::_sky, x, z, y, facing, team);
}

}  // namespace Game
