// The game pad: sizes and places by stage and screen density, the published touch geometry, hiding
// around dramas, the rebuild after a take-over and the removal.
#include <cmath>

#include "PadFixture.h"
#include "rt/system/Log.h"

namespace battle_hud {
namespace {

using Data::Global;

class Pad : public PadTest {
  protected:
    // Runs updates until the layout has been made (the first update does it when the hero exists).
    void Build() { app.DrawGamePad(); }

    static bool inside(int x, int y, int x0, int y0, int x1, int y1) {
        return x >= x0 && x < x1 && y >= y0 && y < y1;
    }
    // Which published rectangle a touch at (x, y) falls in: "a", "j", "g", "c", "cw" or "" for none.
    std::string touched(int x, int y) const {
        if (inside(x, y, app.a_x, app.a_y, app.a_x2, app.a_y2)) return "a";
        if (inside(x, y, app.j_x, app.j_y, app.j_x2, app.j_y2)) return "j";
        if (inside(x, y, app.g_x, app.g_y, app.g_x2, app.g_y2)) return "g";
        if (inside(x, y, app.cw_x, app.cw_y, app.cw_x2, app.cw_y2)) return "cw";
        if (inside(x, y, app.c_x, app.c_y, app.c_x2, app.c_y2)) return "c";
        return "";
    }
    static int centreX(const std::shared_ptr<rt::Bitmap>& bm) {
        return static_cast<int>(bm->x() + bm->width() / 2);
    }
    static int centreY(const std::shared_ptr<rt::Bitmap>& bm) {
        return static_cast<int>(bm->y() + bm->height() / 2);
    }
};

TEST_F(Pad, SizesFollowTheScreenWithinTheirLimits) {
    struct Screen {
        int w, h;
        double dpi;
    };
    for (const Screen& s : {Screen{960, 640, 132}, Screen{2048, 1536, 264}, Screen{480, 320, 163},
                            Screen{1136, 640, 326}, Screen{1024, 768, 60}, Screen{640, 360, 40}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " @" + std::to_string(s.dpi));
        app.RemoveGamePlayGamePad(false);
        app.RemoveGamePlayGamePad_bmps(false);
        UseStage(s.w, s.h, s.dpi);
        Build();
        ASSERT_TRUE(app.gamepad_dir_bm && app.gamepad_a_bm && app.gamepad_j_bm);
        const double ring = app.gamepad_dir_bm->width() * 0.7742;
        // The button's art, without the pixel of margin each side of its picture.
        const double button = app.gamepad_a_bm->width() - 2 * app.gamepad_buts_scale;
        // Inches limits, then the stage limits, which win. Pictures round up by a pixel or two.
        const double ringMax = std::min(1.5 * s.dpi, s.w * 0.3333);
        EXPECT_LE(ring, ringMax + 4);
        if (0.9 * s.dpi < s.w * 0.3333) {
            EXPECT_GE(ring, 0.9 * s.dpi - 4);
        }
        const double buttonMax = std::min({0.7 * s.dpi, s.w * 0.14, s.h * 0.21});
        EXPECT_LE(button, buttonMax + 4);
        if (0.55 * s.dpi < std::min(s.w * 0.14, s.h * 0.21)) {
            EXPECT_GE(button, 0.55 * s.dpi - 4);
        }

        // The ring's circle stands a tenth of its diameter from the left edge.
        EXPECT_NEAR(app.dir_x - ring / 2, ring * 0.1, 2);
        EXPECT_NEAR(app.dir_y + ring / 2, s.h - ring * 0.1 - app.shift_up * s.dpi, 2);
        EXPECT_NEAR(app.dir_r, app.gamepad_dir_bm->width() * 0.45, 0.01);
        EXPECT_LE(app.dir_r2, s.dpi * 0.37 * 0.5 + 1e-9);
        // The buttons stay on the stage; the command button never passes its middle.
        EXPECT_LE(app.j_x2, s.w);
        EXPECT_LE(app.j_y2, s.h);
        EXPECT_LE(app.gamepad_c_bm->x() + app.gamepad_c_bm->width() * 0.5, s.w * 0.5 + 1);
        // The knob at rest covers the ring's circle.
        EXPECT_NEAR(app.gamepad_dir_bm2->width(), ring, ring * 0.05);
        EXPECT_FALSE(app.gamepad_dir_bm2->visible());
    }
}

TEST_F(Pad, TouchesFindTheirButton) {
    UseStage(960, 640, 132);
    Build();
    struct Touch {
        std::shared_ptr<rt::Bitmap>* button;
        const char* expected;
    };
    for (const Touch& t :
         {Touch{&app.gamepad_a_bm, "a"}, Touch{&app.gamepad_j_bm, "j"}, Touch{&app.gamepad_g_bm, "g"},
          Touch{&app.gamepad_c_bm, "c"}, Touch{&app.gamepad_cw_bm, "cw"}, Touch{&app.gamepad_dir_bm, ""}}) {
        SCOPED_TRACE(t.expected);
        EXPECT_EQ(touched(centreX(*t.button), centreY(*t.button)), t.expected);
    }
    // Attack up and left of jump at thirty degrees, guard straight above jump.
    const double dx = app.a_x - app.j_x, dy = app.a_y - app.j_y;
    EXPECT_NEAR(Tollvane_fla::MainTimeline::GetAngle(0, 0, dx, dy), 300, 1);
    EXPECT_EQ(app.g_x, app.j_x);
    EXPECT_LT(app.g_y, app.j_y);
    // The command rectangle reaches further up outside army battles.
    EXPECT_LT(app.c_y, app.gamepad_c_bm->y());
    EXPECT_EQ(app.c_y, static_cast<int>(app.gamepad_c_bm->y() - app.gamepad_c_bm->height() * 0.4));
}

TEST_F(Pad, StickDirections) {
    struct Case {
        double x0, y0, x1, y1, angle;
    };
    for (const Case& c :
         {Case{5, 5, 5, 5, 180}, Case{5, 5, 5, 0, 0}, Case{5, 5, 5, 9, 180}, Case{0, 0, 3, 0, 90},
          Case{0, 0, -3, 0, 270}, Case{0, 0, 1, -1, 45}, Case{0, 0, 1, 1, 135}, Case{0, 0, -1, 1, 225},
          Case{0, 0, -1, -1, 315}, Case{0, 0, 0.00005, -4, 0}}) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1));
        EXPECT_NEAR(Tollvane_fla::MainTimeline::GetAngle(c.x0, c.y0, c.x1, c.y1), c.angle, 1e-9);
    }
}

