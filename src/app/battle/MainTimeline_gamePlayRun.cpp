// MainTimeline: one update of a running battle. The frame handler calls it once per display frame, or
// twice in a late frame; the first of those two (G::sk_f set) steps the world without drawing it. The
// phases share their state through the application object and the static holders, in a fixed order.
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

using Data::G;
using Data::GamePlay;
using Data::Global;

void MainTimeline::GamePlayRun() {
    Game::World* world = GamePlay::world.get();
    // The battle page is only run after a set-up that built a world; without one there is nothing to
    // step, draw or pause.
    if (!world) {
        tempObjH = nullptr;
        ml = nullptr;
        return;
    }

    // A pause asked for in the first two ticks waits until the world has started.
    const bool active = !gamepaused || world->clock < 2;
    if (!active) {
        GamePlayPaused();
        return;
    }

    GamePlayPrepare();
    GamePlayTouches();

    if (!world->playingDrama) {
        GamePlayCancelOpposites();
        GamePlayPadDisplay();
        GamePlayKeyEvents();
        if (tempObjH) GamePlaySuperKeys();
    }
    if (tempObjH && drama_count == 0) GamePlaySuperButtons();

    // Stepping and drawing. The drawing sets the player label again when it draws a player's HP bar.
    tempObjH = nullptr;
    Game::World::playerLabel = nullptr;
    GamePlay::Run();
    if (!G::sk_f) GamePlay::Draw();
    // The stepping never replaces the world, but the phases below must not run on a released one.
    world = GamePlay::world.get();
    if (!world) {
        ml = nullptr;
        return;
    }

    if (Global::battleMode) GamePlayHireBar();
    GamePlayStatusTexts();
    if (G::gameLogc > 0) GamePlayLogPanel();

    if (world->winWaitC == 81) {
        GamePlayBookResult();
    } else {
        GamePlayTidyPools();
    }

    GamePlayPauseAndDrama();
    GamePlayTimersAndCards();
    GamePlayPlayTime();

    ml = nullptr;
    tempObjH = nullptr;
}

void MainTimeline::GamePlayPrepare() {
    DrawGamePad();
    if (!G::hp_bars_bmps) DrawHpBarsBmps();
    G::bm_i = 0;
    G::obm_i = 0;

    // Key double buffer: the states of the last update become the copies the edges are found against.
    G::keyU0 = G::keyU;
    G::keyD0 = G::keyD;
    G::keyL0 = G::keyL;
    G::keyR0 = G::keyR;
    G::keyA0 = G::keyA;
    G::keyJ0 = G::keyJ;
    G::keyG0 = G::keyG;
    G::keyC0 = G::keyC;
    G::keyCW0 = G::keyCW;
    G::keyU = G::keyD = G::keyL = G::keyR = G::keyA = G::keyJ = G::keyG = G::keyC = G::keyCW = 0;
    G::keySuper0 = G::keySuper;
    G::keySuper.fill(false);

    dir_touched = false;

    // The player's hero takes part in the input phases only while the pad has special-move buttons.
    tempObjH = nullptr;
    if (!Global::manlist.empty() && Global::manlist[0] && Global::manlist[0]->mlo && gamepad_super_n > 0)
        tempObjH = Global::manlist[0]->mlo;
}

}  // namespace Tollvane_fla
