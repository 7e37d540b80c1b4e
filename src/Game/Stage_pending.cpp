// Stand-ins for what the stage model calls of neighbouring parts that are not built yet: the picture
// loader, the world's item maker and the items' behaviour properties.
#include "Game/Stage_pending.h"

#include <string>
#include <vector>

#include "Data/Global.h"
#include "Game/C.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"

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
