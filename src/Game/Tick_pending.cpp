// Stand-ins for what the character tick calls before its owners exist: the end-of-tick upkeep and
// the phases of a fallen character (re-spawn, defeat report, backups, take-over, story and army
// defeats), and the player slot fields it reads. Each does the least the tick needs; the work that builds the owner
// replaces it.
#include <unordered_map>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjH.h"
#include "Game/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

// --- end of the living tick
// The real one looks for this character in the guard breaker's hit list (so its running attack may
// hit again) before forgetting the breaker.
void ObjH::ReleaseBreakOwner() {
    brkOwn = nullptr;
}

// The real one also starts an action held back by a stun, lets old hits expire, works out the guard
// values, resets the contact fields, runs the counters down and sets repelable. Here: the
// displacement of the tick, then the base tick.
void ObjH::EndOfTickUpkeep() {
    x += ax;
    z += az;
    ax = 0;
    az = 0;
    Obj::Run();
}

// --- fallen branch
// Versus re-spawn beside the nearest hero of the team (or at the go point), or booking of a queued
// attempt when none is on the field.
void ObjH::VersusReborn() {}
// A fallen mount waits for its living rider and comes back under it.
void ObjH::MountWaitsForRider() {}
// Sets ObjH::temps to the defeat line ("font" + team, the short name, "fontc", "isbeaten").
void ObjH::ComposeDefeatLine() {}
// The first computer backup enters the fight in the fallen character's place.
void ObjH::ComputerBackupEnters() {}
// The first waiting player-side backup takes the fallen character's player slot.
void ObjH::TeamBackupTakesSlot() {}
// The player takes over the nearest living hero of another slot of team 0.
void ObjH::PlayerTakesOverAlly() {}
// The card "Revenge" and the grief of related heroes.
void ObjH::DefeatEffectsOnTeamMates() {}
// A story mount waits for its owner, or is cut loose.
void ObjH::StoryMountUpkeep() {}
// A revival request of the world (dieCounter 9999): back on its feet where it lies.
void ObjH::ReviveInPlace() {}
// A hired story character spends a life to come back, or stays down.
void ObjH::HiredLives() {}
// A story character's defeat: boss line, grief, potion drop, group reserves.
void ObjH::StoryCharacterDefeat() {}
// Parks a fallen computer character for reuse (recy, out of objZ, into objRecy without a slot).
void ObjH::ParkForReuse() {}
// A team-0 defeat in a story match: defeat line, backup or take-over, closing (dieCounter 152).
void ObjH::StoryTeamDefeat() {}
// An army mount waits for its owner.
void ObjH::ArmyMountWaitsForOwner() {}
// True for a member of a live troop (the real one also tests World::bt_lose and parks a computer
// character without a troop once).
bool ObjH::ArmyTroopCheck() {
    return bt_troop && bt_team >= 0;
}
// The troop's loss, the fallen-hero notice, the closing of the defeat.
void ObjH::ArmyTroopLoss() {}
// The troop member's re-spawn countdown and return.
void ObjH::ArmyTroopReborn() {}

namespace pending {

namespace {

ObjH*& firstSlotHero() {
    static ObjH* hero = nullptr;
    return hero;
}

}  // namespace

ObjH* FirstSlotHero() {
    return firstSlotHero();
}

void SetFirstSlotHero(ObjH* hero) {
    firstSlotHero() = hero;
}

void AddButPress(NetworkData::ManList& /*slot*/) {}

}  // namespace pending

}  // namespace Game
