// The confirmation of the way out outside army battles: Enter cancels back to the menu, Escape
// restarts the stage through the set-up screen (the tutorial at once, training on the same story),
// saving nothing. A beginner is asked to restart, anyone else to quit.
#include <fstream>
#include <iterator>
#include <map>

#include "PauseFixture.h"
#include "Storys/Story.h"
#include "app/battle/PauseChoices.h"

namespace pause_menu {
namespace {

namespace pause = Tollvane_fla::pause;

// Every test starts in a running duel, where the way out is step 2 of gamepaused_and_quit. Step 0
// is the plain menu and step 3 belongs to army battles, so a test that leaves step 2 checks the
// number as well as the page.
class QuitRestart : public PauseTest {
  protected:
    void SetUp() override {
        PauseTest::SetUp();
        setUpBattle(C::mode_duel);
    }
    // From the running battle to the confirmation's first update.
    void toConfirmation() {
        // The menu has to be up before Escape is pressed, because the same key pauses a running
        // battle, chooses the way out in the menu and confirms in the confirmation.
        pauseToMenu();
        press(27);
        update();
        ASSERT_EQ(m.gamepaused_and_quit, 2);
        // The Escape above only moves the step to 2. The question gets its title in the following
        // update, so callers can read slot 237 straight after this helper.
        update();
    }
    // Every save store file by name, with its bytes.
    static std::map<std::string, std::string> storeFiles() {
        std::map<std::string, std::string> files;
        // With an error code the iterator doesn't throw when the store folder cannot be opened;
        // the loop then runs zero times. A run that has saved nothing therefore compares as an
        // empty map on both sides.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(rt::SharedObject::storeDir(), ec)) {
            std::ifstream in(e.path(), std::ios::binary);
            // Whole contents are kept rather than sizes or times, so a new, missing or changed
            // file makes two snapshots differ, even when its length stays the same.
            files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }
    // This is the number that decides between the two questions: up to 3 the player counts as a
    // beginner, from 4 on not.
    static void setDuelProgress(int progress) {
        Global::stages[0][static_cast<std::size_t>(C::mode_duel)] = progress;
    }
};

TEST_F(QuitRestart, TheTitleAsksABeginnerToRestartAndAnyoneElseToQuit) {
    // The rows 3 and 4 stand on either side of the border, and 1 and 9 lie well inside each range.
    const struct {
        int progress;
        const char* title;
    } cases[] = {{1, "Are you sure you want to restart?"},
                 {3, "Are you sure you want to restart?"},
                 {4, "Are you sure you want to quit?"},
                 {9, "Are you sure you want to quit?"}};
    // The pause flags are set by hand below, without pauseToMenu(), so the clock is first taken
    // past the opening ticks, during which even a paused world runs.
    runTo(12);
    for (const auto& c : cases) {
        setDuelProgress(c.progress);
        m.gamepaused = true;
        m.gamepaused_and_quit = 2;
        update();
        EXPECT_EQ(uiText(237), c.title) << c.progress;
        press(13);  // cancel, so the next case builds its title afresh
        update();
        ASSERT_EQ(m.gamepaused_and_quit, 0);
        // Checking that the slot is empty shows that the next row's title is a new one and not the
        // text left over from this row.
        EXPECT_EQ(uiText(237), "<none>");
    }
}

TEST_F(QuitRestart, EnterCancelsBackToTheMenuAndTheBattleStaysPaused) {
    toConfirmation();
    ASSERT_TRUE(m.ui_texts.count(237));
    // The test keeps its own pointer, because cancelling empties slot 237 and the text could no
    // longer be looked up there to ask whether it left the stage.
    const auto title = m.ui_texts[237];
    EXPECT_TRUE(m.stage->contains(title));
    EXPECT_FALSE(visible(2)) << "the play button gives way to the confirmation";
    const int clock = world().clock;
    press(13);
    update();
    EXPECT_EQ(m.gamepaused_and_quit, 0);
    EXPECT_TRUE(m.gamepaused);
    EXPECT_FALSE(waiting(13));
    EXPECT_FALSE(m.stage->contains(title));
    // The menu gets an update of its own here. Had the Enter press still been waiting, this update
    // would have read it as resume, which the last check would show.
    update();
    EXPECT_TRUE(visible(2)) << "the menu shows again";
    EXPECT_EQ(world().clock, clock);
    EXPECT_TRUE(m.gamepaused) << "the cancelling Enter did not also resume";
}

TEST_F(QuitRestart, CancelIsTestedBeforeConfirm) {
    toConfirmation();
    const int page = m.page;
    // Both presses wait in the same update. Cancel wins and uses up only the Enter, so the Escape
    // remains and the menu would take it as choosing the way out again.
    press(13);
    press(27);
    update();
    EXPECT_EQ(m.gamepaused_and_quit, 0);
    EXPECT_EQ(m.page, page);
    EXPECT_TRUE(waiting(27)) << "the Escape press waits for the menu";
}

TEST_F(QuitRestart, EscapeRestartsThroughTheSetUpScreenAndSavesNothing) {
    // Progress is set before the two snapshots are taken, so the test's own change is not mistaken
    // for one made by the restart.
    setDuelProgress(2);
    const auto stages = Global::stages;
    const auto before = storeFiles();
    toConfirmation();
    press(27);
    update();
    EXPECT_EQ(m.page, MainTimeline::c_gamesetup);
    EXPECT_FALSE(m.gamepaused);
    EXPECT_EQ(m.gamepaused_and_quit, 0);
    EXPECT_FALSE(waiting(27));
    EXPECT_TRUE(m.gamesetup_page);
    EXPECT_TRUE(m.gamesetup_page_removed_ad);
    EXPECT_EQ(m.gamesetup_hero, Global::gamesetup_hero);
    // Two empty lists would also be equal, so the comparison above means something only if heroes
    // were really handed over.
    ASSERT_FALSE(m.gamesetup_hero.empty());
    EXPECT_EQ(m.gamesetup_hero_assigned_to.size(), Global::gamesetup_hero_assigned_to.size());
    EXPECT_EQ(m.drama_count, 0);
    EXPECT_EQ(Global::stages, stages);
    EXPECT_EQ(storeFiles(), before) << "no save store was written";
}

TEST_F(QuitRestart, TheTutorialStartsAgainAtOnceAndTrainingKeepsItsStory) {
    const struct {
        int mode;
        int page;
        bool keepsStory;
    } cases[] = {{C::mode_tutorial, MainTimeline::c_to_play, false},
                 {C::mode_duel, MainTimeline::c_gamesetup, false},
                 {C::mode_training, MainTimeline::c_gamesetup, true}};
    runTo(12);
    for (const auto& c : cases) {
        Global::playing_mode = c.mode;
        Global::storyChosen = std::make_shared<Storys::Story>();
        // The field is emptied and storyChosen is a new object in every row, so the two pointers
        // can match only if this row's restart copied the story over.
        m.Training_story_restart.reset();
        // The row before has left the page at its own target. Duel and training share a target, so
        // without this line a training restart that did nothing would still pass.
        m.page = 12;
        m.gamepaused = true;
        m.gamepaused_and_quit = 2;
        // Escape is already waiting when step 2 gets its first update, so confirming does not
        // depend on the question having been shown for an update before.
        press(27);
        update();
        EXPECT_EQ(m.page, c.page) << c.mode;
        EXPECT_EQ(m.Training_story_restart == Global::storyChosen, c.keepsStory) << c.mode;
    }
}

TEST_F(QuitRestart, TheRestartDecodesTheStageRulesAfresh) {
    toConfirmation();
    Global::player_no_jump = !Global::player_no_jump;
    const bool changed = Global::player_no_jump;
    press(27);
    update();
    Global::ClearRuleParameters();
    Global::SetRuleParameters(0, C::mode_duel, 0);
    // The rule has only two values, so being different from the flipped one means it is back to
    // what it was before the flip.
    EXPECT_NE(Global::player_no_jump, changed);
}

TEST(PauseChoices, TheConfirmLabelNamesWhatConfirmingDoes) {
    const struct {
        int step;
        bool beginner;
        const char* symbol;
        const char* label;
        const char* title;
    } cases[] = {
        {2, true, "box_restart_button", "restart", "surerestart"},
        {2, false, "box_restart_button", "quit", "surequit"},
        // A beginner's surrender is a surrender: it says so.
        {3, true, "box_surrender_button", "surrender", "suresurrender"},
        {3, false, "box_surrender_button", "surrender", "suresurrender"},
    };
    // At step 2 the beginner flag changes label and title but not the box symbol; at step 3 it
    // changes nothing. QuitOrRestartButton, tested below, switches its symbol along with its
    // label.
    for (const auto& c : cases) {
        const auto look = pause::ConfirmButton(c.step, c.beginner);
        EXPECT_EQ(look.symbol, c.symbol) << c.step << c.beginner;
        EXPECT_EQ(look.labelKey, c.label) << c.step << c.beginner;
        EXPECT_EQ(pause::ConfirmTitleKey(c.step, c.beginner), c.title) << c.step << c.beginner;
    }
    EXPECT_EQ(pause::QuitOrRestartButton(true).symbol, "box_restart_button");
    EXPECT_EQ(pause::QuitOrRestartButton(true).labelKey, "restart");
    EXPECT_EQ(pause::QuitOrRestartButton(false).symbol, "box_quit_button");
    EXPECT_EQ(pause::QuitOrRestartButton(false).labelKey, "quit");
}

TEST(PauseChoices, TheBeginnerTestReadsTheFirstActsDuelProgress) {
    // A plain TEST has no fixture to put the table back, so it is copied here and restored on the
    // last line. The checks are EXPECT and not ASSERT, so a failure still reaches that line.
    const auto saved = Global::stages;
    Global::stages = {{0, 3}};
    EXPECT_TRUE(MainTimeline::PauseBeginner());
    Global::stages = {{0, 4}};
    EXPECT_FALSE(MainTimeline::PauseBeginner());
    // A row that is too short and a table with no rows must both be answered without reading past
    // the end.
    Global::stages = {{0}};
    EXPECT_FALSE(MainTimeline::PauseBeginner()) << "a missing entry is no beginner";
    Global::stages.clear();
    EXPECT_FALSE(MainTimeline::PauseBeginner());
    Global::stages = saved;
}

// The confirmation's buttons, once the screen toolkit makes them from the art: cancel acts as soon
// as a touch lands on it, confirm only when the touch lifts on it.
class QuitRestartButtons : public QuitRestart {
  protected:
    void SetUp() override {
        QuitRestart::SetUp();
        toConfirmation();
        // count() comes first because indexing a map with a missing slot would add an empty entry,
        // and the test itself would then change what it looks at.
        ASSERT_TRUE(m.buttons_bm.count(238) && m.buttons_bm[238] && m.buttons_bm.count(239) &&
                    m.buttons_bm[239])
            << "the confirmation buttons are made";
    }
    // A count of 1 puts a finger on the button; 0 lifts it. The count seen before, touchcount0, is
    // left to the caller, since it decides whether a finger has just landed.
    void touch(int slot, int count) {
        m.touchx = static_cast<int>(m.buttons_x[slot]);
        m.touchy = static_cast<int>(m.buttons_y[slot]);
        m.touchcount = count;
    }
};

TEST_F(QuitRestartButtons, CancelStandsRightOfConfirmUnderTheTitle) {
    // 480 is the middle of the 960 wide stage. Y grows downwards, so the larger y in the last
    // check means below the title.
    EXPECT_GT(m.buttons_x[238], 480);
    EXPECT_LT(m.buttons_x[239], 480);
    EXPECT_DOUBLE_EQ(m.buttons_y[238], m.buttons_y[239]);
    EXPECT_GT(m.buttons_y[238], m.ui_texts[237]->y() + m.ui_texts[237]->height());
}

TEST_F(QuitRestartButtons, ATouchOnCancelCancelsAtOnce) {
    touch(238, 1);
    m.touchcount0 = 0;
    update();
    EXPECT_EQ(m.gamepaused_and_quit, 0);
}

TEST_F(QuitRestartButtons, ConfirmActsOnlyWhenTheTouchLiftsOnIt) {
    const int page = m.page;
    touch(239, 1);
    m.touchcount0 = 0;
    update();
    EXPECT_EQ(m.page, page);
    m.touchx = 5;  // slid off before lifting
    m.touchy = 5;
    m.touchcount = 0;
    update();
    EXPECT_EQ(m.page, page);
    // After the slide-off a whole new press is needed: one update sees the finger land on the
    // button, the next sees it lift there.
    touch(239, 1);
    m.touchcount0 = 0;
    update();
    m.touchcount = 0;
    update();
    EXPECT_EQ(m.page, MainTimeline::c_gamesetup);
}

}  // namespace
}  // namespace pause_menu
