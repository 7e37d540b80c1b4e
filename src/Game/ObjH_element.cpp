// ObjH: elemental states: frozen, burning and shocked, the ice break and the ice pieces.
#include "Game/ObjH.h"

namespace Game {

// Ice is not built yet: nothing to break.
void ObjH::CheckIceBreak() {}

}  // namespace Game
