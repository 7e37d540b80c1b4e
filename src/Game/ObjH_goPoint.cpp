// ObjH: the go-point, follow and defence steps of computer control. The first two keep a character
// at its go point (walking back, arriving, turning like its commander); the defence step guards or
// types the recovery keys of a character that is down.
#include <cstddef>

#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/ObjH.h"
#include "Game/ObjH_ai.h"
#include "Game/World.h"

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
        ai::HoldRight(*this);
        if (!Running(*this)) AiInsertKey("rr");
    } else if (godx < -600) {
        ai::HoldLeft(*this);
        if (!Running(*this)) AiInsertKey("ll");
    } else if (Running(*this)) {
        ai::PressOpposite(*this);
    } else if (godx > 300) {
        ai::HoldRight(*this);
    } else if (godx < -300) {
        ai::HoldLeft(*this);
    }

    // Depth, only while it is the longer way.
    if (godxA < godzA) {
        if (godz > 150)
            ai::HoldDown(*this);
        else if (godz < -150)
            ai::HoldUp(*this);
    } else {
        ai::ReleaseUpDown(*this);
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
        ai::HoldRight(*this);
        if (ai != C::_run) AiInsertKey("rr");
    } else if (godx < -600) {
        ai::HoldLeft(*this);
        if (ai != C::_run) AiInsertKey("ll");
    } else if (godxA > 199) {
        if (godx > 0)
            ai::HoldRight(*this);
        else if (godx < 0)
            ai::HoldLeft(*this);
    } else if (Running(*this)) {
        ai::PressOpposite(*this);
    } else if (!commanderObj || facing == commanderObj->facing) {
        // Turned like the commander, or no commander to turn like.
        ai::ReleaseLeftRight(*this);
    } else if (rid) {
        if (rid->ai == C::_stand) AiInsertKey(commanderObj->facing == 1 ? "ll" : "rr");
        ai::ReleaseLeftRight(*this);
    } else if (ati == C::_basic && ai == C::_stand) {
        facing = commanderObj->facing;  // turn on the spot
    }

    if (godxA < godzA) {
        if (godz >= 301)
            ai::HoldDown(*this);
        else if (godz < -300)
            ai::HoldUp(*this);
        else
            ai::ReleaseUpDown(*this);
    } else {
        ai::ReleaseUpDown(*this);
    }
}

void ObjH::AiDefend() {
    if (ati == C::_hurt) {
        // Now and then a character that is down types a recovery input; more often with its
        // target close.
        if (ai::Draw() < 1.0 / (2 * diff + 4) && allowsom && !isSoldier) {
            inFallAct = (ai >= C::_fall1 && ai <= C::_fall_spin3) || ai == C::_fall_hit_wall;
            if (ai == C::_lie || inFallAct) {
                const double r2 = ai::Draw();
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
            ai::HoldLeft(*this);
        else if (tgdx >= 31 && facing == 0)
            ai::HoldRight(*this);
        else
            ai::ReleaseLeftRight(*this);
    };
    if (tgDash && ai::Draw() < 0.7 - diff02) {
        guard();
        return;
    }
    if (ai::Draw() < 0.5 - diff02) {
        if (tg && (tg->ati == C::_custom || tg->ati == C::_attack || tg->ai == C::_run))
            guard();
        else
            keyP &= ~C::_kG;
    }
}

}  // namespace Game
