// Late in every tick: the scene is put into drawing order (front objects last), each stack of
// objects standing on another is ordered through the object that carries it, the battle clocks
// advance, and the next waiting notice starts once the screen is free.
#include "Data/Global.h"
#include "Game/objects/Obj.h"
#include "Game/world/CachedKeySort.h"
#include "Game/world/World.h"

namespace Game {

void World::SortDrawOrder() {
    // As Global::SortOnIzDesc sorts, on keys read once.
    SortByCachedKey(
        objZ, [](const Obj& o) { return static_cast<int>(o.iz + o.psz); }, Data::sort_detail::greater);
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
