// Stand-ins for operations of the battle world, the army set-up and the match slots that scene
// objects call before those parts exist. Each does only what the fields present allow.
#include "Data/Bt_troop.h"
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

// Target search: not built yet; no target is found.
void ObjH::FindTg() {}

// One-shot effects are not built yet: the effect is a plain scene object of the shared effect
// sprite, placed and listed as an effect would be, so its maker's settings land somewhere.
int World::icePieceF = 0;  // the world's set-up points it into the effect sprite

Obj* World::AddObjT(int fi, int x, int z, int y, int facing, double /*scale*/, const std::string* /*blend*/,
                    bool intoObjZ, bool noRepeat) {
    static int lastFi = -1, lastX = 0, lastZ = 0, lastY = 0;
    if (noRepeat) {
        if (fi == lastFi && x == lastX && z == lastZ && y == lastY) return nullptr;
        lastFi = fi;
        lastX = x;
        lastZ = z;
        lastY = y;
    }
    const auto found = Data::Global::sptHash.find("global");
    Obj& e = NewObj("", found != Data::Global::sptHash.end() ? found->second : nullptr);
    (intoObjZ ? objZ : objT).push_back(&e);
    e.inObjZ = intoObjZ;
    e.x = e.ix = x;
    e.y = e.iy = y;
    e.z = e.iz = z;
    e.facing = facing;
    e.fi = fi;
    e.f = e.spt && fi >= 0 && fi < static_cast<int>(e.spt->frame.size())
              ? e.spt->frame[static_cast<std::size_t>(fi)].get()
              : nullptr;
    return &e;
}

// The name label (drawing) and the computer-control approach and attack steps: not built yet.
void ObjH::GenNameBitmap() {}
void ObjH::AiApproachMelee() {}
void ObjH::AiApproachRange() {}
void ObjH::AiAttackMelee() {}
void ObjH::AiAttackRange() {}

namespace pending {

void ReleaseTroop(Data::Bt_troop& /*troop*/) {}
void AddHpAttack(NetworkData::ManList& /*slot*/, int /*amount*/) {}
int TroopType(const Data::Bt_troop& troop) {
    return troop.troop_type;
}
void MakeGravitable(Obj& /*effect*/) {}

void CalcObjLevel(ObjH& /*o*/, double /*level*/, int /*hpPercent*/) {}

}  // namespace pending

}  // namespace Game
