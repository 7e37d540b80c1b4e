// ObjH: falling, landing from a fall and the break-fall, and TryGotoAction, which queues an action
// of the current group or else of the normal group.
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjH.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

int ObjH::diff = 0;

namespace {

bool hasAction(const Data::ActionGroup* group, int t, int n) {
    if (!group || t < 0 || t >= static_cast<int>(group->action.size())) return false;
    const auto& list = group->action[static_cast<std::size_t>(t)];
    return n >= 0 && n < static_cast<int>(list.size()) && list[static_cast<std::size_t>(n)] != nullptr;
}

}  // namespace

bool ObjH::TryGotoAction(int t, int n) {
    if (hasAction(ag, t, n)) {
        InsertDummyKeyS();
    } else if (hasAction(normalAg, t, n)) {
        InsertDummyKeyS();
        nextAgi = C::_nor;
    } else {
        return false;
    }
    nextAti = t;
    nextAi = n;
    return true;
}

}  // namespace Game
