// World: the target point of a command to go somewhere, moved out of the stage's obstacles and
// into its bounds.
#include <memory>

#include "Data/Bg.h"
#include "Data/Bg_obs.h"
#include "Data/Bg_obsPt.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

void World::GoPointObsCheck(int x, int y, int z) {
    gopointx = x;
    gopointz = z;
    gopointy = y;
    gopointObs = false;
    if (!bg) return;

    // The obstacles are sorted by x, largest first: from the back of the list, those that start
    // left of the point.
    for (auto k = bg->obs.size(); k-- > 0;) {
        const Data::Bg_obs* ob = bg->obs[k].get();
        if (!ob) continue;
        if (ob->x >= gopointx) break;
        if (!(gopointx < ob->x2 && gopointz > ob->y && gopointz < ob->y2)) continue;
        bool inside = true;
        double nearest = -9999;
        const Data::Bg_obsPt* edge = nullptr;
        for (std::size_t e = 1; e < ob->pt.size(); ++e) {
            const Data::Bg_obsPt* p = ob->pt[e].get();
            if (!p) continue;
            const double d = p->a * gopointx + p->b * gopointz + p->c;
            if (d > 0) {
                inside = false;
                break;
            }
            // Edges of kind 3 are not ones a point is pushed out across.
            if (d > nearest && p->t != 3) {
                edge = p;
                nearest = d;
            }
        }
        // An obstacle whose every edge is of kind 3 leaves the point where it is.
        if (!inside || !edge) continue;
        gopointx = rt::toInt32(gopointx - nearest * edge->ra);
        gopointz = rt::toInt32(gopointz - nearest * edge->rb);
        gopointObs = true;
    }

    if (gopointx < left) {
        gopointx = left;
        gopointObs = true;
    }
    if (gopointx > right) {
        gopointx = right;
        gopointObs = true;
    }
    if (gopointz < topy2) {
        gopointz = topy2;
        gopointObs = true;
    }
    if (gopointz > boty2) {
        gopointz = rt::toInt32(boty2);
        gopointObs = true;
    }
}

}  // namespace Game