TEST_F(Pad, DramaHidesThePadUntilTheFourthUpdateAfterIt) {
    UseStage(960, 640, 132);
    Global::player_no_jump = true;
    Build();
    EXPECT_TRUE(app.gamepad_a_bm->visible());
    EXPECT_FALSE(app.gamepad_j_bm->visible());
    world->playingDrama = true;
    app.DrawGamePad();
    EXPECT_FALSE(app.gamepad_a_bm->visible());
    world->playingDrama = false;
    for (int update = 1; update <= 3; ++update) {
        app.DrawGamePad();
        EXPECT_FALSE(app.gamepad_a_bm->visible()) << update;
    }
    app.DrawGamePad();
    EXPECT_TRUE(app.gamepad_a_bm->visible());
    EXPECT_TRUE(app.gamepad_dir_bm->visible());
    EXPECT_TRUE(app.gamepad_g_bm->visible());
    EXPECT_FALSE(app.gamepad_j_bm->visible());  // the rule still forbids jumping
    EXPECT_FALSE(app.gamepad_dir_bm2->visible());
}

TEST_F(Pad, StoryBattleShowsThePadOnTheFifthUpdateAfterTheLayout) {
    UseStage(960, 640, 132);
    Global::playing_mode = Game::C::mode_story;
    Data::G::keyC_hide = true;
    app.DrawGamePad();
    EXPECT_FALSE(app.gamepad_a_bm->visible());
    for (int update = 1; update <= 4; ++update) {
        app.DrawGamePad();
        EXPECT_FALSE(app.gamepad_a_bm->visible()) << update;
    }
    app.DrawGamePad();
    EXPECT_TRUE(app.gamepad_a_bm->visible());
    EXPECT_FALSE(app.gamepad_c_bm->visible());
}

TEST_F(Pad, WaitsForThePlayersCharacter) {
    UseStage(960, 640, 132);
    Global::manlist[0]->mlo = nullptr;
    app.DrawGamePad();
    EXPECT_TRUE(app.gamepad_dir_bmps.has_value());
    EXPECT_FALSE(app.gamepad_a_bmps.has_value());
    EXPECT_FALSE(app.gamepad_a_bm);
    Global::manlist[0]->mlo = hero;
    app.DrawGamePad();
    EXPECT_TRUE(app.gamepad_a_bm);
}

