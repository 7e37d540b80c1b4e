// Pausing a running battle: Escape and the pause button stop the world from the next update on (not
// before its clock reaches 2), a tap counts only after the opening ticks, and nothing pauses in a
// catch-up update, after a surrender or while the result shows.
#include "PauseFixture.h"

namespace pause_menu {
namespace {

class PauseEntry : public PauseTest {
  protected:
    void SetUp() override {
        PauseTest::SetUp();
        setUpBattle(C::mode_duel);
    }
};

TEST_F(PauseEntry, EscapePausesButTheWorldRunsOnUntilItsClockReachesTwo) {
    ASSERT_EQ(world().clock, 0);
    press(27);
    update();
    EXPECT_TRUE(m.gamepaused);
    EXPECT_EQ(m.gamepaused_and_quit, 0);
    EXPECT_FALSE(waiting(27)) << "the press is used up";
    // The run gate lets the opening ticks run.
    for (int k = 0; k < 8 && world().clock < 2; ++k) update();
    ASSERT_EQ(world().clock, 2);
    const int clock = world().clock;
    updates(10);
    EXPECT_EQ(world().clock, clock) << "a paused battle does not tick";
    EXPECT_TRUE(m.gamepaused);
}

TEST_F(PauseEntry, ATapOnThePauseButtonPausesOnlyAfterTheOpeningTicks) {
    runTo(5);
    tap(940, 20);
    update();
    EXPECT_FALSE(m.gamepaused) << "the first 10 ticks ignore taps in the corner";
    runTo(11);
    tap(100, 500);  // bottom left: nowhere near the button
    update();
    EXPECT_FALSE(m.gamepaused);
    press(27);  // an Escape waiting as well is used up by the tap's pause
    tap(940, 20);
    tap(900, 60);  // two taps in one frame pause once
    update();
    EXPECT_TRUE(m.gamepaused);
    EXPECT_EQ(m.gamepaused_and_quit, 0);
    EXPECT_FALSE(waiting(27));
    const int clock = world().clock;
    updates(3);
    EXPECT_EQ(world().clock, clock);
}

TEST_F(PauseEntry, TheHitAreaReachesTheTopRightCorner) {
    runTo(11);
    // Centre (920, 40), picture 60 by 60: x above 860 and y below 100.
    const struct {
        int x, y;
        bool pauses;
    } cases[] = {{861, 99, true}, {959, 0, true}, {860, 50, false}, {900, 100, false}};
    for (const auto& c : cases) {
        m.gamepaused = false;
        tap(c.x, c.y);
        m.GamePlayPauseAndDrama();
        m.tap_no = 0;
        m.tap_x.clear();
        m.tap_y.clear();
        EXPECT_EQ(m.gamepaused, c.pauses) << c.x << "," << c.y;
    }
}

TEST_F(PauseEntry, ACatchUpUpdateLeavesTheTapToTheNextUpdate) {
    runTo(11);
    tap(940, 20);
    G::sk_f = true;
    m.GamePlayPauseAndDrama();
    EXPECT_FALSE(m.gamepaused);
    G::sk_f = false;
    m.GamePlayPauseAndDrama();
    EXPECT_TRUE(m.gamepaused);
}

TEST_F(PauseEntry, NothingPausesAfterASurrenderOrOnceTheResultShows) {
    runTo(11);
    m.surrendered = true;
    press(27);
    tap(940, 20);
    update();
    EXPECT_FALSE(m.gamepaused);
    EXPECT_TRUE(visible(1)) << "the button shows, but does nothing";
    m.surrendered = false;
    world().winWaitC = 5;
    m.GamePlayPauseAndDrama();
    EXPECT_FALSE(m.gamepaused);
    EXPECT_FALSE(visible(1)) << "the pause button hides while the result shows";
}

TEST_F(PauseEntry, ThePauseButtonWaitsForTheGamePadAfterADrama) {
    runTo(11);
    m.drama_count = 2;
    m.GamePlayPauseAndDrama();
    EXPECT_FALSE(visible(1));
    EXPECT_FALSE(visible(3));
    EXPECT_FALSE(visible(4));
    m.drama_count = 0;
    m.GamePlayPauseAndDrama();
    EXPECT_TRUE(visible(1));
}

}  // namespace
}  // namespace pause_menu
