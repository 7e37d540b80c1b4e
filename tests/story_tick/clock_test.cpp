// Late in the tick: the drawing order of the scene and of stacks standing on others, the clocks,
// and queued notices starting one at a time when the screen is free.
#include "StoryTickFixture.h"

namespace story_tick {
namespace {

class Clock : public StoryTickTest {};

TEST_F(Clock, DrawingOrderFrontLastAndStacksFromTheirCarrier) {
    ObjH& front = Make("hero", 0);
    front.iz = 500;
    ObjH& back = Make("ally", 0);
    back.iz = 100;
    ObjH& raised = Make("bandit", 1);
    raised.iz = 50;
    raised.psz = 400;  // 450 in all
    // A carries B, B carries C: ordered at both levels from A.
    ObjH& a = Make("chief", 1);
    a.iz = 300;
    ObjH& b1 = Make("bandit", 1);
    ObjH& b2 = Make("bandit", 1);
    b1.iz = 320;
    b2.iz = 310;
    b1.standOn = b2.standOn = &a;
    a.standedBy = {&b1, &b2};
    ObjH& c1 = Make("bandit", 1);
    ObjH& c2 = Make("bandit", 1);
    c1.iz = 9;
    c2.iz = 5;
    c1.standOn = c2.standOn = &b1;
    b1.standedBy = {&c1, &c2};

    world.SortDrawOrder();
    std::vector<int> keys;
    for (const Obj* o : world.objZ) keys.push_back(o->iz + o->psz);
    EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));
    EXPECT_EQ(world.objZ.front(), &front);
    EXPECT_EQ(a.standedBy, (std::vector<Obj*>{&b2, &b1}));
    EXPECT_EQ(b1.standedBy, (std::vector<Obj*>{&c2, &c1}));

    // One object, or none, is left as it is.
    world.objZ = {&back};
    world.SortDrawOrder();
    world.objZ.clear();
    world.SortDrawOrder();
    EXPECT_TRUE(world.objZ.empty());
}

TEST_F(Clock, TheFightClockStandsStillDuringADrama) {
    world.AdvanceClock();
    world.playingDrama = true;
    world.AdvanceClock();
    world.AdvanceClock();
    EXPECT_EQ(world.clock, 3);
    EXPECT_EQ(world.fightclock, 1);
}

TEST_F(Clock, NoticesWaitForAFreeScreenAndShowOneAtATime) {
    world.AlertPush(7002, "first", 0xFF0000, true);
    world.AlertPush(7001, "second", 0x00FF00, false);
    world.storyEffect = 3000;  // a black screen holds them
    world.AdvanceClock();
    EXPECT_EQ(world.alertT.size(), 2u);
    world.storyEffect = 0;
    world.AdvanceClock();
    EXPECT_EQ(world.storyEffect, 7002);
    EXPECT_EQ(World::blinktext, "first");
    EXPECT_EQ(World::blinkcolor, 0xFF0000u);
    EXPECT_TRUE(World::blinkhtml);
    EXPECT_EQ(world.alertT.size(), 1u);

    // The notice counts down (in the result phase) before the next one starts.
    Global::vsMode = true;
    world.checkRuleC = 1;
    std::vector<std::string> shown;
    for (int t = 0; t < 10; ++t) {
        world.CheckResult();
        world.AdvanceClock();
        if (world.storyEffect != 0 && (shown.empty() || shown.back() != World::blinktext))
            shown.push_back(World::blinktext);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(world.alertT.empty());
    EXPECT_TRUE(world.alertB.empty() && world.alertC.empty() && world.alertH.empty());
}

}  // namespace
}  // namespace story_tick
