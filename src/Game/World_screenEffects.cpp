// World: the full-screen story effects (filled in below).
#include "Game/World.h"

namespace Game {

void World::DrawStoryEffects() {}

}  // namespace Game
