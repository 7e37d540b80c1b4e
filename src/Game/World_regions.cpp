// World: the region list of a stage that has none of its own. The stage binding publishes it in
// place of the stage's empty list, so every region lookup of the objects finds a record.
#include <memory>
#include <vector>

#include "Data/Bg_region.h"
#include "Game/World.h"

namespace Game {

std::vector<std::shared_ptr<Data::Bg_region>> World::CatchAllRegions() {
    // Twelve entries: as many regions as an army map can have.
    constexpr int kEntries = 12;
    auto r = std::make_shared<Data::Bg_region>();
    r->x = r->z = -9999;
    r->w = r->h = r->x2 = r->z2 = 999999;
    r->mx = r->mz = 100;
    r->near.assign(kEntries, rt::Value(false));
    r->near[0] = rt::Value(true);
    r->to1.assign(kEntries, rt::Value(-1));
    r->to2.assign(kEntries, rt::Value(-1));
    return {r};
}

}  // namespace Game
