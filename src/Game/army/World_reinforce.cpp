// World: when a computer side gets more troops. A pending ambush springs when the first player's
// hero walks into the wave's trigger zone, or as a reinforcement when the side's castle has just
// been badly damaged; a pending strike-back is released once the castle falls below two thirds of
// its durability; and each pass the side tries to hire an entry of its hire list drawn from the
// shared random table.
#include <cmath>
#include <variant>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Global;

// Two minutes between ambushes sprung by position; one before a reinforcement of a damaged castle.
constexpr int kAmbushGap = 3960;
constexpr int kReinforceGap = 1980;
// A castle damaged within this many ticks may call its reinforcement.
constexpr int kRecentDamage = 990;
// A computer side keeps at most this many hire-list entries active.
constexpr int kMaxHired = 6;
// Hiring waits for the opening of the battle.
constexpr int kHireStart = 115;

}  // namespace

bool World::AmbushZoneHolds(int code, double x, double z) const {
    // Across: ten percent of the stage wide, centred on the code's last two digits, bounds excluded.
    const double centre = code % 100;
    if (!(x > (centre - 5) / 100 * right && x < (centre + 5) / 100 * right)) return false;
    // In depth: by the code's hundreds, anywhere, the near half, never, or the far half.
    if (code < 100) return true;
    if (code < 200) return z < boty2 / 2;
    if (code == 200) return false;
    return z > boty2 / 2;
}

void World::ArmyTriggers(int side) {
    if (side < 0 || side >= static_cast<int>(bt_ambush.size())) return;
    const auto k = static_cast<std::size_t>(side);
    ObjI* castle = k < bt_castle_obj.size() ? bt_castle_obj[k] : nullptr;

    if (bt_ambush[k]) {
        // The code of the next wave heads the list; a list that starts otherwise reads as code 0.
        int code = 0;
        if (k < bt_ambush_troop.size() && !bt_ambush_troop[k].empty())
            if (const int* c = std::get_if<int>(&bt_ambush_troop[k].front())) code = *c;
        if (clock > last_ambush + kAmbushGap && oh1 && AmbushZoneHolds(code, oh1->x, oh1->z)) {
            bt_ambush[k] = false;
            AmbushOut(side, false, -1, -1);
        } else if (castle && clock > last_ambush + kReinforceGap && castle->dura < castle->duraFull * 0.6 &&
                   castle->repair < kRecentDamage) {
            // Without a castle there is nothing to reinforce.
            bt_ambush[k] = false;
            AmbushOut(side, true, -1, -1);
        }
    }

    if (k < bt_finalblow.size() && bt_finalblow[k] && castle && castle->dura < castle->duraFull * 0.66) {
        bt_finalblow[k] = false;
        StrikeBack(side);
    }
}

void World::ComputerHire(int side) {
    if (side < 0 || side >= static_cast<int>(bt_hired_no.size())) return;
    const auto k = static_cast<std::size_t>(side);
    if (!(clock > kHireStart) || bt_hired_no[k] >= kMaxHired) return;
    const double u = Global::NextRandom();
    const double entries = k < bt_hire_id.size() ? static_cast<double>(bt_hire_id[k].size()) : 0;
    // Whether the entry can be hired (idle, listed, paid for) is the hire's own test.
    TryHireTroop(side, rt::toInt32(std::floor(entries * u)), false);
}

}  // namespace Game
