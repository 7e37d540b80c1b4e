// Stand-ins for operations of the battle world, the army set-up and the match slots that scene
// objects call before those parts exist. Each does only what the fields present allow.
#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/objects/Obj.h"
#include "Game/characters/ObjH.h"
#include "Game/Obj_pending.h"
#include "Game/world/World.h"

namespace Game {

int World::icePieceF = 0;  // the world's set-up points it into the effect sprite

namespace pending {

void AddHpAttack(NetworkData::ManList& /*slot*/, int /*amount*/) {}

void CalcObjLevel(ObjH& /*o*/, double /*level*/, int /*hpPercent*/) {}

}  // namespace pending

}  // namespace Game
