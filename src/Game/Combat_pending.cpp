// Stand-ins for what combat calls of subsystems not built yet: notices and ambushes. Each does the
// least.
#include <string>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {}  // namespace Game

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
