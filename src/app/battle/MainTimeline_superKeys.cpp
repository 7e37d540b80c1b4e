// MainTimeline: a tap on a special-move button types the move's whole key string into the world in
// one update, so that all its letters land on the same input tick, as if entered within one tick on a
// keyboard. A tap the hero cannot afford is lost, and holding the button does not repeat the move.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {

// Markers in the HP figures: the move needs a caught victim, or free hands.
constexpr int kNeedsVictim = -10;
constexpr int kNeedsFreeHands = -20;
constexpr int kActivityCountdown = 33;

template <class T>
std::optional<T> entryAt(const std::vector<std::optional<T>>& list, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(i)];
}

bool pressedAt(const std::array<bool, 7>& states, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < states.size() && states[static_cast<std::size_t>(i)];
}

// The key index of a pad letter and the pad key state that holds it; -1 for no pad key.
int padKeyIndex(char c) {
    switch (c) {
        case 'u':
            return 0;
        case 'd':
            return 1;
        case 'l':
            return 2;
        case 'r':
            return 3;
        case 'a':
            return 4;
        case 'j':
            return 5;
        case 'g':
            return 6;
        default:
            return -1;
    }
}

int padKeyState(int index) {
    const int states[] = {G::keyU, G::keyD, G::keyL, G::keyR, G::keyA, G::keyJ, G::keyG};
    return index >= 0 && index < 7 ? states[index] : 0;
}

// The code of a key of the first key set; nullopt when the set has no such key.
std::optional<unsigned> firstPlayerCode(int index) {
    if (!Global::keys || Global::keys->empty()) return std::nullopt;
    const auto& row = Global::keys->front();
    if (index < 0 || static_cast<std::size_t>(index) >= row.size()) return std::nullopt;
    return static_cast<unsigned>(row[static_cast<std::size_t>(index)]);
}

}  // namespace

void MainTimeline::GamePlaySuperKeys() {
    Game::ObjH* hero = tempObjH;
    Game::World* world = Data::GamePlay::world.get();
    if (!hero || !world) return;
    for (int j = 0; j < gamepad_super_n; ++j) {
        // A missing figure fails its comparison: the move is not fed.
        const auto mp = entryAt(gamepad_super_mp, j);
        const auto hp = entryAt(gamepad_super_hp, j);
        if (!mp || hero->mp < *mp) continue;
        if (!hp || hero->hp < *hp / 1000.0 * hero->mHp) continue;
        if (*hp == kNeedsVictim && !hero->cat) continue;
        if (*hp == kNeedsFreeHands && hero->cat) continue;
        // Fed once per tap, in the update the button becomes pressed.
        if (!pressedAt(G::keySuper, j) || pressedAt(G::keySuper0, j)) continue;

        // A held direction wins over the facing: the move is made towards it.
        const bool left = G::keyR != 0 ? false : G::keyL != 0 ? true : hero->facing == 1;
        const auto keys = entryAt(left ? gamepad_super_keys_l : gamepad_super_keys_r, j);
        Game::World::player_c = kActivityCountdown;
        if (!keys) continue;
        for (const char c : *keys) {
            if (c == 'A' || c == 'J') {
                world->OnKeyDownWithSpecialCode(std::string(1, c));
                continue;
            }
            const int index = padKeyIndex(c);
            if (index < 0) continue;
            const auto code = firstPlayerCode(index);
            if (!code) continue;
            // A key the pad holds is let go first, so that the world records a fresh press, and stays
            // down after it.
            const bool held = padKeyState(index) != 0;
            if (held) world->OnKeyUpWithCode(*code);
            world->OnKeyDownWithCode(*code, true);
            if (!held) world->OnKeyUpWithCode(*code);
        }
    }
}

}  // namespace Tollvane_fla
