// The army lists' hold on troops.
#include <memory>
#include <variant>

#include "Data/Bt_troop.h"
#include "Game/world/World.h"

namespace Game {

// Compares addresses, not contents, across both sets of lists, so a null argument matches an empty
// entry.
bool World::HoldsTroop(const Data::Bt_troop* troop) {
    for (const auto& army : bt_troop)
        for (const auto& t : army)
            if (t.get() == troop) return true;
    // Ambush lists mix int wave codes with troops; get_if skips the codes, so {120, A} compares
    // only A.
    for (const auto& army : bt_ambush_troop)
        for (const auto& e : army)
            if (const auto* t = std::get_if<std::shared_ptr<Data::Bt_troop>>(&e); t && t->get() == troop)
                return true;
    return false;
}

}  // namespace Game
