// ObjH: the target searches. The decision of computer control picks the enemy to fight and, on
// foot, a mount to take or an item to pick up; FindTg gives a player's attack the nearest enemy.
// Both walk the world's object list once, from the last entry to the first, and keep the first of
// equal costs.
#include <array>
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
// Every computer character searches every tick: a stage's regions fit in the object itself, and only
// a stage with more of them takes memory from the heap.
class NearRegions {
  public:
    explicit NearRegions(int from) {
        const auto& regions = Regions();
        if (from < 0 || from >= static_cast<int>(regions.size())) return;
        const Data::Bg_region* r = regions[static_cast<std::size_t>(from)].get();
        if (!r) return;
        const std::size_t n = r->near.size();
        unsigned char* out = inPlace_.data();
        if (n > inPlace_.size()) {
            spilled_.resize(n);
            out = spilled_.data();
        }
        for (std::size_t k = 0; k < n; ++k) out[k] = r->near[k].toBoolean() ? 1 : 0;
        near_ = out;
        size_ = static_cast<int>(n);
    }
    NearRegions(const NearRegions&) = delete;
    NearRegions& operator=(const NearRegions&) = delete;
    bool operator()(int to) const { return to >= 0 && to < size_ && near_[to] != 0; }

  private:
    std::array<unsigned char, 64> inPlace_;
    std::vector<unsigned char> spilled_;
    const unsigned char* near_ = nullptr;
    int size_ = 0;
};

// A building that still stands.
[[gnu::noinline]] bool StandingBuilding(const Obj& o) {
    const auto* building = o.AsObjI();
    return building && building->dura0 > 0;
}

// A character that is not kneeling, or a building that still stands. The type fields decide before
// the kind is looked up: most objects are characters, and the lookup is the slow part.
inline bool Fighting(const Obj& o) {
    if (o.type == Data::Spt::HUMAN) return !(o.ati == C::_basic && o.ai == C::_kneel);
    if (o.ite_type < C::_itemType_castle) return false;
    return StandingBuilding(o);
}

}  // namespace

void ObjH::AiSearchTarget() {
    const bool freeMove = goAI == cmd_FreeMove;
    const int clock = world ? world->clock : 0;
    const int count = wobj ? static_cast<int>(wobj->size()) : 0;
    // Nothing in the walk changes the list or this character (the random draws only advance the
    // table's position), so the walk reads both once and keeps its findings in locals until the end.
    Obj* const* const list = wobj ? wobj->data() : nullptr;
    const double myX = x, myZ = z;
    const int myTeam = team, myBtTeam = bt_team;
    const int goX = gox, goDxA = godxA;

    // Cost of a fighting candidate: its distance, a fortieth of it for an enemy that has just hit
    // the castle of this character's battle team, four times it in a region that is not near.
    auto fightingCost = [&](const Obj& o, bool near, int base) {
        if (!near) return base * 4;
        // A character of no battle team has no castle to defend.
        if (o.invading != -1 && o.invading == myBtTeam && o.invadingClock > clock - 300) return base / 40;
        return base;
    };
    // Far beyond the go point: farther from it than the character is, and more than limit from it.
    auto beyondGoPoint = [&](const Obj& o, int limit) {
        if (freeMove) return false;
        const int tempi3 = rt::toInt32(std::fabs(o.x - goX));
        return tempi3 >= goDxA && tempi3 > limit;
    };
    auto friendOf = [&](const Obj& o) { return o.team == myTeam && myTeam != -1; };
    const NearRegions nearTo(bt_region);

    Obj* best = nullptr;
    int shtp = kNoCost;
    bool withFriendFound = false;

    if (rid || ite) {
        // Riding or carrying: enemies only.
        for (int ii = count - 1; ii >= 0; --ii) {
            Obj* oo = list[ii];
            if (!oo || oo == this) continue;
            const bool near = nearTo(oo->bt_region);
            if (!freeMove && !near) continue;
            if (!Fighting(*oo)) continue;
            const int tempi =
                fightingCost(*oo, near, rt::toInt32(std::fabs(oo->x - myX) + std::fabs(oo->z - myZ)));
            if (friendOf(*oo)) {
                if (tempi < 600) withFriendFound = true;
                continue;
            }
            if (beyondGoPoint(*oo, 1799)) continue;
            if (tempi < shtp) {
                shtp = tempi;
                best = oo;
            }
        }
        withFriend = withFriendFound;
        tg = best;
        return;
    }

    // On foot with free hands: enemies, mounts and items.
    const bool soldier = isSoldier, takesItems = !standOn && heavyAg;
    const double horseQ = HQ, itemQ = STQ;
    Obj* bestHorse = nullptr;
    Obj* bestItem = nullptr;
    int shtph = kNoCost, shtpi = kNoCost;
    bool onLine = false;
    for (int ii = count - 1; ii >= 0; --ii) {
        Obj* oo = list[ii];
        if (!oo || oo == this) continue;
        const bool near = nearTo(oo->bt_region);
        if (!freeMove && !near) continue;
        const double dxA = std::fabs(oo->x - myX), dzA = std::fabs(oo->z - myZ);
        const int tempi2 = rt::toInt32(dzA);
        if (Fighting(*oo)) {
            const int tempi = fightingCost(*oo, near, rt::toInt32(dxA + tempi2));
            if (friendOf(*oo)) {
                if (tempi < 600) withFriendFound = true;
                continue;
            }
            // An enemy on the character's line within its own reach.
            if (!onLine && tempi2 < 250 && tempi < oo->RQ) onLine = true;
            if (beyondGoPoint(*oo, 1199)) continue;
            if (tempi < shtp) {
                shtp = tempi;
                best = oo;
            }
            continue;
        }
        // With an enemy on the line no mount or item counts.
        if (onLine) continue;
        if (oo->type == Data::Spt::HORSE) {
            if (soldier) continue;
            if (!(Data::Global::NextRandom() < horseQ)) continue;
            if (oo->rod) continue;
            const int tempi = rt::toInt32((dxA + dzA) * horseQ);
            if (beyondGoPoint(*oo, 1199)) continue;
            if (tempi < shtph) {
                shtph = tempi;
                bestHorse = oo;
            }
        } else if (oo->type == Data::Spt::ITEM && oo->ite_type < C::_itemType_blast) {
            if (oo->ite_type == C::_itemType_potion || !takesItems) continue;
            if (!(Data::Global::NextRandom() < itemQ)) continue;
            if (oo->hdr) continue;
            const int tempi = rt::toInt32((dxA + dzA) * itemQ);
            if (beyondGoPoint(*oo, 1199)) continue;
            if (tempi < shtpi) {
                shtpi = tempi;
                bestItem = oo;
            }
        }
    }
    withFriend = withFriendFound;
    sameLine = onLine;
    tgh = bestHorse;
    tgi = bestItem;

    // The choice: a mount closer than the enemy, else an item lying near the enemy; without an
    // enemy, a mount before an item.
    tg = best;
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
