// Stand-ins for the victim reactions and the item creation that hit application calls before they
// are built. Each does the least: the counters, damage and knock-back of a hit are already applied
// when they run.
#include "Data/Global.h"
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

// The real one (the registry) makes an item of the shared item sprite's group agi in action ai, sets
// its properties from the group and puts it in play. Until then it is a bare item in play.
ObjI* World::AddObjI(int agi, int ai, int x, int z, int y, int facing, int team) {
    const auto found = Data::Global::sptHash.find("item");
    ObjI& item = NewObjI("", found != Data::Global::sptHash.end() ? found->second : nullptr, "com", team);
    item.x = item.ix = x;
    item.y = item.iy = y;
    item.z = item.iz = z;
    item.facing = facing;
    if (item.spt) pending::ItemSetA(item, agi, 0, ai);
    AddObjToObj(item);
    objZ.push_back(&item);
    item.inObjZ = true;
    return &item;
}

}  // namespace Game
