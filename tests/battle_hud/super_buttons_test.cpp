// Special-move buttons in each update: the usable or unusable picture by MP, HP, catch condition and
// action group, the MP meter over a move still charging (never stretched by a division by zero), the
// alphas of out of reach, held and released buttons, and nothing while the pad waits after a drama.
#include <cmath>

#include "PadFixture.h"

namespace battle_hud {
namespace {

using Data::G;
using Tollvane_fla::MainTimeline;

class SuperButtons : public PadTest {
  protected:
    void SetUp() override {
        PadTest::SetUp();
        UseStage(960, 640, 132);
        GiveMoves(*hero, 4);  // MP costs 100 to 103; from groups 0, 1 and 3 (group 4 for odd buttons)
        app.DrawGamePad();
        hero->hp = hero->mHp = 1000;
        hero->mp = 500;
        hero->agi = 0;
        hero->cat = nullptr;
        app.tempObjH = hero;
        app.drama_count = 0;
        G::keySuper.fill(false);
    }

    rt::Bitmap& Button(int i) { return *(*app.gamepad_super_bms)[static_cast<std::size_t>(i)]; }
    rt::Bitmap& Meter(int i) { return *(*app.gamepad_super_percent_bms)[static_cast<std::size_t>(i)]; }
    std::shared_ptr<rt::BitmapData> Picture(int i, int k) {
        return (*app.gamepad_super_bmps)[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
    }
    bool Usable(int i) { return Button(i).bitmapData() == Picture(i, 0); }
};

TEST_F(SuperButtons, MeterStepsAndStretch) {
    struct Case {
        double mp, cost;
        int step;
        double factor;
    };
    for (const Case& c : {
             Case{10, 20, 16, 1},                       // s = 16
             Case{10, 30, 10, 32.0 * 10 / 30 / 10},     // s = 10.67: stretched to s / step
             Case{150, 100, 31, 1},                     // paid already
             Case{100, 100, 31, 1}, Case{5, 0, 31, 1},  // a free move that is blocked otherwise: full meter
             Case{0, 0, 31, 1},                         // no MP and nothing to pay
             Case{0, 100, 0, 1},                        // no MP: the first picture, not an endless stretch
             Case{3, 100, 0, 1},                        // under a thirty-second of the cost
             Case{-4, 100, 0, 1},                       // MP below 0
         }) {
        SCOPED_TRACE(std::to_string(c.mp) + " of " + std::to_string(c.cost));
        const MainTimeline::SuperMeter m = MainTimeline::SuperMeterOf(c.mp, c.cost);
        EXPECT_EQ(m.step, c.step);
        EXPECT_NEAR(m.factor, c.factor, 1e-12);
        EXPECT_TRUE(std::isfinite(m.factor));
    }
}

TEST_F(SuperButtons, UsableByMpHpAndActionGroup) {
    hero->mp = 101;  // buttons 0 and 1 paid, 2 and 3 not
    app.GamePlaySuperButtons();
    EXPECT_TRUE(Usable(0));
    EXPECT_TRUE(Usable(1));
    EXPECT_FALSE(Usable(2));
    EXPECT_FALSE(Usable(3));
    EXPECT_FALSE(Meter(0).visible());
    ASSERT_TRUE(Meter(2).visible());
    // 101 of 102: the last step of the meter, stretched by the share between two steps.
    EXPECT_EQ(Meter(2).bitmapData(), (*app.gamepad_super_percent_bmps)[31]);
    EXPECT_NEAR(Meter(2).scaleY(), Button(2).width() * 0.76 / 64 * (32.0 * 101 / 102 / 31), 1e-9);
    EXPECT_NEAR(Meter(2).y() + Meter(2).height(), app.gamepad_super_py[2], 1e-6);
    // The pad's first alpha (at rest) is not above the rest alpha: it stays until a test fires.
    EXPECT_NEAR(Button(2).alpha(), 0.4, 1e-9);

    // Group 2 is closed to every move: all blocked, with their meters full since the MP is there.
    hero->mp = 500;
    hero->agi = 2;
    app.GamePlaySuperButtons();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Usable(i)) << i;
        EXPECT_EQ(Meter(i).bitmapData(), (*app.gamepad_super_percent_bmps)[31]) << i;
    }
    // Group 4 only to the odd buttons; a group outside the table to none.
    hero->agi = 4;
    app.GamePlaySuperButtons();
    EXPECT_FALSE(Usable(0));
    EXPECT_TRUE(Usable(1));
    hero->agi = -1;
    app.GamePlaySuperButtons();
    EXPECT_FALSE(Usable(1));
    hero->agi = 9;
    app.GamePlaySuperButtons();
    EXPECT_FALSE(Usable(1));

