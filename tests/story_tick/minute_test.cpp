// Army battles on whole minutes: the dizzy and money cards, the enemy's growth by the stage rules,
// the hurry notices and the alliance of two enemy armies in the middle of the battle.
#include "StoryTickFixture.h"

namespace story_tick {
namespace {

// Sets the battle clock by hand and calls MinuteEvents, where a whole minute is a multiple of 1980
// ticks. The setup has three armies, each on its own side, with army 0 the player's. The bt_ lists
// are indexed by army and bt_team gives the side, so a test allies two armies by changing one
// entry. Notices and sounds are read back as the visible result.
class Minute : public StoryTickTest {
  protected:
    void SetUp() override {
        StoryTickTest::SetUp();
        Global::battleMode = true;
        Global::battleTeamNo = 3;
        World::bt_exist = {true, true, true};
        World::bt_team = {0, 1, 2};
        World::bt_lose = {false, false, false};
        World::bt_money = {1000, 1000, 1000};
        world.bt_atk_def = {1, 1, 1};
    }
    // Army and side are set apart, since a rider or a shot can have a side but no army (-1).
    ObjH& Soldier(int army, int team) {
        ObjH& o = Make("bandit", team);
        o.bt_team = army;
        o.aTeam = team;
        return o;
    }
    // The minute events of every tick from..to (clock set for each), as the tick reaches them.
    void RunClock(int from, int to) {
        // Every tick is visited, not just the whole minutes, so an event on a wrong tick would
        // show up too.
        for (int c = from; c <= to; ++c) {
            world.clock = c;
            world.MinuteEvents();
        }
    }
};

TEST_F(Minute, OnlyOnWholeMinutesOfArmyBattles) {
    Global::enemy_up_money = 1;
    // Each call misses one condition: first the clock is a tick late, then the minute is whole but
    // it is no army battle.
    world.clock = 1981;
    world.MinuteEvents();
    Global::battleMode = false;
    world.clock = 1980;
    world.MinuteEvents();
    EXPECT_TRUE(world.alertT.empty());
    EXPECT_EQ(World::bt_money[1], 1000);
}

TEST_F(Minute, DizzyCardDazesTheEnemiesAndWaitsForItsTimer) {
    Global::gamesetup_card = C::card_17;
    ObjH& enemy = Soldier(1, 1);
    ObjH& ally = Soldier(2, 2);
    // Only the army's entry changes; the soldier made above keeps team 2. That it is spared shows
    // that the sides are compared through bt_team.
    World::bt_team[2] = 0;  // green fights on the player's side
    ObjH& own = Soldier(0, 0);
    Global::card_timer = 1;
    world.clock = 1980;
    world.MinuteEvents();
    EXPECT_EQ(enemy.dizzy, 0);

    // Same clock as before, so the timer alone held the card back. Playing it sets the timer to
    // 7920, four minutes of 1980 ticks.
    Global::card_timer = 0;
    world.MinuteEvents();
    EXPECT_EQ(enemy.dizzy, -990);
    EXPECT_EQ(ally.dizzy, 0);
    EXPECT_EQ(own.dizzy, 0);
    EXPECT_EQ(Global::card_timer, 7920);
    EXPECT_EQ(plays(G::sfxDizzy), 1);
    const std::string text = word("fontcard") + word("card_17") + "]</font> " + word("card_desc_17_s");
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0], std::make_pair(7099, text));
    EXPECT_TRUE(world.alertH[0]);
    EXPECT_EQ(G::gameLogs.back(), text);
}

TEST_F(Minute, MoneyCardPaysEveryThreeMinutesOnceItsTimerRanOut) {
    Global::gamesetup_card = C::card_18;
    std::vector<int> paid;
    for (int c = 0; c <= 17820; c += 1980) {
        world.clock = c;
        const double before = World::bt_money[0];
        world.MinuteEvents();
        if (World::bt_money[0] == before + 120) paid.push_back(c);
        // Outside dramas the timer runs down one a tick; a drama of 10 ticks holds it back once.
        Global::card_timer = std::max(0, Global::card_timer - (c == 5940 ? 1970 : 1980));
    }
    EXPECT_EQ(paid, (std::vector<int>{5940, 17820}));
    EXPECT_EQ(plays(G::sfxMoney), 2);
}

