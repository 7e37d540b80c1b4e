// The same short battle run twice through the world's tick gives the same state hash after every
// tick: nothing in a tick reads the wall clock, addresses or an unordered container's order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Data/GameContent.h"
#include "battle_duel/DuelWorld.h"
#include "battle_objects/BattleFixture.h"

namespace world_tick {
namespace {

using battle_duel::Duel;
using Data::GameContent;
using Data::Global;
using Game::ObjH;

class TickHashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        Global::vsMode = true;
        heroA = GameContent::heroId(1);
        heroB = GameContent::heroId(2);
        stage = battle_duel::loadPack({heroA, heroB, "global", "item"});
        ASSERT_NE(stage, nullptr);
    }
    void TearDown() override {
        ObjH::wobj = nullptr;
        ObjH::wobjZ = nullptr;
        testsupport::resetLoadedData();
        battle_objects::resetStatics();
    }

    std::vector<std::uint64_t> run(int ticks) {
        battle_duel::seedTable(5);
        Duel d(stage, heroA, heroB);
        std::vector<std::uint64_t> hashes;
        for (int t = 0; t < ticks; ++t) {
            d.tick();
            hashes.push_back(d.hash());
        }
        EXPECT_EQ(d.world.clock, ticks);
        return hashes;
    }

    std::string heroA, heroB;
    std::shared_ptr<Data::Bg> stage;
};

TEST_F(TickHashTest, TheSameBattleGivesTheSameHashTickByTick) {
    const auto first = run(600);
    const auto again = run(600);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t t = 0; t < first.size(); ++t) ASSERT_EQ(again[t], first[t]) << "tick " << t + 1;
    // The battle moves: the hash changes over it.
    EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace world_tick
