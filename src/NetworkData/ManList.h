#pragma once
// ManList: one player slot of a match (Global::manlist). The match set-up fills the slots; the
// character tick reads them and exchanges them when a backup or an ally takes a fallen player's
// place. Only the fields the battle reads so far are here; the set-up's own fields join them.
#include <string>
#include <vector>

namespace Game {
class ObjH;
}

namespace NetworkData {

class ManList {
  public:
    int i = 0;                     // the slot's own index in Global::manlist
    int con = -1;                  // controller: a player number, or -1 for the computer
    bool exist = false;            // the slot is in use
    int team = -1;                 // fighting side
    Game::ObjH* mlo = nullptr;     // the slot's hero (owned by the battle world), or null
    int reserved_remain = 0;       // re-spawns (or reserve soldiers) the slot has left
    bool newly_take_over = false;  // a backup or an ally has just taken the slot over
    bool shownUp = false;          // the slot's character has entered the field
    int butpress = 0;              // ticks in which the player's key strings were rebuilt
    int lost = 0;                  // the slot's characters defeated
    int herokill = 0;              // heroes (story bosses in a story) the slot's characters beat
    int soldierkill = 0;           // the other characters they beat

    // --- per-tick key letters (written by the world's key input and the drama presses)
    std::vector<std::string> ks;  // by tick: the letters of the keys recorded for that tick
};

}  // namespace NetworkData