TEST_F(Minute, EnemyGrowthByTheStageRules) {
    Global::enemy_up_ad = 3;
    Global::enemy_up_money = 2;
    World::bt_team[2] = 0;  // green allied with the player does not grow
    // Clock 0 is a multiple of every interval but brings no growth: a third step there would make
    // the factor 1.3 instead of 1.2.
    RunClock(0, 11880);
    EXPECT_NEAR(world.bt_atk_def[1], 1.2, 1e-9);  // 5940 and 11880
    EXPECT_EQ(world.bt_atk_def[0], 1);
    EXPECT_EQ(world.bt_atk_def[2], 1);
    EXPECT_EQ(World::bt_money[1], 1000 + 3 * 200);  // 3960, 7920, 11880
    EXPECT_EQ(World::bt_money[2], 1000);
    EXPECT_EQ(World::showAD, World::showAD0);
    EXPECT_EQ(plays(G::sfxHireTroop), 2);
    // Both kinds of growth fall on 11880, so the notices are counted by text and not by order.
    int ad = 0, money = 0;
    for (const auto& [code, text] : Notices()) {
        EXPECT_EQ(code, 7099);
        ad += text == word("enemy_up_ad");
        money += text == word("enemy_up_money");
    }
    ASSERT_NE(word("enemy_up_ad"), word("enemy_up_money"));
    EXPECT_EQ(ad, 2);
    EXPECT_EQ(money, 3);
}

TEST_F(Minute, HurryNoticesOnlyOnWholeMinutes) {
    // Covers the whole minutes 49500, 51480, 53460 and 55440; only the first and the last give a
    // notice.
    RunClock(49000, 56000);
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, std::string>>{{7099, word("5minshurry")},
                                                                   {7099, word("2minshurry")}}));
    // The four lists describe the same notices and have to be emptied together.
    world.alertT.clear();
    world.alertB.clear();
    world.alertC.clear();
    world.alertH.clear();
    // One tick off a whole number of minutes: five minutes before 59401 is 49501 and two minutes
    // before is 55441, and no whole minute falls on either.
    Global::bt_tl = 59401;
    RunClock(49000, 56000);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Minute, RedAndGreenAllyInTheMiddleOfTheBattle) {
    Global::enemy_will_ally_at_middle = true;
    ObjH& green = Soldier(2, 2);
    ObjH& mount = Soldier(2, 2);
    // The rider belongs to no army, so it can change sides only through the mount that carries it.
    ObjH& rider = Soldier(-1, 2);
    mount.rod = &rider;
    ObjH& shot = Soldier(-1, 0);
    // The shot's team is the player's and only its aTeam is green's, so just the aTeam may change.
    shot.aTeam = 2;
    ObjH& blue = Soldier(0, 0);
    world.clock = 11880;
    world.MinuteEvents();
    EXPECT_EQ(Notices().back(), std::make_pair(7159, word("ally_soon3")));
    world.clock = 15840;
    // Equal to the clock, which keeps the sound from playing twice in one tick; hence no sound is
    // counted at the end.
    world.last_hire_t = 15840;  // the hire sound played already in this tick
    world.MinuteEvents();
    EXPECT_EQ(Notices().back(), std::make_pair(7159, word("ally_now3")));
    EXPECT_EQ(G::gameLogs.back(), word("ally_now3"));
    EXPECT_EQ(World::bt_team[2], 1);
    EXPECT_EQ(world.tempi, 2);
    EXPECT_EQ(world.tempj, 1);
    for (ObjH* o : {&green, &mount, &rider}) {
        EXPECT_EQ(o->team, 1) << o->id;
        EXPECT_EQ(o->aTeam, 1) << o->id;
    }
    EXPECT_EQ(shot.team, 0);
    EXPECT_EQ(shot.aTeam, 1);
    EXPECT_EQ(blue.team, 0);
    EXPECT_EQ(plays(G::sfxHireTroop), 0);
}

TEST_F(Minute, AllianceNeedsBothArmiesInPlay) {
    Global::enemy_will_ally_at_middle = true;
    // Green is out of the battle, so neither the warning at 11880 nor the alliance at 15840 may
    // come.
    World::bt_lose[2] = true;
    RunClock(11880, 11880);
    RunClock(15840, 15840);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(World::bt_team[2], 2);

    // Four armies: always red with orange.
    Global::battleTeamNo = 4;
    World::bt_exist = {true, true, true, true};
    World::bt_team = {0, 1, 2, 3};
    World::bt_lose = {false, false, false, false};
    RunClock(15840, 15840);
    EXPECT_EQ(Notices().back(), std::make_pair(7159, word("ally_now4")));
    // Army 3 joins side 1, while army 2 stays on its own although it is in play.
    EXPECT_EQ(World::bt_team[3], 1);
    EXPECT_EQ(World::bt_team[2], 2);
}

}  // namespace
}  // namespace story_tick
