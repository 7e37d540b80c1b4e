// The pad display of a real duel (stick pictures by direction, lit buttons, the command button's pulse,
// the whole-army switch) and the picture pools' tidy-up at the end of an update.
#include <cmath>

#include "LoopFixture.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"

namespace battle_loop {
namespace {

using PadDisplay = LoopTest;

// One row of the table: the four direction keys as 0 or 1, whether a finger rests on the stick,
// and the index expected in gamepad_dir_bmps.
struct StickCase {
    int u, d, l, r;
    bool touched;
    int picture;
    bool middle;  // shown at the middle alpha, else at rest
};

class StickPicture : public LoopTest, public ::testing::WithParamInterface<StickCase> {};

// The key states go in by hand and the display is called on its own, so no touch mapping can
// overwrite them. A null tempObjH keeps the hero's command state out of the result.
TEST_P(StickPicture, FollowsTheDirections) {
    StartDuel();
    const StickCase s = GetParam();
    G::keyU = s.u;
    G::keyD = s.d;
    G::keyL = s.l;
    G::keyR = s.r;
    m->dir_touched = s.touched;
    m->tempObjH = nullptr;
    m->GamePlayPadDisplay();
    // This compares pointers, not pixels: the fixture's pictures are all blank, but each table
    // entry is an object of its own.
    EXPECT_EQ(m->gamepad_dir_bm->bitmapData(), (*m->gamepad_dir_bmps)[static_cast<std::size_t>(s.picture)]);
    // The weights add up to 0.99, not 1. With a low alpha of 0.2 and a high one of 0.8, the middle
    // is 0.132 + 0.264 = 0.396.
    const double middle = 0.66 * m->gamepad_low_alpha + 0.33 * m->gamepad_hi_alpha;
    EXPECT_NEAR(m->gamepad_dir_bm->alpha(), s.middle ? middle : m->gamepad_low_alpha, 1e-9);
    EXPECT_DOUBLE_EQ(m->gamepad_dir_bm->x(), m->dir_bm_x0);
}

// Pictures 1 to 8 run clockwise from up, with the diagonals at the even numbers, and 9 is the
// centre. The first two rows differ in the finger alone: the picture stays 9 while the alpha rises
// from rest to middle.
INSTANTIATE_TEST_SUITE_P(
    Cases, StickPicture,
    ::testing::Values(StickCase{0, 0, 0, 0, false, 9, false}, StickCase{0, 0, 0, 0, true, 9, true},
                      StickCase{1, 0, 0, 0, false, 1, true}, StickCase{1, 0, 0, 1, false, 2, true},
                      StickCase{0, 0, 0, 1, false, 3, true}, StickCase{0, 1, 0, 1, false, 4, true},
                      StickCase{0, 1, 0, 0, false, 5, true}, StickCase{0, 1, 1, 0, false, 6, true},
                      StickCase{0, 0, 1, 0, false, 7, true}, StickCase{1, 0, 1, 0, false, 8, true},
                      // Up with down cancels: the centre, lit by the finger.
                      StickCase{1, 1, 0, 0, true, 9, true}));

TEST_F(PadDisplay, TheCommandMenuMovesTheStickAndShowsTheCommand) {
    StartDuel();
    m->tempObjH = &hero();
    hero().commanding = 1;
    hero().commandcounter = 395;
    m->GamePlayPadDisplay();
    EXPECT_DOUBLE_EQ(m->gamepad_dir_bm->x(), m->dir_bm_x1);
    EXPECT_DOUBLE_EQ(m->gamepad_dir_bm->alpha(), m->gamepad_hi_alpha);
    EXPECT_FALSE(m->gamepad_dir_bm2->visible());

    hero().commanding = 3;
    hero().commandcounter = 45;
    m->GamePlayPadDisplay();
    EXPECT_TRUE(m->gamepad_dir_bm2->visible());
    EXPECT_EQ(m->gamepad_dir_bm2->bitmapData(), (*m->gamepad_dir_bmps3)[0]);

    // commanding stays 3 here, so the counter alone, going from 45 to 38, takes the command
    // picture away and puts the stick back at dir_bm_x0.
    hero().commandcounter = 38;
    m->GamePlayPadDisplay();
    EXPECT_FALSE(m->gamepad_dir_bm2->visible());
    EXPECT_DOUBLE_EQ(m->gamepad_dir_bm->x(), m->dir_bm_x0);
    // An update leaves this pointer null when it ends; the test set it by hand and so clears it by
    // hand.
    m->tempObjH = nullptr;
}

// In command mode the whole-army switch shows in army battles once the tutorial has taught it (step
// 10); the display never shows it otherwise, and leaving command mode hides it.
TEST_F(PadDisplay, TheWholeArmySwitchShowsInCommandModeOnceTheTutorialTaughtIt) {
    StartDuel();
    ASSERT_TRUE(m->gamepad_cw_bm);
    m->tempObjH = &hero();
    hero().commanding = 1;
    hero().commandcounter = 395;
    // battleMode is global and outlives the test, so its value is kept here and put back at the
    // end.
    const bool battleMode = Global::battleMode;
    const struct {
        bool army;
        int tutorial;
        bool shown;
    } cases[] = {{true, 9, false}, {true, 10, true}, {false, 10, false}};
    for (const auto& c : cases) {
        Global::battleMode = c.army;
        Global::tutorial_done = c.tutorial;
        // The third case follows one that shows the switch. Hiding it first means that a visible
        // switch can come from this call alone.
        m->gamepad_cw_bm->setVisible(false);
        m->GamePlayPadDisplay();
        EXPECT_EQ(m->gamepad_cw_bm->visible(), c.shown) << c.army << " " << c.tutorial;
    }
    hero().commanding = 0;
    hero().commandcounter = 0;
    m->GamePlayPadDisplay();
    EXPECT_FALSE(m->gamepad_cw_bm->visible());
    Global::battleMode = battleMode;
    Global::tutorial_done = 0;
    m->tempObjH = nullptr;
}

// Each display call takes one off keyC_counter, so the checks fall at 10, 5 and 0. Down to 10 the
// button is enlarged and opaque; over the last ten counts it returns to its normal size and the
// middle alpha.
TEST_F(PadDisplay, TheCommandButtonPulsesSixtyUpdatesAndComesToRest) {
    StartDuel();
    G::keyC_hide = false;
    G::keyC_counter = 60;
    G::keyC = 0;
    m->drama_count = 0;
    const double middle = 0.66 * m->gamepad_low_alpha + 0.33 * m->gamepad_hi_alpha;
    for (int k = 0; k < 50; ++k) m->GamePlayPadDisplay();
    EXPECT_EQ(G::keyC_counter, 10);
    EXPECT_NEAR(m->gamepad_c_bm->scaleX(), 1.2 * m->gamepad_c_scale, 1e-9);
    EXPECT_DOUBLE_EQ(m->gamepad_c_bm->alpha(), 1);
    EXPECT_TRUE(m->gamepad_c_bm->visible());
    for (int k = 0; k < 5; ++k) m->GamePlayPadDisplay();
    // At count 5 the fade is half done, so the alpha is the mean of 1 and the middle value: a
    // middle of 0.396 gives 0.698.
    EXPECT_NEAR(m->gamepad_c_bm->alpha(), middle / 2 + 0.5, 1e-3);
    for (int k = 0; k < 5; ++k) m->GamePlayPadDisplay();
    EXPECT_EQ(G::keyC_counter, 0);
    EXPECT_NEAR(m->gamepad_c_bm->scaleX(), m->gamepad_c_scale, 1e-9);
    EXPECT_NEAR(m->gamepad_c_bm->alpha(), middle, 1e-3);
    // Centred on its touch rectangle.
    EXPECT_NEAR(m->gamepad_c_bm->x() + m->gamepad_c_bm->width() / 2, (m->c_x + m->c_x2) / 2.0, 1e-6);

    // Hidden, it neither shows nor pulses.
    G::keyC_hide = true;
    // The counter is set above 0 so that a pulse still running would show as a changed value.
    G::keyC_counter = 20;
    m->GamePlayPadDisplay();
    EXPECT_FALSE(m->gamepad_c_bm->visible());
    EXPECT_EQ(G::keyC_counter, 20);
}

// A swap needs keyCW set while keyCW0, the state of the update before, is still 0. The display is
// called without an update here, so the test moves keyCW0 on itself.
TEST_F(PadDisplay, EachTapOnTheWholeArmySwitchSwapsTheScopeOnce) {
    StartDuel();
    G::keyC_whole = 1;
    G::keyCW = 1;
    G::keyCW0 = 0;
    m->GamePlayPadDisplay();
    EXPECT_EQ(G::keyC_whole, 2);
    EXPECT_EQ(m->gamepad_cw_bm->bitmapData(), (*m->gamepad_c_bmps)[2]);
    // A second lift in the very next update finds the previous state still set.
    G::keyCW0 = 1;
    m->GamePlayPadDisplay();
    EXPECT_EQ(G::keyC_whole, 2);
}

// ---- picture pools -------------------------------------------------------------------------------

class PoolTidyUp : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pools are vectors of shared pointers, so these copies keep the earlier bitmaps alive
        // while the tests fill the globals with fresh ones.
        saved_ = G::bm;
        savedO_ = G::obm;
        G::bm.clear();
        G::obm.clear();
        for (int k = 0; k < G::bm_len; ++k) G::bm.push_back(std::make_shared<rt::Bitmap>());
        for (int k = 0; k < G::obm_len; ++k) G::obm.push_back(std::make_shared<rt::Bitmap>());
        picture_ = std::make_shared<rt::BitmapData>(2, 2, true, 0);
        G::fs = G::fs2 = 0;
    }
    void TearDown() override {
        G::bm = saved_;
        G::obm = savedO_;
        G::bm_i = G::obm_i = G::bm_len0 = G::obm_len0 = 0;
        G::fs = G::fs2 = 0;
    }
    // What the drawing does: takes n entries in order and shows a picture in each.
    void Show(std::vector<std::shared_ptr<rt::Bitmap>>& pool, int& cursor, int n) {
        // The cursor ends at n, and the tidy-up takes that as the number of entries in use.
        cursor = 0;
        for (int k = 0; k < n; ++k) {
            auto& bm = pool[static_cast<std::size_t>(cursor++)];
            bm->setBitmapData(picture_);
            bm->setVisible(true);
        }
    }
    // An entry counts when it is visible and also holds a picture.
    static int Shown(const std::vector<std::shared_ptr<rt::Bitmap>>& pool) {
        int n = 0;
        for (const auto& bm : pool)
            if (bm->visible() && bm->bitmapData()) ++n;
        return n;
    }

