// Special-move buttons: the key strings sent for either facing, the figures and flags of each move,
// the defaults of a character without moves, the places around the attack button and damaged tables.
#include <cmath>

#include "PadFixture.h"
#include "rt/system/Log.h"

namespace battle_hud {
namespace {

using Data::Global;
using Tollvane_fla::MainTimeline;

class Super : public PadTest {
  protected:
    void SetUp() override {
        PadTest::SetUp();
        UseStage(960, 640, 132);
    }
};

TEST_F(Super, KeyStringsForEitherFacing) {
    struct Case {
        const char *keys, *right, *left;
    };
    for (const Case& c : {Case{"rrja", "rrJA", "llJA"}, Case{"gua", "guA", "guA"}, Case{"rra", "rrA", "llA"},
                          Case{"grju", "grJ", "glJ"}, Case{"glj", "glJ", "grJ"}, Case{"llja", "llJA", "rrJA"},
                          Case{"gdj", "gdJ", "gdJ"}, Case{"rlrl", "rlrl", "lrlr"},
                          Case{"rrrl", "rrrl", "llrr"}, Case{"dua", "dua", "dua"}, Case{"", "", ""}}) {
        SCOPED_TRACE(c.keys);
        const std::string right = MainTimeline::SuperKeysRight(c.keys);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(MainTimeline::SuperKeysLeft(right), c.left);
    }
}

TEST_F(Super, CharacterWithoutMovesGetsTheDefaults) {
    app.DrawGamePad();
    EXPECT_EQ(app.gamepad_super_n, 0);
    EXPECT_FALSE(app.gamepad_super_bmps.has_value());
    ASSERT_EQ(app.gamepad_super_keys_r.size(), 4u);
    const std::vector<std::string> right = {"gra", "grj", "gua", "guj"}, left = {"gla", "glj", "gua", "guj"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(app.gamepad_super_keys_r[i], right[i]);
        EXPECT_EQ(app.gamepad_super_keys_l[i], left[i]);
        EXPECT_EQ(app.gamepad_super_mp[i], 100);
        EXPECT_EQ(app.gamepad_super_hp[i], 0);
        EXPECT_EQ(app.gamepad_super_a[i], std::vector<int>(5, 1));
    }
    ASSERT_TRUE(app.gamepad_super_bms.has_value());
    EXPECT_TRUE(app.gamepad_super_bms->empty());
}

TEST_F(Super, MovesTakeTheirFirstTriggerAndSpecialHpFigures) {
    AddTrigger(*hero, "rrja", "dash_kick", 30, 200);
    AddTrigger(*hero, "gua", "dash_kick", 99, 0);  // a second trigger to the same action is ignored
    AddTrigger(*hero, "gra", "rotate_drop_start", 40, 5);
    AddTrigger(*hero, "gla", "run_catch_start", 50, 5);
    app.mosb["hero"] = {"dash_kick", "rotate_drop_start", "run_catch_start"};
    app.mosi["hero"] = {1, 2, 38};
    app.mosa["hero"] = {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {1, 1, 1, 1, 1}};
    app.DrawGamePad();
    ASSERT_EQ(app.gamepad_super_n, 3);
    EXPECT_EQ(app.gamepad_super_keys_r[0], "rrJA");
    EXPECT_EQ(app.gamepad_super_keys_l[0], "llJA");
    EXPECT_EQ(app.gamepad_super_mp[0], 30);
    EXPECT_EQ(app.gamepad_super_hp[0], 200);
    EXPECT_EQ(app.gamepad_super_hp[1], -10);
    EXPECT_EQ(app.gamepad_super_hp[2], -20);
    EXPECT_EQ(app.gamepad_super_a[1], (std::vector<int>{0, 1, 0, 0, 0}));
    ASSERT_TRUE(app.gamepad_super_bmps.has_value());
    for (const auto& pictures : *app.gamepad_super_bmps) EXPECT_GE(pictures.size(), 2u);
    ASSERT_TRUE(app.gamepad_super_percent_bmps.has_value());
    EXPECT_EQ(app.gamepad_super_percent_bmps->size(), 32u);
    EXPECT_EQ(app.gamepad_super_percent_bmps->front()->width(), 64);
}

TEST_F(Super, ButtonsStandAroundTheAttackButton) {
    GiveMoves(*hero, 3);
    app.DrawGamePad();
    const double jumpThree = app.gamepad_j_bm->y();
    const auto& A = app.gamepad_a_bm;
    ASSERT_EQ(app.gamepad_super_x.size(), 3u);
    const double aw = A->width();
    // Buttons 0 and 2 in a column left of the attack button, 1 a step above it.
    EXPECT_NEAR(app.gamepad_super_x[0], app.gamepad_super_x[2], 1e-9);
    EXPECT_LT(app.gamepad_super_x[0], A->x() - aw * 0.9);
    EXPECT_LT(app.gamepad_super_y[0], A->y());
    EXPECT_GT(app.gamepad_super_y[2], A->y());
    EXPECT_NEAR(app.gamepad_super_x[1], A->x(), 1e-9);
    EXPECT_EQ(Game::World::gamepad_y, static_cast<int>(app.gamepad_super_y[1]));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(app.gamepad_super_x2[i] - app.gamepad_super_x[i], aw, 1e-6);
    // The overlay sits under its button, at the rest picture.
    const auto& back = (*app.gamepad_super_percent_bms)[0];
    EXPECT_EQ(back->bitmapData(), (*app.gamepad_super_percent_bmps)[10]);
    EXPECT_LT(app.stage->getChildIndex(back), app.stage->getChildIndex((*app.gamepad_super_bms)[0]));
    EXPECT_NEAR(app.gamepad_super_py[0], back->y() + back->height(), 1e-9);
    // The command button keeps clear of the column of buttons 0 and 2.
    EXPECT_LE(app.gamepad_c_bm->x() + app.gamepad_c_bm->width() * 1.2, app.gamepad_super_x[0] + 1e-6);

    // With four moves the jump button stands higher and button 3 is narrower, centred below.
    app.RemoveGamePlayGamePad(false);
    app.RemoveGamePlayGamePad_bmps(false);
    app.mosb.clear();
    app.mosi.clear();
    app.mosa.clear();
    hero->spt->keyTgr.clear();
    GiveMoves(*hero, 4);
    app.DrawGamePad();
    const double jh = app.gamepad_j_bm->height();
    EXPECT_NEAR(app.gamepad_j_bm->y(), jumpThree - 0.25 * jh, 1e-6);
    EXPECT_NEAR(app.gamepad_super_x2[3] - app.gamepad_super_x[3], A->width() * 0.84, 1e-6);
    EXPECT_NEAR(app.gamepad_super_x[3], A->x() + A->width() * 0.08, 1e-9);
    EXPECT_GT(app.gamepad_super_y[3], A->y() + A->height() - 1);
}

TEST_F(Super, AndroidRaisesTheJumpButtonWithFewMoves) {
    app.DrawGamePad();
    const double y = app.gamepad_j_bm->y();
    app.RemoveGamePlayGamePad(false);
    app.android_version = true;
    app.DrawGamePad();
    EXPECT_NEAR(app.gamepad_j_bm->y(), y - app.gamepad_j_bm->height() * app.gamepad_dist / 3, 1e-6);
}

TEST_F(Super, DamagedMoveTablesAreCheckedNotRead) {
    AddTrigger(*hero, "gua", "found", 10, 0);
    AddTrigger(*hero, "gda", "no_picture", 20, 0);
    AddTrigger(*hero, "gla", "short_rows", 30, 0);
    AddTrigger(*hero, "gra", "fifth", 30, 0);
    // Five moves, a missing trigger, a picture number without art, rows shorter than the move list.
    app.mosb["hero"] = {"found", "missing", "no_picture", "short_rows", "fifth"};
    app.mosi["hero"] = {5, 6, 99};
    app.mosa["hero"] = {{1, 1, 1, 1, 1}};
    rt::Log::Capture capture;
    app.DrawGamePad();
    ASSERT_EQ(app.gamepad_super_n, 5);
    EXPECT_EQ(app.gamepad_super_keys_r[0], "guA");
    EXPECT_FALSE(app.gamepad_super_keys_r[1].has_value());
    EXPECT_FALSE(app.gamepad_super_mp[1].has_value());
    EXPECT_EQ(app.gamepad_super_mp[2], 20);
    EXPECT_FALSE(app.gamepad_super_a[3].has_value());
    EXPECT_EQ(app.gamepad_super_mp[3], 30);
    EXPECT_TRUE(rt::Log::recentContains("WARNING!!! move missing not found!"));
    EXPECT_TRUE(rt::Log::recentContains("WARNING!!! move no_picture not found!"));
    EXPECT_TRUE(rt::Log::recentContains("WARNING!!! move short_rows not found!"));
    // Only the move with a picture gets a button; the others have rectangles no touch finds.
    ASSERT_EQ(app.gamepad_super_bms->size(), 5u);
    EXPECT_TRUE((*app.gamepad_super_bms)[0]);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_FALSE((*app.gamepad_super_bms)[i]);
        EXPECT_EQ(app.gamepad_super_x2[i] - app.gamepad_super_x[i], 0);
    }
    app.HideGamePad();  // no widget to hide is no fault
    app.RemoveGamePlayGamePad(false);
}

}  // namespace
}  // namespace battle_hud
