// ObjI: the states of every item but blasts: on the ground, landing, in the air (and the idle
// state of flags and buildings, with their repair, earnings and the rebuilding of gates and
// fences), thrown, held and the two swing poses.
#include <string>

#include "Data/Frame.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

void ObjI::LifeTimeStep(bool piecesAtEnd) {
    if (lifeTime <= 0) return;  // unlimited
    lifeTime -= 1;
    if (lifeTime <= 1) {
        lifeTime = 1;  // marks an ended life
        if (piecesAtEnd && obstacle) CreatePieces();
        Delete();
        return;
    }
    // Blinks through its last 60 ticks.
    if (lifeTime == 60 && !obstacle) invC = -60;
}

void ObjI::RotateInAir() {
    o = rt::toInt32(o + ite_vo);
    if (ite_lo != 0 && o > ite_lo) o = rt::toInt32(ite_lo);
}

void ObjI::A_ground() {
    LifeTimeStep(false);
    if (deleted) return;
    // The support has gone more than 100 below it.
    if (y + foot < landY - 100) nextAi = C::_sky;
}

void ObjI::A_drop() {
    LifeTimeStep(true);
    if (deleted) return;
    if (!ActionEnded()) return;
    // Landed: the item is nobody's any more.
    nextAi = C::_ground;
    useAb = false;
    if (!aedList.empty()) {
        aedList.clear();
        aedListT.clear();
    }
    aEnd = false;
    team = -1;
    aTeam = -1;
    aOwner = this;
}

void ObjI::A_hea_sky() {
    if (ite_type < C::_itemType_flag) {
        RotateInAir();
    } else if (ite_type < C::_itemType_castle) {
        if (ActionEnded()) nextAi = ai;
    } else {
        BuildingSky();
    }
}

void ObjI::A_throw() {
    RotateInAir();
}

void ObjI::A_held() {
    if (!hdr || hdr->ite != this) {
        nextAi = C::_sky;
        return;
    }
    // A carried item hits only while its holder runs.
    if (!(hdr->ati == C::_basic && hdr->ai == C::_run)) useAb = false;
}

void ObjI::A_45() {
    if (!hdr || hdr->ite != this) nextAi = C::_sky;
}

void ObjI::A_90() {
    if (!hdr || hdr->ite != this) nextAi = C::_sky;
}

void ObjI::BuildingSky() {
    repair += 1;

    // Untouched for 300 ticks it regains a point every 6 ticks, two after 600; a fallen castle
    // never repairs.
    if (repair > 300 && World::dig6 == 0 && dura > 0 && dura < duraFull && dura0 > 0) {
        dura += 1;
        if (repair > 600 && dura < dura0) dura += 1;
    }

    if (world && World::bt_earn_time > 0 && world->clock >= World::bt_earn_time &&
        world->clock % World::bt_earn_time == 0 && bt_team >= 0 &&
        bt_team < static_cast<int>(World::bt_money.size()) &&
        (bt_team != 0 || !Data::Global::player_fix_money)) {
        double& money = World::bt_money[static_cast<std::size_t>(bt_team)];
        if (ite_type == C::_itemType_mine)
            money += World::bt_mine_earn * World::bt_battle_scale;
        else if (ite_type == C::_itemType_castle)
            money += World::bt_castle_earn * World::bt_battle_scale;
    }

    if (ite_type != C::_itemType_gate && ite_type != C::_itemType_fence) return;
    if (inObj) {
        // Its building changed hands: the gate breaks at the end of this tick.
        if (attachO && attachO->bt_team != bt_team) dura = 0;
    } else if (attachO && world) {
        const int t = attachO->bt_team;
        const auto* building = dynamic_cast<const ObjI*>(attachO);
        const int buildingRepair = building ? building->repair : 0;
        if (t >= 0 && (t != bt_team || (dur > 990 && buildingRepair > 990))) {
            bt_team = t;
            aTeam = attachO->aTeam;
            team = attachO->team;
            world->AddObjToObj(*this);
            GoToFrame(rt::toInt32(attachf + 2 + 2.0 * bt_team + 1));  // intact, in its team's colours
            dur = 0;
            invC = -33;
        }
    }
    newObjI = nullptr;
    if (invC < 0) invC += 1;
}

}  // namespace Game
