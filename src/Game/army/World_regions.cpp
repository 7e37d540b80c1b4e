// World: the region list of a stage that has none of its own (the stage binding publishes it in
// place of the stage's empty list, so every region lookup of the objects finds a record), and the
// lookup of the region under a ground point.
#include <memory>
#include <vector>

#include "Data/Bg_region.h"
#include "Game/world/World.h"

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

int World::GetRegionFromPoint(int x, int z) const {
    // Bounds are inclusive; where regions overlap the lowest index wins.
    for (std::size_t k = 0; k < region.size(); ++k) {
        const Data::Bg_region* r = region[k].get();
        if (r && r->x <= x && x <= r->x2 && r->z <= z && z <= r->z2) return static_cast<int>(k);
    }
    return 0;
}

}  // namespace Game
