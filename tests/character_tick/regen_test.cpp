// Who drives a character (story staging, drama, computer control, the go point), the regeneration
// of HP, MP and stamina, and the low-HP cards.
#include <algorithm>
#include <functional>

#include "TickFixture.h"

namespace character_tick {
namespace {

// Standing, lying, guarding and burning all share one frame, so tests that compare these poses see
// differences that come from the action alone and not from frame data.
std::shared_ptr<Spt> regenSprite() {
    SpriteBuilder b;
    b.spt->id = "hero";
    Frame& stand = b.frame();
    stand.last = true;
    stand.duration = 5;
    b.action(0, C::_basic, C::_stand, &stand, "stand");
    // The stand reference is used again after this call adds another frame, so the builder has to
    // keep the frames it has handed out at a fixed address.
    b.action(0, C::_hurt, C::_fall1, &b.frame(-1, false), "fall1");
    b.action(0, C::_hurt, C::_lie, &stand, "lie");
    b.action(C::_gua, C::_basic, C::_stand, &stand, "guard");
    // The burn cost belongs to the action, not to the shared frame, so standing costs nothing. In
    // the table one step with mpBurn 4 takes MP from 50 to 45, and none of the usual gain of 0.7
    // shows.
    b.action(0, C::_basic, 5, &stand, "burn").mpBurn = 4;
    return b.spt;
}

// Values expected after a single Run. They are compared within 1e-9 because the steps are
// fractions such as 0.2 or 100.0 / 1500.
struct Expect {
    double hp, mp, st;
};

// Each row isolates one rule by its distance from 50. Stamina gains 2.5 at st_s 0 and 4.5 at st_s
// 40. MP gains 0.7 at 50 HP and 1.0 at 20 HP, and card 11 turns 0.7 into 1.4. A character without
// HP gains nothing, not even stamina.
TEST_F(TickTest, OneRegenerationStepTable) {
    // A con of 0 is a player and -1 the computer. The setup runs after the defaults are in place,
    // so it may override fields of the character as well as global rules.
    struct Case {
        const char* name;
        int team, con;
        std::function<void(ObjH&)> setup;
        Expect want;
    };
    // Defaults: HP, MP and stamina 50 of 100, st_s 0, a player character of team 0 with no stage
    // rule; the player's MP stops (player_mp_stop) unless the case says otherwise, so only the step
    // under test moves MP.
    const std::vector<Case> cases = {
        {"potion healing", 0, 0, [](ObjH& h) { h.hp_add = 5; }, {50.2, 50, 52.5}},
        {"potion healing at full HP", 0, 0, [](ObjH& h) { h.hp_add = 5, h.hp = 100; }, {100, 50, 52.5}},
        {"hit-free HP loss",
         0,
         0,
         [](ObjH&) { Global::time_count = 1, Global::player_hp_lose_if_no_hit_for_7s = true; },
         {49.6, 50, 52.5}},
        {"hit-free MP loss, and no regeneration",
         0,
         0,
         [](ObjH&) {
             // The loop switches the general MP stop on before each setup, so it is lifted here to
             // let the hit-free rule alone decide the loss of 0.8.
             Global::player_mp_stop = false;
             Global::time_count = 1, Global::player_mp_lose_if_no_hit_for_7s = true;
         },
         {50, 49.2, 52.5}},
        {"hit-free MP stop: nothing",
         0,
         0,
         [](ObjH&) {
             // With the general stop still on, MP would stay at 50 for that reason and the case
             // would say nothing about the hit-free rule.
             Global::player_mp_stop = false;
             Global::time_count = 1, Global::player_mp_stop_if_no_hit_for_7s = true;
         },
         {50, 50, 52.5}},
        {"enemy regeneration",
         1,
         -1,
         [](ObjH&) { Global::enemy_regen_hp = true; },
         {50 + 100.0 / 1500, 50.7, 52.5}},
        {"enemy regeneration stops at the maximum",
         1,
         -1,
         [](ObjH& h) { Global::enemy_regen_hp = true, h.hp = 99.99; },
         {100, 50.7, 52.5}},
        {"enemy regeneration never lowers HP above the maximum",
         1,
         -1,
         [](ObjH& h) { Global::enemy_regen_hp = true, h.hp = 101; },
         {101, 50.7, 52.5}},
        {"trickle near death", 0, 0, [](ObjH& h) { h.hp = 10; }, {10.05, 50, 52.5}},
        {"no trickle while invincible", 0, 0, [](ObjH& h) { h.hp = 10, h.invC = -5; }, {10, 50, 52.5}},
        {"no trickle below 1.5 HP", 0, 0, [](ObjH& h) { h.hp = 1; }, {1, 50, 52.5}},
        {"MP burn",
         0,
         0,
         [](ObjH& h) { Global::player_mp_stop = false, h.SetA(0, C::_basic, 5); },
         {50, 45, 52.5}},
        {"MP regeneration above half HP", 1, -1, [](ObjH&) {}, {50, 50.7, 52.5}},
        {"MP regeneration grows as HP falls", 1, -1, [](ObjH& h) { h.hp = 20; }, {20, 51, 52.5}},
        {"easy computer enemies regenerate more", 1, -1, [](ObjH&) { ObjH::diff = 1; }, {50, 51.3, 52.5}},
        {"player MP stopped", 0, 0, [](ObjH&) {}, {50, 50, 52.5}},
        {"card 11 doubles and ignores the MP stop",
         0,
         0,
         [](ObjH&) { Global::gamesetup_card = C::card_11; },
         {50, 51.4, 52.5}},
        {"card 11 under a hit-free MP rule",
         0,
         0,
         [](ObjH&) {
             // The general MP stop stays on here, and the previous case shows that card 11 ignores
             // it. The 50 therefore comes from the hit-free rule, which does hold back the card's
             // 1.4.
             Global::gamesetup_card = C::card_11;
             Global::time_count = 1, Global::player_mp_stop_if_no_hit_for_7s = true;
         },
         {50, 50, 52.5}},
        {"a clone outside story mode",
         1,
         -1,
         [this](ObjH& h) { h.cloneParent = &world.NewObj("p", nullptr); },
         {50, 50, 52.5}},
        {"a clone in story mode",
         1,
         -1,
         [this](ObjH& h) { Global::storyMode = true, h.cloneParent = &world.NewObj("p", nullptr); },
         {50, 50.7, 52.5}},
        {"full-MP time", 0, 0, [](ObjH& h) { h.mpu = 10; }, {50, 100, 52.5}},
        {"stamina grows faster the longer it rests", 0, 0, [](ObjH& h) { h.st_s = 40; }, {50, 50, 54.5}},
        {"stamina stops at its maximum", 0, 0, [](ObjH& h) { h.st = 99; }, {50, 50, 100}},
        {"no HP: nothing at all", 0, 0, [](ObjH& h) { h.hp = 0, h.mp_add = 5, h.mpu = 3; }, {0, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Setups change statics such as ObjH::diff, Global::storyMode and the card, and these
        // outlive the case. Without a reset the later rows would depend on the earlier ones.
        resetTickStatics();
        // This and the MP stop must follow the reset, which would otherwise be free to undo them.
        ObjH::wobj = &world.obj;
        Global::player_mp_stop = true;
        ObjH& h = character(regenSprite(), c.team, c.con);
        // All three start well below the maximum of 100, so a gain is not cut off unless the setup
        // moves the value up first.
        h.hp = h.mp = h.st = 50;
        h.st_s = 0;
        c.setup(h);
        // A counter of 0 makes the direct call to Run a regeneration step. A test that goes
        // through tick() starts from 2 instead, as the schedule test does.
        ObjH::mp_recover = 0;
        h.Run();
        EXPECT_NEAR(h.hp, c.want.hp, 1e-9);
        EXPECT_NEAR(h.mp, c.want.mp, 1e-9);
        EXPECT_NEAR(h.st, c.want.st, 1e-9);
    }
}

// HP moves on ticks 1 and 4 only: each step adds 0.2 and uses up one hp_add. The MP potion pays at
// most 2.1 a tick out of mp_add, so 5 is paid as 2.1, 2.1 and the remaining 0.8.
TEST_F(TickTest, RegenerationScheduleOverTicks) {
    // HP and MP steps come on one tick in three; the MP potion pays out every tick.
    Global::player_mp_stop = true;
    ObjH& h = character(regenSprite());
    h.hp = 50;
    h.hp_add = 2;
    h.mp = 10;
    h.mp_add = 5;
    ObjH::mp_recover = 2;  // the first tick is a step tick
    // State after a tick, including what is left of both potions, so a payment that is not
    // deducted from its budget fails too.
    struct Row {
        double hp, mp, mp_add;
        int hp_add;
    };
    const std::vector<Row> want = {
        {50.2, 12.1, 2.9, 1}, {50.2, 14.2, 0.8, 1}, {50.2, 15.0, 0, 1},
        {50.4, 15.0, 0, 0},   {50.4, 15.0, 0, 0},   {50.4, 15.0, 0, 0},
    };
    for (std::size_t t = 0; t < want.size(); ++t) {
        SCOPED_TRACE("tick " + std::to_string(t + 1));
        tick(h);
        EXPECT_NEAR(h.hp, want[t].hp, 1e-9);
        EXPECT_NEAR(h.mp, want[t].mp, 1e-9);
        EXPECT_NEAR(h.mp_add, want[t].mp_add, 1e-9);
        EXPECT_EQ(h.hp_add, want[t].hp_add);
    }
}

// One step of the hit-free loss takes 0.4, so 0.3 HP drops below zero. The character must go into
// the fall action with an upward speed of -30 in place of its -10, and card 10 must not rescue it
// on the same tick.
TEST_F(TickTest, HitFreeHpLossKnocksDownAndBlocksTheCard) {
    Global::time_count = 1;
    Global::player_hp_lose_if_no_hit_for_7s = true;
    Global::gamesetup_card = C::card_10;
    ObjH& h = character(regenSprite());
    h.hp = 0.3;
    h.vy = -10;
    h.stun = 5;  // holds still, so the fall speed is seen as set
    ObjH::mp_recover = 0;
    h.Run();
    EXPECT_LE(h.hp, 0);
    EXPECT_EQ(h.ati, C::_hurt);
    EXPECT_EQ(h.ai, C::_fall1);
    EXPECT_EQ(h.vy, -30);
    // A card that fires sets this timer to 3960, so 0 shows that the card stayed unused although
    // the HP is far below its limit.
    EXPECT_EQ(Global::card_timer, 0);
}

// The sign and size of storyWalk choose the key: 2 to 999 is right, above 1001 down, and the
// negative values mirror this as left and up. The values 1, 1000 and 1001 and their negatives
// press nothing, so the rows sit on both sides of each border.
TEST_F(TickTest, StoryWalkSetsOneDirection) {
    struct Case {
        int walk;
        bool u, d, l, r;
    };
    const Case cases[] = {
        {1, false, false, false, false},     {-1, false, false, false, false},
        {1000, false, false, false, false},  {1001, false, false, false, false},
        {-1000, false, false, false, false}, {-1001, false, false, false, false},
        {2, false, false, false, true},      {999, false, false, false, true},
        {1002, false, true, false, false},   {-2, false, false, true, false},
        {-999, false, false, true, false},   {-1002, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.walk);
        ObjH& h = character(regenSprite(), 1, -1);
        // Leftover input is planted on purpose: Run has to clear the key text and the pressed key,
        // and must release left in every row that does not walk left.
        h.keyS1 = "a";
        h.keyP = C::_kA;
        h.pL = true;
        world.inputIgnored = true;
        world.storyWalk = c.walk;
        h.Run();
        EXPECT_EQ(h.keyS1, "");
        EXPECT_EQ(h.keyP, 0);
        // Comparing the four directions as one list also catches a second key that is pressed
        // together with the right one.
        EXPECT_EQ(std::vector<bool>({h.pU, h.pD, h.pL, h.pR}), std::vector<bool>({c.u, c.d, c.l, c.r}));
    }
}

// While a drama plays, a lying character stays down because its frame time returns to 0 and dizzy
// is raised from 3 to 100. A guarding one gets its frame time reset too, and its last guard time
// is set to the world clock.
TEST_F(TickTest, DramaHoldsLyingAndGuardingPoses) {
    world.inputIgnored = true;
    world.playingDrama = true;
    world.clock = 77;
    ObjH& lying = character(regenSprite(), 1, -1);
    lying.SetA(0, C::_hurt, C::_lie);
    // A start value other than 0 is needed, or the check for 0 would pass without any reset.
    lying.dur = 4;
    lying.dizzy = 3;
    lying.stun = 5;  // no handler or frame advance after the hold
    lying.Run();
    EXPECT_EQ(lying.dur, 0);
    EXPECT_EQ(lying.dizzy, 100);

    ObjH& guard = character(regenSprite(), 1, -1);
    guard.SetA(C::_gua, C::_basic, C::_stand);
    guard.dur = 4;
    guard.stun = 5;
    guard.Run();
    EXPECT_EQ(guard.lastGuard, 77);
    EXPECT_EQ(guard.dur, 0);
}

// A computer decision shows up as one random draw, which moves Global::rp from 10 to 11. The
// border lies between clock 25, where nothing is drawn, and 26. Players and mounts draw nothing
// even after it.
TEST_F(TickTest, ComputerControlDrawsOnlyWhenItMayAct) {
    struct Case {
        const char* name;
        int con, clock;
        bool mount;
        int wantDraws;
    };
    const Case cases[] = {
        {"computer after the start", -1, 26, false, 1},
        {"computer at tick 25", -1, 25, false, 0},
        {"player", 0, 26, false, 0},
        {"computer mount", -1, 26, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjH& h = character(regenSprite(), 1, c.con);
        // The type has to change before Run, since that is where it is decided whether the
        // character may act.
        if (c.mount) h.type = Spt::HORSE;
        world.clock = c.clock;
        Global::rp = 10;
        h.Run();
        EXPECT_EQ(Global::rp, 10 + c.wantDraws);
    }
}

TEST_F(TickTest, APlayersGoPointFollowsIt) {
    ObjH& h = character(regenSprite());
    // The go point is taken from the whole-number position and the region. The test sets ix and iz
    // and leaves x and z alone, so these two fields are what Run reads.
    h.ix = 345;
    h.iz = 210;
    h.bt_region = 3;
    h.Run();
    EXPECT_EQ(h.gox, 345);
    EXPECT_EQ(h.goz, 210);
    EXPECT_EQ(h.gor, 3);
}

// A card fires for a player whose HP is below 30 % of the maximum, while the card is rested and no
// potion healing is pending. Times run at 33 ticks a second: 40 s is 1320 ticks, seen as 1319
// after the same tick, and 30 s is 990, seen as -989.
TEST_F(TickTest, LowHpCardTable) {
    struct Case {
        const char* name;
        int card, timer, con;
        double hp;
        std::function<void(ObjH&)> setup;
        bool fires;
        std::function<void(const ObjH&)> check;
    };
    const std::vector<Case> cases = {
        // The full-MP time of the card counts down from the same tick.
        {"card 7: full MP for 40 s", 7, 0, 0, 20, [](ObjH&) {}, true,
         [](const ObjH& h) { EXPECT_EQ(h.mpu, 1319); }},
        {"card 7 keeps a longer full-MP time", 7, 0, 0, 20, [](ObjH& h) { h.mpu = 2000; }, true,
         [](const ObjH& h) { EXPECT_EQ(h.mpu, 1999); }},
        // The end-of-tick upkeep already counts the invincibility one tick down.
        {"card 8: invincible for 30 s", 8, 0, 0, 20, [](ObjH&) {}, true,
         [](const ObjH& h) { EXPECT_EQ(h.invC, -989); }},
        {"card 8 keeps a longer invincibility", 8, 0, 0, 20, [](ObjH& h) { h.invC = -1200; }, true,
         [](const ObjH& h) { EXPECT_EQ(h.invC, -1199); }},
        {"card 9: a quarter and healing steps", 9, 0, 0, 10, [](ObjH& h) { h.mHp = 120; }, true,
         [](const ObjH& h) {
             // The quarter is 25, which takes 10 to 35, although mHp is 120: the share is not
             // taken from mHp. Card 10 likewise adds 90 with mHp at 1000, giving 110, while at a
             // maximum of 100 the same sum is capped.
             EXPECT_NEAR(h.hp, 35, 1e-9);
             EXPECT_EQ(h.hp_add, 50);
         }},
        {"card 10: nine tenths, capped", 10, 0, 0, 20, [](ObjH&) {}, true,
         [](const ObjH& h) { EXPECT_EQ(h.hp, 100); }},
        {"card 10 below a high maximum", 10, 0, 0, 20, [](ObjH& h) { h.hp_add = 0, h.mHp = 1000; }, true,
         [](const ObjH& h) { EXPECT_NEAR(h.hp, 110, 1e-9); }},
        {"another card does nothing", 4, 0, 0, 20, [](ObjH&) {}, false, [](const ObjH&) {}},
        {"29 % fires", 8, 0, 0, 29, [](ObjH&) {}, true, [](const ObjH&) {}},
        {"30 % does not", 8, 0, 0, 30, [](ObjH&) {}, false, [](const ObjH&) {}},
        {"the card rests", 8, 5, 0, 20, [](ObjH&) {}, false, [](const ObjH&) {}},
        {"computer characters never fire", 8, 0, -1, 20, [](ObjH&) {}, false, [](const ObjH&) {}},
        {"potion healing blocks it", 8, 0, 0, 20, [](ObjH& h) { h.hp_add = 2; }, false, [](const ObjH&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Global::gamesetup_card = c.card;
        Global::card_timer = c.timer;
        // The sounds, effects and log lines below are counted as exactly one or none, so those of
        // earlier cases have to go first.
        world.sfxQueue.clear();
        world.objT.clear();
        G::gameLogs.clear();
        ObjH& h = character(regenSprite(), 0, c.con);
        h.hp = c.hp;
        h.invC2 = 5;  // no trickle
        // The setup follows the HP and invC2 defaults, so a case can replace them, and precedes
        // Run, which makes the card decision.
        c.setup(h);
        ObjH::mp_recover = 0;
        h.Run();
        // Firing starts a rest of 3960 ticks, or 120 s. Run does not count the rest down itself:
        // the resting case begins with 5 and still has 5.
        EXPECT_EQ(Global::card_timer, c.fires ? 3960 : c.timer);
        EXPECT_EQ(G::gameLogs.size(), c.fires ? 1u : 0u);
        const std::vector<int> played = sounds();
        EXPECT_EQ(std::count(played.begin(), played.end(), G::sfxCard_Magic), c.fires ? 1 : 0);
        EXPECT_EQ(world.objT.size(), c.fires ? 1u : 0u);
        c.check(h);
    }
}

// The words are looked up by keys built from the card number and the sprite id: card_9,
// card_desc_9_s and hero_s. The closing bracket, the font end tag and the spaces in the expected
// line belong to no word, so the code adds them.
TEST_F(TickTest, TheCardLineNamesCardCharacterAndEffect) {
    addWord("fontcard", "<C>[");
    addWord("card_9", "Heal");
    addWord("font0", "<T0>");
    addWord("hero_s", "Hro");
    addWord("fontc", "</T>");
    addWord("card_desc_9_s", "a quarter back");
    Global::gamesetup_card = 9;
    // A value other than 0 shows that the effect takes its frame from magicF. It is a static that
    // outlives the test, hence the reset at the end.
    World::magicF = 2;
    ObjH& h = character(regenSprite());
    h.hp = 10;
    h.ix = 300;
    h.iz = 400;
    ObjH::mp_recover = 0;
    h.Run();
    EXPECT_EQ(G::gameLogs, std::vector<std::string>{"<C>[Heal]</font> <T0>Hro</T> a quarter back"});
    // This must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(world.objT.size(), 1u);
    const Obj& e = *world.objT.front();
    EXPECT_EQ(e.fi, 2);
    EXPECT_EQ(e.ix, 300);
    EXPECT_EQ(e.iz, 400);
    EXPECT_EQ(e.iy, -150);  // on the ground: at a fixed height
    World::magicF = 0;
}

}  // namespace
}  // namespace character_tick
