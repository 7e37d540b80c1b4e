// Late in every tick: the scene is put into drawing order (front objects last), each stack of
// objects standing on another is ordered through the object that carries it, the battle clocks
// advance, and the next waiting notice starts once the screen is free.
#include "Data/Global.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"

namespace Game {

void World::SortDrawOrder() {
    if (objZ.size() >= 2)
        Data::Global::SortOnIzDesc(objZ, 0, static_cast<int>(objZ.size()) - 1, objSortBuffer);
    for (std::size_t i = objZ.size(); i-- > 0;) {
        Obj& o = *objZ[i];
        if (!o.standOn && !o.standedBy.empty()) SortStandedBy(o.standedBy);
    }
}

void World::AdvanceClock() {
    if (!playingDrama) ++fightclock;
    ++clock;
    if (storyEffect == 0 && !alertT.empty()) AlertShift();
}

}  // namespace Game
