// World: the stage's obstacles and bounds in the tick. An object that ended its own update inside
// an obstacle lands on its top when it can stand there, else is pushed back out across the nearest
// edge (a character running into a wall stops); a projectile breaks or is turned back instead of
// being pushed. Then every object is held inside the playable area, and a projectile flying out of
// it is destroyed.
#include <cmath>

#include "Data/Bg.h"
#include "Data/Bg_obs.h"
#include "Data/Bg_obsPt.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/items/ObjI.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

using Data::Global;

namespace {

int FrameSpecial(const Obj& o) {
    return o.f ? o.f->fSpec : 0;
}

}  // namespace

void World::ObsCheck(Obj& o) {
    if (!bg) return;
    const bool projectile = o.ite_type == C::_itemType_blast;
    // Looked up only where an item needs its own fields set: the lookup is slow, the case rare.
    auto item = [&o] { return dynamic_cast<ObjI*>(&o); };
    for (r2 = static_cast<int>(bg->obs.size()) - 1; r2 >= 0; --r2) {
        obs = bg->obs[static_cast<std::size_t>(r2)].get();
        if (!obs) continue;
        if (!(obs->x < o.x && o.x < obs->x2 && obs->y < o.z && o.z < obs->y2)) continue;
        if (!(o.y >= -obs->h || obs->stand)) continue;
        pIn = true;
        mLen = -9999;
        minPt = nullptr;
        for (pi = 1; pi < static_cast<int>(obs->pt.size()); ++pi) {
            pt0 = obs->pt[static_cast<std::size_t>(pi)].get();
            if (!pt0) continue;
            plen = pt0->a * o.x + pt0->b * o.z + pt0->c;
            if (plen > 0) {
                pIn = false;
                break;
            }
            // Walk-through edges never count as nearest; for projectiles neither do the edges of
            // kind 2.
            const bool eligible = projectile ? pt0->t != 2 && pt0->t != 3 : pt0->t != 3;
            if (plen > mLen && eligible) {
                minPt = pt0;
                mLen = plen;
            }
        }
        if (!pIn) continue;
        if (!projectile) {
            if (obs->stand && o.y < 120 - obs->h) {
                o.landY = -obs->h;
            } else if (mLen > -9999 && minPt) {
                const double nx = o.x - mLen * minPt->ra;
                const double nz = o.z - mLen * minPt->rb;
                // Damaged edge data (a line that is not a number) pushes nowhere.
                if (!std::isfinite(nx) || !std::isfinite(nz)) continue;
                o.x = nx;
                o.ix = rt::toInt32(o.x);
                o.z = nz;
                o.iz = rt::toInt32(o.z);
                o.obsx = minPt->ra;
                const bool against = (o.facing == 0 && minPt->ra < 0) || (o.facing == 1 && minPt->ra > 0);
                if (minPt->xro && o.ati == C::_basic && o.ai == C::_run && against &&
                    (o.type == Data::Spt::HUMAN || o.type == Data::Spt::HORSE)) {
                    if (o.type == Data::Spt::HORSE && o.HQ > 0)
                        o.SetA(C::_nor, C::_hurt, C::_getup);
                    else
                        o.SetA(o.agi, C::_basic, C::_run_stop);
                }
            }
            continue;
        }
        if (!(mLen > -9999) || !minPt) continue;
        if (obs->stand && o.y < 120 - obs->h) {
            o.landY = -obs->h;
        } else if (minPt->t == 1) {
            if (ObjI* i = item()) {
                if (o.blastBreak && FrameSpecial(o) != C::_fSpec_boomerang) i->dura = o.vy > 10 ? -100 : 0;
                i->repelVx = minPt->ra;
            }
            o.vy = 0;
        } else if (FrameSpecial(o) < 50) {
            const double along = mLen * minPt->rb;
            if ((along < -1 && o.vz < -4) || (along > 1 && o.vz > 4)) {
                if (ObjI* i = item()) {
                    i->dura = 0;
                    i->repelVx = minPt->ra;
                }
                o.vy = 0;
            }
        }
    }
    obs = nullptr;
    pt0 = minPt = nullptr;
}

void World::BoundCheck(Obj& o) {
    auto item = [&o] { return dynamic_cast<ObjI*>(&o); };
    const bool projectile = o.ite_type == C::_itemType_blast;
    const int spec = FrameSpecial(o);
    auto clampX = [&o](int v) {
        o.x = v;
        o.ix = v;
    };
    auto clampZ = [&o](int v) {
        o.z = v;
        o.iz = v;
    };
    if (projectile) {
        bool out = false;
        if (o.x < left - 800) {
            clampX(left - 800);
            out = true;
        } else if (o.x > right + 800) {
            clampX(right + 800);
            out = true;
        }
        if (out && spec != C::_fSpec_boomerang)
            if (ObjI* i = item()) i->dura = 0;
    } else if (o.outerBound) {
        if (o.x < left) {
            if (Global::playing_mode == C::mode_duel || Global::playing_mode == C::mode_vs)
                clampX(left);
            else if (o.x < left - 1500)
                clampX(left - 1500);
        } else if (o.x > right + 1500) {
            clampX(right + 1500);
        }
    } else {
        if (o.x < left)
            clampX(left);
        else if (o.x > right)
            clampX(right);
    }
    if (o.z < topy2) {
        if (projectile && spec < 50 && o.vz < -4) {
            if (ObjI* i = item()) i->dura = 0;
        } else {
            clampZ(topy2);
        }
    } else if (o.z > boty2) {
        if (projectile && spec < 50 && o.vz > 4) {
            if (ObjI* i = item()) i->dura = 0;
        } else {
            clampZ(rt::toInt32(boty2));
        }
    }
}

}  // namespace Game
