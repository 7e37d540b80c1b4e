// The world map frame by frame, as a player meets it: the first duels skip the map, the act page
// builds, a tap chooses a mode or a stage, the fight button leads to the set-up page, drags and the
// act buttons page through the acts, and the box tells why a mode or stage is locked.
#include "MapFixture.h"

namespace world_map {
namespace {

constexpr int T = C::mode_tutorial, D = C::mode_duel, M = C::mode_mission, B = C::mode_battle,
              X = C::mode_training;

TEST_F(MapTest, TheFirstDuelsGoStraightToTheSetUpPage) {
    for (int p : {0, 1, 2, 3}) {
        Global::stages.assign(40, std::vector<int>(16, 0));
        Global::stages[0][D] = p;
        Global::gamesetup_hero.clear();
        app.page = app.c_gamemap;
        frame();
        EXPECT_EQ(app.page, app.c_gamesetup) << p;
        EXPECT_EQ(Global::playing_mode, D);
        EXPECT_EQ(Global::playing_round, std::max(0, p - 1));
        EXPECT_TRUE(app.gamesetup_page);
        const bool preset = p < 2;
        EXPECT_EQ(Global::gamesetup_hero.size(), preset ? 1u : 0u) << p;
        EXPECT_EQ(app.map_bm.empty() || !app.map_bm[0], true) << "the map is never built";
    }
}

TEST_F(MapTest, TheActPageBuildsAndOpensTheStagesWithoutCondition) {
    progress(0, {{0, M, 1}});
    frames(4);
    ASSERT_TRUE(app.map_bm[0]);
    EXPECT_TRUE(app.map_bm[0]->visible());
    EXPECT_TRUE(app.stage->contains(app.map_bm[0]));
    EXPECT_DOUBLE_EQ(app.stage->frameRate, app.uiFrameRate);
    ASSERT_TRUE(app.icon_bms);
    ASSERT_TRUE(app.box_bm);
    // The tutorial opens by itself; the battle and the training wait for the missions.
    EXPECT_EQ(Global::stages[0][T], 1);
    EXPECT_EQ(Global::stages[0][B], 0);
    for (int mode = 0; mode < 8; ++mode) {
        const auto& icon = (*app.icon_bms)[static_cast<std::size_t>(mode)];
        EXPECT_EQ(icon->visible(), mode != C::mode_tournament && mode != C::mode_vs) << mode;
    }
    // The title bars lie over everything on the map.
    EXPECT_GT(app.stage->getChildIndex(app.gamemap_border_bm[0]), app.stage->getChildIndex(app.map_bm[0]));
}

TEST_F(MapTest, ATapChoosesTheModeAndItsNewestStage) {
    progress(0, {{0, M, 2}});
    frames(4);
    auto [x, y] = iconCentre(0, M);
    tap(x, y);
    EXPECT_EQ(app.icon_chosen, M);
    EXPECT_EQ(app.icon_chosen_map, 0);
    EXPECT_EQ(app.icon_stage_chosen, 1);
    frames(3);
    // Two stage buttons, the second chosen; the fight button shows.
    ASSERT_TRUE(app.buttons_bm[100] && app.buttons_bm[101] && app.buttons_bm[102]);
    EXPECT_TRUE(app.buttons_bm[101]->visible());
    EXPECT_TRUE(app.buttons_bm[50]->visible());
    EXPECT_TRUE(app.ui_bm[100]->visible()) << "stage 1 is cleared";
    EXPECT_FALSE(app.ui_bm[101]->visible());
    // A tap on the first stage chooses it; the locked third does nothing.
    tap(app.buttons_x[102], app.buttons_y[102]);
    EXPECT_EQ(app.icon_stage_chosen, 1);
    tap(app.buttons_x[100], app.buttons_y[100]);
    EXPECT_EQ(app.icon_stage_chosen, 0);
    EXPECT_EQ(app.playing_round, 0);
}

// Act 2 with four team fights won and the fifth waiting for the fifth duel: the team fight's box
// chooses the fourth, which can be fought again; the fifth shows the lock, and a tap on it says what
// it waits for, with no fight offered.
TEST_F(MapTest, AStageWaitingForAnotherModeLooksLockedAndIsNotChosenForTheMode) {
    const int V = C::mode_vs;
    progress(1, {{1, D, 5}, {1, M, 4}, {1, V, 5}, {1, B, 2}, {1, X, 1}});
    frames(4);
    auto [x, y] = iconCentre(1, V);
    tap(x, y);
    EXPECT_EQ(app.icon_chosen, V);
    EXPECT_EQ(app.icon_stage_chosen, 3);
    EXPECT_EQ(app.playing_round, 3);
    frames(3);
    const auto& set = *app.box_stage_icons_bmps;
    ASSERT_TRUE(app.buttons_bm[104] && app.buttons_bm[105]);
    EXPECT_EQ(app.buttons_bm[104]->bitmapData(), set[0]) << "the fifth stage shows the lock";
    EXPECT_EQ(app.buttons_bm[105]->bitmapData(), set[0]);
    EXPECT_EQ(app.buttons_bm[103]->bitmapData(), set[24 + 3]) << "the fourth, chosen, shows its number";
    EXPECT_TRUE(app.buttons_bm[50] && app.buttons_bm[50]->visible());
    soundsPlayed();
    tap(app.buttons_x[104], app.buttons_y[104]);
    frames(2);
    EXPECT_EQ(app.icon_stage_chosen, 4);
    EXPECT_EQ(soundsPlayed(), std::vector<int>{Data::G::_sfx_brick_burst}) << "it sounds as a lock does";
    EXPECT_EQ(app.buttons_bm[104]->bitmapData(), set[1]) << "chosen, it still shows the lock";
    ASSERT_TRUE(app.box_content_text);
    EXPECT_EQ(app.box_content_text->text(), "This stage is locked until you clear stage 5 of Duel.");
    EXPECT_FALSE(app.buttons_bm[50]->visible());
    // The locked sixth stage cannot be chosen at all.
    tap(app.buttons_x[105], app.buttons_y[105]);
    EXPECT_EQ(app.icon_stage_chosen, 4);
    EXPECT_EQ(soundsPlayed(), std::vector<int>{Data::G::_sfx_brick_burst});
    // A stage that can be fought is chosen with the map's choosing sound.
    tap(app.buttons_x[103], app.buttons_y[103]);
    EXPECT_EQ(app.icon_stage_chosen, 3);
    EXPECT_EQ(soundsPlayed(), std::vector<int>{Data::G::_sfx_bubble});
}

// Act 2 with the first battle and three missions still to win: in the Battle and the Mission boxes a
// tap on a stage the mode's progress has not reached answers with the refusal sound and changes
// nothing: the stage chosen, the stage to play, its background, the box's panel and the fight button.
TEST_F(MapTest, ATapOnAStageNotYetReachedSoundsTheRefusalAndChangesNothing) {
    const int V = C::mode_vs;
    progress(1, {{1, D, 5}, {1, M, 3}, {1, V, 3}, {1, B, 1}, {1, X, 1}});
    frames(4);
    struct Case {
        int mode, chosen, locked;  // the stage the box chooses, a stage not reached
    };
    for (const Case& c : {Case{B, 0, 1}, Case{B, 0, 3}, Case{M, 2, 3}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " stage " + std::to_string(c.locked));
        auto [x, y] = iconCentre(1, c.mode);
        tap(x, y);
        frames(3);
        ASSERT_EQ(app.icon_stage_chosen, c.chosen);
        ASSERT_TRUE(app.box_content_bm) << "the chosen stage's panel";
        const auto panel = app.box_content_bm;
        const auto bg = Global::playing_bg;
        soundsPlayed();
        tap(app.buttons_x[100 + c.locked], app.buttons_y[100 + c.locked]);
        frames(2);
        EXPECT_EQ(soundsPlayed(), std::vector<int>{Data::G::_sfx_brick_burst});
        EXPECT_EQ(app.icon_stage_chosen, c.chosen);
        EXPECT_EQ(app.playing_round, c.chosen);
        EXPECT_EQ(Global::playing_bg, bg);
        EXPECT_EQ(app.box_content_bm, panel) << "the panel stays";
        EXPECT_TRUE(app.buttons_bm[50] && app.buttons_bm[50]->visible()) << "and the fight is still offered";
    }
}

TEST_F(MapTest, ALockedModeSaysWhatOpensItAndOffersNoFight) {
    progress(0, {{0, M, 2}});
    frames(4);
    auto [x, y] = iconCentre(0, B);
    tap(x, y);
    frames(2);
    EXPECT_EQ(app.icon_chosen, B);
    EXPECT_EQ(app.icon_stage_chosen, -1);
    ASSERT_TRUE(app.box_content_text);
    EXPECT_EQ(app.box_content_text->text(), "Battle is locked until you clear all stages of Mission.");
    EXPECT_FALSE(app.buttons_bm[50] && app.buttons_bm[50]->visible());
}

TEST_F(MapTest, TheFightButtonHandsTheStageToTheSetUpPage) {
    progress(0, {{0, M, 1}});
    frames(4);
    auto [x, y] = iconCentre(0, M);
    tap(x, y);
    frames(3);
    ASSERT_TRUE(app.buttons_bm[50] && app.buttons_bm[50]->visible());
    app.touchx = static_cast<int>(app.buttons_x[50]);
    app.touchy = static_cast<int>(app.buttons_y[50]);
    app.touchcount = 1;
    frame();
    EXPECT_EQ(app.page, app.c_gamesetup);
    EXPECT_EQ(Global::playing_act, 0);
    EXPECT_EQ(Global::playing_mode, M);
    EXPECT_EQ(Global::playing_round, 0);
    EXPECT_TRUE(app.gamesetup_page);
    // Leaving dropped the map's widgets and gave the stage its usual frame rate back.
    EXPECT_FALSE(app.map_bm[0]);
    EXPECT_FALSE(app.icon_bms);
    EXPECT_DOUBLE_EQ(app.stage->frameRate, app.defaultFrameRate);
}

TEST_F(MapTest, ATutorialStageGoesStraightIntoItsBattle) {
    progress(0, {{0, M, 1}, {0, T, 3}});
    Global::fastskip = 2;  // the walk-through chooses the tutorial and presses the fight button
    frames(8);
    EXPECT_EQ(app.page, app.c_to_play);
    EXPECT_EQ(Global::playing_mode, T);
    ASSERT_EQ(Global::gamesetup_hero.size(), 1u);
    EXPECT_EQ(Global::gamesetup_hero[0], Data::GameContent::heroId(1));
    EXPECT_EQ(Global::fastskip, 4);
}

// The details panel titles each tutorial stage with its own lesson: the first stage has the first.
TEST_F(MapTest, EachTutorialStageShowsItsOwnLessonTitle) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "Controls"},
                                                            {1, "Status Bars"},
                                                            {3, "Lying Down and Grabbing"},
                                                            {9, "Dividing the Troop: Examples"}};
    for (const auto& [stage, title] : cases)
        EXPECT_EQ(app.MapTutorialTitle(stage).value_or(""), title) << stage;
    EXPECT_FALSE(app.MapTutorialTitle(10)) << "a stage without a lesson text shows no title";
}

