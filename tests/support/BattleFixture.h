#pragma once
// A real match for the test areas that drive the battle: the game's tables and the generated content
// pack, with a data folder of the test's own; the match chosen as the set-up screen leaves it (every
// hero of the roster owned) and set up through the game's own set-up sequence to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
#include "app/shell/MainTimeline.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Random.h"
#include "rt/system/Scheduler.h"
#include "support/TempDir.h"

namespace testsupport {

class BattleFixture : public ::testing::Test {
  protected:
    // tag names the data folder; seed is the runtime generator's.
    BattleFixture(std::string tag, std::uint32_t seed) : tag_(std::move(tag)), seed_(seed) {}

    void SetUp() override {
        dataDir_ = std::make_unique<TempDir>(tag_);
        rt::Paths::setDataDir(dataDir_->str());
        rt::Paths::setContentDir(std::string(TOLLVANE_BINARY_DIR) + "/content");
        rt::SharedObject::resetCache();
        rt::Random::seed(seed_);
        Data::G_Assets::init();
        Data::Global::init();
        Data::G::init();
        Data::GamePlay::world.reset();
    }

    void TearDown() override {
        Data::GamePlay::world.reset();
        rt::SharedObject::resetCache();
        rt::Paths::setContentDir("");
        rt::Paths::setDataDir("");
        dataDir_.reset();
    }

    // The match of the campaign table, chosen through the set-up screen's own choice state the way
    // the map and the set-up screen make it: every hero owned, the heroes given (by default the first
    // heroes of the roster, as many as the stage's rules field) in slots 0, 1, ..., the card held and
    // chosen, then the fight step.
    static void ChooseMatch(Tollvane_fla::MainTimeline& m, int mode, int act, int stage,
                            std::vector<std::string> heroes = {}, int card = -1) {
        using Data::Global;
        for (auto& [id, rec] : Global::pow) {
            if (!rec) continue;
            rec->state = "a";
            rec->c = 1000;
        }
        Global::hero_no = static_cast<int>(Global::pow.size());
        if (heroes.empty()) {
            Global::ClearRuleParameters();
            Global::SetRuleParameters(act, mode, stage);
            const int n = std::max(1, Global::playing_hero_no);
            for (int k = 1; static_cast<int>(heroes.size()) < n && k <= Data::GameContent::kHeroCount; ++k)
                heroes.push_back(Data::GameContent::heroId(k));
        }
        if (card >= 0 && static_cast<std::size_t>(card) < Global::cards_num.size())
            Global::cards_num[card] += 1;
        m.ChooseMatch(act, mode, stage, heroes, card);
    }

    // Runs what the transition page and the battle page do with the choice: the stage's rules decoded,
    // then the set-up sequence to its end, one loading step per frame. A failed or unfinished set-up
    // fails the test.
    static void RunSetUp(Tollvane_fla::MainTimeline& m, int maxSteps = 10'000) {
        Data::Global::ClearRuleParameters();
        Data::Global::SetRuleParameters(m.playing_act, m.playing_mode, m.playing_round);
        m.loading_state = 1;
        for (int steps = 0; m.loading_state > 0 && steps < maxSteps; ++steps) {
            m.LoadGamePlay();
            rt::Scheduler::runPending();  // pictures decode between frames
        }
        ASSERT_FALSE(m.setup_failed) << m.setup_error;
        ASSERT_EQ(m.loading_state, 0);
        ASSERT_TRUE(Data::GamePlay::world);
    }

  private:
    std::string tag_;
    std::uint32_t seed_;
    std::unique_ptr<TempDir> dataDir_;
};

}  // namespace testsupport
