// Stand-in for the death check the movement handlers call; the death work replaces it here.
#include "Game/ObjH.h"

namespace Game {

void ObjH::CheckHP0() {}

}  // namespace Game
