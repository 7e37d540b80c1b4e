#pragma once
// A real match set up headless through the game's own set-up sequence (the way the screens leave it for
// the battle page), with the HUD's test art: a six-frame hire symbol and the black sheet. The tests
// then drive the HUD phases of the battle loop one update at a time.
#include <gtest/gtest.h>
#include <unistd.h>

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
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Random.h"
#include "support/BattleFixture.h"

namespace battle_hud_texts {

using Data::G;
using Data::GamePlay;
using Data::Global;
using Game::C;
using Game::World;
using Tollvane_fla::MainTimeline;

inline std::string artDir(const char* name = "art") {
    return std::string(TOLLVANE_SOURCE_DIR) + "/tests/battle_hud_texts/" + name;
}

class HudBattle : public testsupport::BattleFixture {
  protected:
    HudBattle() : BattleFixture("hud_texts", 1) {}

    void SetUp() override {
        BattleFixture::SetUp();
        rt::SymbolLibrary::setArtDir(artDir());
        World::bt_autohire = true;
        G::sk_f = false;
    }

    void TearDown() override {
        mt.reset();
        GamePlay::world.reset();
        G::sk_f = false;
        G::obm_i = 0;
        G::x_num_bmps.reset();
        G::ClearGameLog();
        World::bt_autohire = true;
        World::showAD = 0;
        rt::SymbolLibrary::setArtDir("");
        BattleFixture::TearDown();
    }

    // Sets up a match of the campaign table (every hero owned, the first heroes of the roster) and runs
    // the set-up sequence to its end. The player's hero goes to the computer so the world plays on.
    void SetUpMatch(int mode, int act, int stage, int card = -1) {
        mt = std::make_unique<MainTimeline>();
        mt->stage = std::make_shared<rt::Stage>(World::stageW, World::stageH);
        mt->stageW = World::stageW;
        mt->stageH = World::stageH;
        mt->SetLang_en();
        Global::SetLang("en");
        ChooseMatch(*mt, mode, act, stage, {}, card);
        RunSetUp(*mt);
        world = GamePlay::world.get();
    }

    // The start of an update, as the loop's preparation leaves the overlay pool.
    static void beginUpdate() { G::obm_i = 0; }

    void tap(int x, int y) {
        mt->tap_x.push_back(x);
        mt->tap_y.push_back(y);
        mt->tap_no += 1;
    }
    // The frame handler forgets the taps once the frame's updates have run.
    void endFrame() {
        mt->tap_no = 0;
        mt->tap_x.clear();
        mt->tap_y.clear();
    }

    std::shared_ptr<rt::TextField> text(int slot) {
        const auto it = mt->ui_texts.find(slot);
        return it == mt->ui_texts.end() ? nullptr : it->second;
    }

    // The pictures shown through the overlay pool in this update, in order.
    static std::vector<std::shared_ptr<rt::BitmapData>> shownOverlays() {
        std::vector<std::shared_ptr<rt::BitmapData>> out;
        for (int i = 0; i < G::obm_i && i < static_cast<int>(G::obm.size()); ++i)
            if (G::obm[static_cast<std::size_t>(i)] && G::obm[static_cast<std::size_t>(i)]->visible())
                out.push_back(G::obm[static_cast<std::size_t>(i)]->bitmapData());
        return out;
    }

    static std::string word(const char* key) { return Global::GetWord(key).value_or(""); }

    std::unique_ptr<MainTimeline> mt;
    World* world = nullptr;
};

}  // namespace battle_hud_texts
