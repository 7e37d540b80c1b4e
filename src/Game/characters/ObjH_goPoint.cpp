// ObjH: the go-point, follow and defence steps of computer control. The first two keep a character
// at its go point (walking back, arriving, turning like its commander); the defence step guards or
// types the recovery keys of a character that is down.
#include <cstddef>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

namespace {

// On foot in the run, or riding a running mount.
bool Running(const ObjH& h) {
    return h.rid ? h.rid->ai == C::_run : h.ai == C::_run;
}

}  // namespace

void ObjH::PayOrderCost() {
    if (bt_team < 0 || bt_team >= static_cast<int>(World::bt_cn.size())) return;
    World::bt_cn[static_cast<std::size_t>(bt_team)] -= (spt ? spt->soldierQ : 0) + 15;
}

void ObjH::ApproachGoPoint() {
    if (!hasCommander) {
        approachGoPoint = false;
        return;
    }
    if (bt_region != gor && (godxA > 1200 || godzA > 800)) {
        AiApproachRegion(gor);
        return;
    }

    // Across: run while far, walk while fairly near, and stop a run once near.
    if (godx >= 601) {
        AiHoldRight();
        if (!Running(*this)) AiInsertKey("rr");
    } else if (godx < -600) {
        AiHoldLeft();
        if (!Running(*this)) AiInsertKey("ll");
    } else if (Running(*this)) {
        AiHoldBack();
    } else if (godx > 300) {
        AiHoldRight();
    } else if (godx < -300) {
        AiHoldLeft();
    }

    // Depth, only while it is the longer way.
    if (godxA < godzA) {
        if (godz > 150)
            AiHoldDown();
        else if (godz < -150)
            AiHoldUp();
    } else {
        AiReleaseUD();
    }

    // Arrival advances the standing order.
    if (godzA < 301 && godxA < 601) {
        approachGoPoint = false;
        if (goAI == cmd_GoThere) {
            goAI = cmd_Stay;
            PayOrderCost();
        } else if (goAI == cmd_Come) {
            goAI = cmd_KeepClose;
        } else if (goAI == cmd_GoThereThenFree) {
            goAI = cmd_FreeMove;
        }
    }
    // Reaching the freeing region ends the order.
    if (gos == bt_region) {
        PayOrderCost();
        goAI = cmd_FreeMove;
        gos = -1;
    }
}

void ObjH::AiFollowCommanderWhenNoTarget() {
    if (bt_region != gor && (godxA > 1200 || godzA > 800)) {
        AiApproachRegion(gor);
        return;
    }

    if (godx >= 601) {
        AiHoldRight();
        if (ai != C::_run) AiInsertKey("rr");
    } else if (godx < -600) {
        AiHoldLeft();
        if (ai != C::_run) AiInsertKey("ll");
    } else if (godxA > 199) {
        if (godx > 0)
            AiHoldRight();
        else if (godx < 0)
            AiHoldLeft();
    } else if (Running(*this)) {
        AiHoldBack();
    } else if (!commanderObj || facing == commanderObj->facing) {
        // Turned like the commander, or no commander to turn like.
        AiReleaseLR();
    } else if (rid) {
        if (rid->ai == C::_stand) AiInsertKey(commanderObj->facing == 1 ? "ll" : "rr");
        AiReleaseLR();
    } else if (ati == C::_basic && ai == C::_stand) {
        facing = commanderObj->facing;  // turn on the spot
    }

    if (godxA < godzA) {
        if (godz >= 301)
            AiHoldDown();
        else if (godz < -300)
            AiHoldUp();
        else
            AiReleaseUD();
    } else {
        AiReleaseUD();
    }
}

void ObjH::AiDefend() {
    if (ati == C::_hurt) {
        // Now and then a character that is down types a recovery input; more often with its
        // target close.
        if (Data::Global::NextRandom() < 1.0 / (2 * diff + 4) && allowsom && !isSoldier) {
            inFallAct = (ai >= C::_fall1 && ai <= C::_fall_spin3) || ai == C::_fall_hit_wall;
            if (ai == C::_lie || inFallAct) {
                const double r2 = Data::Global::NextRandom();
                const double rr = tgdxzA < 400 ? r2 / 3 : r2;
                if (rr < 0.05)
                    AiInsertKey("ll");
                else if (rr < 0.1)
                    AiInsertKey("rr");
                else if (rr < 0.15)
                    AiInsertKey("uu");
                else if (rr < 0.2)
                    AiInsertKey("dd");
                else if (rr < 0.25)
                    AiInsertKey("j");
            }
        }
        return;
    }

    auto guard = [this] {
        AiPressKey(C::_keyG);
        if (ai == C::_run) return;
        if (tgdx < -30 && facing == 1)
            AiHoldLeft();
        else if (tgdx >= 31 && facing == 0)
            AiHoldRight();
        else
            AiReleaseLR();
    };
    if (tgDash && Data::Global::NextRandom() < 0.7 - diff02) {
        guard();
        return;
    }
    if (Data::Global::NextRandom() < 0.5 - diff02) {
        if (tg && (tg->ati == C::_custom || tg->ati == C::_attack || tg->ai == C::_run))
            guard();
        else
            keyP &= ~C::_kG;
    }
}

}  // namespace Game
