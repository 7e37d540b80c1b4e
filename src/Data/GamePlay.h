#pragma once
// GamePlay: the static state of the running match.
//
// Minimal for now: only the battle world, which the music rules read, is declared here; the match
// set-up, update and drawing are built with the battle set-up work, which extends this class.
#include <memory>

#include "Data/Bt_troop.h"
#include "Game/World.h"

namespace Data {

class GamePlay {
  public:
    GamePlay() = default;

    // The battle world of the match; null until a battle has been set up.
    static inline std::shared_ptr<Game::World> world;

    // --- army-battle set-up (GamePlay_battleMode.cpp)
    // Turns the freshly built world of an army battle into its starting position: battle type and
    // teams, each army's purse, troops and hire list from its troop string, buildings and flags
    // assigned, wild horses, and one hero troop per commander, mounted where the rules say.
    static void Init_BattleMode();
    static inline std::shared_ptr<Bt_troop> temptroop;  // the last hero troop made
};

}  // namespace Data
