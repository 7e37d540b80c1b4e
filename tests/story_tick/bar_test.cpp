// Story bars: the bounds eased as the reserves are used up, enemies and walks holding the story
// back, the bar change and the start of a bar (music, background, the party, the story objects,
// the go-on arrow and the bar's bounds), and the sample story played to its end.
#include <fstream>
#include <sstream>

#include "Data/Bg.h"
#include "StoryTickFixture.h"
#include "rt/system/Log.h"
#include "rt/value/Xml.h"

namespace story_tick {
namespace {

// Story mode with one player, an area of 0 to 2000 and a stage registered as "harbour". The story
// starts without bars; a test either fills story->bar and calls ChangeBar, or hands a single bar
// to Start.
class Bars : public StoryTickTest {
  protected:
    void SetUp() override {
        StoryTickTest::SetUp();
        Global::storyMode = true;
        Global::playing_mode = C::mode_story;
        story = std::make_shared<Storys::Story>();
        // Shared with the fixture's own pointer, so bars put into story->bar later are seen
        // through Global::storyChosen as well.
        Global::storyChosen = story;
        world.human_num = 1;
        world.left = 0;
        world.right = 2000;
        stage = std::make_shared<Data::Bg>();
        stage->w = 1500;
        stage->h = 400;
        stage->topY2 = 100;
        stage->botY2 = 700;
        Global::bg.clear();
        Global::bg.set("harbour", stage);
    }
    void TearDown() override {
        Global::bg.clear();
        StoryTickTest::TearDown();
    }
    // Makes bar the current one and starts it, as the bar change does after its preparation.
    void Start(const std::shared_ptr<StoryBar>& bar) {
        // The world gets a plain pointer and does not keep the bar alive; the caller's shared
        // pointer must last at least through StartBar.
        world.curBar = bar.get();
        world.StartBar();
    }
    std::shared_ptr<Storys::Story> story;
    std::shared_ptr<Data::Bg> stage;
};

// The left bound follows an intermediate goal, leftTarget2, that moves towards leftTarget as the
// reserves shrink. With all 10 of 10 left the goal is 330, just under the exact quarter of 1330,
// which is 332.5.
TEST_F(Bars, BoundsOpenWithTheReservesUsedUp) {
    world.leftFrom = 0;
    world.leftTarget = 1330;
    world.rightFrom = world.rightTarget = world.right = 2000;
    world.grpReserved_total_begin = 10;
    world.grpReserved_total = 10;  // nothing used yet: a quarter of the way
    world.sclX = 5000;
    world.EaseBarBounds();
    EXPECT_EQ(world.leftTarget2, 330);
    // One call moves the bound by 7.
    EXPECT_EQ(world.left, 7);
    // At 7 a call, 330 is reached within 48 calls. The surplus calls show that the bound stops on
    // the goal and does not run past it.
    for (int t = 0; t < 100; ++t) world.EaseBarBounds();
    EXPECT_EQ(world.left, 330);
    world.grpReserved_total = 0;  // all used: the whole way
    world.EaseBarBounds();
    EXPECT_EQ(world.leftTarget2, 1330);

    // Without reserves the targets apply directly; a target outside the area is taken at once.
    world.grpReserved_total_begin = world.grpReserved_total = 0;
    // The left bound is now to the right of its target, so the area has to widen; that happens in
    // one call, not in steps of 7.
    world.left = 500;
    world.leftTarget = 100;
    world.EaseBarBounds();
    EXPECT_EQ(world.left, 100);
    world.right = 2000;
    world.rightTarget = world.rightFrom = 4000;
    world.EaseBarBounds();
    EXPECT_EQ(world.right, 4000);
    // Narrowing is eased again: from 4000 towards 3000 the first call gives 3993.
    world.rightTarget = 3000;
    world.EaseBarBounds();
    EXPECT_EQ(world.right, 3993);
}

// Pins the edge of the condition: with the camera at 500 the bound stays at 0, and one further, at
// 501, it takes its first step of 7.
TEST_F(Bars, InMissionsTheLeftBoundWaitsForTheCamera) {
    Global::playing_mode = C::mode_mission;
    world.left = 0;
    world.leftFrom = 0;
    world.leftTarget = 1000;
    world.sclX = 500;
    world.EaseBarBounds();
    EXPECT_EQ(world.left, 0);
    world.sclX = 501;
    world.EaseBarBounds();
    EXPECT_EQ(world.left, 7);
}

TEST_F(Bars, EnemiesAndWalksHoldTheStoryBack) {
    world.enemy_exist = true;
    world.goGoGo = 3;
    EXPECT_TRUE(world.EnemyAndWalk());
    EXPECT_EQ(world.goGoGo, 2);
    // The call that does the recount still reports the story as held; the cleared flag counts from
    // the next call on.
    world.need_check_enemy = true;  // nobody is left: the recount clears it
    EXPECT_TRUE(world.EnemyAndWalk());
    EXPECT_FALSE(world.enemy_exist);
    EXPECT_FALSE(world.need_check_enemy);

    auto bar = Bar();
    bar->walk = "down";
    world.BarStartCommands(*bar, 0);
    // "down" is stored as 1000 plus 45 ticks, so the loop below is expected to run 45 times.
    EXPECT_EQ(world.storyWalk, 1045);
    int ticks = 0;
    while (world.EnemyAndWalk()) {
        ++ticks;
        // The call that brings the count to 0 still returns true but has already given the input
        // back, so the loop must leave before it expects inputIgnored.
        if (world.storyWalk == 0) break;
        EXPECT_TRUE(world.inputIgnored);
    }
    EXPECT_EQ(ticks, 45);
    EXPECT_FALSE(world.inputIgnored);
    EXPECT_FALSE(world.EnemyAndWalk());
}

TEST_F(Bars, WalksSetTheArrow) {
    // The sign of storyWalk gives the direction and an offset of 1000 marks a vertical walk; 45 is
    // the length in each case. Only the horizontal walks light the arrow, so the last column has
    // no meaning for "down" and "up".
    const std::tuple<const char*, int, int, bool> walks[] = {
        {"right", 45, 45, true}, {"left", -45, 45, false}, {"down", 1045, 0, false}, {"up", -1045, 0, false}};
    for (const auto& [walk, want, arrow, right] : walks) {
        // Without this reset the arrow of "left" would still be lit when "down" expects none.
        world.storyWalk = 0;
        world.goGoGo = 0;
        auto bar = Bar();
        bar->walk = walk;
        world.BarStartCommands(*bar, 0);
        EXPECT_EQ(world.storyWalk, want) << walk;
        EXPECT_EQ(world.goGoGo, arrow) << walk;
        if (arrow) {
            EXPECT_EQ(world.goGoGoRight, right) << walk;
        }
    }
}

TEST_F(Bars, TheBarChangeWaitsWhileAnEffectCounts) {
    story->bar = {Bar(), Bar(), Bar()};
    // The values that hold the change back end in 15, those that let it through end in 00: 3000
    // passes, while 3015 still has a count running.
    const std::pair<int, bool> effects[] = {{15, false},  {3015, false}, {0, true},
                                            {1000, true}, {3000, true},  {10300, true}};
    for (const auto& [effect, changes] : effects) {
        // A change that goes through advances bar_i and sets prevBar, so both are rewound for the
        // next case.
        world.bar_i = 0;
        world.prevBar = nullptr;
        world.storyEffect = effect;
        world.ChangeBar();
        EXPECT_EQ(world.bar_i, changes ? 1 : 0) << effect;
        EXPECT_EQ(world.prevBar, changes ? story->bar[0].get() : nullptr) << effect;
    }
}

// A bar with nothing in it starts and ends within one ChangeBar call: curBar is empty again and
// the bar is already prevBar. The clean-up of the groups must happen all the same, or the old
// groups would carry over into the next bar.
TEST_F(Bars, APlainBarStillClearsTheGroups) {
    story->bar = {Bar()};
    ObjH& enemy = Make("bandit", 1);
    Storys::StoryObj rec;
    enemy.storyO = &rec;
    // All six groups get non-zero or true values, so a group missed by the clean-up shows up.
    world.grpReserved = {1, 2, 3, 4, 5, 6};
    world.grpAlive.assign(6, true);
    world.grpForBoss.assign(6, true);
    world.ChangeBar();
    EXPECT_EQ(world.grpReserved, std::vector<int>(6, 0));
    EXPECT_EQ(world.grpAlive, std::vector<bool>(6, false));
    EXPECT_EQ(world.grpForBoss, std::vector<bool>(6, false));
    EXPECT_EQ(enemy.storyO, nullptr);
    EXPECT_EQ(world.curBar, nullptr);
    EXPECT_EQ(world.prevBar, story->bar[0].get());

    world.ChangeBar();  // past the last bar nothing starts
    // bar_i equals the number of bars, 1, and stays there, so calling again after the end is
    // harmless to the index.
    EXPECT_EQ(world.bar_i, 1);
    EXPECT_EQ(world.prevBar, story->bar[0].get());
}

// Of the three modes tried, story mode is the silent one; training logs the notice just as a
// mission does.
TEST_F(Bars, TheLastWaveIsLoggedInMissionsOnly) {
    for (int mode : {C::mode_story, C::mode_mission, C::mode_training}) {
        // A new bar list: the world lets go of the bars of the last round first.
        world.curBar = nullptr;
        world.prevBar = nullptr;
        story->bar = {Bar(), Bar(), Bar()};
        G::ClearGameLog();
        Global::playing_mode = mode;
        world.bar_i = 0;
        // The third change starts the last of the three bars, so the notice has to be the newest
        // entry by then, and it may appear only once over all three.
        for (int i = 0; i < 3; ++i) world.ChangeBar();
        const bool logged = !G::gameLogs.empty() && G::gameLogs.back() == word("Thisislastwave");
        EXPECT_EQ(logged, mode != C::mode_story) << mode;
        EXPECT_LE(G::gameLogs.size(), 1u);
    }
}

// A track is left running only if its name matches Global::music and a channel exists. The name
// alone is not enough: once musicC is empty, the same bar sets the track anew.
TEST_F(Bars, MusicOfTheBar) {
    auto bar = Bar();
    G::bgm_id = "old";
    Start(bar);
    EXPECT_EQ(G::bgm_id, "old");

    bar = Bar();
    bar->bgm = "road_theme";
    Global::music = "road_theme";
    Global::musicC = std::make_shared<FakeChannel>();
    Start(bar);
    EXPECT_EQ(G::bgm_id, "old");  // that track plays already

    Global::musicC = nullptr;
    Start(bar);
    EXPECT_EQ(G::bgm_id, "road_theme");
}

// A bar with a background moves the party to the new scene and tops it up. Make places everyone at
// x 100, so 120 tells who was moved. Health is raised to at least a quarter, 500 / 4 = 125: the
// hero at 125 keeps it, the dying ally goes from 0 to 125, and the recruit with 400 is not
// lowered.
TEST_F(Bars, TheBackgroundMovesAndRefreshesTheParty) {
    ObjH& hero = Make("hero", 0, 0);
    hero.hp = 125;  // exactly a quarter
    hero.mp = 0;
    hero.mMp = 300;
    ObjH& dying = Make("ally", 0);
    dying.hp = 0;
    dying.dieCounter = 40;
    Storys::StoryObj recruitRec;
    recruitRec.toHire = true;
    ObjH& recruit = Make("ally", 0);
    recruit.storyO = &recruitRec;
    recruit.goAI = ObjH::cmd_Stay;
    recruit.hp = 400;
    // Same team as the hero, but with con set to -2 the character is not moved along with the
    // party.
    ObjH& actor = Make("ally", 0, -2);
    ObjH& enemy = Make("bandit", 1);
    ObjH& waiting = Make("ally", 0);
    // Taken out of objZ and put into the backup list, to show that the move reaches party members
    // who are off the scene at the moment.
    world.RemoveObjFromObjZ(waiting);
    world.objZ_backup.push_back(&waiting);
    ObjH& mount = Make("mule", 1);
    mount.type = Spt::HORSE;
    world.sclX = 300;

    auto bar = Bar();
    bar->bg = std::make_shared<Storys::StoryBg>();
    bar->bg->bgId = "harbour";
    bar->bg->x = 120;
    bar->bg->y = -10;
    bar->bg->z = 300;
    bar->bg->facing = 1;
    Start(bar);
    EXPECT_EQ(world.bg, stage);
    for (ObjH* o : {&hero, &dying, &recruit, &waiting}) {
        EXPECT_EQ(o->x, 120) << o->id;
        EXPECT_EQ(o->iy, -10) << o->id;
        EXPECT_EQ(o->iz, 300) << o->id;
        EXPECT_EQ(o->facing, 1) << o->id;
    }
    EXPECT_NE(actor.x, 120);
    EXPECT_NE(enemy.x, 120);
    EXPECT_DOUBLE_EQ(hero.hp, 125);
    EXPECT_DOUBLE_EQ(hero.mp, 300);
    EXPECT_DOUBLE_EQ(dying.hp, 125);
    EXPECT_EQ(dying.dieCounter, 9999);
    EXPECT_DOUBLE_EQ(recruit.hp, 400);
    EXPECT_EQ(recruit.goAI, ObjH::cmd_KeepClose);
    EXPECT_EQ(world.sclX, World::NotDefined);
    EXPECT_TRUE(mount.deleted);  // a riderless mount of the previous scene
    EXPECT_EQ(world.curBar, nullptr);
    EXPECT_EQ(world.prevBar, bar.get());
}

TEST_F(Bars, WithoutBackgroundThePartyStays) {
    ObjH& hero = Make("hero", 0, 0);
    // Far below a quarter, so an unwanted refresh would show.
    hero.hp = 10;
    world.sclX = 300;
    Start(Bar());
    EXPECT_EQ(hero.x, 100);
    EXPECT_DOUBLE_EQ(hero.hp, 10);
    EXPECT_EQ(world.sclX, 300);
}

// Copies are the sum over the ratio of each share times the number of players, rounded down one by
// one. For 0.5 and 1.5 with two players that is 1 + 3 = 4; with one player 0 + 1 = 1. The reserve
// counts the later arrivals: 2 copies, 2 more times, 4 apiece make 16.
TEST_F(Bars, StoryObjectsCopiesAndReserves) {
    struct Case {
        const char* name;
        std::vector<double> ratio;  // empty: no ratio
        double humans;
        int times;
        bool toHire;
        int wantCopies, wantReserve;
    };
    const Case cases[] = {
        {"no ratio", {}, 1, 1, false, 1, 0},
        {"ratio for two players", {0.5, 1.5}, 2, 1, false, 4, 0},
        {"ratio for one player", {0.5, 1.5}, 1, 1, false, 1, 0},
        {"shares too small", {0.4, 0.9}, 1, 3, false, 0, 0},
        {"coming three times", {1, 1}, 1, 3, false, 2, 16},
        {"a recruit adds no reserve", {}, 1, 3, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One world serves all the cases, so the objects and group counts of the previous case
        // have to go first.
        world.ReleaseAll();
        world.grpReserved.assign(6, 0);
        world.grpAlive.assign(6, false);
        world.human_num = c.humans;
        auto rec = Enemy("bandit", 2, c.times);
        // A record without a ratio leaves the member unset, which gives one copy; it is not the
        // same as a ratio with no shares.
        if (!c.ratio.empty()) rec->ratio = c.ratio;
        rec->toHire = c.toHire;
        auto bar = Bar();
        bar->obj = std::vector<std::shared_ptr<Storys::StoryObj>>{rec};
        Start(bar);
        EXPECT_EQ(static_cast<int>(world.objZ.size()), c.wantCopies);
        EXPECT_EQ(world.grpReserved[2], c.wantReserve);
        EXPECT_EQ(world.grpReserved_total_begin, c.wantReserve);
        EXPECT_EQ(world.grpReserved_total, c.wantReserve);
    }
}

// The records are handled in list order. A guard whose bossGrp is 1 is left out if group 1 has not
// come yet, and is not made up for when the boss follows in the same list.
TEST_F(Bars, BossGuardsComeOnlyAfterTheirBoss) {
    auto guard = Enemy("bandit", 0);
    guard->bossGrp = 1;
    auto boss = Enemy("chief", 1);
    auto bar = Bar();
    bar->obj = std::vector<std::shared_ptr<Storys::StoryObj>>{guard, boss};
    Start(bar);
    EXPECT_EQ(world.objZ.size(), 1u);
    EXPECT_TRUE(world.grpForBoss[1]);
    EXPECT_TRUE(world.enemy_exist);

    world.ReleaseAll();
    world.grpAlive.assign(6, false);
    // The same two records with the boss first: now both come.
    bar->obj = std::vector<std::shared_ptr<Storys::StoryObj>>{boss, guard};
    Start(bar);
    EXPECT_EQ(world.objZ.size(), 2u);
}

// A bar with no object list leaves enemy_exist alone but still zeroes the reserve totals. A list
// that is present but empty does lead to a recount, which finds nobody and clears the flag.
TEST_F(Bars, ObjectsWithoutBarKeepTheEnemyFlagAndAnEmptyListRecounts) {
    world.enemy_exist = true;
    world.grpReserved_total = world.grpReserved_total_begin = 9;
    Start(Bar());
    EXPECT_TRUE(world.enemy_exist);
    EXPECT_EQ(world.grpReserved_total, 0);
    EXPECT_EQ(world.grpReserved_total_begin, 0);

    auto empty = Bar();
    empty->obj = std::vector<std::shared_ptr<Storys::StoryObj>>{};
    Start(empty);
    EXPECT_FALSE(world.enemy_exist);
}

TEST_F(Bars, AStoryObjectOfAnUnloadedSpriteIsLeftOut) {
    auto ghost = Enemy("ghost", 0, 3);
    auto bandit = Enemy("bandit", 0, 2);
    auto bar = Bar();
    bar->obj = std::vector<std::shared_ptr<Storys::StoryObj>>{ghost, bandit};
    // Has to exist before Start, since it collects the lines logged during its lifetime.
    rt::Log::Capture cap;
    Start(bar);
    EXPECT_EQ(cap.lines(), std::vector<std::string>{"Error! 2093152 Sprite: 'ghost' undefined."});
    ASSERT_EQ(world.objZ.size(), 1u);
    EXPECT_EQ(world.objZ[0]->spt->id, "bandit");
    // Only the bandit's one later arrival counts, worth 4. The ghost, set to come three times,
    // must add nothing.
    EXPECT_EQ(world.grpReserved[0], 4);
}

// The arrow needs a shift of more than 960: from 1000 to 40 is exactly 960 and lights nothing, to
// 39 is 961 and does. If both sides open, the wider one gives the direction: 4000 to the left
// beats 1500 to the right.
TEST_F(Bars, GoOnArrowAndBounds) {
    struct Case {
        const char* name;
        bool withBg, drama;
        int L, R;
        int wantGo;
        bool wantRight;
        // wantRight_ is the expected right bound, not to be confused with wantRight above, the
        // direction of the arrow.
        int wantLeft, wantLeftTarget, wantRight_, wantRightTarget;
    };
    const int U = StoryBar::unsetLimit;
    // The area before the bar: 1000 .. 2000 (a stage resets it to 0 .. 3000 first).
    const Case cases[] = {
        {"exactly a screen to the left: no arrow", false, false, 40, U, 0, false, 1000, 40, 2000, 5},
        {"a screen and one to the left", false, false, 39, U, 159, false, 1000, 39, 2000, 5},
        {"only the right bound moves", false, false, U, 4000, 159, true, 1000, 5, 2000, 4000},
        {"during a drama the bounds jump", false, true, U, 4000, 159, true, 1000, 5, 4000, 4000},
        {"both sides, wider to the left", false, false, -3000, 3500, 159, false, 1000, -3000, 2000, 3500},
        {"with a stage the bounds apply at once", true, false, 200, 2500, 0, false, 200, 200, 2500, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.left = world.leftFrom = 1000;
        world.right = world.rightFrom = 2000;
        // 5 is a marker that no case asks for: where it is still there afterwards, an unset limit
        // has left the target untouched.
        world.leftTarget = world.rightTarget = 5;
        world.goGoGo = 0;
        world.goGoGoLeft = world.goGoGoRight = false;
        world.playingDrama = c.drama;
        auto bar = Bar();
        bar->left = c.L;
        bar->right = c.R;
        if (c.withBg) {
            bar->bg = std::make_shared<Storys::StoryBg>();
            bar->bg->bgId = "harbour";
        }
        Start(bar);
        EXPECT_EQ(world.goGoGo, c.wantGo);
        if (c.wantGo) {
            EXPECT_EQ(world.goGoGoRight, c.wantRight);
            EXPECT_EQ(world.goGoGoLeft, !c.wantRight);
        }
        EXPECT_EQ(world.left, c.wantLeft);
        EXPECT_EQ(world.leftTarget, c.wantLeftTarget);
        EXPECT_EQ(world.right, c.wantRight_);
        EXPECT_EQ(world.rightTarget, c.wantRightTarget);
    }
}

// The front line lies 60 above the given bottom: 1234 - 60 = 1174. A bar that gives no bottom
// keeps the old value, shown by the 5.
TEST_F(Bars, TheBarsFrontLine) {
    auto bar = Bar();
    bar->bot = 1234;
    Start(bar);
    EXPECT_EQ(world.boty2, 1174);
    EXPECT_EQ(world.bgh2, 1234);
    world.boty2 = 5;
    Start(Bar());
    EXPECT_EQ(world.boty2, 5);
}

// The sample story headless: each tick runs the story phases, the drawing order and the clock; the
// cast plays its part between ticks (enemies fall, actors finish their moves, the player reads).
TEST_F(Bars, TheSampleStoryPlaysToItsEnd) {
    std::ifstream in(std::string(TOLLVANE_FIXTURES_DIR) + "/stories/lantern_road.xml");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    story->storyid = "tale01";
    story->LoadStoryBody(rt::Xml::parse(text.str()).root);
    ASSERT_EQ(story->bar.size(), 3u);
    // The cast of the story file must be registered before its bars start, as objects of unknown
    // sprites are skipped.
    Global::sptHash["lanternkeeper"] = humanSprite("lanternkeeper");
    Global::sptHash["ferryman"] = humanSprite("ferryman");
    Make("hero", 0, 0);

    bool sawEnemies = false, sawDrama = false, sawTalk = false, sawMoves = false;
    int tick = 0;
    bool press = false;
    for (; tick < 2000; ++tick) {
        world.checkRuleC = (world.checkRuleC + 1) % 30;
        // A press noted after one tick is passed on in the next and lasts for that tick alone,
        // unless the talk is still open.
        world.drama_hit_a = press;
        press = false;
        world.RunStory();
        world.SortDrawOrder();
        world.AdvanceClock();
        // All three bars have been started, none is current and no drama runs. Leaving here skips
        // the increment of tick, hence the tick + 1 in the check of the clock.
        if (world.bar_i == 3 && !world.curBar && !world.playingDrama) break;

        // The cast between ticks.
        for (Obj* o : std::vector<Obj*>(world.obj)) {
            // Works on a copy of the list, because Delete may change world.obj during the loop.
            if (o->team != 1 || o->type != Spt::HUMAN) continue;
            sawEnemies = true;
            world.Delete(*o);
            // Without reserves no one comes after the fallen, and the recount asked for next can
            // clear the enemy flag that holds the story back.
            world.grpReserved.assign(6, 0);
            world.need_check_enemy = true;
        }
        sawDrama = sawDrama || world.playingDrama;
        for (Obj* o : world.obj) {
            if (o->dramaA) sawMoves = true;
            // Stands for the actor having finished its move, so that the step can end.
            o->dramaA = nullptr;
        }
        if (world.actionPerforming && world.dramaAction && world.dramaAction->t) {
            sawTalk = true;
            press = true;
        }
    }
    // The limit of 2000 ticks turns a story that gets stuck into a failed check rather than an
    // endless loop.
    EXPECT_LT(tick, 2000);
    EXPECT_TRUE(sawEnemies);
    EXPECT_TRUE(sawDrama);
    EXPECT_TRUE(sawTalk);
    EXPECT_TRUE(sawMoves);
    EXPECT_EQ(world.prevBar, story->bar[2].get());
    EXPECT_EQ(G::bgm_id, "road_theme");
    EXPECT_EQ(world.bg, stage);
    EXPECT_FALSE(world.obj_are_backuped);
    EXPECT_EQ(world.clock, tick + 1);
    // The fight clock stands still during dramas, so it has to lag behind once one has played.
    EXPECT_LT(world.fightclock, world.clock);
    EXPECT_EQ(world.winWaitC, 0);
}

}  // namespace
}  // namespace story_tick
