// World: a hit on an item or a battle building. It shows the hit, wears the durability down, warns
// of attacks on the player's castle, starts an army's ambush when one of its buildings falls, hands
// a building at zero durability to the fall and capture rules, and breaks the guard of whoever
// holds the hit item.
#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "Data/Attack.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Global;

// A side outside the list, such as -1 for no team, gets the fallback, so callers pass the value
// that makes their test fail.
template <class T>
T at(const std::vector<T>& v, int side, T fallback) {
    return side >= 0 && side < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(side)] : fallback;
}

}  // namespace

void World::AttackItemVictim() {
    auto* v = dynamic_cast<ObjI*>(victim);
    if (!v || !attacker || !a1) return;
    Obj& at_ = *attacker;
    // When the attacker has an owner, the distance, team and capture tests below use that owner.
    Obj& owner = at_.aOwner ? *at_.aOwner : at_;
    sfx_rand = Global::NextRandom();

    // An hx of 0 means no effect and no sound, but the damage below still applies.
    if (ainfo.hx != 0) {
        if (victimG != 0)
            AddObjT(guardF, ainfo.hx, ainfo.hz, ainfo.hy, 0, 1.2, &guardBlend, guardZ, true);
        else
            AddObjT(hitF, ainfo.hx, ainfo.hz, ainfo.hy, 0, 1.5, &hitBlend, hitZ, true);
        if (v->sfxHurt != -1) PlaySfx(v->sfxHurt, ainfo.hx, ainfo.hy, ainfo.hz, !owner.quiet);
    }

    const int kind = v->ite_type;
    if (kind != C::_itemType_blast) {
        if (kind < C::_itemType_castle) {
            v->dura = rt::toInt32(v->dura - a1->hp);
        } else {
            // Only the x distance counts: from 2000 or more away the building loses no durability
            // and its repair count stays.
            if (std::abs(v->x - owner.x) < 2000) {
                // The old count is kept because the hit resets it. The alert needs a castle at
                // dura0 or a count above 3960, so rapid follow-up hits do not repeat it.
                const int before = v->repair;
                v->repair = 0;
                if (kind == C::_itemType_castle && v->bt_team == 0 && (v->dura == v->dura0 || before > 3960))
                    AlertPush(7099, Global::GetWord("castleattacked").value_or("null"), 0xffffff, true,
                              false);
            }
            const bool reduced = v->bt_team >= 0 && kind != C::_itemType_gate && kind != C::_itemType_fence &&
                                 (owner.con >= 0 || at_.cloneParent);
            // With hp 33 the reduced loss is 13.2, so 100 becomes 86.8 and is cut to 86. Gates,
            // fences and teamless buildings take the full 33.
            v->dura = rt::toInt32(v->dura - (reduced ? a1->hp / 2.5 : a1->hp));
            if (kind == C::_itemType_castle) {
                owner.invading = v->bt_team;
                owner.invadingClock = clock;
                // This must come before the zero test below, which then sees 1 and skips the fall.
                if (v->dura <= 0 && v->bt_team == Global::battleLocalTeam && Global::playing_act == 0 &&
                    Global::playing_round <= 1)
                    v->dura = 1;
            }
        }

        // A non-zero invC keeps further hits from running the fall again.
        if (kind >= C::_itemType_castle && v->dura <= 0 && v->mapC != -1 && v->invC == 0) {
            const int side = v->bt_team;
            // The size, empty and type checks must precede std::get, which throws when the front
            // entry is not an int.
            if (kind != C::_itemType_castle && side >= 0 && !at(bt_lose, side, true) &&
                at(bt_team, side, 0) != 0 && at(bt_ambush, side, false) &&
                side < static_cast<int>(bt_ambush_troop.size()) &&
                !bt_ambush_troop[static_cast<std::size_t>(side)].empty() &&
                std::holds_alternative<int>(bt_ambush_troop[static_cast<std::size_t>(side)].front())) {
                const int c = std::get<int>(bt_ambush_troop[static_cast<std::size_t>(side)].front());
                if (clock > last_ambush + 3960 && AmbushZoneHolds(c, v->x, v->z)) {
                    // The flag is cleared only when the ambush starts; if the clock or zone test
                    // fails, a later fall can still use it.
                    bt_ambush[static_cast<std::size_t>(side)] = false;
                    AmbushOut(side, false, rt::toInt32(v->x), rt::toInt32(v->z));
                }
            }
            // An attacker without a team, or of the building's own team, cannot bring it down.
            if (owner.bt_team < 0 || owner.bt_team == side) {
                v->dura = 1;
            } else {
                v->invC = 10;
                if (kind == C::_itemType_castle)
                    CastleFall(*v, owner);
                else if (kind == C::_itemType_mine || kind == C::_itemType_camp)
                    CaptureBuilding(*v, owner);
            }
        }
    }

    // A hit on a held item breaks its holder's guard.
    auto* h = dynamic_cast<ObjH*>(vhdr);
    if (!h || h->deleted || !attacker) return;
    if (!(h->brk > brkGuard || h->brkin0 != 0)) return;
    if (attacker->brkin0 >= 1 && a2 && a2->brk > a1->brk) return;
    if (h->iy >= h->landY) {
        h->ToActionGuard(C::_breakguard);
    } else {
        // Height grows downwards here, so this caps the falling speed of a holder in the air.
        if (h->vy > defVy) h->vy = defVy;
        h->ToActionGuard(C::_breakguard_sky);
    }
    // Both ends of the link are cleared together, so neither holder nor item still points at the
    // other.
    if (h->brkin0 != 0) {
        h->stunAgi = C::_nor;
        h->ite = nullptr;
        v->o = 0;
        v->hdr = nullptr;
        v->stun = 0;
        v->selfStun = 0;
    }
    h->brkin = h->brkin0 != 0 ? brkStart2 : brkStart;
    h->brkOwn = attacker;
    // Both get the longer stun: 3 and 5 leave each with 5.
    const int stun = std::max(attacker->selfStun, h->stun);
    attacker->selfStun = stun;
    h->stun = stun;
}

}  // namespace Game