// The battle's updates show the stick at rest between the builds: the command button's place, worked
// out from the ring's, stays where it was (beside the stick, not at the top left corner).
TEST_F(Pad, TakeOverRebuildsButtonsAndKeepsTheStick) {
    UseStage(960, 640, 132);
    Build();
    app.GamePlayPadDisplay();
    const auto stickPictures = app.gamepad_dir_bmps->front();
    const auto attackPictures = app.gamepad_a_bmps->front();
    const auto ringWidget = app.gamepad_dir_bm;
    const double cmdX = app.gamepad_c_bm->x(), cmdY = app.gamepad_c_bm->y();
    Game::ObjH* other = MakeHero("other");
    GiveMoves(*other, 2);
    Global::manlist[0]->newly_take_over = true;
    app.DrawGamePad();
    app.GamePlayPadDisplay();
    app.DrawGamePad();
    EXPECT_EQ(reborn->played, 1);
    EXPECT_FALSE(Global::manlist[0]->newly_take_over);
    EXPECT_EQ(app.gamepad_dir_bmps->front(), stickPictures);
    EXPECT_NE(app.gamepad_a_bmps->front(), attackPictures);
    EXPECT_EQ(app.gamepad_dir_bm, ringWidget);
    EXPECT_EQ(app.gamepad_super_n, 2);
    ASSERT_TRUE(app.gamepad_super_bms.has_value());
    EXPECT_EQ(app.gamepad_super_bms->size(), 2u);
    EXPECT_NEAR(app.gamepad_c_bm->x(), cmdX, 1);
    EXPECT_NEAR(app.gamepad_c_bm->y(), cmdY, 1);
    EXPECT_GT(app.gamepad_c_bm->x(), app.gamepad_dir_bm->x() + app.gamepad_dir_bm->width() * 0.5);
}

// The stick's run holds the ring and a picture for each of the eight directions and for the stick at
// rest, which is what the ring shows whenever no direction is held.
TEST_F(Pad, TheStickHasAPictureForEveryDirectionAndAtRest) {
    UseStage(960, 640, 132);
    Build();
    ASSERT_EQ(app.gamepad_dir_bmps->size(), 10u);
    for (const auto& picture : *app.gamepad_dir_bmps) EXPECT_TRUE(picture);
    for (auto [key, picture] : {std::pair{&Data::G::keyU, 1}, std::pair{&Data::G::keyR, 3},
                                std::pair{&Data::G::keyD, 5}, std::pair{&Data::G::keyL, 7}}) {
        SCOPED_TRACE(picture);
        Data::G::ClearKeyStatus();
        *key = 1;
        app.GamePlayPadDisplay();
        EXPECT_EQ(app.gamepad_dir_bm->bitmapData(), (*app.gamepad_dir_bmps)[picture]);
    }
    Data::G::ClearKeyStatus();
    app.GamePlayPadDisplay();
    EXPECT_EQ(app.gamepad_dir_bm->bitmapData(), (*app.gamepad_dir_bmps)[9]);
    EXPECT_GT(app.gamepad_dir_bm->width(), 0);
}

TEST_F(Pad, RemovalTakesWidgetsOffTheStage) {
    UseStage(960, 640, 132);
    GiveMoves(*hero, 3);
    Build();
    const int all = app.stage->numChildren();
    EXPECT_EQ(all, 7 + 3 + 3);  // fixed widgets, buttons and their overlays
    Data::G::keyA = 1;
    Data::G::keySuper[2] = true;
    app.RemoveGamePlayGamePad(true);
    EXPECT_EQ(app.stage->numChildren(), 7 + 3);
    EXPECT_EQ(Data::G::keyA, 0);
    EXPECT_FALSE(Data::G::keySuper[2]);
    EXPECT_TRUE(app.gamepad_super_percent_bms.has_value());
    app.RemoveGamePlayGamePad(false);
    EXPECT_EQ(app.stage->numChildren(), 0);
    EXPECT_FALSE(app.gamepad_a_bm);
    app.RemoveGamePlayGamePad_bmps(false);
    EXPECT_FALSE(app.gamepad_dir_bmps.has_value());
    // The next update builds everything again.
    app.DrawGamePad();
    EXPECT_EQ(app.stage->numChildren(), all);
}

TEST_F(Pad, ClearButtonsClearsEveryKeyOfThePad) {
    Data::G::keyC = Data::G::keyCW = Data::G::keyCW0 = Data::G::keyU0 = 1;
    Data::G::keySuper0[6] = true;
    app.GamePlayClearButtons();
    EXPECT_EQ(Data::G::keyC + Data::G::keyCW + Data::G::keyCW0 + Data::G::keyU0, 0);
    EXPECT_FALSE(Data::G::keySuper0[6]);
}

}  // namespace
}  // namespace battle_hud
