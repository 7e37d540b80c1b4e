#pragma once
// ManList: one player slot of a match (Global::manlist). The match set-up fills the slots; the
// character tick reads them and exchanges them when a backup or an ally takes a fallen player's
// place. Only the fields the battle reads so far are here; the set-up's own fields join them.
#include <optional>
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

    // --- per-tick key records (World_keys.cpp): record t describes tick t
    std::vector<int> kp;                 // held-key mask (bits u d l r a j g c = 0 to 7)
    std::vector<std::string> ks;         // letters of the keys pressed for the tick, in order
    std::vector<std::optional<int>> km;  // not used by the battle world
    std::vector<std::optional<int>> kn;  // not used by the battle world
    std::vector<int> ki;                 // not used by the battle world (-1)
    std::vector<int> kf;                 // not touched by the battle world
    int klen = 0;                        // records 0 to klen - 1 exist
    int read = 0;                        // connected play: the next tick handed to the character
    std::vector<int> rpCheck;
    int cid = 0;         // the client the slot belongs to
    int commander = -1;  // what the slot commands; -1 nothing

    // --- the match's score and the army-battle set-up (GamePlay_battleMode.cpp)
    int hpattack = 0;  // damage dealt by the slot's characters
    int exp = 0;
    std::vector<Game::ObjH*> mlos;  // characters raised for the slot (links of the battle world)
    int number = 0;                 // characters of the slot on the field
    int reserved = 0;               // characters of the slot in reserve
    std::string charid;             // sprite id of the slot's hero
};

}  // namespace NetworkData
