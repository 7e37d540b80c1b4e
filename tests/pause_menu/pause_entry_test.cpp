// Pausing a running battle: Escape and the pause button stop the world from the next update on (not
// before its clock reaches 2), a tap counts only after the opening ticks, and nothing pauses in a
// catch-up update, after a surrender or while the result shows.
#include <cmath>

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
    // The reach runs from one picture width left of the button's centre and one picture height below
    // it to the top-right corner, whatever size the set-up gave the button.
    ASSERT_TRUE(m.buttons_bmp[1]);
    const double left = m.buttons_x[1] - m.buttons_bmp[1]->width();
    const double bottom = m.buttons_y[1] + m.buttons_bmp[1]->height();
    const int inX = static_cast<int>(std::floor(left)) + 1, outX = static_cast<int>(std::floor(left));
    const int inY = static_cast<int>(std::ceil(bottom)) - 1, outY = static_cast<int>(std::ceil(bottom));
    const struct {
        int x, y;
        bool pauses;
    } cases[] = {{inX, inY, true}, {959, 0, true}, {outX, inY, false}, {inX, outY, false}};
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
