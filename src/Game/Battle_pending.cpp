// Stand-ins for operations of the battle world, the army set-up and the match slots that scene
// objects call before those parts exist. Each does only what the fields present allow.
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/Obj.h"
#include "Game/ObjH.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

void World::PlaySfx(int id, int x, int y, int z, bool loud) {
    // The sound itself is played by the world's sound step; here it only joins this tick's queue.
    if (!Data::G::sfx_on) return;
    sfxQueue.push_back(SfxRequest{id, x, y, z, loud});
}

// Kill bonuses, messages and story groups belong to the battle world; nothing to do yet.
void World::Killed(Obj& /*killer*/, Obj& /*victim*/) {}

int World::icePieceF = 0;  // the world's set-up points it into the effect sprite

// The name label (drawing) and the computer-control approach and attack steps: not built yet.
// The approach steps type nothing and let no attack step run; the attack steps type nothing.
void ObjH::GenNameBitmap() {}
bool ObjH::AiApproachMelee() {
    return false;
}
bool ObjH::AiApproachRange() {
    return false;
}
void ObjH::AiAttackMelee() {}
void ObjH::AiAttackRange() {}
// The approach of a character holding an item (the real one closes in and lines up, then lets the
// attack step throw or strike), and the approach steps for mounts (get on), items (pick up), castles
// and camps, mines, gates and fences (strike their front); the key-trigger move (special attacks
// and healing moves of the current action, true when it typed an attack or a friend's healing).
bool ObjH::AiApproachWithItem() {
    return false;
}
void ObjH::AiApproachItem() {}
void ObjH::AiApproachCamp() {}
void ObjH::AiApproachCastle() {}
void ObjH::AiApproachHorse() {}
bool ObjH::AiAttackMove() {
    return false;
}

namespace pending {

void ReleaseTroop(Data::Bt_troop& /*troop*/) {}
void AddHpAttack(NetworkData::ManList& /*slot*/, int /*amount*/) {}
int TroopType(const Data::Bt_troop& /*troop*/) {
    return 0;
}

void CalcObjLevel(ObjH& /*o*/, double /*level*/, int /*hpPercent*/) {}

}  // namespace pending

}  // namespace Game
