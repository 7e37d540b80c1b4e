// Stand-ins for operations of the battle world, items and progression that the defeat and re-spawn
// phases of the character tick call before their owners exist. Each keeps the least behaviour the
// phases rely on; the comments say what the real one does.
#include <algorithm>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjH.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

void World::RemoveObjFromObjZ(Obj& o, int index) {
    o.deleted = true;
    std::erase_if(objHash, [&o](const auto& entry) { return entry.second == &o; });
    if (o.inObjZ) {
        if (index >= 0 && index < static_cast<int>(objZ.size()) &&
            objZ[static_cast<std::size_t>(index)] == &o) {
            objZ.erase(objZ.begin() + index);
        } else {
            for (auto k = objZ.size(); k-- > 0;) {
                if (objZ[k] != &o) continue;
                objZ.erase(objZ.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        }
    }
    o.inObjZ = false;
}

// The real one also moves the lives' owners in mission and training matches into the view, shows
// the plus-lives or magic effect at each character and rebuilds its name label; here only the lives
// and the HP change.
void World::PlusLifesAfterDead(int t) {
    for (auto k = objZ.size(); k-- > 0;) {
        auto* h = dynamic_cast<ObjH*>(objZ[k]);
        if (!h || h->type != Data::Spt::HUMAN || h->team != t || !h->storyO || !h->storyO->toHire) continue;
        if (h->horseLife == 0) h->horseLife = 1;
        const bool own = h->spt && Data::Global::pow.find(h->spt->id) && *Data::Global::pow.find(h->spt->id);
        h->horseLife += h->spt && h->spt->isSoldier ? 5 : own ? 1 : 3;
        if (h->horseLife >= 31) {
            h->horseLife = 30;
            h->hp = h->mHp;
        }
    }
}

// Items are not built yet: the item is a plain scene object of the common item sprite, placed,
// listed and switched to its action as the real ObjI would be.
Obj* World::AddObjI(int agi, int ai, int x, int z, int y, int facing, int t) {
    const auto found = Data::Global::sptHash.find("item");
    Obj& item = NewObj("", found != Data::Global::sptHash.end() ? found->second : nullptr);
    item.type = Data::Spt::ITEM;
    item.x = item.ix = x;
    item.y = item.iy = y;
    item.z = item.iz = z;
    item.facing = facing;
    item.team = t;
    item.con = -1;
    if (item.spt) item.SetA(agi, C::_basic, ai);
    obj.push_back(&item);
    item.inObj = true;
    objZ.push_back(&item);
    item.inObjZ = true;
    return &item;
}

namespace pending {

// The real one also applies the match card's strength or defence bonus to the player's own heroes
// of team 0 under player control (writing the card's line) and the stage's enemy rules.
void SetStrDef(Obj& o) {
    o.x_str = 1;
    o.x_def = 1;
    o.mp_add = 0;
}

bool IsItem(const Obj& o) {
    return o.type == Data::Spt::ITEM;
}

int ItemDura0(const Obj& o) {
    return rt::toInt32(o.ite_dura);
}

}  // namespace pending

}  // namespace Game
