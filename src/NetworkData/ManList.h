#pragma once
// ManList: one player slot of a match (Global::manlist). The list always holds 24 slots: slot
// 3 x client + controller for the three controllers of each of the four clients (0 to 11), then
// twelve computer slots of team 3 (12 to 23). The match set-up gives each chosen hero a slot; the
// battle world keeps the per-tick key records and the character tick reads and exchanges them when
// a backup or an ally takes a fallen player's place.
#include <optional>
#include <string>
#include <vector>

#include "NetworkData/KeyRecords.h"

namespace Game {
class ObjH;
}

namespace NetworkData {

class ManList {
  public:
    // A record with the values below; the match set-up never makes one this way (tests do).
    ManList() = default;
    // A slot of the list: Init with these values, then number and reserved, then fresh key records.
    // The default level -1 marks a slot no match has set up yet.
    ManList(int i, int cid, int con, int team, const std::string& charid, bool rand, bool exist,
            int level = -1, int number = 4, int reserved = 8);
    virtual ~ManList() = default;

    // Empties the key records and rpCheck; klen and read stay.
    virtual void ResetKey();
    // Sets the slot's place, controller, team, hero choice, level and commander; empties the hero,
    // the per-match list, the record counters and the name; number 1, reserved 0. The score fields
    // and the key records stay as they are.
    virtual void Init(int i, int cid, int con, int team, const std::string& charid, bool rand, bool exist,
                      int level = 1, int commander = -1);
    // Drops the key records and the name (null); the hero, the per-match list and rpCheck stay.
    virtual void ReleaseAll();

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

    // --- per-tick key records (World_keys.cpp): record t describes tick t. Of the records a slot
    // could keep, the held-key mask and the pressed letters are what the battle reads; the others
    // are never read and are not kept.
    KeyRecords keys;
    int klen = 0;                        // records 0 to klen - 1 exist
    int read = 0;                        // connected play: the next tick handed to the character
    std::vector<int> rpCheck;
    int cid = 0;         // the client the slot belongs to
    int commander = -1;  // what the slot commands; -1 nothing

    // --- the slot's set-up and score of the match (ManList.cpp)
    std::string charid;                    // sprite id of the slot's hero; "random" in a fresh list
    bool rand = false;                     // the hero is to be picked at random
    bool die = false;                      // the slot's death flag
    std::optional<std::string> id_string;  // the set-up entry the slot's hero was made from
    int time = 0;
    int eff_time = 0;  // written by the battle loop
    int exp = 0;       // experience gained in the match
    int level = 1;     // level of the slot's hero
    int lvup = 0;      // level-up mark
    int number = 1;    // soldiers of the slot's own group in play (army battles)
    int reserved = 0;  // soldiers of the slot's own group in reserve (army battles)
    int hpattack = 0;  // HP damage dealt in the match
    std::optional<std::string> name = std::string();  // display name of the slot's player
    // Per-match list of the slot, emptied at every match start; nothing fills it.
    std::vector<Game::ObjH*> mlos;
};

}  // namespace NetworkData
