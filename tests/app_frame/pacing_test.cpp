// The frame handler on the battle page: how many battle updates each display frame runs for the time
// since the last one, which of them may draw, the slow-frame counters, and the cases that hold it to
// one update a frame (a pause, a drama, a battle that ends in the first update).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/system/Clock.h"

namespace {

using Data::G;
using Data::GamePlay;
using Tollvane_fla::MainTimeline;

// A running battle on the battle page, its updates counted with the drawing flag each one saw.
class Pacing : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::setVirtual(true);
        GamePlay::world = std::make_shared<Game::World>();
        G::fs = G::fs2 = 0;
        G::sk_f = false;
        m.page = MainTimeline::c_play;
        m.fcount = 5;  // past the start-up frames
        m.battle_update = [this] {
            skipDrawing.push_back(G::sk_f);
            if (onUpdate) onUpdate();
        };
        // A steady start: the clock has caught up with the counter.
        rt::Clock::advance(1000);
        m.t = rt::getTimer();
    }
    void TearDown() override {
        GamePlay::world.reset();
        rt::Clock::setVirtual(false);
    }
    // One display frame ms after the last one; the drawing flags of the updates it ran.
    std::vector<bool> frameAfter(double ms) {
        skipDrawing.clear();
        rt::Clock::advance(ms);
        m.onEnterFrame();
        return skipDrawing;
    }

    MainTimeline m;
    std::vector<bool> skipDrawing;
    std::function<void()> onUpdate;
};

struct FrameCase {
    const char* what;
    std::vector<double> intervals;         // ms before each frame
    std::vector<std::vector<bool>> drawn;  // per frame: G::sk_f as each update saw it
};

class PacingTable : public Pacing, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PacingTable, UpdatesPerFrameAndTheirDrawingFlag) {
    const FrameCase& c = GetParam();
    GamePlay::world->clock = 500;
    for (std::size_t i = 0; i < c.intervals.size(); ++i)
        EXPECT_EQ(frameAfter(c.intervals[i]), c.drawn[i]) << c.what << ", frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PacingTable,
    ::testing::Values(
        // The clock gains 2 ms a frame until the clamp holds it one ms behind: one drawing update each.
        FrameCase{
            "steady 33 ms", {33, 33, 33, 33, 33, 33}, {{false}, {false}, {false}, {false}, {false}, {false}}},
        // A late frame catches up with a silent update before the drawing one.
        FrameCase{"one late frame", {33, 70, 33}, {{false}, {true, false}, {false}}},
        // However long the stall, at most two updates run; the clock, pulled to 85 ms behind, catches
        // up over the next frame.
        FrameCase{"a 5 s stall", {33, 5000, 33, 33}, {{false}, {true, false}, {true, false}, {false}}},
        // A frame that comes early runs its update all the same (the clock is pulled to 1 ms behind).
        FrameCase{"an early frame", {33, 5, 33}, {{false}, {false}, {false}}},
        // A steady 60 ms: every frame is late.
        FrameCase{"steady 60 ms", {60, 60, 60}, {{true, false}, {true, false}, {true, false}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Pacing, ACatchUpPastTick99SetsTheSlowFrameCountersAndEachPlainFrameLowersThem) {
    GamePlay::world->clock = 100;
    EXPECT_EQ(frameAfter(70).size(), 2u);
    EXPECT_EQ(G::fs, 1980);
    EXPECT_EQ(G::fs2, 2310);
    EXPECT_EQ(frameAfter(33).size(), 1u);
    EXPECT_EQ(G::fs, 1979);
    EXPECT_EQ(G::fs2, 2309);
}

TEST_F(Pacing, ACatchUpBeforeTick100LeavesTheCountersFalling) {
    GamePlay::world->clock = 99;
    EXPECT_EQ(frameAfter(70).size(), 2u);
    EXPECT_EQ(G::fs, 0);
    EXPECT_EQ(frameAfter(33).size(), 1u);
    EXPECT_EQ(G::fs, -1);
    EXPECT_EQ(G::fs2, -1);
}

TEST_F(Pacing, APausedBattleRunsOneDrawingUpdateHoweverLateTheFrame) {
    m.gamepaused = true;
    GamePlay::world->clock = 500;
    EXPECT_EQ(frameAfter(70), std::vector<bool>{false});
    EXPECT_EQ(frameAfter(5000), std::vector<bool>{false});
    EXPECT_EQ(G::fs, -2);
}

TEST_F(Pacing, ADramaRunsOneUpdateAFrameAndZeroesTheSlowFrameCounters) {
    G::fs = 50;
    G::fs2 = 60;
    GamePlay::world->clock = 500;
    GamePlay::world->playingDrama = true;
    for (double ms : {70.0, 5000.0, 10.0}) {
        EXPECT_EQ(frameAfter(ms), std::vector<bool>{false}) << ms;
        EXPECT_EQ(G::fs, 0);
        EXPECT_EQ(G::fs2, 0);
        // The drama does not build up a debt of time.
        EXPECT_EQ(m.t, rt::getTimer());
    }
}

TEST_F(Pacing, AnUpdateThatEndsTheBattleIsTheLastOfTheFrame) {
    GamePlay::world->clock = 500;
    G::fs = 10;
    onUpdate = [this] { m.page = MainTimeline::c_summary; };
    EXPECT_EQ(frameAfter(70), std::vector<bool>{true});
    EXPECT_EQ(G::fs, 9);
    // The battle page is left: no more updates.
    EXPECT_TRUE(frameAfter(33).empty());
}

TEST_F(Pacing, BothUpdatesOfALateFrameSeeItsTapsAndTheFrameForgetsThemAfter) {
    m.onTouchBegin(1, 100, 200);
    m.onTouchBegin(2, 300, 400);
    std::vector<int> seen;
    onUpdate = [&] { seen.push_back(m.tap_no); };
    EXPECT_EQ(frameAfter(70).size(), 2u);
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));
    EXPECT_EQ(m.tap_no, 0);
    EXPECT_EQ(m.tap_x[1], 300);
}

TEST_F(Pacing, NothingRunsInTheFirstFramesAfterStartUpNorWhileInTheBackground) {
    m.fcount = 0;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(frameAfter(33).empty()) << i;
    EXPECT_FALSE(frameAfter(33).empty());
    EXPECT_FALSE(frameAfter(33).empty());
    EXPECT_EQ(frameAfter(33).size(), 1u);
    m.Deactivate();
    EXPECT_TRUE(frameAfter(10'000).empty());
    EXPECT_TRUE(frameAfter(10'000).empty());
    m.Activate();
    // The battle came back paused: one update a frame.
    EXPECT_TRUE(m.gamepaused);
    EXPECT_EQ(frameAfter(33).size(), 1u);
    // The time spent in the background is dropped, not caught up: the clock was pulled to 85 ms
    // behind the counter, which the next frames make up.
    m.gamepaused = false;
    EXPECT_EQ(frameAfter(33).size(), 2u);
    EXPECT_EQ(frameAfter(33).size(), 2u);
    EXPECT_EQ(frameAfter(33).size(), 1u);
}

TEST_F(Pacing, WithoutAWorldTheFrameRunsNoUpdateAndDoesNotFail) {
    GamePlay::world.reset();
    EXPECT_TRUE(frameAfter(70).empty());
}

}  // namespace
