// The world renderer: depth order, standing stacks, the effect list after the scene, the choice of
// drawing path, the go arrow, the draw-phase counters and exhausted pools.
#include <memory>
#include <string>
#include <vector>

#include "Data/Bg.h"
#include "support/Golden.h"
#include "world_render/RenderFixture.h"

namespace world_render {
namespace {

// The scene walks the depth list from its end, so the list's last object lies at the bottom; a stack
// draws bottom, middle, top right after its carrier; effects come after every scene object, and an
// object standing on another never draws on its own.
TEST_F(RenderTest, SceneObjectsDrawInDepthOrderWithStacksAfterTheirCarrier) {
    Block& front = block("front", 0xFFFF0000, 300, 500);
    Block& crate = block("crate", 0xFF00FF00, 500, 300);
    Block& middle = block("middle", 0xFF0000FF, 500, 300);
    Block& top = block("top", 0xFFFFFF00, 500, 300);
    Block& back = block("back", 0xFFFF00FF, 700, 200);
    Block& spark = block("spark", 0xFF00FFFF, 400, 400);
    Block& riding = block("riding", 0xFF808080, 400, 400);
    middle.standOn = &crate;
    crate.standedBy = {&middle};
    top.standOn = &middle;
    middle.standedBy = {&top};
    riding.standOn = &crate;  // an effect on a carrier is left out of the effect walk
    world.objZ = {&front, &top, &crate, &middle, &back};
    world.objT = {&riding, &spark};
    world.DrawOnStage();
    EXPECT_EQ(log, (std::vector<std::string>{"back", "crate", "middle", "top", "front", "spark"}));
    EXPECT_EQ(G::bm_i, 6);
}

// The composed picture: the same scene with a go arrow over it and an overlay over everything.
TEST_F(RenderTest, ComposedPicture) {
    world.sclX = 100;
    world.sclY = 50;
    Block& far = block("far", 0xFF3060C0, 500, 300, 200, 160);
    Block& near = block("near", 0xFFC04030, 420, 420, 120, 200);
    Block& crate = block("crate", 0xFF70A040, 760, 380, 160, 100);
    Figure& onCrate = block<Figure>("onCrate", 0xFFE0C040, 760, 379, 60, 120);
    onCrate.y = -100;
    onCrate.standOn = &crate;
    crate.standedBy = {&onCrate};
    Block& spark = block("spark", 0xFFFFFFFF, 470, 421, 40, 40);
    world.objZ = {&near, &onCrate, &crate, &far};
    world.objT = {&spark};
    World::goGoGo_RightBm = golden::marker(32);
    world.goGoGo = 5;
    world.goGoGoRight = true;
    world.DrawOnStage();
    EXPECT_TRUE(golden::matches(*shoot(), "world_render", "scene"));
}

TEST_F(RenderTest, TheDrawingPathFollowsTheApplicationsSwitches) {
    using P = World::DrawPath;
    struct Case {
        bool mac, recording, drawRen;
        int fs2;
        P path;
    };
    const Case cases[] = {
        {true, true, false, 0, P::Combined},        {true, true, true, 5, P::Combined},
        {true, false, false, 0, P::CharacterParts}, {true, false, true, 5, P::CharacterParts},
        {false, false, false, 5, P::Combined},      {false, true, true, 0, P::Combined},
        {false, false, true, 1, P::Marked},         {false, true, true, 3, P::Marked},
    };
    for (const Case& c : cases) {
        G::run_on_Mac = c.mac;
        G::recording = c.recording;
        G::draw_ren = c.drawRen;
        G::fs2 = c.fs2;
        EXPECT_EQ(World::ChooseDrawPath(), c.path) << c.mac << c.recording << c.drawRen << c.fs2;
    }
}

// On every path each object draws exactly once, in the same order; an object marked for the
// character renderer that is no character is drawn whole rather than reached through a bad cast.
TEST_F(RenderTest, EveryPathDrawsEveryObjectOnce) {
    Block& thing = block("thing", 0xFFFF0000, 300, 500);
    thing.ren = true;
    Figure& hero = block<Figure>("hero", 0xFF00FF00, 400, 400);
    hero.ren = true;
    Figure& soldier = block<Figure>("soldier", 0xFF0000FF, 500, 303);
    Block& fx = block("fx", 0xFFFFFF00, 500, 300);
    fx.ren = true;
    world.objZ = {&thing, &hero, &soldier};
    world.objT = {&fx};
    G::draw_ren = true;
    for (int path = 0; path < 4; ++path) {
        G::run_on_Mac = path < 2;
        G::recording = path == 0;
        G::fs2 = path == 3 ? 2 : 0;
        G::fs = path == 3 ? 1 : 0;
        log.clear();
        newPicture();
        world.DrawOnStage();
        EXPECT_EQ(log, (std::vector<std::string>{"soldier", "hero", "thing", "fx"})) << path;
    }
}

TEST_F(RenderTest, TheGoArrowBlinksEveryTwentyPicturesOnTheSideItPoints) {
    World::goGoGo_LeftBm = std::make_shared<rt::BitmapData>(40, 20, true, 0xFF00FF00);
    World::goGoGo_RightBm = std::make_shared<rt::BitmapData>(40, 20, true, 0xFFFF0000);
    World::stageW = 960;
    World::stageH = 540;  // scale 1
    struct Case {
        int goGoGo;
        bool shown;
    };
    const Case cases[] = {{0, false}, {1, true},   {19, true},  {20, false}, {39, false}, {40, true},
                          {59, true}, {60, false}, {79, false}, {80, true},  {99, true},  {-5, false}};
    for (const Case& c : cases) {
        newPicture();
        world.goGoGo = c.goGoGo;
        world.DrawOnStage();
        EXPECT_EQ(G::obm_i, c.shown ? 1 : 0) << c.goGoGo;
    }
    struct Place {
        bool right;
        int gamepadY;
        double x, y;
    };
    const Place places[] = {
        {true, -1, 940 - 40, 270 - 10}, {false, -1, 20, 270 - 10}, {true, 400, 900, -10 + 400 * 0.66}};
    for (const Place& p : places) {
        newPicture();
        world.goGoGo = 1;
        world.goGoGoRight = p.right;
        World::gamepad_y = p.gamepadY;
        world.DrawOnStage();
        const rt::Bitmap& arrow = *G::obm[0];
        EXPECT_EQ(arrow.bitmapData(), p.right ? World::goGoGo_RightBm : World::goGoGo_LeftBm);
        EXPECT_DOUBLE_EQ(arrow.x(), p.x);
        EXPECT_DOUBLE_EQ(arrow.y(), p.y);
        EXPECT_DOUBLE_EQ(arrow.scaleX(), 1);
    }
    // Scaled with the display: 1920 x 1080 doubles the arrow.
    World::stageW = 1920;
    World::stageH = 1080;
    World::gamepad_y = -1;
    newPicture();
    world.DrawOnStage();
    EXPECT_DOUBLE_EQ(G::obm[0]->scaleX(), 2);
    EXPECT_DOUBLE_EQ(G::obm[0]->x(), 1880 - 80);
}

TEST_F(RenderTest, PhaseCountersAndTheStunShakeAdvanceEveryPicture) {
    World::drawdig2 = World::drawdig4 = 0;
    const int shake[] = {-6, 6, -6, 6, -6};
    const int dig2[] = {1, 0, 1, 0, 1};
    const int dig4[] = {1, 2, 3, 0, 1};
    for (int k = 0; k < 5; ++k) {
        world.DrawOnStage();
        EXPECT_EQ(world.stunDx, shake[k]);
        EXPECT_EQ(World::drawdig2, dig2[k]);
        EXPECT_EQ(World::drawdig4, dig4[k]);
    }
}

// The pictures the stage used are counted only when a stage is bound.
TEST_F(RenderTest, TheStagesShareOfTheMainPoolIsRecordedWhenAStageIsBound) {
    G::recording_bg_i = -7;
    G::bm_i = 3;
    world.DrawOnStage();
    EXPECT_EQ(G::recording_bg_i, -7);
    world.bg = std::make_shared<Data::Bg>();
    world.DrawOnStage();
    EXPECT_EQ(G::recording_bg_i, 3);
}

// With both pools used up the picture is simply missing its later parts.
TEST_F(RenderTest, ExhaustedPoolsDropPicturesQuietly) {
    G::bm.resize(2);
    G::obm.clear();
    for (int i = 0; i < 5; ++i)
        world.objZ.push_back(&block("b" + std::to_string(i), 0xFFFF0000, 100.0 * i, 300));
    World::goGoGo_LeftBm = golden::marker();
    world.goGoGo = 1;
    world.dark = true;
    EXPECT_NO_THROW(world.DrawOnStage());
    EXPECT_EQ(G::bm_i, 2);
    EXPECT_EQ(G::obm_i, 0);
    EXPECT_EQ(log.size(), 5u);
}

}  // namespace
}  // namespace world_render