TEST_F(MapTest, DragsAndButtonsPageThroughTheActs) {
    progress(2, {});
    app.gamemap_i = 1;
    frames(4);
    struct Case {
        double dx;
        int frames;
        int step;
    };
    // A slow drag of less than 40 % eases back; more than 40 % moves one act; a flick moves one act.
    const Case cases[] = {{-0.2 * 960, 20, 0}, {-0.5 * 960, 30, 1}, {0.5 * 960, 30, -1}, {-0.15 * 960, 2, 1}};
    for (const Case& c : cases) {
        const int before = app.gamemap_i;
        drag(300, 320, c.dx, c.frames);
        frames(60);
        EXPECT_EQ(app.gamemap_i, before + c.step) << c.dx << " in " << c.frames;
        EXPECT_NEAR(app.gamemap_draged_x, 0, 1);
    }
    // A drag that starts on the detail box does not move the map.
    const int before = app.gamemap_i;
    drag(900, 320, -0.6 * 960, 30);
    EXPECT_EQ(app.gamemap_i, before);
    // The act buttons.
    app.gamemap_i = 0;
    app.RemoveActText();
    frames(3);
    tap(app.buttons_x[1000], app.buttons_y[1000]);
    EXPECT_EQ(app.gamemap_i, 1);
    frames(30);
    tap(app.buttons_x[1001], app.buttons_y[1001]);
    EXPECT_EQ(app.gamemap_i, 0);
    frames(30);
    tap(app.buttons_x[1001], app.buttons_y[1001]);
    EXPECT_EQ(app.gamemap_i, 0) << "no act before the first";
}

