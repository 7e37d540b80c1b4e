#pragma once
// World: the state of one battle.
//
// Minimal for now: only the members that the music rules read are declared here; the battle world
// itself (object lists, teams, stage, tick) is built with the battle-world work, which extends this
// class.
#include <vector>

namespace Game {

class ObjH;

class World {
  public:
    // The computer side's waiting backups; the first enters next.
    std::vector<ObjH*> objComputerBackup;
    // The player side's waiting backups, as indices into Global::manlist; the first enters next.
    std::vector<int> mliOurBackup;
};

}  // namespace Game