    // No HP: every button out of reach without a meter, whatever the MP.
    hero->agi = 0;
    hero->hp = 0;
    app.GamePlaySuperButtons();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Usable(i)) << i;
        EXPECT_FALSE(Meter(i).visible()) << i;
    }
}

TEST_F(SuperButtons, HpShareAndCatchConditions) {
    app.gamepad_super_hp[0] = 100;
    app.gamepad_super_hp[1] = -10;
    app.gamepad_super_hp[2] = -20;
    hero->hp = 99.9;
    app.GamePlaySuperButtons();
    EXPECT_FALSE(Usable(0));
    EXPECT_FALSE(Meter(0).visible());  // lacking HP shows no meter
    EXPECT_FALSE(Usable(1));           // needs a victim
    EXPECT_TRUE(Meter(1).visible());
    EXPECT_TRUE(Usable(2));  // free hands
    hero->hp = 100;
    hero->cat = hero;
    app.GamePlaySuperButtons();
    EXPECT_TRUE(Usable(0));
    EXPECT_TRUE(Usable(1));
    EXPECT_FALSE(Usable(2));
    hero->cat = nullptr;
}

TEST_F(SuperButtons, AlphaMarksHeldReleasedAndOutOfReach) {
    EXPECT_NEAR(Button(0).alpha(), 0.4, 1e-9);
    app.GamePlaySuperButtons();
    EXPECT_NEAR(Button(0).alpha(), 0.4, 1e-9);  // at rest keeps the pad's alpha
    G::keySuper[0] = true;
    app.GamePlaySuperButtons();
    EXPECT_NEAR(Button(0).alpha(), 0.9, 1e-9);
    app.GamePlaySuperButtons();
    EXPECT_NEAR(Button(0).alpha(), 0.9, 1e-9);
    G::keySuper[0] = false;
    app.GamePlaySuperButtons();
    EXPECT_NEAR(Button(0).alpha(), 0.52, 1e-9);
    hero->mp = 0;
    app.GamePlaySuperButtons();
    EXPECT_NEAR(Button(0).alpha(), 0.264, 1e-9);
    // No MP at all: the meter's first picture at its own height, not an endless stretch.
    EXPECT_EQ(Meter(0).bitmapData(), (*app.gamepad_super_percent_bmps)[0]);
    EXPECT_NEAR(Meter(0).scaleY(), Button(0).width() * 0.76 / 64, 1e-9);
    app.GamePlaySuperButtons();
    EXPECT_NEAR(Button(0).alpha(), 0.264, 1e-9);  // not dimmed twice
    hero->mp = 500;
    app.GamePlaySuperButtons();
    EXPECT_NEAR(Button(0).alpha(), 0.52, 1e-9);
}

TEST_F(SuperButtons, NothingChangesAfterADramaOrWithoutTheHero) {
    app.GamePlaySuperButtons();
    const auto before = Button(0).bitmapData();
    const double alpha = Button(0).alpha();
    hero->hp = 0;
    app.drama_count = 3;
    app.GamePlaySuperButtons();
    EXPECT_EQ(Button(0).bitmapData(), before);
    EXPECT_EQ(Button(0).alpha(), alpha);
    app.drama_count = 0;
    app.tempObjH = nullptr;
    app.GamePlaySuperButtons();
    EXPECT_EQ(Button(0).bitmapData(), before);
}

TEST_F(SuperButtons, TablesShorterThanTheCountAreNotReadPast) {
    app.gamepad_super_n = 11;  // beyond the four buttons and the seven button states
    app.gamepad_super_mp.resize(3);
    app.gamepad_super_hp.resize(2);
    app.gamepad_super_a.resize(1);
    app.gamepad_super_py.clear();
    app.gamepad_super_percent_hardcode_width = 0;
    G::keySuper.fill(true);
    hero->mp = 10;
    app.GamePlaySuperButtons();
    EXPECT_FALSE(Usable(0));  // blocked by MP; its meter shown where it was
    EXPECT_TRUE(Meter(0).visible());
    EXPECT_TRUE(std::isfinite(Meter(0).scaleY()));
    EXPECT_FALSE(Usable(1));  // no action-group table
    EXPECT_FALSE(Usable(2));  // no HP figure
    EXPECT_FALSE(Meter(2).visible());
}

}  // namespace
}  // namespace battle_hud