TEST_F(MapTest, AWinThatOpenedTheNextActMovesOnOnce) {
    progress(1, {});
    app.gamemap_i = 0;
    app.act_unlocked = true;
    frames(40);
    EXPECT_EQ(app.gamemap_i, 1);
    EXPECT_FALSE(app.act_unlocked);
}

TEST_F(MapTest, TheTrainingWaitsForItsCoolDown) {
    progress(1, {{1, X, 1}});
    app.gamemap_i = 1;
    Global::training_date = rt::DateValue{Global::now_date->time + 3725.4 * 1000};
    frames(4);
    auto [x, y] = iconCentre(1, X);
    tap(x, y);
    frames(3);
    const auto& icon = (*app.icon_bms)[static_cast<std::size_t>(app.icon_no + X)];
    EXPECT_EQ(icon->bitmapData(), (*app.icon_bmps)[10][1]) << "the chosen waiting picture";
    ASSERT_TRUE(app.buttons_bm[50]);
    EXPECT_FALSE(app.buttons_bm[50]->visible());
    // Once the time has run out the player is told, and the fight is offered.
    Global::training_date = rt::DateValue{Global::now_date->time - 1};
    frame();
    EXPECT_FALSE(app.training_was_locked);
    EXPECT_TRUE(app.toLastAct);
    frames(2);
    EXPECT_EQ(icon->bitmapData(), (*app.icon_bmps)[X + 1][1]);
    EXPECT_TRUE(app.buttons_bm[50]->visible());
}

TEST_F(MapTest, StoredProgressOutOfRangeIsReadSafely) {
    progress(0, {{0, M, 1}});
    Global::act_reached = 99;
    Global::mode_to_choose = 42;
    Global::stage_to_choose = 1000;
    frames(5);
    EXPECT_EQ(Global::act_reached, 0);
    EXPECT_EQ(Global::mode_to_choose, -1);
    EXPECT_EQ(app.icon_chosen, -1);
}

TEST_F(MapTest, TheSuggestedStageIsChosenWhenItIsOpen) {
    progress(0, {{0, M, 3}});
    Global::mode_to_choose = M;
    Global::stage_to_choose = 1;
    frames(2);
    EXPECT_EQ(app.icon_chosen, M);
    EXPECT_EQ(app.icon_stage_chosen, 2) << "the newest open stage";
    // A completed mode suggests its last stage, never one past it.
    app.icon_chosen = -1;
    Global::stages[0][M] = 4;
    Global::stage_to_choose = 3;
    frames(1);
    EXPECT_EQ(app.icon_stage_chosen, 2);
}

}  // namespace
}  // namespace world_map
