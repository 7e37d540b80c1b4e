// Stand-ins for operations of the battle world and progression that the defeat and re-spawn
// phases of the character tick call before their owners exist. Each keeps the least behaviour the
// phases rely on; the comments say what the real one does.
#include <algorithm>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/world/World.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

namespace pending {

// The real one also applies the match card's strength or defence bonus to the player's own heroes
// of team 0 under player control (writing the card's line) and the stage's enemy rules.
void SetStrDef(Obj& o) {
    o.x_str = 1;
    o.x_def = 1;
    o.mp_add = 0;
}

bool IsItem(const Obj& o) {
    return dynamic_cast<const ObjI*>(&o) != nullptr;
}

int ItemDura0(const Obj& o) {
    const auto* item = dynamic_cast<const ObjI*>(&o);
    return item ? item->dura0 : 0;
}

}  // namespace pending

}  // namespace Game
