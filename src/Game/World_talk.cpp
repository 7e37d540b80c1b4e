// World: the drama talk box.
#include "Game/World.h"

namespace Game {

void World::DrawTalkBox() {}

}  // namespace Game
