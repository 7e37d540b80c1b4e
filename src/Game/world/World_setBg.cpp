// World: binding a stage. The previous stage's background pieces and flags leave play, the limits
// and the walkable band follow the new stage, and its army map is completed and published.
#include <memory>
#include <vector>

#include "Data/Bg.h"
#include "Data/Bg_region.h"
#include "Data/G.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

void World::SetBg(std::shared_ptr<Data::Bg> stage) {
    if (!stage) {
        Data::G::logOrTrace("SetBg: no stage to bind");
        return;
    }
    bg = stage;
    Data::Bg& b = *bg;

    // The old stage's pieces and flags leave play altogether: kept in obj or the id table, an
    // unseen flag would still be hit and collided with.
    std::vector<Obj*> leaving;
    for (auto k = objZ.size(); k-- > 0;) {
        Obj* o = objZ[k];
        if (o && (o->type == Data::Spt::OBJBG || o->ite_type == C::_itemType_flag)) leaving.push_back(o);
    }
    for (Obj* o : leaving) Delete(*o);

    objBgGened = false;
    SetLeft(0);
    SetRight(2 * b.w);
    topy2 = b.topY2;
    boty2 = b.botY2;
    boty_topy_2 = b.botY2 - b.topY2;
    bgh2 = 2 * b.h;

    for (auto& r : b.region) {
        if (!r) continue;
        r->x2 = r->x + r->w;
        r->z2 = r->z + r->h;
        r->mx = rt::toInt32(r->x + r->w * 0.5);
        r->mz = rt::toInt32(r->z + r->h * 0.5);
    }
    region = b.region.empty() ? CatchAllRegions() : b.region;
    keypoint = b.keypoint;
    team_ai = b.team_ai;
    Obj::region = region;
    Obj::keypoint = keypoint;
    Obj::team_ai = team_ai;

    b.GenRealObjBg(*this);
    mapsyr = b.h / 2296.0;
}

void World::SetLeft(int v) {
    left = leftFrom = leftTarget = leftTarget2 = v;
}

void World::SetRight(int v) {
    right = rightFrom = rightTarget = rightTarget2 = v;
}

}  // namespace Game
