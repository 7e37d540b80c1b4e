// The pause menu: the darkening sheet and title over a stopped battle; Enter, P or the play and resume
// buttons resume (P for one update only); Escape or the way-out button hands on to the confirmation.
#include "PauseFixture.h"
#include "rt/display/SymbolLibrary.h"

namespace pause_menu {
namespace {

class PauseMenu : public PauseTest {
  protected:
    void SetUp() override {
        PauseTest::SetUp();
        setUpBattle(C::mode_duel);
    }
    std::shared_ptr<rt::Bitmap> sheet() { return m.ui_bm.count(99) ? m.ui_bm[99] : nullptr; }
};

TEST_F(PauseMenu, APausedBattleShowsTheSheetTitleAndPlayButton) {
    pauseToMenu();
    auto s = sheet();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->visible());
    EXPECT_DOUBLE_EQ(s->alpha(), 0.4);
    EXPECT_TRUE(m.stage->contains(s));
    ASSERT_TRUE(s->bitmapData());
    EXPECT_EQ(s->bitmapData()->width(), 96);
    EXPECT_EQ(s->bitmapData()->height(), 64);
    EXPECT_NEAR(s->width(), 960 * 1.05, 0.01) << "the sheet covers 105 % of the stage";
    EXPECT_NEAR(s->height(), 640 * 1.05, 0.01);
    EXPECT_TRUE(visible(2));
    EXPECT_FALSE(visible(1));
    EXPECT_FALSE(visible(3));
    // The title carries the new text from the first menu update and shows from the next.
    ASSERT_TRUE(m.loadingtext);
    EXPECT_EQ(m.loadingtext->text(), "Game Paused");
    EXPECT_FALSE(m.loadingtext->visible());
    update();
    EXPECT_TRUE(m.loadingtext->visible());
    EXPECT_NEAR(m.loadingtext->x(), (960 - m.loadingtext->width()) / 2, 0.01);
    EXPECT_EQ(m.gamepaused_and_quit, 0);
    EXPECT_TRUE(m.gamepaused);
}

TEST_F(PauseMenu, TheBattleLogBackingBecomesTheSheet) {
    auto backing = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(96, 64, false, 0));
    backing->setAlpha(0.7);
    m.ui_bm[99] = backing;
    pauseToMenu();
    EXPECT_EQ(sheet(), backing);
    EXPECT_DOUBLE_EQ(backing->alpha(), 0.4);
}

TEST_F(PauseMenu, EnterResumesAndTheNextUpdateTicks) {
    pauseToMenu();
    const int clock = world().clock;
    press(13);
    update();
    EXPECT_FALSE(m.gamepaused);
    EXPECT_FALSE(m.gamepausedagain);
    EXPECT_FALSE(waiting(13));
    EXPECT_EQ(world().clock, clock) << "the resuming update itself is still paused";
    EXPECT_FALSE(sheet()) << "the sheet's slot is emptied";
    EXPECT_FALSE(m.loadingtext->visible());
    EXPECT_TRUE(visible(1));
    EXPECT_FALSE(visible(2));
    update();
    EXPECT_EQ(world().clock, clock + 1);
    EXPECT_FALSE(m.gamepaused);
}

TEST_F(PauseMenu, PStepsAPausedBattleOneUpdateAtATime) {
    pauseToMenu();
    const int clock = world().clock;
    for (int step = 1; step <= 3; ++step) {
        press(80);
        update();  // the menu resumes, with P held
        EXPECT_FALSE(m.gamepaused);
        EXPECT_TRUE(m.gamepausedagain);
        EXPECT_FALSE(waiting(80));
        update();  // one running update, which pauses again at its end
        EXPECT_TRUE(m.gamepaused);
        EXPECT_FALSE(m.gamepausedagain);
        EXPECT_EQ(world().clock, clock + step);
        updates(3);
        EXPECT_EQ(world().clock, clock + step) << "paused again";
    }
}

