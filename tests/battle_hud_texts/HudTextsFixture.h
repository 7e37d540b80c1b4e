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

class HudBattle : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tollvane_hud_texts_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        rt::Paths::setDataDir(dataDir_.string());
        rt::Paths::setContentDir(std::string(TOLLVANE_BINARY_DIR) + "/content");
        rt::SymbolLibrary::setArtDir(artDir());
        rt::SharedObject::resetCache();
        rt::Random::seed(1);
        Data::G_Assets::init();
        Global::init();
        G::init();
        GamePlay::world.reset();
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
        rt::SharedObject::resetCache();
        rt::Paths::setContentDir("");
        rt::Paths::setDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Sets up a match of the campaign table (every hero owned, the first heroes of the roster) and runs
    // the set-up sequence to its end. The player's hero goes to the computer so the world plays on.
    void SetUpMatch(int mode, int act, int stage, int card = -1) {
        for (auto& [id, rec] : Global::pow) {
            if (!rec) continue;
            rec->state = "a";
            rec->c = 1000;
        }
        Global::hero_no = static_cast<int>(Global::pow.size());
        Global::ClearRuleParameters();
        Global::SetRuleParameters(act, mode, stage);
        std::vector<std::string> heroes;
        const int n = std::max(1, Global::playing_hero_no);
        for (int k = 1; static_cast<int>(heroes.size()) < n && k <= Data::GameContent::kHeroCount; ++k)
            heroes.push_back(Data::GameContent::heroId(k));
        // The player holds the card the match uses.
        if (card >= 0 && static_cast<std::size_t>(card) < Global::cards_num.size())
            Global::cards_num[card] += 1;

        mt = std::make_unique<MainTimeline>();
        mt->stage = std::make_shared<rt::Stage>(World::stageW, World::stageH);
        mt->stageW = World::stageW;
        mt->stageH = World::stageH;
        mt->SetLang_en();
        Global::SetLang("en");
        // The choice as the map and the set-up screen make it, then the transition page's rules.
        mt->ChooseMatch(act, mode, stage, heroes, card);
        Global::ClearRuleParameters();
        Global::SetRuleParameters(act, mode, stage);
        mt->loading_state = 1;
        for (int steps = 0; mt->loading_state > 0 && steps < 10000; ++steps) mt->LoadGamePlay();
        ASSERT_FALSE(mt->setup_failed) << mt->setup_error;
        ASSERT_EQ(mt->loading_state, 0);
        ASSERT_TRUE(GamePlay::world);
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

  private:
    std::filesystem::path dataDir_;
};

}  // namespace battle_hud_texts
