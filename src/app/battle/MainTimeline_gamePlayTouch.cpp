// MainTimeline: the touch controls of a battle update. Every finger in the touch table goes to at most
// one control of the on-screen pad (command button, whole-army switch, stick, attack, jump, guard,
// special-move buttons), which sets this update's pad key states; then the table is kept: new touches
// are marked as seen, lifted and stale ones dropped.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/system/Clock.h"

namespace Tollvane_fla {

using Data::G;
using Data::GamePlay;
using Data::Global;

namespace {

bool inside(int x, int y, int left, int top, int right, int bottom) {
    return left < x && x < right && top < y && y < bottom;
}

// A held finger (seen by an earlier update) holds the key; a finger that began or ended in this update
// adds a press, so a second finger on a held key shows as a double press.
void count(int& key, int phase) {
    if (phase == 1)
        key = 1;
    else
        key += 1;
}

// The first key set's code for a key index, or nothing when the key set-up has not run.
bool firstKeyCode(int index, unsigned& code) {
    if (!Global::keys || Global::keys->empty()) return false;
    const auto& row = Global::keys->front();
    if (index < 0 || static_cast<std::size_t>(index) >= row.size()) return false;
    code = static_cast<unsigned>(row[static_cast<std::size_t>(index)]);
    return true;
}

template <class T>
T entryOr(const std::vector<T>& list, int k, T fallback) {
    return k >= 0 && static_cast<std::size_t>(k) < list.size() ? list[static_cast<std::size_t>(k)] : fallback;
}

}  // namespace

void MainTimeline::GamePlayTouches() {
    Game::World* world = GamePlay::world.get();
    std::vector<int> ids;
    ids.reserve(tx.size());
    for (const auto& [id, x] : tx) ids.push_back(id);

    for (const int id : ids) {
        auto xi = tx.find(id);
        if (xi == tx.end()) continue;
        const int x = xi->second;
        const int y = ty.contains(id) ? ty[id] : 0;
        // A begin always writes the phase; an entry without one counts as held.
        const int phase = td.contains(id) ? td[id] : 1;
        // A finger that landed and lifted between two updates: a tap, however short.
        const bool quickTap = phase == -1 && tdQuick.contains(id);

        if (!G::keyC_hide && inside(x, y, c_x, c_y, c_x2, c_y2)) {
            // Holding the command button only lights it; the lift gives the command.
            G::keyC = 1;
            unsigned code = 0;
            if (phase == -1 && world && firstKeyCode(Game::C::_keyC, code)) {
                Game::World::player_c = 33;
                world->OnKeyDownWithCode(code, false);
                world->OnKeyUpWithCode(code);
            }
        } else if (gamepad_cw_bm && gamepad_cw_bm->visible() && world && world->clock > 33 &&
                   inside(x, y, cw_x, cw_y, cw_x2, cw_y2)) {
            if (phase == -1) G::keyCW = 1;
        } else if (x < dir_x + 1.3 * dir_r && y > dir_y - 1.3 * dir_r) {
            dir_touched = true;
            // A held direction keeps itself with the smallest threshold; one joins on the other axis
            // only past the largest.
            double tv = dir_d3, th = dir_d3;
            if (G::keyU0 != 0 || G::keyD0 != 0 || G::keyL0 != 0 || G::keyR0 != 0) {
                tv = (G::keyU0 != 0 || G::keyD0 != 0) ? dir_d2 : dir_d;
                th = (G::keyL0 != 0 || G::keyR0 != 0) ? dir_d2 : dir_d;
            }
            if (y < dir_y - tv)
                count(G::keyU, phase);
            else if (y > dir_y + tv)
                count(G::keyD, phase);
            if (x < dir_x - th)
                count(G::keyL, phase);
            else if (x > dir_x + th)
                count(G::keyR, phase);
        } else if (inside(x, y, a_x, a_y, a_x2, a_y2)) {
            // A finger that slides onto a button does not press it, unless the key was already held.
            if (phase == 0 || G::keyA0 != 0) count(G::keyA, phase);
        } else if (inside(x, y, j_x, j_y, j_x2, j_y2) && !Global::player_no_jump) {
            if (phase == 0 || G::keyJ0 != 0) count(G::keyJ, phase);
        } else if (inside(x, y, g_x, g_y, g_x2, g_y2) && !Global::player_no_guard) {
            if (phase == 0 || G::keyG0 != 0) count(G::keyG, phase);
        } else if (tempObjH) {
            const Game::ObjH& h = *tempObjH;
            const int n = std::min<int>(gamepad_super_n, static_cast<int>(G::keySuper.size()));
            for (int k = 0; k < n; ++k) {
                const int mpNeed = entryOr<std::optional<int>>(gamepad_super_mp, k, std::nullopt).value_or(0);
                const int hpNeed = entryOr<std::optional<int>>(gamepad_super_hp, k, std::nullopt).value_or(0);
                if (h.mp < mpNeed) continue;
                if (h.hp < hpNeed / 1000.0 * h.mHp) continue;
                if (hpNeed == -10 && !h.cat) continue;
                if (hpNeed == -20 && h.cat) continue;
                const auto groups =
                    entryOr<std::optional<std::vector<int>>>(gamepad_super_a, k, std::nullopt);
                if (!groups || h.agi < 0 || static_cast<std::size_t>(h.agi) >= groups->size() ||
                    (*groups)[static_cast<std::size_t>(h.agi)] != 1)
                    continue;
                if (!(entryOr(gamepad_super_x, k, 0.0) < x && x < entryOr(gamepad_super_x2, k, 0.0) &&
                      entryOr(gamepad_super_y, k, 0.0) < y && y < entryOr(gamepad_super_y2, k, 0.0)))
                    continue;
                const auto slot = static_cast<std::size_t>(k);
                if (phase == 0 || quickTap || G::keySuper0[slot]) G::keySuper[slot] = true;
                break;
            }
        }

        // Bookkeeping: a lifted finger leaves the table, a new one is marked as seen.
        if (phase == -1) {
            tx.erase(id);
            ty.erase(id);
            td.erase(id);
            tt.erase(id);
            tdQuick.erase(id);
            continue;
        }
        if (phase == 0) td[id] = 1;

        // A finger that has not moved for long, or rests at the left edge, is taken for a stuck touch.
        auto older = [this, id](std::int64_t ms) {
            const auto t = tt.find(id);
            if (t == tt.end()) return false;
            return static_cast<std::int64_t>(t->second) < static_cast<std::int64_t>(rt::getTimer()) - ms;
        };
        const int lastX = tx[id];
        if (older(5000) || (older(1000) && lastX < 10) || (older(2000) && lastX < stageW / 80.0)) {
            tx.erase(id);
            ty.erase(id);
            td.erase(id);
            tt.erase(id);
        }
    }
}

}  // namespace Tollvane_fla
