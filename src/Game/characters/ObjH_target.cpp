// ObjH: the target searches. The decision of computer control picks the enemy to fight and, on
// foot, a mount to take or an item to pick up; FindTg gives a player's attack the nearest enemy.
// Both walk the world's object list once, from the last entry to the first, and keep the first of
// equal costs.
#include <cmath>
#include <memory>
#include <vector>

#include "Data/Bg_region.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

constexpr int kNoCost = 999999;

// The stage's regions; before a stage with regions is bound, the catch-all list that a stage
// without regions gets.
const std::vector<std::shared_ptr<Data::Bg_region>>& Regions() {
    static const std::vector<std::shared_ptr<Data::Bg_region>> catchAll = World::CatchAllRegions();
    return Obj::region && !Obj::region->empty() ? *Obj::region : catchAll;
}

// The regions that neighbour region `from`, read once for a search that asks about every object
// (the region records keep them as stored values). A region index with no record has no neighbours.
class NearRegions {
  public:
    explicit NearRegions(int from) {
        const auto& regions = Regions();
        if (from < 0 || from >= static_cast<int>(regions.size())) return;
        const Data::Bg_region* r = regions[static_cast<std::size_t>(from)].get();
        if (!r) return;
        near_.reserve(r->near.size());
        for (const rt::Value& v : r->near) near_.push_back(v.toBoolean() ? 1 : 0);
    }
    bool operator()(int to) const {
        return to >= 0 && to < static_cast<int>(near_.size()) && near_[static_cast<std::size_t>(to)] != 0;
    }

  private:
    std::vector<unsigned char> near_;
};

// A character that is not kneeling, or a building that still stands. The type fields decide before
// the kind is looked up: most objects are characters, and the lookup is the slow part.
bool Fighting(const Obj& o) {
    if (o.type == Data::Spt::HUMAN) return !(o.ati == C::_basic && o.ai == C::_kneel);
    if (o.ite_type < C::_itemType_castle) return false;
    const auto* building = dynamic_cast<const ObjI*>(&o);
    return building && building->dura0 > 0;
}

}  // namespace

void ObjH::AiSearchTarget() {
    tg = nullptr;
    int shtp = kNoCost;
    const bool freeMove = goAI == cmd_FreeMove;
    const int clock = world ? world->clock : 0;
    const int count = wobj ? static_cast<int>(wobj->size()) : 0;

    // Cost of a fighting candidate: its distance, a fortieth of it for an enemy that has just hit
    // the castle of this character's battle team, four times it in a region that is not near.
    auto fightingCost = [&](const Obj& o, bool near, int base) {
        if (!near) return base * 4;
        // A character of no battle team has no castle to defend.
        if (o.invading != -1 && o.invading == bt_team && o.invadingClock > clock - 300) return base / 40;
        return base;
    };
    // Far beyond the go point: farther from it than the character is, and more than limit from it.
    auto beyondGoPoint = [&](const Obj& o, int limit) {
        if (freeMove) return false;
        const int tempi3 = rt::toInt32(std::fabs(o.x - gox));
        return tempi3 >= godxA && tempi3 > limit;
    };
    auto friendOf = [&](const Obj& o) { return o.team == team && team != -1; };
    const NearRegions nearTo(bt_region);

    if (rid || ite) {
        // Riding or carrying: enemies only.
        withFriend = false;
        for (int ii = count - 1; ii >= 0; --ii) {
            Obj* oo = (*wobj)[static_cast<std::size_t>(ii)];
            if (!oo || oo == this) continue;
            const bool near = nearTo(oo->bt_region);
            if (!freeMove && !near) continue;
            if (!Fighting(*oo)) continue;
            const int tempi =
                fightingCost(*oo, near, rt::toInt32(std::fabs(oo->x - x) + std::fabs(oo->z - z)));
            if (friendOf(*oo)) {
                if (tempi < 600) withFriend = true;
                continue;
            }
            if (beyondGoPoint(*oo, 1799)) continue;
            if (tempi < shtp) {
                shtp = tempi;
                tg = oo;
            }
        }
        return;
    }

    // On foot with free hands: enemies, mounts and items.
    tgh = tgi = nullptr;
    int shtph = kNoCost, shtpi = kNoCost;
    withFriend = sameLine = false;
    for (int ii = count - 1; ii >= 0; --ii) {
        Obj* oo = (*wobj)[static_cast<std::size_t>(ii)];
        if (!oo || oo == this) continue;
        const bool near = nearTo(oo->bt_region);
        if (!freeMove && !near) continue;
        const double dxA = std::fabs(oo->x - x), dzA = std::fabs(oo->z - z);
        const int tempi2 = rt::toInt32(dzA);
        if (Fighting(*oo)) {
            const int tempi = fightingCost(*oo, near, rt::toInt32(dxA + tempi2));
            if (friendOf(*oo)) {
                if (tempi < 600) withFriend = true;
                continue;
            }
            // An enemy on the character's line within its own reach.
            if (!sameLine && tempi2 < 250 && tempi < oo->RQ) sameLine = true;
            if (beyondGoPoint(*oo, 1199)) continue;
            if (tempi < shtp) {
                shtp = tempi;
                tg = oo;
            }
            continue;
        }
        // With an enemy on the line no mount or item counts.
        if (sameLine) continue;
        if (oo->type == Data::Spt::HORSE) {
            if (isSoldier) continue;
            if (!(Data::Global::NextRandom() < HQ)) continue;
            if (oo->rod) continue;
            const int tempi = rt::toInt32((dxA + dzA) * HQ);
            if (beyondGoPoint(*oo, 1199)) continue;
            if (tempi < shtph) {
                shtph = tempi;
                tgh = oo;
            }
        } else if (oo->type == Data::Spt::ITEM && oo->ite_type < C::_itemType_blast) {
            if (oo->ite_type == C::_itemType_potion || standOn || !heavyAg) continue;
            if (!(Data::Global::NextRandom() < STQ)) continue;
            if (oo->hdr) continue;
            const int tempi = rt::toInt32((dxA + dzA) * STQ);
            if (beyondGoPoint(*oo, 1199)) continue;
            if (tempi < shtpi) {
                shtpi = tempi;
                tgi = oo;
            }
        }
    }

    // The choice: a mount closer than the enemy, else an item lying near the enemy; without an
    // enemy, a mount before an item.
    if (tg) {
        if (tgh && !sameLine && shtph < shtp) {
            tg = tgh;
        } else if (tgi && !sameLine && shtpi < shtp &&
                   std::fabs(tgi->x - tg->x) + std::fabs(tgi->z - tg->z) < 400 + STQ * 2000) {
            tg = tgi;
        }
    } else {
        tg = tgh ? tgh : tgi;
    }
}

void ObjH::FindTg() {
    tg = nullptr;
    int shtp = kNoCost;
    const int count = wobj ? static_cast<int>(wobj->size()) : 0;
    const NearRegions nearTo(bt_region);
    for (int ii = count - 1; ii >= 0; --ii) {
        Obj* oo = (*wobj)[static_cast<std::size_t>(ii)];
        if (!oo || oo == this || !Fighting(*oo)) continue;
        // Here characters of no team are on one side too.
        if (oo->team == team) continue;
        if (!nearTo(oo->bt_region)) continue;
        const int tempi = rt::toInt32(std::fabs(oo->x - x) + std::fabs(oo->z - z));
        if (tempi < shtp) {
            shtp = tempi;
            tg = oo;
        }
    }
}

}  // namespace Game
