// The camera at 960 x 640: scripted scenes of players and computer characters, army battles, story
// matches and camera-forbidden areas; and stages that give the camera nothing sound to work with.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NetworkData/ManList.h"
#include "world_tick/TickFixture.h"

namespace world_tick {
namespace {

class CameraTest : public TickTest {
  protected:
    // Player one's slot holding the character.
    void playerOne(ObjH& h) {
        auto slot = std::make_shared<NetworkData::ManList>();
        slot->exist = true;
        slot->mlo = &h;
        Global::manlist = {slot};
    }
    void expectFinite() {
        for (double v :
             {world.sclX, world.sclY, world.sclX2, world.sclY2, world.scale, world.sclCX, world.sclCY})
            EXPECT_TRUE(std::isfinite(v)) << v;
    }
};

TEST_F(CameraTest, APlayerAloneIsFramedCloseAndTheZoomEasesIn) {
    Global::vsMode = true;
    ObjH& p = human(0, 2000, 600, 0, 0);
    world.Camera();
    // Box 600 x 400 with a lead of 23 (a twelfth of 287): the closest zoom-in is the target; the
    // first run starts from 640 / 1080 and takes one step towards it.
    EXPECT_EQ(world.facing_camera_dx, 23);
    EXPECT_NEAR(world.targetScale, 0.9587254, 1e-6);
    EXPECT_NEAR(world.scale, 0.6266808, 1e-6);
    EXPECT_NEAR(world.sclX, 1257.06, 0.01);
    EXPECT_EQ(world.sclY, 0);  // held at the top of the stage
    EXPECT_NEAR(world.sclX2 - world.sclX, 960 / world.scale, 1e-9);
    EXPECT_NEAR(world.sclCX, 2023, 0.01);

    for (int t = 0; t < 400; ++t) world.Camera();
    // At the closest zoom the plain lead has shrunk to nothing: the view centres the player.
    EXPECT_NEAR(world.scale, 0.9587254, 1e-3);
    EXPECT_NEAR(world.sclCX, p.ix + world.facing_camera_dx, 1);
    EXPECT_LE(std::abs(world.facing_camera_dx), 12);
}

TEST_F(CameraTest, AFarComputerWidensTheFrameToItsLimitAndSteersTheLead) {
    Global::vsMode = true;
    ObjH& p = human(0, 2000, 600, 0, 0);
    human(1, 6000, 600, -1, 1);
    playerOne(p);
    world.right = 10000;
    world.Camera();
    // The half width 1080 * 960 / 640 about the players' centre; the widest zoom-out.
    EXPECT_EQ(world.sclx1, 2023 - 1620);
    EXPECT_EQ(world.sclx2, 2023 + 1620);
    EXPECT_NEAR(world.targetScale, 960 / 1600.0 * 0.666 + 640 / 920.0 / 3, 1e-12);
    // Everybody else stands to the right of player one: the next tick leads twice as far right.
    EXPECT_TRUE(world.ViewRight);
    EXPECT_FALSE(world.ViewLeft);
    EXPECT_EQ(world.oh1, nullptr);
    const double s = world.scale / (960 / 1600.0);
    world.Camera();
    EXPECT_EQ(world.tempi, static_cast<int>(2 * (600 - 375 * s)));
}

TEST_F(CameraTest, AStoryMatchWithNobodyElseShowsTheWidestView) {
    Global::storyMode = true;
    human(0, 2000, 600, 0, 0);
    world.right = 10000;
    world.Camera();
    EXPECT_EQ(world.scly2 - world.scly1, 2160);
    EXPECT_EQ(world.sclx2 - world.sclx1, 3240);
}

TEST_F(CameraTest, AnArmyBattleJumpsToAFarTargetOthersEaseByNinths) {
    for (bool battle : {true, false}) {
        SCOPED_TRACE(battle ? "army battle" : "versus");
        world.sclX = world.sclCX = World::NotDefined;
        Global::battleMode = battle;
        Global::vsMode = !battle;
        world.right = 20000;
        ObjH& p = human(0, 2000, 600, 0, 0);
        world.Camera();
        place(p, 8000, 0, 600);
        const double before = world.sclCX;
        world.Camera();
        if (battle)
            EXPECT_EQ(world.sclCX, world.targetSclCX);
        else
            EXPECT_NEAR(world.sclCX, before + (world.targetSclCX - before) / 9, 1.0);
        world.obj.clear();
    }
}

TEST_F(CameraTest, TheViewCentreIsPushedOutOfCameraForbiddenAreas) {
    Global::vsMode = true;
    human(0, 2000, 600, 0, 0);
    world.bg = std::make_shared<Data::Bg>();
    world.bg->h = 2000;
    world.bgh2 = 4000;
    world.Camera();
    const double free = world.sclX;
    const int cx = world.bgcx;
    EXPECT_EQ(cx, 2023);

    // An area around that centre: the right edge is the nearest.
    world.sclX = world.sclCX = World::NotDefined;
    world.facing_camera_dx = 0;
    world.bg->obsCam = {outline({{1900, 0}, {2100, 0}, {2100, 1000}, {1900, 1000}, {1900, 0}})};
    world.Camera();
    EXPECT_EQ(world.bgcx, 2100);
    EXPECT_NEAR(world.sclX, free + 77, 0.5);
    EXPECT_NEAR(world.sclX2 - world.sclX, 960 / world.scale, 1e-9);
}

TEST_F(CameraTest, DegenerateStagesAndValuesNeverLeaveTheViewUndefined) {
    struct Case {
        const char* what;
        int w, h, left, right, bgh2;
        bool autoZoom;
        double vx;
        bool lostCentre;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"zero-size stage", 0, 0, 0, 0, 0, true, 0, false},
        {"zero-size stage, fixed zoom", 0, 0, 0, 0, 0, false, 0, false},
        {"stage smaller than the screen", 150, 100, 0, 300, 200, true, 0, false},
        {"stage smaller than the screen, fixed zoom", 150, 100, 0, 300, 200, false, 0, false},
        {"target not a number", 2000, 1000, 0, 4000, 2000, true, nan, false},
        {"lost centre", 2000, 1000, 0, 4000, 2000, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global::vsMode = true;
        Global::autoZoom = c.autoZoom;
        world.obj.clear();
        world.sclX = world.sclCX = World::NotDefined;
        world.bg = std::make_shared<Data::Bg>();
        world.bg->w = c.w;
        world.bg->h = c.h;
        world.left = c.left;
        world.right = c.right;
        world.bgh2 = c.bgh2;
        ObjH& p = human(0, c.right / 2, 100, 0, 0);
        p.vx = c.vx;
        for (int t = 0; t < 50; ++t) {
            world.Camera();
            if (c.lostCentre && t == 10) world.sclCX = nan;
        }
        expectFinite();
        EXPECT_GT(world.scale, 0);
    }
}

}  // namespace
}  // namespace world_tick
