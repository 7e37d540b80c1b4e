// ObjH: a player whose hero falls with no backup left takes over the nearest living hero of the
// team held by another, computer-controlled slot. That slot takes the fallen player's own slot
// index and controller, so other players keep theirs.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "rt/value/Number.h"

namespace Game {

using Data::Global;

bool ObjH::TakeOverAlly() {
    rebornShortestDist = 999999;
    tempi = -1;
    tempj = SlotIndexOf(ml);
    auto& slots = Global::manlist;
    for (ii = 0; ii < static_cast<int>(slots.size()); ++ii) {
        if (ii == tempj) continue;
        const NetworkData::ManList* slot = slots[static_cast<std::size_t>(ii)].get();
        // A hero another player controls stays with that player.
        if (!slot || !slot->exist || slot->team != 0 || !slot->mlo || !slot->mlo->inObj ||
            !(slot->mlo->hp > 0) || slot->con >= 0)
            continue;
        oo = slot->mlo;
        rebornDist = rt::toInt32(std::abs(x - oo->x) + std::abs(z - oo->z));
        if (rebornDist < rebornShortestDist) {
            rebornShortestDist = rebornDist;
            tempi = ii;
        }
        oo = nullptr;
    }
    if (tempi == -1) return false;

    tempi2 = con;
    int taken = tempi;
    if (tempj >= 0) {
        ExchangeSlots(tempi, tempj, tempi2);
        taken = tempj;
    } else {
        // The fallen hero held no slot: the ally's slot only changes controller.
        slots[static_cast<std::size_t>(tempi)]->con = tempi2;
    }
    NetworkData::ManList& slot = *slots[static_cast<std::size_t>(taken)];
    slot.newly_take_over = true;

    tempO = slot.mlo;
    ObjH& hero = *tempO;
    hero.invC = -100;
    hero.con = tempi2;
    hero.keyP_changed = true;
    hero.LabelBig = 100;
    HandSoldiersTo(tempO);

    const std::string tag = TeamTag(team);
    temps = temps.value_or("") + tag + LogText("playernowtakeover0") + LogTag("fontc") +
            LogText("playernowtakeover1") + tag + LogName(hero.spt ? hero.spt->id : std::string()) +
            LogTag("fontc") + LogText("playernowtakeover2");
    Data::G::AddGameLog(*temps, 1);
    temps.reset();

    con = -1;
    Data::Global::SetStrDef(*this);
    Data::Global::SetStrDef(hero);
    tempO = nullptr;
    Global::tempManList = nullptr;
    return true;
}

}  // namespace Game
