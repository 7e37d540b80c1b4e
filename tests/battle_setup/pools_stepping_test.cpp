// The battle picture pools, and the match stepping: one tick per update, a second one only while a
// drama is fast-forwarded.
#include <memory>
#include <set>

#include "Game/world/World.h"
#include "SetupFixture.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"

namespace battle_setup {
namespace {

using Tollvane_fla::MainTimeline;

// The pools are static and outlive a test, so they are emptied here; otherwise the first SetUpG_bm
// of a test would find pictures that belong to an earlier test's stage.
class Pools : public SetupTest {
  protected:
    void SetUp() override {
        SetupTest::SetUp();
        G::bm.clear();
        G::obm.clear();
        m.stage = std::make_shared<rt::Stage>(960, 640);
    }
    MainTimeline m;
};

TEST_F(Pools, SetUpMakesBothPoolsOnceOnTheStage) {
    m.SetUpG_bm();
    ASSERT_EQ(G::bm.size(), 1000u);
    ASSERT_EQ(G::obm.size(), 22u);
    // Collecting the addresses in a set shows that no picture is shared within or between the
    // pools: 1000 + 22 entries must give 1022 different pointers.
    std::set<const rt::Bitmap*> distinct;
    for (auto* pool : {&G::bm, &G::obm})
        for (const auto& b : *pool) {
            ASSERT_TRUE(b);
            EXPECT_TRUE(m.stage->contains(b));
            EXPECT_FALSE(b->smoothing());
            distinct.insert(b.get());
        }
    EXPECT_EQ(distinct.size(), 1022u);
    EXPECT_EQ(m.stage->numChildren(), 1022);

    const auto first = G::bm[0];
    // Leaves 1021 pictures on the stage with the pool itself unchanged, so the second set-up has
    // exactly one to put back.
    m.stage->removeChild(G::bm[5]);
    m.SetUpG_bm();
    EXPECT_EQ(G::bm[0], first) << "the pictures are reused";
    EXPECT_EQ(m.stage->numChildren(), 1022) << "a picture taken off is put back, none added twice";
}

TEST_F(Pools, CleanUpEmptiesThePicturesButKeepsThem) {
    m.SetUpG_bm();
    auto data = std::make_shared<rt::BitmapData>(4, 4, true, 0);
    for (auto* pool : {&G::bm, &G::obm})
        for (auto& b : *pool) {
            b->setVisible(true);
            b->setBitmapData(data);
        }
    // Both counters start away from zero, so that their reset is visible.
    G::bm_i = 300;
    G::obm_i = 7;
    m.CleanUpG_bm();
    EXPECT_EQ(G::bm_i, 0);
    EXPECT_EQ(G::obm_i, 0);
    for (auto* pool : {&G::bm, &G::obm})
        for (auto& b : *pool) {
            EXPECT_FALSE(b->visible());
            EXPECT_FALSE(b->bitmapData());
        }
    // Emptied pictures stay on the stage, ready for the next match.
    EXPECT_EQ(m.stage->numChildren(), 1022);
}

TEST_F(Pools, CleanUpBeforeAnySetUpDoesNothingHarmful) {
    m.CleanUpG_bm();
    EXPECT_TRUE(G::bm.empty());
    EXPECT_EQ(G::bm_i, 0);
}

class Stepping : public SetupTest {};

TEST_F(Stepping, OneTickPerUpdateTwoWhileADramaIsFastForwarded) {
    Data::GamePlay::world = std::make_shared<Game::World>(960, 640);
    Game::World& w = *Data::GamePlay::world;
    struct Case {
        bool ff, drama;
        int ticks;
    };
    // The cases share one world, so each sets both switches anew and measures the clock as a
    // difference. Just the last, with both switches on, advances it by 2.
    for (const Case c :
         {Case{false, false, 1}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}}) {
        w.ff = c.ff;
        w.playingDrama = c.drama;
        const int before = w.clock;
        Data::GamePlay::Run();
        EXPECT_EQ(w.clock - before, c.ticks) << c.ff << c.drama;
        EXPECT_TRUE(w.objBgGened) << "a world without a stage has nothing to make";
    }
}

TEST_F(Stepping, NothingRunsWithoutAWorld) {
    // With the world pointer empty, Run and Draw must simply return; getting past both calls is
    // the whole check.
    Data::GamePlay::world.reset();
    Data::GamePlay::Run();
    Data::GamePlay::Draw();
    SUCCEED();
}

}  // namespace
}  // namespace battle_setup
