// Stand-ins for the items that catching and carrying use. Items are not built yet: a carried item
// is a plain scene object, and its action switch is the object's own.
#include "Game/Obj.h"
#include "Game/Obj_pending.h"

namespace Game::pending {

void ItemSetA(Obj& item, int agi, int ati, int ai) {
    item.SetA(agi, ati, ai);
}

}  // namespace Game::pending
