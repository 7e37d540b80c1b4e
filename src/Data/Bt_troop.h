#pragma once
// Bt_troop: one troop of an army battle: one hero, or a group of soldiers of one kind, of one army
// team. The army set-up makes the troops and keeps them in World::bt_troop; the characters that
// belong to one point at it. Only the fields the character tick and the army's hiring use are here so far.
#include <memory>
#include <string>
#include <vector>

#include "Game/C.h"

namespace Game {
class Obj;
}

namespace Data {

class Spt;

class Bt_troop {
  public:
    int num = 0;                                   // members on the field
    int reserved = 0;                              // members in reserve; for a hero troop, its lives
    int troop_type = Game::C::_troopType_soldier;  // C::_troopType_hero or C::_troopType_soldier
    int born_time = 0;                             // world tick after which the next member may return
    int reborn_period = 0;                         // ticks added to the clock at each return
    std::shared_ptr<Spt> spt;                      // the members' sprite
    std::string spt_id;                            // the sprite's id
    int refill_price = 0;                          // money a refill is worth when none is needed
    std::string h;                                 // mount code: "" none, "h", "m" or "t"
    // The characters raised for the entry (links of the world, cleared when one leaves play).
    std::vector<Game::Obj*> obj_list;
};

}  // namespace Data
