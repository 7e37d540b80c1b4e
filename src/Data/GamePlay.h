#pragma once
// GamePlay: the static state of the running match.
//
// Minimal for now: only the battle world, which the music rules read, is declared here; the match
// set-up, update and drawing are built with the battle set-up work, which extends this class.
#include <memory>

#include "Game/World.h"

namespace Data {

class GamePlay {
  public:
    GamePlay() = default;

    // The battle world of the match; null until a battle has been set up.
    static inline std::shared_ptr<Game::World> world;
};

}  // namespace Data
