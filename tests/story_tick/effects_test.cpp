// Story effects: the start of each effect by name, the countdown held back by the walk, the steady
// screens, skipping, and the curse of thunder.
#include "StoryTickFixture.h"
#include "rt/display/BitmapData.h"

namespace story_tick {
namespace {

// Starts story effects by name and ticks their countdown by hand, with the walk counted down after
// it. An effect is one number, storyEffect: the thousands tell the kind and the rest is the count,
// until it falls to 0 or rests on a steady screen. The tests read that number, the bitmap slots,
// the sounds played and the objects created.
class Effects : public StoryTickTest {
  protected:
    void SetUp() override {
        StoryTickTest::SetUp();
        Global::storyMode = true;
        World::bmp.assign(8, nullptr);
        // Every slot gets a bitmap, so that one released at the end of an effect shows as empty.
        for (std::size_t i = 0; i < 8; ++i) World::bmp[i] = std::make_shared<rt::BitmapData>(1, 1);
    }
    // Ticks until the effect is 0 (at most limit); the number of ticks it took.
    int TicksToEnd(int limit = 500) {
        for (int t = 1; t <= limit; ++t) {
            world.StoryEffectCountdown();
            Walk();
            if (world.storyEffect == 0) return t;
        }
        // The effect did not end within the limit; the steady screens are expected to give this.
        return -1;
    }
    // The walk counts down after the effect in the tick, as the story phases run them.
    void Walk() {
        // Walks of either sign move towards zero. One begun above 1000 is over at 1000, so 1045
        // lasts 45 ticks, just as 45 does.
        if (world.storyWalk != 0) world.storyWalk += world.storyWalk > 0 ? -1 : 1;
        if (world.storyWalk == 1000 || world.storyWalk == -1000) world.storyWalk = 0;
    }
};

struct StartCase {
    const char* name;
    int code;
};

TEST_F(Effects, StartCodes) {
    // 2015 is kind 2000 with 15 ticks to go, while the fast fade runs from 2105 down to 2100. Both
    // titles share 4120 and differ only in yellowEffect.
    const StartCase cases[] = {
        {"shutterOpen", 15},   {"shutterClose", 1015},      {"fadeFromBlack", 2015},
        {"fadeToBlack", 3015}, {"fadeFromBlackFast", 2105}, {"fadeToBlackFast", 3105},
        {"showTitle", 4120},   {"showTitleYellow", 4120},   {"clearCount", 5125},
        {"blink", 6025},       {"cavalry_coming", 7159},    {"curse_of_thunder", 10500},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.storyEffect = 0;
        world.yellowEffect = world.inputIgnored = false;
        world.StartStoryEffect(c.name);
        EXPECT_EQ(world.storyEffect, c.code);
        EXPECT_EQ(world.yellowEffect, std::string(c.name) == "showTitleYellow");
        EXPECT_EQ(world.inputIgnored, c.code == 4120);
    }
    // Set to the opposite of what the notice needs, so that the start has to write both.
    World::blinkcolor = 0;
    World::blinkhtml = true;
    world.StartStoryEffect("cavalry_coming");
    EXPECT_EQ(World::blinktext, word("cavalry_coming"));
    EXPECT_EQ(World::blinkcolor, 0xFFFFFFu);
    EXPECT_FALSE(World::blinkhtml);

    // An unknown name leaves the running effect alone, whatever its number.
    world.storyEffect = 33;
    world.StartStoryEffect("ShutterOpen");  // names are compared exactly
    EXPECT_EQ(world.storyEffect, 33);
}

TEST_F(Effects, ClosingScreensCollectThePuppetPotions) {
    ObjI* potion = world.AddObjI(0, 2, 100, 300, 0, 0, -1);
    ASSERT_NE(potion, nullptr);
    potion->ite_type = C::_itemType_potion;
    potion->sfxGuard = C::_potion_puppet;
    // Any durability above 0 would do; the closing screen must bring it to 0.
    potion->dura = 3;
    world.StartStoryEffect("fadeToBlackFast");
    EXPECT_EQ(potion->dura, 0);
}

struct RunCase {
    const char* name;
    int walk;
    int wantTicks;
};

TEST_F(Effects, CountdownLengthsAndTheWalkGate) {
    // The gate opens once the walk is down to 30. With 45, ticks 1 to 15 see 45 to 31 and hold the
    // effect; the next 15 count it down, 30 in all.
    const std::pair<const char*, RunCase> cases[] = {
        {"shutterOpen", {"no walk", 0, 15}},
        {"shutterOpen", {"a walk of 45 holds it for 15 ticks", 45, 30}},
        {"shutterOpen", {"a walk down holds it as long", 1045, 30}},
        {"fadeFromBlack", {"fade in", 0, 15}},
        {"fadeFromBlackFast", {"fast fade in", 0, 5}},
        {"fadeToBlackFast", {"fast fade out does not stay black", 0, 5}},
        {"showTitle", {"title", 0, 120}},
        {"clearCount", {"clear count", 0, 125}},
        {"blink", {"blink", 0, 25}},
        {"cavalry_coming", {"notice", 0, 159}},
    };
    for (const auto& [effect, c] : cases) {
        SCOPED_TRACE(std::string(effect) + ": " + c.name);
        // Written even when 0: a case with a walk ends with 15 of its 45 still left, which would
        // leak into the next one.
        world.storyWalk = c.walk;
        world.StartStoryEffect(effect);
        EXPECT_EQ(TicksToEnd(), c.wantTicks);
    }
    // The title, the blink and the notice have let go of their bitmaps by the time they end.
    EXPECT_FALSE(World::bmp[4]);
    EXPECT_FALSE(World::bmp[6]);
    EXPECT_FALSE(World::bmp[7]);
}

TEST_F(Effects, ClosedAndBlackScreensStayUntilReplaced) {
    for (const char* effect : {"shutterClose", "fadeToBlack"}) {
        world.StartStoryEffect(effect);
        // Even skipping must not remove these screens.
        world.quickSkip = true;
        EXPECT_EQ(TicksToEnd(100), -1);
        // The count has run out but the kind remains, as with 3000 for the black screen.
        EXPECT_EQ(world.storyEffect % 1000, 0) << effect;
        EXPECT_GT(world.storyEffect, 0);
    }
}

TEST_F(Effects, SkippingCutsTheTitleAndSpeedsTheRestUp) {
    world.StartStoryEffect("showTitle");
    // The press cuts the title's long count down at once, so four ticks replace 120.
    world.drama_hit_a = true;
    std::vector<int> seen;
    for (int t = 0; t < 4; ++t) {
        world.StoryEffectCountdown();
        seen.push_back(world.storyEffect);
    }
    EXPECT_EQ(seen, (std::vector<int>{4015, 4010, 4001, 0}));

    // quickSkip lasts through effects until one ends at 0, 2000 or 2100.
    world.drama_hit_a = false;
    world.quickSkip = true;
    world.StartStoryEffect("blink");
    // Skipping takes five off per tick: 25 / 5 = 5 ticks here, and 15 / 5 = 3 for the shutter.
    EXPECT_EQ(TicksToEnd(), 5);
    EXPECT_TRUE(world.quickSkip);
    world.StartStoryEffect("shutterOpen");
    EXPECT_EQ(TicksToEnd(), 3);
    EXPECT_FALSE(world.quickSkip);
}

TEST_F(Effects, CurseOfThunderStrikesThePlayersCharactersEachCycle) {
    ObjH& hero = Make("hero", 0, 0, 240);
    hero.facing = 1;
    // Neither the mule on the player's side nor the enemy is struck, hence exactly one new object
    // below.
    Make("mule", 0).type = Spt::HORSE;
    Make("bandit", 1);
    Global::diff = 2;
    world.StartStoryEffect("curse_of_thunder");
    const std::size_t before = world.objZ.size();
    world.StoryEffectCountdown();
    EXPECT_EQ(plays(G::sfxEle1), 1);
    ASSERT_EQ(world.objZ.size(), before + 1);
    ASSERT_NE(World::tempObj, nullptr);
    EXPECT_EQ(World::tempObj->x, 240);
    // The strike faces 0 although the hero faces 1, and belongs to team 1, against the player.
    EXPECT_EQ(World::tempObj->facing, 0);
    EXPECT_EQ(World::tempObj->team, 1);
    EXPECT_EQ(World::tempObj->aTeam, 1);
    EXPECT_EQ(World::tempObj->con, -1);

    // Ticks from the first strike to the second; the bound of 400 keeps a missing strike from
    // looping for ever.
    int next = 0;
    for (int t = 1; t <= 400 && next == 0; ++t) {
        world.StoryEffectCountdown();
        if (plays(G::sfxEle1) == 2) next = t;
    }
    EXPECT_EQ(next, 240);
    EXPECT_GT(world.storyEffect, 10000);  // it never ends by itself
}

TEST_F(Effects, ThunderCyclesByDifficulty) {
    const std::pair<int, int> cycles[] = {{3, 300}, {2, 240}, {1, 210}, {0, 210}};
    for (const auto& [diff, cycle] : cycles) {
        Global::diff = diff;
        world.StartStoryEffect("curse_of_thunder");
        // Sounds add up over the cases, so the strikes are counted from here: the call below gives
        // the first, and t measures the gap to the second.
        const int first = plays(G::sfxEle1);
        world.StoryEffectCountdown();
        int t = 0;
        while (plays(G::sfxEle1) < first + 2 && t < 1000) {
            world.StoryEffectCountdown();
            ++t;
        }
        EXPECT_EQ(t, cycle) << diff;
    }
}

TEST_F(Effects, ThunderWithoutItsItemGroupOnlySounds) {
    // Swapped before the curse starts. The sound plays all the same, but no object is made and
    // tempObj stays null.
    Global::sptHash["item"] = itemSprite(false);
    Make("hero", 0, 0);
    world.StartStoryEffect("curse_of_thunder");
    const std::size_t before = world.objZ.size();
    world.StoryEffectCountdown();
    EXPECT_EQ(plays(G::sfxEle1), 1);
    EXPECT_EQ(world.objZ.size(), before);
    EXPECT_EQ(World::tempObj, nullptr);
}

}  // namespace
}  // namespace story_tick