    std::shared_ptr<rt::BitmapData> picture_;

  private:
    std::vector<std::shared_ptr<rt::Bitmap>> saved_, savedO_;
};

TEST_F(PoolTidyUp, HidesOnlyTheEntriesThatWentOutOfUse) {
    for (auto& bm : G::bm) bm->setVisible(false);
    for (auto& bm : G::obm) bm->setVisible(false);
    Show(G::bm, G::bm_i, 50);
    Show(G::obm, G::obm_i, 6);
    Tollvane_fla::MainTimeline::GamePlayTidyPools();
    EXPECT_EQ(G::bm_len0, 50);
    EXPECT_EQ(Shown(G::bm), 50);

    // Going from 50 entries to 40 puts 40 to 49 out of use. Entry 45 lies in that range and must
    // lose both its visibility and its picture.
    Show(G::bm, G::bm_i, 40);
    Show(G::obm, G::obm_i, 2);
    Tollvane_fla::MainTimeline::GamePlayTidyPools();
    EXPECT_EQ(G::bm_len0, 40);
    EXPECT_EQ(Shown(G::bm), 40);
    EXPECT_FALSE(G::bm[45]->visible());
    EXPECT_EQ(G::bm[45]->bitmapData(), nullptr);
    EXPECT_EQ(G::obm_len0, 2);
    EXPECT_EQ(Shown(G::obm), 2);

    // When use grows from 40 to 60 there is nothing to hide; the count just follows the cursor.
    Show(G::bm, G::bm_i, 60);
    Tollvane_fla::MainTimeline::GamePlayTidyPools();
    EXPECT_EQ(G::bm_len0, 60);
    EXPECT_EQ(Shown(G::bm), 60);
    EXPECT_EQ(G::fs, 0);
}

// The switch comes exactly at 999 entries: 998 leaves both values at 0. Show indexes the pool
// without a check, so G::bm_len must be at least 999 for this test.
TEST_F(PoolTidyUp, AUsedUpWorldPoolTurnsOnTheReducedDrawing) {
    Show(G::bm, G::bm_i, 998);
    Tollvane_fla::MainTimeline::GamePlayTidyPools();
    EXPECT_EQ(G::fs, 0);
    EXPECT_EQ(G::fs2, 0);
    Show(G::bm, G::bm_i, 999);
    Tollvane_fla::MainTimeline::GamePlayTidyPools();
    EXPECT_EQ(G::fs, 1980);
    EXPECT_EQ(G::fs2, 2310);
}

TEST_F(PoolTidyUp, APoolShorterThanItsCountIsLeftAlone) {
    // The old count claims 500 entries where the vector holds 10, so a tidy-up that trusted the
    // count would index past the end. The count must still come down to the cursor's 0.
    G::bm.resize(10);
    G::bm_i = 0;
    G::bm_len0 = 500;
    Tollvane_fla::MainTimeline::GamePlayTidyPools();
    EXPECT_EQ(G::bm_len0, 0);
}

}  // namespace
}  // namespace battle_loop
