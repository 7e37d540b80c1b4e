// Stand-ins for what the commander orders use of the army set-up and the battle world before those
// exist, with the least behaviour the orders need.
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

namespace pending {

// Troop entries do not exist yet: every troop counts as picked. The real one reads
// Bt_troop::selected.
bool TroopSelected(const Data::Bt_troop& /*troop*/) {
    return true;
}

}  // namespace pending

}  // namespace Game
