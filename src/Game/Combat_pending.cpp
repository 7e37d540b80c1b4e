// Stand-ins for what combat calls of subsystems not built yet: ambushes. Each does the least.
#include <string>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {}  // namespace Game

namespace Game::pending {

std::vector<AmbushCall> ambushes;

}  // namespace Game::pending

namespace Game {

// The real one (the army's computer control) sends the side's ambush troops out at (x, z).
void World::AmbushOut(int side, bool /*flag*/, int x, int z) {
    pending::ambushes.push_back({side, x, z});
}

}  // namespace Game