TEST_F(PauseMenu, ResumingAndPausingAgainBuildsANewSheetOnly) {
    pauseToMenu();
    const auto first = sheet();
    const int children = m.stage->numChildren();
    press(13);
    update();
    EXPECT_FALSE(m.stage->contains(first)) << "a used sheet does not stay behind on the stage";
    update();
    press(27);
    update();
    update();
    ASSERT_TRUE(sheet());
    EXPECT_NE(sheet(), first);
    EXPECT_EQ(m.stage->numChildren(), children);
}

TEST_F(PauseMenu, EscapeChoosesTheWayOutOnceAndTheStepFollowsTheKindOfBattle) {
    pauseToMenu();
    press(27);
    update();
    EXPECT_EQ(m.gamepaused_and_quit, 2) << "quit or restart outside army battles";
    EXPECT_FALSE(waiting(27)) << "the same press does not also confirm";
    EXPECT_FALSE(m.loadingtext->visible());
    EXPECT_TRUE(m.gamepaused);
    const int page = m.page;
    update();  // the confirmation asks; nothing is confirmed yet
    EXPECT_EQ(m.page, page);
    EXPECT_EQ(m.gamepaused_and_quit, 2);
    EXPECT_TRUE(m.gamepaused);
}

TEST_F(PauseMenu, AStepBelowZeroKeepsTheBattlePausedAndShowsNothing) {
    pauseToMenu();
    m.gamepaused_and_quit = -1;
    const int clock = world().clock;
    press(13);
    updates(3);
    EXPECT_TRUE(m.gamepaused);
    EXPECT_TRUE(waiting(13)) << "no menu reads the keys";
    EXPECT_EQ(world().clock, clock);
    EXPECT_FALSE(visible(1));
}

TEST_F(PauseMenu, StatusBackingsHideWhilePaused) {
    for (int slot : {97, 98}) {
        m.ui_bm[slot] = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(8, 8, false, 0));
        m.ui_bm[slot]->setVisible(true);
    }
    pauseToMenu();
    EXPECT_FALSE(m.ui_bm[97]->visible());
    EXPECT_FALSE(m.ui_bm[98]->visible());
}

// The menu's buttons, once the screen toolkit makes them from the art: a touch that lands on play or
// resume resumes at once; the way-out button acts when the touch lifts on it.
class PauseMenuButtons : public PauseMenu {
  protected:
    void SetUp() override {
        PauseMenu::SetUp();
        pauseToMenu();
        ASSERT_TRUE(m.buttons_bm.count(234) && m.buttons_bm[234] && m.buttons_bm.count(236) &&
                    m.buttons_bm[236])
            << "the menu buttons are made";
    }
    void touch(int slot, int count) {
        m.touchx = static_cast<int>(m.buttons_x[slot]);
        m.touchy = static_cast<int>(m.buttons_y[slot]);
        m.touchcount = count;
    }
};

TEST_F(PauseMenuButtons, ATouchLandingOnResumeResumes) {
    touch(234, 1);
    m.touchcount0 = 0;
    update();
    EXPECT_FALSE(m.gamepaused);
    EXPECT_FALSE(m.gamepausedagain);
}

TEST_F(PauseMenuButtons, AFingerAlreadyDownDoesNotResume) {
    touch(2, 1);
    m.touchcount0 = 1;
    updates(2);
    EXPECT_TRUE(m.gamepaused);
}

TEST_F(PauseMenuButtons, TheWayOutActsWhenTheTouchLiftsOnIt) {
    touch(236, 1);
    m.touchcount0 = 0;
    update();
    EXPECT_EQ(m.gamepaused_and_quit, 0) << "not on landing";
    m.touchcount = 0;
    update();
    EXPECT_EQ(m.gamepaused_and_quit, 2);
    EXPECT_FALSE(visible(234));
    EXPECT_FALSE(visible(236));
}

}  // namespace
}  // namespace pause_menu
