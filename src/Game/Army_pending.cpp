// Stand-ins for what the stage binding calls of the stage model before it exists. Each does the
// least; the comment says what the real one does.
#include "Game/Army_pending.h"

namespace Game::pending {

// The real one (the stage model) walks the stage's sprite layers and makes an item object for each
// in the world. Stages without such layers make nothing, as here.
void GenRealObjBg(Data::Bg& /*stage*/, World& /*world*/) {}

}  // namespace Game::pending
