// ObjH: going down with no HP left, the death sequence of a lying character, and the re-spawn of an
// owned mount under its owner.
#include "Game/ObjH.h"

namespace Game {

void ObjH::DeathSequence() {}
void ObjH::QueueSoldierReborn() {}
void ObjH::CheckHP0() {}
void ObjH::HorseRebornBeneathOwner() {}

}  // namespace Game
