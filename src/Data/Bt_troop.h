#pragma once
// Bt_troop: one troop of an army battle: one hero, or a group of soldiers of one kind, of one army
// team. The army set-up makes the troops and keeps them in World::bt_troop (and the ambush lists);
// the characters that belong to one point at it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/C.h"

namespace Game {
class Obj;
}

namespace Data {

class Spt;

class Bt_troop {
  public:
    Bt_troop() = default;
    // The troop of members of sprite id: the sprite is looked up among the loaded ones; a sprite
    // that is not loaded is reported in the debug log and leaves spt null.
    explicit Bt_troop(const std::string& id);

    int id = -1;       // place in the army's troop list; -1 outside it (ambush troops)
    int num = 0;       // members on the field
    int reserved = 0;  // members in reserve; for a hero troop, its lives
    int troop_type = Game::C::_troopType_soldier;  // C::_troopType_hero or C::_troopType_soldier
    int born_time = 0;                             // world tick after which the next member may return
    int reborn_period = 0;                         // ticks added to the clock at each return
    std::shared_ptr<Spt> spt;                      // the members' sprite
    std::string spt_id;                            // the sprite's id
    int refill_price = 0;                          // money a refill is worth when none is needed
    std::string h;                                 // mount code: "" none, "h", "m" or "t"
    // The characters raised for the entry (links of the world, cleared when one leaves play).
    std::vector<Game::Obj*> obj_list;
    bool selected = false;  // picked by the player for orders
    bool refill = false;    // the army refills the troop when members fall
    int con = -1;           // hero troop: the slot's controller (-1 the computer)
    int cid = -1;           // hero troop: the slot's client
    int merge_count = 1;
    std::string displayName;  // hero troop: the hero's shown name
    bool draw_in_red = false;

    // Drops the sprite and the member list; the object that left the battle no longer holds it.
    void ReleaseAll();
};

// A soldier kind of the troop notation: the sprite its members use and what hiring one costs.
struct TroopKind {
    std::string spt_id;
    int price = 0;
};

// The troop characters: a to z except the mount letters h, m and t, and "!", "@" and "^".
bool IsTroopChar(char c);
// The kind a troop character names; a troop character without a kind of its own gives the
// villager at a price no listed kind has.
TroopKind TroopKindOf(char c);
// The mount a modifier letter gives ("h", "m", "t"), or "" when c is no modifier.
std::string MountOfModifier(char c);
// What a mount adds to the price of a troop ("" none).
int MountPrice(std::string_view mount);

}  // namespace Data
