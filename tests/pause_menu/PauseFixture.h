#pragma once
// A real headless battle for the pause tests: the game's tables, the content pack, the battle set-up
// run to its end, the corner buttons of the battle screen, and a driver that runs one battle update
// through the run gate (active while not paused or while the world clock is below 2).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rt/system/Scheduler.h"
#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Random.h"
#include "support/BattleFixture.h"

namespace pause_menu {

namespace fs = std::filesystem;
using Data::G;
using Data::GamePlay;
using Data::Global;
using Game::C;
using Tollvane_fla::MainTimeline;

class PauseTest : public testsupport::BattleFixture {
  protected:
    PauseTest() : BattleFixture("pause_menu", 11) {}

    void SetUp() override {
        BattleFixture::SetUp();
        G::bm.clear();
        G::obm.clear();
        m.stage = std::make_shared<rt::Stage>(960, 640);
        m.langtext.FillEn(false);
        m.current_lang = "en";
    }

    // Sets up the match through the game's own set-up, the way the set-up screen leaves it.
    void setUpBattle(int mode, int act = 0, int stage = 0) {
        ChooseMatch(m, mode, act, stage);
        Global::playing_lv = 3;
        RunSetUp(m);
        addCornerButtons();
        m.page = 12;  // the battle page
    }

    // The battle screen's pause, play, drama skip and drama play buttons, where the set-up has not
    // made them: 60-pixel squares, pause and play at the top right.
    void addCornerButtons() {
        const double centres[][2] = {{0, 0}, {920, 40}, {920, 40}, {880, 600}, {780, 600}};
        for (int slot = 1; slot <= 4; ++slot) {
            if (m.buttons_bm.count(slot) && m.buttons_bm[slot]) continue;
            auto picture = std::make_shared<rt::BitmapData>(60, 60, true, 0xff808080);
            m.buttons_bmp[slot] = picture;
            m.buttons_on_bmp[slot] = picture;
            m.buttons_bm[slot] = std::make_shared<rt::Bitmap>(picture);
            m.buttons_x[slot] = centres[slot][0];
            m.buttons_y[slot] = centres[slot][1];
            m.buttons_bm[slot]->setX(centres[slot][0] - 30);
            m.buttons_bm[slot]->setY(centres[slot][1] - 30);
            m.stage->addChild(m.buttons_bm[slot]);
        }
    }

    Game::World& world() { return *GamePlay::world; }

    // One battle update through the run gate; the frame handler forgets the frame's taps after it.
    void update() {
        Game::World& w = world();
        if (!m.gamepaused || w.clock < 2) {
            // The pad hides during a drama and for three updates after it.
            if (w.playingDrama) m.drama_count = 5;
            if (m.drama_count > 0) --m.drama_count;
            GamePlay::Run();
            m.GamePlayPauseAndDrama();
        } else {
            m.GamePlayPaused();
        }
        m.tap_no = 0;
        m.tap_x.clear();
        m.tap_y.clear();
    }
    void updates(int n) {
        for (int k = 0; k < n; ++k) update();
    }
    // Runs until the world clock reaches the tick (at most 4 updates a tick).
    void runTo(int tick) {
        for (int k = 0; world().clock < tick && k < 4 * tick + 8; ++k) update();
        ASSERT_GE(world().clock, tick);
    }

    void press(unsigned code) { m.keyPressed[code] = true; }
    bool waiting(unsigned code) const {
        auto it = m.keyPressed.find(code);
        return it != m.keyPressed.end() && it->second;
    }
    void tap(int x, int y) {
        m.tap_x.push_back(x);
        m.tap_y.push_back(y);
        m.tap_no = static_cast<int>(m.tap_x.size());
    }
    bool visible(int slot) const {
        auto it = m.buttons_bm.find(slot);
        return it != m.buttons_bm.end() && it->second && it->second->visible();
    }
    std::string uiText(int slot) const {
        auto it = m.ui_texts.find(slot);
        return it != m.ui_texts.end() && it->second ? it->second->text() : std::string("<none>");
    }
    // Pauses a running battle by Escape and runs the first paused update (the menu).
    void pauseToMenu() {
        runTo(12);
        press(27);
        update();
        ASSERT_TRUE(m.gamepaused);
        update();
        ASSERT_EQ(m.gamepaused_and_quit, 0);
    }
    // The first player's key codes.
    static unsigned key(int index) {
        return static_cast<unsigned>((*Global::keys)[0][static_cast<std::size_t>(index)]);
    }

    MainTimeline m;
};

}  // namespace pause_menu
