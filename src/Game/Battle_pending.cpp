// Stand-ins for operations of the battle world, the army set-up and the match slots that scene
// objects call before those parts exist. Each does only what the fields present allow.
#include "Data/G.h"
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

// The handlers of the single moves (standing, walking, running, dashing, jumping, rolls, attacks,
// catching, carrying, hit reactions, falls, lying and getting up). Until each move is built its
// action just plays its frames.
void ObjH::A_basic_guard() {}
void ObjH::A_basic_catch() {}
void ObjH::A_pick_item() {}
void ObjH::A_picked_item() {}
void ObjH::A_kneel() {}
void ObjH::A_attack1() {}
void ObjH::A_attack2() {}
void ObjH::A_attack3() {}
void ObjH::A_attack4() {}
void ObjH::A_up_attack() {}
void ObjH::A_down_attack() {}
void ObjH::A_forward_attack() {}
void ObjH::A_jump_attack() {}
void ObjH::A_jump_up_attack() {}
void ObjH::A_jump_down_attack() {}
void ObjH::A_jump_forward_attack() {}
void ObjH::A_dash_attack() {}
void ObjH::A_dash_up_attack() {}
void ObjH::A_dash_down_attack() {}
void ObjH::A_dash_forward_attack() {}
void ObjH::A_dash_back_attack() {}
void ObjH::A_run_attack() {}
void ObjH::A_rotate() {}
void ObjH::A_back_attack() {}
void ObjH::A_hit1() {}
void ObjH::A_hit2() {}
void ObjH::A_hit3() {}
void ObjH::A_hit1_back() {}
void ObjH::A_hit2_back() {}
void ObjH::A_hit3_back() {}
void ObjH::A_fall1_4() {}
void ObjH::A_fall5() {}
void ObjH::A_fall6() {}
void ObjH::A_fall7() {}
void ObjH::A_fall8() {}
void ObjH::A_fall_back1_2() {}
void ObjH::A_fall_spin1() {}
void ObjH::A_fall_spin2() {}
void ObjH::A_fall_spin3() {}
void ObjH::A_breakfall() {}
void ObjH::A_lie() {}
void ObjH::A_getup() {}
void ObjH::A_lie_roll() {}
void ObjH::A_lie_turn() {}
void ObjH::A_lie_hit() {}
void ObjH::A_breakguard() {}
void ObjH::A_breakguard_sky() {}
void ObjH::A_stepback() {}
void ObjH::A_dizzy() {}
void ObjH::A_caught() {}
void ObjH::A_caught_struggle() {}
void ObjH::A_caught_hit() {}
void ObjH::A_fall_hit_wall() {}
void ObjH::A_fall_ice() {}
void ObjH::A_fall_fire() {}
void ObjH::A_fall_thunder() {}

// Dust and burn smoke, target search and landing: not built yet. Nothing is drawn, no target is
// found, and no landing is noticed.
void ObjH::MakeDust() {}
void ObjH::MakeDustNow() {}
void ObjH::FindTg() {}

namespace pending {

void ReleaseTroop(Data::Bt_troop& /*troop*/) {}
void AddHpAttack(NetworkData::ManList& /*slot*/, int /*amount*/) {}

}  // namespace pending

}  // namespace Game
