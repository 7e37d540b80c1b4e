// Stand-ins for what the commander orders use of the army set-up and the battle world before those
// exist, with the least behaviour the orders need.
#include <algorithm>

#include "Data/Bg.h"
#include "Data/Bg_region.h"
#include "Game/Obj.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

// The battle world's go-point check also pushes the point out of the stage's obstacles (across the
// edge behind which it lies least deep); this one only keeps it inside the playable bounds and the
// walkable depth band, setting gopointObs when it had to move it.
void World::GoPointObsCheck(int x, int y, int z) {
    gopointx = x;
    gopointy = y;
    gopointz = z;
    gopointObs = false;
    if (right > left) {
        const int cx = std::clamp(gopointx, left, right);
        gopointObs = gopointObs || cx != gopointx;
        gopointx = cx;
    }
    const int top = bg ? bg->topY2 : 0;
    const int bottom = bg ? bg->botY2 : 1600;
    if (bottom >= top) {
        const int cz = std::clamp(gopointz, top, bottom);
        gopointObs = gopointObs || cz != gopointz;
        gopointz = cz;
    }
}

namespace pending {

// Troop entries do not exist yet: every troop counts as picked. The real one reads
// Bt_troop::selected.
bool TroopSelected(const Data::Bt_troop& /*troop*/) {
    return true;
}

}  // namespace pending

}  // namespace Game
