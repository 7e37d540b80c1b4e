// MainTimeline: the pause controls of a running battle (the pause button and Escape), the drama
// controls that take their place while a scripted scene plays, and the paused update that runs the
// pause menu or its confirmation instead of the battle.
#include <algorithm>
#include <cstddef>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "app/battle/PauseChoices.h"
#include "app/battle/PauseWidgets.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using namespace pause;

namespace {

// A tap opens the pause only once the battle has run this many ticks, so an early stray touch in the
// corner does not stop the opening.
constexpr int kTapPauseAfterTicks = 10;

// The drama play button rests dimmed and lights up on the update of a press.
constexpr double kDramaPlayRest = 0.65, kDramaPlayLit = 1, kDramaPlayDimAbove = 0.8;

// The first player's key code of a game key; the world's drama logic also reads the plain Enter and
// Escape codes as advance and skip, which stand in when no key set has been made.
unsigned firstPlayerKey(int keyIndex, unsigned fallback) {
    if (!Global::keys || Global::keys->empty()) return fallback;
    const auto& row = (*Global::keys)[0];
    if (keyIndex < 0 || static_cast<std::size_t>(keyIndex) >= row.size()) return fallback;
    return static_cast<unsigned>(row[static_cast<std::size_t>(keyIndex)]);
}

void pressAndRelease(Game::World& w, unsigned code) {
    w.OnKeyDownWithCode(code, false);
    w.OnKeyUpWithCode(code);
}

void pauseNow(MainTimeline& m) {
    m.gamepaused = true;
    m.gamepausedagain = false;
    m.gamepaused_and_quit = kMenu;
    clearKey(m, kEscape);
}

void pauseControls(MainTimeline& m, const Game::World& w) {
    showButton(m, kPauseButton, m.drama_count == 0 && w.winWaitC == 0);
    showButton(m, kSkipButton, false);
    showButton(m, kDramaPlayButton, false);
    // Nothing pauses while the result shows, after a surrender, or in a catch-up update (the next
    // update of the same frame sees the same taps).
    if (G::sk_f || m.surrendered || w.winWaitC != 0) return;

    // The pause button's hit area reaches from one picture width left of its centre and one picture
    // height below it to the top-right corner of the screen.
    if (const auto picture = slotAt(m.buttons_bmp, kPauseButton)) {
        const double bx = m.buttons_x[kPauseButton], by = m.buttons_y[kPauseButton];
        const std::size_t taps = std::min(static_cast<std::size_t>(std::max(m.tap_no, 0)),
                                          std::min(m.tap_x.size(), m.tap_y.size()));
        for (std::size_t j = 0; j < taps; ++j) {
            const int x = m.tap_x[j], y = m.tap_y[j];
            if (x > bx - picture->width() && y < by + picture->height() && w.clock > kTapPauseAfterTicks) {
                G::PlaySfx(G::_sfx_click, 1);
                pauseNow(m);
            }
        }
    }
    if (keyWaiting(m, kEscape) || m.gamepausedagain) pauseNow(m);
}

void dramaControls(MainTimeline& m, Game::World& w) {
    // The hero does not walk on through the scene on a direction held when it began.
    if (!Global::manlist.empty() && Global::manlist[0])
        if (Game::ObjH* hero = Global::manlist[0]->mlo) hero->pU = hero->pD = hero->pL = hero->pR = false;

    showButton(m, kPauseButton, false);
    showButton(m, kSkipButton, true);
    showButton(m, kDramaPlayButton, true);

    const unsigned g = firstPlayerKey(Game::C::_keyG, kEscape);
    const unsigned a = firstPlayerKey(Game::C::_keyA, kEnter);
    if (pressed(m, kSkipButton, 2, G::_sfx_bubble, true) || keyWaiting(m, g)) {
        pressAndRelease(w, g);
        clearKey(m, kEscape);
        clearKey(m, g);
    } else {
        // Every key that advances the scene is used up by the advance, left and right included: a key
        // held down advances one line, not one line per update.
        const unsigned l = firstPlayerKey(Game::C::_keyL, kEnter), r = firstPlayerKey(Game::C::_keyR, kEnter);
        if (keyWaiting(m, kEnter) || keyWaiting(m, a) || keyWaiting(m, l) || keyWaiting(m, r)) {
            for (unsigned code : {kEnter, a, l, r}) clearKey(m, code);
            pressAndRelease(w, a);
        }
    }

    // The play button works through its transparency: it lights up on the update a new touch lands on
    // it and dims again when the finger leaves or lifts, so a finger held on it advances once.
    const auto button = slotAt(m.buttons_bm, kDramaPlayButton);
    if (!button) return;
    const double bw = button->width(), bh = button->height();
    const double cx = m.buttons_x[kDramaPlayButton], cy = m.buttons_y[kDramaPlayButton];
    const bool inside = cx - bw < m.touchx && m.touchx < cx + bw && cy - bh < m.touchy && m.touchy < cy + bh;
    if (!inside) {
        if (button->alpha() > kDramaPlayDimAbove) button->setAlpha(kDramaPlayRest);
        return;
    }
    if (button->alpha() < kDramaPlayDimAbove && m.touchcount != 0 && m.touchcount0 == 0) {
        m.touchcount0 = m.touchcount;
        button->setAlpha(kDramaPlayLit);
        clearKey(m, kEnter);
        pressAndRelease(w, a);
    }
    if (m.touchcount == 0 && button->alpha() > kDramaPlayDimAbove) button->setAlpha(kDramaPlayRest);
}

}  // namespace

void MainTimeline::GamePlayPauseAndDrama() {
    Game::World* w = Data::GamePlay::world.get();
    if (!w) return;
    if (w->playingDrama)
        dramaControls(*this, *w);
    else
        pauseControls(*this, *w);
}

void MainTimeline::GamePlayPaused() {
    // The pause button, the drama skip and the status backings would show through the menu.
    showButton(*this, kPauseButton, false);
    showButton(*this, kSkipButton, false);
    setVisible(slotAt(ui_bm, kCardBacking), false);
    setVisible(slotAt(ui_bm, kBackupsBacking), false);
    if (gamepaused_and_quit == kMenu)
        PauseMenu();
    else if (gamepaused_and_quit > kMenu)
        PauseConfirm();
}

bool MainTimeline::PauseBeginner() {
    if (Global::stages.empty()) return false;
    const auto& act = Global::stages[0];
    const auto mode = static_cast<std::size_t>(Game::C::mode_duel);
    return mode < act.size() && act[mode] < 4;
}

}  // namespace Tollvane_fla
