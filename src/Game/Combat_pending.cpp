// Stand-ins for the victim reactions and the item creation that hit application calls before they
// are built. Each does the least: the counters, damage and knock-back of a hit are already applied
// when they run.
#include <string>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

// The real one picks the look and the action of a struck character: hit spark and sound, guard
// recoil or guard break, hit, fall, spin, ice, fire or thunder, the catch grab, and the hand-over of
// the stun to its mount, holder or catcher. Until then the victim keeps its action.
void World::AttackHumanVictim() {}

// The real one makes a struck mount guard, stagger or fall and throws off its rider.
void World::AttackHorseVictim() {}

// The real one wears items and buildings down when hit, breaks them, warns of castle attacks, starts
// ambushes and passes a held item's guard break to its holder.
void World::AttackItemVictim() {}

// The real one (the registry) gives the item its id and its group's item properties and keeps
// effect items out of obj. Here: an item of the shared item sprite in the action, in play; null
// while the item sprite is not loaded.
ObjI* World::AddObjI(int agi, int ai, int x, int z, int y, int facing, int team) {
    const auto found = Data::Global::sptHash.find("item");
    if (found == Data::Global::sptHash.end() || !found->second) return nullptr;
    ObjI& item = NewObjI("i" + std::to_string(registry_.size()), found->second, "com", team);
    item.type = Data::Spt::ITEM;
    item.x = item.ix = x;
    item.y = item.iy = y;
    item.z = item.iz = z;
    item.facing = facing;
    item.SetA(agi, C::_basic, ai);
    AddObjToObj(item);
    objZ.push_back(&item);
    item.inObjZ = true;
    return &item;
}

}  // namespace Game
