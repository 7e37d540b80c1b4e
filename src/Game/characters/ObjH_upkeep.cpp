// ObjH: the last steps of a living character's tick: the guard breaker's release, the held-back
// action of a stun, hits growing old, guard values, the per-tick contact fields, the counters, the
// displacement collected during the tick, and the base tick.
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

void ObjH::ReleaseBreakOwner() {
    if (!brkOwn) return;
    // While the guard break is fresh, the breaker's running attack may hit this character again.
    if (brkin > World::brkStart && !brkOwn->deleted) {
        auto& hit = brkOwn->aedList;
        for (brkI = 0; brkI < static_cast<int>(hit.size()); ++brkI) {
            if (hit[static_cast<std::size_t>(brkI)] != this) continue;
            hit.erase(hit.begin() + brkI);
            auto& times = brkOwn->aedListT;
            if (brkI < static_cast<int>(times.size())) times.erase(times.begin() + brkI);
            brkOwn->aEnd = false;
            break;
        }
    }
    brkOwn = nullptr;
}

void ObjH::EndOfTickUpkeep() {
    if (stun < 2 && stunAi != -1) {
        SetA(stunAgi, stunAti, stunAi);
        stunAi = -1;
    }
    // One hit a tick grows old enough to be struck again.
    if (!aedList.empty() && !aedListT.empty() && world && world->clock - aedListT.front() > 20) {
        aedList.erase(aedList.begin());
        aedListT.erase(aedListT.begin());
        aEnd = false;
    }
    if (!cau) CalcGuard();

    if (standOn) {
        standOn0 = standOn;
        standOn = nullptr;
    } else {
        landY = 0;
    }
    standedBy.clear();

    if (fall > 0 && !cau) --fall;
    if (brkin > 0) --brkin;
    if (brk > brk0) --brk;
    if (stun > 0) --stun;
    if (selfStun > 0) --selfStun;
    if (invC > 0)
        --invC;
    else if (invC < 0)
        ++invC;
    if (invC2 > 0) --invC2;
    if (ice > 0) --ice;
    if (hsd >= 1 && ati != C::_hurt) --hsd;
    if (float_ > 0) --float_;
    --stucking;

    ite_td = 999;
    ite_t = nullptr;

    if (ite && ite->hdr == this) {
        ite->ax += ax;
        ite->az += az;
    }
    x += ax;
    z += az;
    ax = 0;
    az = 0;

    repelable = !cau && !rid;
    Obj::Run();
}

}  // namespace Game
