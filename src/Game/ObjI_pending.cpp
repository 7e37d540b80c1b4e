// Stand-ins for the items that catching and carrying use. Items are not built yet: a carried item
// is a plain scene object, and its action switch is the object's own.
#include "Data/ActionGroup.h"
#include "Game/Obj.h"
#include "Game/ObjI.h"
#include "Game/Obj_pending.h"

namespace Game::pending {

void ItemSetA(Obj& item, int agi, int ati, int ai) {
    item.SetA(agi, ati, ai);
}

}  // namespace Game::pending

namespace Game {

// The real one copies every behaviour property of the item's group (weight, durability, life time,
// sounds, attacks, flags) and binds the item's action function. Here: the item type, durability,
// life time and weight, which the registry and combat read.
void ObjI::setAGProperties() {
    if (!ag) return;
    ite_type = ag->type;
    dura = dura0 = ag->ite_dura;
    duraD = ag->ite_duraD;
    lifeTime = MLifeTime = ag->ite_lifeTime;
    weight = ag->ite_weight;
}

}  // namespace Game
