// The input handlers: the touch point table and tap list that the battle's game pad reads, the current
// touch with its once-a-frame edge rule, keyboard presses, and the same input arriving as runtime
// events on the stage.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/MainTimeline.h"
#include "rt/backend/InputRouter.h"
#include "rt/display/Stage.h"
#include "rt/input/KeyboardEvent.h"
#include "rt/system/Clock.h"

namespace {

using Tollvane_fla::MainTimeline;

TEST(TouchTable, BeginMoveAndEndKeepEachPointByIdWithFlooredPositions) {
    rt::Clock::setVirtual(true);
    rt::Clock::advance(500);
    MainTimeline m;
    m.onTouchBegin(3, 100.7, 200.2);
    EXPECT_EQ(m.tx[3], 100);
    EXPECT_EQ(m.ty[3], 200);
    EXPECT_EQ(m.td[3], 0);
    EXPECT_EQ(m.tt[3], 500u);
    EXPECT_EQ(m.touchcount, 1);
    // Touch moves count once the mouse channel has reported a move.
    rt::Clock::advance(40);
    m.onTouchMove(3, 150, 250);
    EXPECT_EQ(m.tx[3], 100);
    m.onMove(150, 250);
    m.onTouchMove(3, 150.9, 250.5);
    EXPECT_EQ(m.tx[3], 150);
    EXPECT_EQ(m.ty[3], 250);
    EXPECT_EQ(m.tt[3], 540u);
    m.onTouchEnd(3, 160, 260);
    EXPECT_EQ(m.td[3], -1);
    EXPECT_EQ(m.tx[3], 160);
    // A second finger has an entry of its own.
    m.onTouchBegin(4, 10, 20);
    EXPECT_EQ(m.tx.size(), 2u);
    EXPECT_EQ(m.td[4], 0);
    rt::Clock::setVirtual(false);
}

TEST(TouchTable, TheEndOfAPointThatNeverBeganMovesTheCurrentTouchOnly) {
    MainTimeline m;
    m.onTouchBegin(1, 5, 5);
    m.onEnterFrame();  // (start-up frames: only counted)
    m.fcount = 5;
    m.onEnterFrame();  // a frame sees the press
    m.onTouchEnd(9, 70.5, 80.5);
    EXPECT_FALSE(m.tx.contains(9));
    EXPECT_FALSE(m.td.contains(9));
    EXPECT_EQ(m.td[1], 0);
    EXPECT_EQ(m.touchcount, 0);
    EXPECT_EQ(m.touchx, 70);
    EXPECT_EQ(m.touchy, 80);
}

TEST(TouchTable, TwoFingersInOneFrameAreBothInTheTapListUntilTheFrameEnds) {
    MainTimeline m;
    m.fcount = 5;
    m.onTouchBegin(0, 11, 12);
    m.onTouchBegin(1, 21, 22);
    EXPECT_EQ(m.tap_no, 2);
    EXPECT_EQ(m.tap_x[0], 11);
    EXPECT_EQ(m.tap_y[1], 22);
    m.onEnterFrame();
    EXPECT_EQ(m.tap_no, 0);
    m.onTouchBegin(0, 31, 32);
    EXPECT_EQ(m.tap_no, 1);
    EXPECT_EQ(m.tap_x[0], 31);
    m.ClearTouch();
    EXPECT_EQ(m.tap_no, 0);
    EXPECT_TRUE(m.tx.empty() && m.ty.empty() && m.td.empty() && m.tt.empty());
}

TEST(CurrentTouch, APressAndReleaseBetweenTwoFramesIsSeenForOneFrame) {
    MainTimeline m;
    m.fcount = 5;
    m.onDown(40, 50);
    m.onUp(40, 50);
    EXPECT_TRUE(m.released);
    m.onEnterFrame();
    EXPECT_EQ(m.touchcount, 1);  // the press edge
    EXPECT_EQ(m.touchcount0, 0);
    m.onEnterFrame();
    EXPECT_EQ(m.touchcount, 0);
    m.onEnterFrame();
    EXPECT_EQ(m.touchcount, 0);
    EXPECT_EQ(m.touch_to_be_up, 0);
}

TEST(CurrentTouch, AReleaseAfterAFrameSawThePressEndsAtOnce) {
    MainTimeline m;
    m.fcount = 5;
    m.onDown(40, 50);
    m.onEnterFrame();
    EXPECT_TRUE(m.touchdownexperienced);
    m.onUp(41, 51);
    EXPECT_EQ(m.touchcount, 0);
    EXPECT_EQ(m.touchx, 41);
}

TEST(Keyboard, APressIsNotedOnceAndItsRepeatsAreNoNewPresses) {
    MainTimeline m;
    m.OnKeyDown(27);
    EXPECT_TRUE(m.TakeKey(27));
    m.OnKeyDown(27);  // the key's repeat while held
    EXPECT_FALSE(m.TakeKey(27));
    m.OnKeyUp(27);
    EXPECT_TRUE(m.keyUp[27]);
    m.OnKeyDown(27);
    EXPECT_TRUE(m.TakeKey(27));
}

TEST(StageEvents, RuntimeTouchesMouseAndKeysReachTheHandlers) {
    MainTimeline m;
    auto stage = std::make_shared<rt::Stage>(960, 640);
    m.stage = stage;
    m.ListenTo(stage);
    rt::InputRouter router(*stage);
    router.touchBegin(0, 100, 110);  // primary: also a mouse press
    router.touchBegin(1, 500, 510);
    // The primary point's move is a mouse move too, but the touch move comes first: touch moves count
    // from the first mouse move on.
    router.touchMove(0, 110, 120);
    EXPECT_EQ(m.tx[0], 100);
    router.touchMove(0, 120, 130);
    router.touchMove(1, 520, 530);
    router.touchEnd(1, 525, 535);
    router.key(75, true);
    EXPECT_EQ(m.tap_no, 2);
    EXPECT_EQ(m.tx[0], 120);
    EXPECT_EQ(m.td[0], 0);
    EXPECT_EQ(m.tx[1], 525);
    EXPECT_EQ(m.td[1], -1);
    EXPECT_EQ(m.touchcount, 1);
    EXPECT_TRUE(m.TakeKey(75));
    router.setActive(false);
    EXPECT_TRUE(m.game_deactivated);
    router.setActive(true);
    EXPECT_FALSE(m.game_deactivated);
    // A frame of the stage is a frame of the game.
    rt::Event enterFrame(rt::Event::ENTER_FRAME);
    stage->dispatchEvent(enterFrame);
    EXPECT_EQ(m.fcount, 1);
    m.StopListening();
    stage->dispatchEvent(enterFrame);
    EXPECT_EQ(m.fcount, 1);
}

}  // namespace
