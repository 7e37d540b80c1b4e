// A won stage seen from the map: after the battle's bookkeeping the map opens on the next stage of
// the mode, and a second run of the game, reading the same save store, starts on that progress.
#include "Data/GamePlay.h"
#include "Game/world/World.h"
#include "MapFixture.h"

namespace world_map {
namespace {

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

}  // namespace
}  // namespace world_map
