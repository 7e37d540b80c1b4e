// The battle tick: which phases run, in which order, for each kind of match; the phase counters,
// the stage's time limit, the no-hit and card timers; the object loops and the contact passes; the
// rule counter with the army battle's time limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Bt_troop.h"
#include "world_tick/TickFixture.h"

namespace world_tick {
namespace {

// Phase names are compared as text. Two vectors of const char* would be compared by address, which
// depends on where the literals are stored.
std::vector<std::string> names(const std::vector<const char*>& phases) {
    return {phases.begin(), phases.end()};
}

TEST_F(TickTest, PhasesRunInTheirOrderForEachKindOfMatch) {
    const std::vector<std::string> common1 = {"clocks", "objects"};
    struct Case {
        const char* what;
        bool vs, story, battle, stage;
        int ruleBefore, clockBefore, allyGreen, mode, act;
        std::vector<std::string> expected;
    };
    // The rows change one condition or a few at a time. The census and control phases appear when
    // the rule counter steps from 4 to 5, not from 3 to 4. A clock of 1979 becomes 1980 during the
    // tick, which is 60 seconds of 33 ticks, so the minute events run.
    const std::vector<Case> cases = {
        {"versus, no stage",
         true,
         false,
         false,
         false,
         3,
         10,
         0,
         C::mode_vs,
         0,
         {"clocks", "objects", "contacts and hits", "camera", "sounds", "rule counter and time limit",
          "results", "drawing order, clock and notices", "key records"}},
        {"duel of act 2 on a stage",
         true,
         false,
         false,
         true,
         3,
         10,
         0,
         C::mode_duel,
         2,
         {"clocks", "objects", "obstacles and bounds", "contacts and hits", "camera", "sounds",
          "rule counter and time limit", "results", "drawing order, clock and notices", "duel aid",
          "key records"}},
        {"duel of act 5: no aid",
         true,
         false,
         false,
         false,
         3,
         10,
         0,
         C::mode_duel,
         5,
         {"clocks", "objects", "contacts and hits", "camera", "sounds", "rule counter and time limit",
          "results", "drawing order, clock and notices", "key records"}},
        {"story",
         false,
         true,
         false,
         true,
         3,
         10,
         0,
         C::mode_story,
         0,
         {"drama keys", "clocks", "objects", "obstacles and bounds", "contacts and hits", "camera", "sounds",
          "rule counter and time limit", "story", "drawing order, clock and notices", "key records"}},
        {"army battle, no census",
         false,
         false,
         true,
         true,
         3,
         10,
         0,
         C::mode_battle,
         0,
         {"clocks", "objects", "obstacles and bounds", "contacts and hits", "camera", "sounds", "mini-map",
          "rule counter and time limit", "results", "drawing order, clock and notices", "key records"}},
        {"army battle, census tick",
         false,
         false,
         true,
         true,
         4,
         10,
         0,
         C::mode_battle,
         0,
         {"clocks", "objects", "obstacles and bounds", "contacts and hits", "camera", "sounds", "mini-map",
          "rule counter and time limit", "army census", "army control", "results",
          "drawing order, clock and notices", "key records"}},
        {"army battle, whole minute, green ally",
         false,
         false,
         true,
         false,
         3,
         1979,
         11,
         C::mode_battle,
         0,
         {"clocks", "objects", "contacts and hits", "camera", "sounds", "mini-map",
          "rule counter and time limit", "results", "drawing order, clock and notices", "green army",
          "minute events", "key records"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode flags are statics shared by all rows, so each row writes every one of them; a
        // flag left over from the row before would add or drop phases.
        Global::vsMode = c.vs;
        Global::storyMode = c.story;
        Global::battleMode = c.battle;
        Global::playing_mode = c.mode;
        Global::playing_act = c.act;
        World::bt_ally_green = c.allyGreen;
        // Without a stage there is nothing to collide with, and the obstacles and bounds phase is
        // left out of the tick.
        world.bg = c.stage ? std::make_shared<Data::Bg>() : nullptr;
        world.checkRuleC = c.ruleBefore;
        world.clock = c.clockBefore;
        world.Run();
        // tickPhases describes the latest Run alone. The same world serves all rows, so a list
        // that kept growing would fail from the second row on.
        EXPECT_EQ(names(world.tickPhases), c.expected);
        EXPECT_EQ(world.clock, c.clockBefore + 1);
        // The rule counter runs from 0 to 29 and wraps, and it moves in every kind of match, not
        // just in army battles.
        EXPECT_EQ(world.checkRuleC, (c.ruleBefore + 1) % 30);
    }
}

TEST_F(TickTest, ArmyPhasesRunOnSixTicksOfThirtyAndTheMiniMapCycles) {
    Global::battleMode = true;
    int census = 0;
    std::vector<int> mapPhases;
    // Thirty ticks are one full round of the rule counter, so the census count does not depend on
    // the value it starts from.
    for (int t = 0; t < 30; ++t) {
        world.Run();
        for (const char* p : world.tickPhases) census += std::string(p) == "army census";
        mapPhases.push_back(world.drawMapC);
    }
    // Six in thirty is one census for every five ticks, in step with the move from 4 to 5 in the
    // phase table above.
    EXPECT_EQ(census, 6);
    // A new world starts the cycle at 1; it wraps after 11.
    EXPECT_EQ(mapPhases[0], 2);
    // Entry t is the value after t + 1 ticks: 1 + 10 = 11 at entry 9, then 0 and 1 again, a cycle
    // of twelve values.
    EXPECT_EQ(mapPhases[9], 11);
    EXPECT_EQ(mapPhases[10], 0);
    EXPECT_EQ(mapPhases[11], 1);

    // Outside army battles the mini-map phase stands still.
    Global::battleMode = false;
    Global::vsMode = true;
    const int before = world.drawMapC;
    world.Run();
    EXPECT_EQ(world.drawMapC, before);
}

TEST_F(TickTest, PhaseCountersAndRegenerationCycles) {
    int hpZero = 0, mpZero = 0;
    // 72 ticks are three rounds of the longest counter, 24, and also a whole number of both
    // regeneration cycles, so the zero counts below come out exact.
    for (int t = 1; t <= 72; ++t) {
        world.RunClocks();
        EXPECT_EQ(World::dig24, t % 24);
        // The shorter counters are derived from the longer ones. As 12 divides 24 and 6 divides
        // 12, tick 31 gives 7, 7 and 1, the same as plain remainders.
        EXPECT_EQ(World::dig12, t % 24 % 12);
        EXPECT_EQ(World::dig6, t % 24 % 12 % 6);
        EXPECT_EQ(World::dig, t % 2);
        hpZero += ObjH::hp_recover == 0;
        mpZero += ObjH::mp_recover == 0;
    }
    // Two zeros in 72 ticks fit a health cycle of 36 ticks, and 24 zeros fit a cycle of 3 for mp.
    EXPECT_EQ(hpZero, 2);
    EXPECT_EQ(mpZero, 24);
}

TEST_F(TickTest, CountdownsAndTheirDisplays) {
    struct Case {
        const char* what;
        int limit, count, card;
        int winTeam;
        bool drama;
        int limitAfter, countAfter, cardAfter, time1, time2, cardtime1, cardtime2;
    };
    // A second is 33 ticks. The stage limit and the card timer round down: 1980 / 33 = 60 shows
    // 1:00 and 1979 shows 0:59. The no-hit rows fit count - 1 rounded up: 230 gives 229 / 33,
    // shown as 7, and 199 gives exactly 6. A drama freezes the no-hit and card timers but not the
    // stage limit, and a decided battle stops the limit and the no-hit timer.
    const std::vector<Case> cases = {
        // The stage's time limit (the no-hit timer off).
        {"limit 1981", 1981, -1, -1, -2, false, 1980, -1, -1, 1, 0, 0, 0},
        {"limit 1980", 1980, -1, -1, -2, false, 1979, -1, -1, 0, 59, 0, 0},
        {"limit decided", 2, -1, -1, 1, false, 2, -1, -1, 0, 0, 0, 0},
        {"limit in a drama", 1981, -1, -1, -2, true, 1980, -1, -1, 1, 0, 0, 0},
        // The no-hit timer: 7 seconds shown until 199.
        {"no-hit 231", 0, 231, -1, -2, false, 0, 230, -1, 0, 7, 0, 0},
        {"no-hit 200", 0, 200, -1, -2, false, 0, 199, -1, 0, 6, 0, 0},
        {"no-hit 2", 0, 2, -1, -2, false, 0, 1, -1, 0, 0, 0, 0},
        {"no-hit 3", 0, 3, -1, -2, false, 0, 2, -1, 0, 1, 0, 0},
        {"no-hit 1 stays", 0, 1, -1, -2, false, 0, 1, -1, 0, 0, 0, 0},
        {"no-hit after the end", 0, 2, -1, 0, false, 0, 2, -1, 0, 1, 0, 0},
        {"no-hit in a drama", 0, 231, -1, -2, true, 0, 231, -1, 0, 0, 0, 0},
        // The card timer.
        {"card 1", 0, -1, 1, -2, false, 0, -1, 0, 0, 0, 0, 0},
        {"card 1981", 0, -1, 1981, -2, false, 0, -1, 1980, 0, 0, 1, 0},
        {"card 0 stays", 0, -1, 0, -2, false, 0, -1, 0, 0, 0, 0, 0},
        {"card in a drama", 0, -1, 50, -2, true, 0, -1, 50, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global::time_limit = c.limit;
        Global::time_count = c.count;
        Global::card_timer = c.card;
        // The displays are cleared first, so a reading from the row before cannot pass for a new
        // one. In the no-hit drama row the zeros mean that the display was not written at all.
        Global::time1 = Global::time2 = Global::cardtime1 = Global::cardtime2 = 0;
        // Here -2 stands for a battle still undecided; 0 and 1 name a winning team and stop the
        // countdowns.
        world.winTeam = c.winTeam;
        world.playingDrama = c.drama;
        world.RunClocks();
        EXPECT_EQ(Global::time_limit, c.limitAfter);
        EXPECT_EQ(Global::time_count, c.countAfter);
        EXPECT_EQ(Global::card_timer, c.cardAfter);
        EXPECT_EQ(Global::time1, c.time1);
        EXPECT_EQ(Global::time2, c.time2);
        EXPECT_EQ(Global::cardtime1, c.cardtime1);
        EXPECT_EQ(Global::cardtime2, c.cardtime2);
    }
}

TEST_F(TickTest, TimeUpKnocksDownTheLivingCharactersOfTeamZeroOnce) {
    ObjH& standing = human(0, 1000, 500);
    ObjH& lying = human(0, 1200, 500);
    lying.SetA(0, C::_hurt, C::_lie);
    // A speed that no knock-down would set, so that an untouched vy can be told from one that was
    // overwritten.
    lying.vy = 5;
    ObjH& gone = human(0, 1300, 500);
    gone.hp = 0;
    ObjH& enemy = human(1, 1400, 500);
    // The item is of team 0 and has hp too; it must keep its 100, because time up takes characters
    // alone.
    ObjI& flag = item(C::_itemType_heavy, 0, 1500, 500);

    // The step from 2 to 1 is the moment of time up. The counter rests at 1 rather than 0, since 0
    // means that the stage has no limit.
    Global::time_limit = 2;
    world.winTeam = -2;
    world.RunClocks();
    EXPECT_EQ(Global::time_limit, 1);
    EXPECT_EQ(Global::time1 * 100 + Global::time2, 0);
    EXPECT_EQ(standing.hp, 0);
    EXPECT_EQ(standing.ai, C::_fall1);
    EXPECT_EQ(standing.vy, -30);
    EXPECT_EQ(lying.hp, 0);
    // A character already on the ground loses its hp but keeps its action and speed. Starting the
    // fall again would lift it off the floor.
    EXPECT_EQ(lying.ai, C::_lie);
    EXPECT_EQ(lying.vy, 5);
    EXPECT_EQ(gone.ai, C::_stand);
    EXPECT_EQ(enemy.hp, 100);
    EXPECT_EQ(flag.hp, 100);

    // It stays at 1 and knocks nobody down again.
    enemy.team = 0;
    // The former enemy is now a living member of team 0, so it would lose its hp if a limit
    // resting at 1 triggered the knock-down again.
    world.RunClocks();
    EXPECT_EQ(Global::time_limit, 1);
    EXPECT_EQ(enemy.hp, 100);
}

TEST_F(TickTest, BattleTimeLimitBeatsTeamZeroInTheTickTheClockReachesIt) {
    Global::battleMode = true;
    Global::bt_tl = 600;
    ObjI& castle = item(C::_itemType_castle, 0, 300, 600);
    // dura0 must not be 0: the last part of this test shows that a castle with dura0 = 0 switches
    // the time limit off.
    castle.dura = castle.dura0 = 500;
    castle.mapC = 3;
    World::bt_castle_obj[0] = &castle;
    ObjI& mine = item(C::_itemType_mine, 0, 800, 600);
    ObjI& flag = item(C::_itemType_flag, 0, 800, 600);
    // The mine is linked to its flag as in a battle; both start on team 0, and the mine is
    // expected to end up with no team.
    mine.flagObj = &flag;
    ObjI& enemyMine = item(C::_itemType_mine, 1, 900, 600);
    ObjH& hero = human(0, 1000, 600);
    ObjH& lying = human(0, 1100, 600);
    lying.SetA(0, C::_hurt, C::_lie);
    ObjH& noFall = human(0, 1200, 600);
    noFall.have_fall_action = false;
    ObjH& enemy = human(1, 1300, 600);
    auto troop = std::make_shared<Data::Bt_troop>();
    troop->reserved = 7;
    // The outer list is indexed by team: team 0 has the one troop and team 1 has none, so an empty
    // side is covered as well.
    World::bt_troop = {{troop}, {}};

    world.clock = 599;
    // One tick short of the limit of 600 nothing may happen yet; the next call, at exactly 600,
    // decides the battle.
    world.RuleCounterAndTimeLimit();
    EXPECT_FALSE(World::bt_lose[0]);

    world.clock = 600;
    world.RuleCounterAndTimeLimit();
    EXPECT_TRUE(World::bt_lose[0]);
    EXPECT_EQ(world.storyEffect, 7245);
    EXPECT_EQ(castle.dura, 0);
    // The castle is brought down but stays with its team, unlike the mine, which goes to -1 in
    // both of its team fields.
    EXPECT_EQ(castle.team, 0);
    EXPECT_EQ(castle.mapC, -1);
    EXPECT_EQ(mine.bt_team, -1);
    EXPECT_EQ(mine.team, -1);
    EXPECT_EQ(enemyMine.bt_team, 1);
    EXPECT_EQ(hero.hp, 0);
    EXPECT_EQ(hero.ai, C::_fall1);
    EXPECT_EQ(hero.vy, -30);
    EXPECT_EQ(lying.ai, C::_lie);
    // Unlike the stage limit, the battle limit throws up those lying down as well: the action
    // stays _lie, but vy becomes -30.
    EXPECT_EQ(lying.vy, -30);
    EXPECT_EQ(noFall.hp, 0);
    // Without a fall action there is nothing to switch to, so the character keeps standing, yet it
    // still loses its hp and gets the upward speed.
    EXPECT_EQ(noFall.ai, C::_stand);
    EXPECT_EQ(noFall.vy, -30);
    EXPECT_EQ(enemy.hp, 100);
    // The reserve is emptied too, so the beaten side has no troops left to send in.
    EXPECT_EQ(troop->reserved, 0);

    // A castle that has fallen before leaves the battle without a time limit.
    World::bt_lose[0] = false;
    castle.dura0 = 0;
    // The clock is still 600, so the zero dura0 is the sole reason why the side does not lose this
    // time.
    world.RuleCounterAndTimeLimit();
    EXPECT_FALSE(World::bt_lose[0]);
}

TEST_F(TickTest, DramaKeysReportTheLatestPressOfWaitingPlayers) {
    Global::storyMode = true;
    ObjH& p1 = world.NewObjH("p1", sprite, "p1", 0, 0, 0);
    ObjH& p2 = world.NewObjH("p2", sprite, "p2", 0, 1, 0);
    ObjH& com = world.NewObjH("c", sprite, "c", 0, -1, -1);
    // DramaKeys is given its players through this list. The two with player numbers 0 and 1 are
    // people; the one with -1 is the computer's.
    world.objZ_backup = {&p1, &p2, &com};
    struct Case {
        const char* what;
        bool drama;
        int effect;
        std::string p1Key, comKey;
        bool hitA, hitG;
        std::string p1After, comAfter;
    };
    // In the attack row the computer's "a" survives while the player's is consumed. An effect of
    // 6000 during a drama blocks the report and leaves "g" in place. An effect of 4500 without a
    // drama still consumes the attack, because 4500 / 1000 is 4.
    const std::vector<Case> cases = {
        {"no drama", false, 0, "a", "a", false, false, "a", "a"},
        {"attack", true, 0, "a", "a", true, false, "", "a"},
        {"guard", true, 0, "g", "", false, true, "", ""},
        {"guard held by an effect", true, 6000, "g", "", false, false, "g", ""},
        {"effect 4000s without drama", false, 4500, "a", "", true, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.playingDrama = c.drama;
        world.storyEffect = c.effect;
        // The attack flag starts out true, so rows expecting false prove that the call clears an
        // old report before looking for a new one.
        world.drama_hit_a = true;
        world.drama_hit_g = false;
        // Keys pressed in this tick.
        p1.keyL[9] = p1.keyL[8] = world.clock;
        p1.keyS1 = c.p1Key;
        // The second key and keyP get values that differ from their cleared state, so that a reset
        // can be seen.
        p1.keyS2 = "x";
        p1.keyP = 3;
        com.keyS1 = c.comKey;
        world.DramaKeys();
        EXPECT_EQ(world.drama_hit_a, c.hitA);
        EXPECT_EQ(world.drama_hit_g, c.hitG);
        EXPECT_EQ(p1.keyS1, c.p1After);
        EXPECT_EQ(com.keyS1, c.comAfter);
        // These two are cleared even in the row with effect 6000, where the first key is kept:
        // holding back the report does not keep the rest of the key state.
        if (c.drama || c.effect / 1000 == 4) {
            EXPECT_EQ(p1.keyS2, "");
            EXPECT_EQ(p1.keyP, 0);
        }
    }
    // Outside story-type matches neither flag is touched.
    Global::storyMode = false;
    world.playingDrama = true;
    // Both flags start true, since inside a story match the call would have reset them; staying
    // true shows that it returned before touching them.
    world.drama_hit_a = world.drama_hit_g = true;
    world.DramaKeys();
    EXPECT_TRUE(world.drama_hit_a);
    EXPECT_TRUE(world.drama_hit_g);
}

TEST_F(TickTest, ContactListIsSortedByLeftEdgeAndDisplacementsAreApplied) {
    ObjI& a = item(C::_itemType_heavy, -1, 100, 500);
    ObjI& b = item(C::_itemType_heavy, -1, 300, 500);
    ObjI& c = item(C::_itemType_heavy, -1, 200, 500);
    // b is the left edge that the sort goes by. It is set by hand here, equal to x, so the order
    // is known without any frame data.
    a.b = 100;
    b.b = 300;
    c.b = 200;
    world.objZ.clear();  // their own updates are not under test here
    world.RunObjects();
    ASSERT_EQ(world.obj.size(), 3u);
    // The order is descending: 300, 200, 100. The contact passes get the rightmost left edge
    // first.
    EXPECT_EQ(world.obj[0], &b);
    EXPECT_EQ(world.obj[1], &c);
    EXPECT_EQ(world.obj[2], &a);

    // A held object keeps its place, but what stands on it moves; the displacement is spent.
    ObjH& holder = human(0, 0, 0);
    a.hdr = &holder;
    a.ax = 10;
    a.standedBy = {&c};
    b.az = -5;
    // The list is set again by hand so that the holder, a character added after the sort, takes no
    // part in the contacts.
    world.obj = {&b, &c, &a};
    world.ContactsAndHits();
    EXPECT_EQ(a.x, 100);
    // The 10 meant for the held object is passed on to what stands on it: 200 + 10 = 210, while
    // the object itself stays at 100.
    EXPECT_EQ(c.x, 210);
    EXPECT_EQ(b.z, 495);
    EXPECT_EQ(b.iz, 495);
    // The displacement is cleared even though the held object did not move by it; otherwise it
    // would be added again in the next tick.
    EXPECT_EQ(a.ax, 0);
    EXPECT_EQ(b.az, 0);
    // The pass leaves no object behind in ro1, so nothing later can read a pair member that has
    // since been removed.
    EXPECT_EQ(world.ro1, nullptr);
}

}  // namespace
}  // namespace world_tick
