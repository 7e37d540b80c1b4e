// A crowded army battle is drawn whole: the display pool grows past the size made at set-up, so no
// character of 250 goes missing from the screen.
#include <gtest/gtest.h>

#include <string>

#include "BattleSim.h"
#include "Data/DisplayPool.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Spt.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"
#include "rt/system/Log.h"

namespace {

using Data::G;
using Data::GamePlay;

int charactersInPlay() {
    int n = 0;
    for (Game::Obj* o : GamePlay::world->obj)
        if (o && o->type == Data::Spt::HUMAN && o->hp > 0) ++n;
    return n;
}

TEST(CrowdDrawing, EveryPictureOfA250CharacterBattleIsPlacedOnTheStage) {
    auto previous = rt::Log::setSink([](const std::string&) {});
    battlesim::BattleSimOptions options;
    options.mode = 4;  // battle
    options.act = 0;
    options.stage = 0;
    options.loop = true;
    options.contentDir = std::string(TOLLVANE_BINARY_DIR) + "/content";
    battlesim::BattleSim sim(options);
    std::string error;
    int code = 0;
    ASSERT_TRUE(sim.setUp(error, code) && sim.runSetUpSteps(error)) << error;
    sim.handEverySideToTheComputer();
    sim.timeline()->page = Tollvane_fla::MainTimeline::c_play;
    // Rich sides that hire seventy soldiers at a time make the crowd of a large battle in the first act.
    Game::World::bt_soldier_onfield_num = 70;
    for (int i = 0; i < 8000 && GamePlay::world && charactersInPlay() < 250; ++i) {
        for (double& money : Game::World::bt_money) money = 1e6;
        GamePlay::Run();
    }
    Game::World::bt_soldier_onfield_num = 4;
    ASSERT_TRUE(GamePlay::world);
    ASSERT_GE(charactersInPlay(), 250);

    rt::Stage& stage = *sim.timeline()->stage;
    int most = 0;
    for (int frame = 0; frame < 20; ++frame) {
        GamePlay::Run();
        G::StartPictureFrame();
        G::bm_dropped = 0;
        GamePlay::Draw();
        EXPECT_EQ(G::bm_dropped, 0) << "frame " << frame;
        most = std::max(most, G::bm_i);
        G::ReportDroppedPictures();
    }
    // More pictures than the pool made at set-up, every one on the stage in the pool's order.
    EXPECT_GT(most, G::bm_len);
    int last = -1;
    for (int i = 0; i < most; ++i) {
        const int at = stage.getChildIndex(G::bm[static_cast<std::size_t>(i)].get());
        ASSERT_GT(at, last) << "pool picture " << i;
        last = at;
    }
    rt::Log::setSink(previous);
}

}  // namespace
