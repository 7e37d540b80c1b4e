// ObjH: a player hero's army commands (the command key opens the mode, then down calls the soldiers,
// up lets them move freely, left or right sends them ahead), the dizzy counter, and the turn rule
// of the held direction keys.
#include "Data/Action.h"
#include "Data/G.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

// Ticks the command mode stays open without an order, and an order's label is shown.
constexpr int kCommandModeTicks = 395;
constexpr int kOrderLabelTicks = 45;
// How far ahead a go order sends the soldiers, and how far inside the view it stays.
constexpr int kGoDistance = 800;
constexpr int kGoViewMargin = 200;

}  // namespace

void ObjH::ArmyCommands() {
    const int x0 = ix, y0 = iy, z0 = iz;
    auto order = [this](int state) {
        commanding = state;
        commandcounter = kOrderLabelTicks;
        keyS1 = "-";
    };
    if (commanding == 1) {
        if (move::KeysAre(keyS1, "c")) {
            commanding = 0;
            commandcounter = 0;
            keyS1 = "-";
            Data::G::PlaySfx(Data::G::_sfx_bubble, 1);
        } else if (move::KeysAre(keyS1, "d")) {
            order(2);
            CommandCome(x0, z0);
            world->PlaySfx(Data::G::sfxCommand_Come, x0, y0, z0, true);
        } else if (move::KeysAre(keyS1, "u")) {
            order(3);
            CommandMove();
            world->PlaySfx(Data::G::sfxCommand_Move, x0, y0, z0, true);
        } else if (move::KeysAre(keyS1, "l") || move::KeysAre(keyS1, "r")) {
            // The side comes from the held keys, not from the letter.
            if (pL && !pR) {
                order(5);
                int tx = x0 - kGoDistance;
                if (tx < world->sclX + kGoViewMargin) tx = rt::toInt32(world->sclX + kGoViewMargin);
                CommandGo(tx, z0);
                world->PlaySfx(Data::G::sfxCommand_Stay, x0, y0, z0, true);
            } else if (pR && !pL) {
                order(6);
                int tx = x0 + kGoDistance;
                if (tx > world->sclX2 - kGoViewMargin) tx = rt::toInt32(world->sclX2 - kGoViewMargin);
                CommandGo(tx, z0);
                world->PlaySfx(Data::G::sfxCommand_Stay, x0, y0, z0, true);
            }
        }
    } else if (move::KeysAre(keyS1, "c")) {
        commanding = 1;
        commandcounter = kCommandModeTicks;
        InsertDummyKeyS();
        world->PlaySfx(Data::G::sfxCancel, x0, y0, z0, true);
    }
    commandcounter -= 1;
    if (commandcounter <= 0) commanding = 0;
}

void ObjH::DizzyCounter() {
    if (dizzy > 0) {
        dizzy -= 1;
    } else if (dizzy < 0) {
        // A dizziness still to be served waits for a basic action on the ground, then climbs back
        // to 0 while the dizzy action runs.
        if (ati == C::_basic && ai != C::_dizzy && vy == 0) {
            nextAgi = C::_nor;
            nextAti = C::_hurt;
            nextAi = C::_dizzy;
        } else if (ai == C::_dizzy) {
            dizzy += 1;
        }
    }
}

void ObjH::TurnRule() {
    if (!wasHorse) {
        if (pR)
            facing = 0;
        else if (pL)
            facing = 1;
        return;
    }
    // A mount never turns here; it counts the ticks it is pushed backwards (its walk turns it).
    const bool backward = (pR && facing == 1) || (pL && facing == 0);
    const bool riderFree =
        !rod || (rod->ati == C::_basic &&
                 (rod->ai <= C::_walk || rod->ai == C::_basic_guard || rod->ai == C::_basic_catch));
    if (backward && riderFree)
        ridTurnC += 1;
    else
        ridTurnC = 0;
}

}  // namespace Game
