// A won stage seen from the map: after the battle's bookkeeping the map opens on the next stage of
// the mode, and a second run of the game, reading the same save store, starts on that progress.
#include "Data/GamePlay.h"
#include "Game/world/World.h"
#include "MapFixture.h"
#include "app/map/MapLocks.h"

namespace world_map {
namespace {

using Tollvane_fla::MapLocks;

TEST_F(MapTest, AWonMissionOpensTheNextStageAndASecondRunStartsThere) {
    progress(0, {{0, C::mode_mission, 1}, {0, C::mode_tutorial, 1}});
    Global::SaveStages(store);
    frames(4);
    auto [x, y] = iconCentre(0, C::mode_mission);
    tap(x, y);
    frames(2);
    ASSERT_EQ(app.icon_stage_chosen, 0);

    // The battle of mission 1 is won: the battle loop books it and the summary leads back to the map.
    auto world = std::make_shared<Game::World>();
    Data::GamePlay::world = world;
    Global::playing_act = app.playing_act = 0;
    Global::playing_mode = app.playing_mode = C::mode_mission;
    Global::playing_round = app.playing_round = 0;
    world->winTeam = 0;
    world->clock = 600;
    world->winWaitC = 81;
    app.GamePlayEndOfBattle();
    Data::GamePlay::world.reset();
    EXPECT_EQ(Global::stages[0][C::mode_mission], 2);
    app.page = app.c_gamemap;
    app.icon_chosen = -1;  // as a fresh visit finds the choice empty
    frames(4);
    EXPECT_EQ(app.icon_chosen, C::mode_mission);
    EXPECT_EQ(app.icon_stage_chosen, 1) << "the next mission is chosen";
    ASSERT_TRUE(app.buttons_bm[101]);
    EXPECT_TRUE(app.buttons_bm[101]->visible());

    // A second run: the tables start afresh and read the store from disk.
    rt::SharedObject::resetCache();
    Global::init();
    Global::stages.assign(40, std::vector<int>(16, 0));
    auto again = rt::SharedObject::getLocal("tollvane");
    Global::LoadGameSaveData(again);
    Tollvane_fla::MainTimeline second;
    second.so = again;
    second.stage = std::make_shared<rt::Stage>(960, 640);
    second.gamemap_border_h_r = app.gamemap_border_h_r;
    second.gamemap_box_w_r = app.gamemap_box_w_r;
    second.langtext.FillEn(false);
    second.page = second.c_gamemap;
    Global::intro_done = true;
    for (int i = 0; i < 4; ++i) {
        rt::Clock::advance(17);
        Global::GetNowTime();
        second.GameMapRun();
    }
    EXPECT_EQ(Global::stages[0][C::mode_mission], 2);
    EXPECT_EQ(second.page, second.c_gamemap) << "past the first duels, the map itself";
    EXPECT_EQ(second.icon_chosen, C::mode_mission);
    EXPECT_EQ(second.icon_stage_chosen, 1);
}

// The save of a player who won act 1's story under an older table while its tournament stayed
// locked, every other mode of the act complete, read back from disk by a new run: on its first pass
// the map opens the tournament, whose army battle is won, and saves that at once; the tournament's
// icon is then chosen on act 1's page with its fight button, and the story stays cleared.
TEST_F(MapTest, AnOldSaveWithTheActsStoryWonAndItsTournamentLockedOpensTheTournament) {
    progress(2, {{1, C::mode_duel, 7},
                 {1, C::mode_mission, 5},
                 {1, C::mode_story, 2},
                 {1, C::mode_battle, 5},
                 {1, C::mode_vs, 7},
                 {1, C::mode_training, 1}});
    for (int m = 0; m <= C::mode_training; ++m) Global::stages[0][m] = MapLocks::StageCount(0, m) + 1;
    Global::SaveStages(store);
    rt::SharedObject::resetCache();
    Global::init();
    Global::stages.assign(40, std::vector<int>(16, 0));
    store = rt::SharedObject::getLocal("tollvane");
    Global::so = store;
    app.so = store;
    Global::LoadGameSaveData(store);
    Global::intro_done = true;
    ASSERT_EQ(Global::stages[1][C::mode_tournament], 0);
    ASSERT_EQ(Global::act_reached, 2);
    app.gamemap_i = 1;
    frames(4);
    EXPECT_EQ(Global::stages[1][C::mode_tournament], 1);
    EXPECT_EQ(Global::stages[1][C::mode_story], 2);
    rt::SharedObject::resetCache();
    auto onDisk = rt::SharedObject::getLocal("tollvane");
    EXPECT_EQ(onDisk->data.get("stages").array()->dense.at(1).array()->dense.at(C::mode_tournament).toInt(),
              1)
        << "saved at once";

    auto [x, y] = iconCentre(1, C::mode_tournament);
    tap(x, y);
    frames(3);
    EXPECT_EQ(app.icon_chosen, C::mode_tournament);
    EXPECT_EQ(app.icon_stage_chosen, 0);
    EXPECT_FALSE(MapLocks::IconLocked(1, C::mode_tournament));
    ASSERT_TRUE(app.buttons_bm[50]);
    EXPECT_TRUE(app.buttons_bm[50]->visible()) << "the tournament can be fought";
}

}  // namespace
}  // namespace world_map
