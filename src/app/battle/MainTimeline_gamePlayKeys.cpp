// MainTimeline: the pad keys reach the player's character as key events of the first player's key
// codes, the same path a keyboard takes. Each update sends what changed since the previous one.
//
// The pad and the keyboard share those codes, so the pad's own releases (a direction it does not
// hold is released in every update) must spare a key the keyboard holds: otherwise a direction held
// on the keyboard is undone in the very update it is pressed and the hero never walks.
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

using Data::G;
using Data::GamePlay;
using Data::Global;

void MainTimeline::GamePlayCancelOpposites() {
    if (G::keyU != 0 && G::keyD != 0) G::keyU = G::keyD = 0;
    if (G::keyL != 0 && G::keyR != 0) G::keyL = G::keyR = 0;
}

namespace {

// Whether the keyboard holds the key of the first key set at index (false without a key set).
bool keyboardHolds(const MainTimeline& m, int index) {
    if (!Global::keys || Global::keys->empty()) return false;
    const auto& codes = Global::keys->front();
    if (index < 0 || static_cast<std::size_t>(index) >= codes.size()) return false;
    const auto it = m.keyHold.find(static_cast<unsigned>(codes[static_cast<std::size_t>(index)]));
    return it != m.keyHold.end() && it->second;
}

}  // namespace

void MainTimeline::GamePlayKeyEvents() {
    Game::World* world = GamePlay::world.get();
    if (!world) return;
    Game::ObjH* hero = tempObjH;
    if (hero) {
        hero->pU = G::keyU != 0 || keyboardHolds(*this, Game::C::_keyU);
        hero->pD = G::keyD != 0 || keyboardHolds(*this, Game::C::_keyD);
        hero->pL = G::keyL != 0 || keyboardHolds(*this, Game::C::_keyL);
        hero->pR = G::keyR != 0 || keyboardHolds(*this, Game::C::_keyR);
    }

    struct PadKey {
        int now, before, index;
        bool releasedWhileIdle;  // down, left and right are released in every update they are not held
    };
    const PadKey pad[] = {
        {G::keyU, G::keyU0, Game::C::_keyU, false}, {G::keyD, G::keyD0, Game::C::_keyD, true},
        {G::keyL, G::keyL0, Game::C::_keyL, true},  {G::keyR, G::keyR0, Game::C::_keyR, true},
        {G::keyA, G::keyA0, Game::C::_keyA, false}, {G::keyJ, G::keyJ0, Game::C::_keyJ, false},
        {G::keyG, G::keyG0, Game::C::_keyG, false},
    };
    // Without the key set-up there are no codes to send.
    if (!Global::keys || Global::keys->empty()) return;
    const auto& codes = Global::keys->front();

    for (const PadKey& k : pad) {
        const bool idleRelease = k.releasedWhileIdle && hero && k.now == 0;
        if (k.now == k.before && !idleRelease) continue;
        if (k.index < 0 || static_cast<std::size_t>(k.index) >= codes.size()) continue;
        const auto code = static_cast<unsigned>(codes[static_cast<std::size_t>(k.index)]);
        if (k.now == 0) {
            // The keyboard's own key-up releases a key it holds.
            if (!keyboardHolds(*this, k.index)) world->OnKeyUpWithCode(code);
        } else if (k.now == 1) {
            world->OnKeyDownWithCode(code, false);
            Game::World::player_c = 33;
        } else if (k.index == Game::C::_keyG) {
            // Guard ends the update released: the next update's single press takes it up again.
            world->OnKeyDownWithCode(code, false);
            world->OnKeyDownWithCode(code, false);
            world->OnKeyUpWithCode(code);
            Game::World::player_c = 33;
        } else {
            // A double tap that ends with the key held.
            world->OnKeyDownWithCode(code, false);
            world->OnKeyUpWithCode(code);
            world->OnKeyDownWithCode(code, false);
            Game::World::player_c = 33;
        }
    }
}

}  // namespace Tollvane_fla
