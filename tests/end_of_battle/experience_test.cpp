// Experience and the summary: the experience rule at its thresholds, the share of active time each
// hero earns, level-ups and the summary rows, and the play-time accounting that feeds them.
#include <algorithm>

#include "EndFixture.h"
#include "rt/system/Date.h"

namespace end_of_battle {
namespace {

using Tollvane_fla::MainTimeline;

// One call of CalcExpGained, with the first four numbers passed in the order they stand here.
// Results with a random part need a range; where low equals high the result must be exact.
struct ExpCase {
    const char* name;
    int e, s;
    double t, f;
    int low, high;  // the result lies in [low, high]
};

TEST(CalcExpGained, FollowsTheRuleAtItsThresholds) {
    // At equal levels 6600 ticks with factor 1 give 1000. Factor 3 would give 3000 and is softened
    // to 2850; factor 6 would give 6000 and yields 4275. The case from 0 with stage 2000 earns
    // 1000, falls short of 2000 and is carried to 2050 plus a draw of 0 to 99. At 495 ticks 495 /
    // 6600 x 1000 = 75 stands without a floor, though rounding may make it 74.
    const ExpCase cases[] = {
        {"at the stage level", 2500, 2500, 6600, 1, 1000, 1000},
        {"carried up from far below", 0, 2000, 6600, 1, 2050, 2149},
        {"above the stage", 3000, 2000, 6600, 1, 450, 450},
        {"raised to the low floor", 1990, 1990, 600, 0.055, 500, 579},
        {"floor of the fourth level", 3500, 0, 600, 1, 330, 409},
        {"no floor from 4000 on", 4200, 4200, 600, 0.0044, 0, 0},
        {"no floor at 495 ticks", 0, 0, 495, 1, 74, 75},
        {"no time no experience", 0, 0, 0, 1, 0, 0},
        {"softened once", 2500, 2500, 6600, 3, 2850, 2850},
        {"softened twice", 2500, 2500, 6600, 6, 4275, 4275},
        {"held at 4950", 2500, 2500, 6600, 8.7, 4949, 4950},
        {"capped near 4950", 2500, 2500, 6600, 9, 4900, 4999},
        {"huge gains stay below 5000", 2500, 2500, 66000, 100, 4900, 4999},
    };
    for (const auto& c : cases) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            rt::Random::seed(seed);
            const int got = MainTimeline::CalcExpGained(c.e, c.s, c.t, c.f);
            EXPECT_GE(got, c.low) << c.name;
            EXPECT_LE(got, c.high) << c.name;
            // The first call may have used up random numbers, so the generator is seeded again to
            // give the second call the same draw.
            rt::Random::seed(seed);
            EXPECT_EQ(MainTimeline::CalcExpGained(c.e, c.s, c.t, c.f), got)
                << c.name << ": same seed, same draw";
        }
    }
}

TEST_F(EndOfBattleTest, HeroesShareTheActiveTimeByPresenceAndLevelUp) {
    Global::playing_lv = 3;  // a stage worth 3000 points
    // The reference stays valid while more slots are added, because each slot is a separate object
    // that the list holds through a shared pointer.
    auto& player = addSlot(0, 1, 0);
    player.time = 300;
    player.level = 2;
    // One point below 3000, and the teammate starts five below 2000, so even a small gain takes
    // each of them up exactly one level.
    record(1)->c = 2999;
    auto& mate = addSlot(0, 2, -1);
    mate.time = 100;
    mate.level = 1;
    record(2)->state = "a";
    record(2)->c = 1995;
    auto& enemy = addSlot(1, 3, -1);
    enemy.time = 400;
    enemy.herokill = 2;
    enemy.mlo->hp = 0;
    World::player_time = 200;
    endBattle(1, C::mode_vs, 0, true, 2000);

    // The 200 active ticks are split by presence within the team: 200 x 300 / 400 = 150 and 200 x
    // 100 / 400 = 50. Counting the enemy's 400 ticks as well would give the player 75.
    EXPECT_EQ(player.eff_time, 150);
    EXPECT_EQ(mate.eff_time, 50);
    EXPECT_GT(player.exp, 0);
    EXPECT_EQ(record(1)->c, 2999 + player.exp);
    EXPECT_EQ(record(1)->lv, 3);
    EXPECT_EQ(record(2)->lv, 2);
    ASSERT_EQ(mt.levelUpList.size(), 2u);
    EXPECT_EQ(mt.levelUpList[0].id, hero(1));
    EXPECT_EQ(mt.levelUpList[0].t, "2+1");
    EXPECT_EQ(mt.levelUpList[1].id, hero(2));
    // The level-up list leaves out the old level when it is 1, unlike the hero above, who has
    // "2+1".
    EXPECT_EQ(mt.levelUpList[1].t, "+1");
    EXPECT_EQ(enemy.exp, 0);

    // The experience is in the store as the next run reads it.
    EXPECT_EQ(onDisk("pow_c").at(0).toInt(), record(1)->c);
    EXPECT_EQ(onDisk("pow_c").at(1).toInt(), record(2)->c);

    ASSERT_EQ(Global::summary.size(), 3u);
    const auto& rows = Global::summary;
    EXPECT_EQ(rows[0].t, mt.langtext["player"]);
    EXPECT_EQ(rows[1].t, mt.langtext["teammate"]);
    EXPECT_EQ(rows[2].t, mt.langtext["enemy"]);
    EXPECT_EQ(rows[0].status, mt.langtext["win"]);
    EXPECT_EQ(rows[2].status, mt.langtext["lose"]);
    EXPECT_EQ(rows[0].exp.toInt(), player.exp);
    // This column holds either a number or a text, so an enemy shows dashes instead of a zero.
    EXPECT_EQ(rows[2].exp.toString(), "---");
    EXPECT_EQ(rows[0].lv.toString(), "2+1");
    EXPECT_EQ(rows[1].lv.toString(), "1+1") << "the summary always writes the old level";
    EXPECT_EQ(rows[2].lv.toInt(), 1);
    EXPECT_EQ(rows[2].herokill, 2);
    EXPECT_EQ(rows[2].spt_id, hero(3));
    EXPECT_EQ(rows[2].id, hero(3));
}

TEST_F(EndOfBattleTest, StoryRowsLeaveOutTheEnemyAndLossesScaleTheExperience) {
    Global::playing_lv = 1;
    auto& player = addSlot(0, 1, 0);
    player.time = 700;
    addSlot(1, 3, -1).time = 700;
    World::player_time = 700;
    endBattle(2, C::mode_story, 0, false);
    ASSERT_EQ(Global::summary.size(), 1u);
    EXPECT_EQ(Global::summary[0].status, mt.langtext["lose"]);
    // 700 ticks at the stage level in act 2 lost: 700 / 6600 x 1000 x 0.65 = 68.9, which leaves a hero
    // of 1000 points below 2000: it is carried to 2050 and a random part of 100.
    EXPECT_GE(player.exp, 1050);
    EXPECT_LT(player.exp, 1150);
}

TEST_F(EndOfBattleTest, LevelUpListIsEmptyWithoutOwnedHeroesButTheSaveStillRuns) {
    addSlot(0, 5, 0).time = 100;  // hero 5 is not owned
    World::player_time = 100;
    endBattle(1, C::mode_duel, 0, true);
    // A hero who is not owned earns nothing and cannot level up, yet the slot keeps its summary
    // row, with an experience of 0.
    EXPECT_TRUE(mt.levelUpList.empty());
    EXPECT_EQ(Global::manlist[0]->exp, 0);
    EXPECT_EQ(onDisk("pow_c").length(), 1u) << "only hero 1 is owned";
    ASSERT_EQ(Global::summary.size(), 1u);
    EXPECT_EQ(Global::summary[0].exp.toInt(), 0);
}

TEST_F(EndOfBattleTest, ASlotWithoutACharacterEarnsNothingAndHasNoRow) {
    auto& player = addSlot(0, 1, 0);
    player.time = 600;
    auto& gone = addSlot(0, 2, -1);
    gone.time = 600;
    gone.mlo = nullptr;
    // Hero 2 is made an owned hero on purpose, so the missing character is what keeps this slot
    // from earning.
    record(2)->state = "a";
    record(2)->c = 1000;
    World::player_time = 600;
    endBattle(1, C::mode_duel, 0, true);
    EXPECT_EQ(gone.exp, 0);
    EXPECT_EQ(record(2)->c, 1000);
    ASSERT_EQ(Global::summary.size(), 1u);
    EXPECT_EQ(Global::summary[0].t, mt.langtext["player"]);
    // Both slots were present for 600 ticks, so the player's share of the 600 active ticks is 600
    // x 600 / 1200 = 300.
    EXPECT_EQ(player.eff_time, 300) << "its presence still counts in the team's total";
}

TEST_F(EndOfBattleTest, HeartbeatFallsDueAfterALongBattleOnly) {
    const double past = rt::Date(1980, 0, 1).time();
    Global::next_beat_time = rt::DateValue{past};
    endBattle(1, C::mode_duel, 0, true, 990);
    // 990 ticks, 30 seconds at 33 a second, is still too short, so the old time stays. One tick
    // more pulls even a time far in the future back to now.
    EXPECT_EQ(Global::next_beat_time.time, past);
    Global::next_beat_time = rt::DateValue{rt::Clock::now() + 1e9};
    endBattle(1, C::mode_duel, 0, true, 991);
    EXPECT_NEAR(Global::next_beat_time.time, rt::Clock::now(), 1000);
}

// The slots cover each reason not to be counted: no health left, the other team, not in the world
// and no character at all.
TEST_F(EndOfBattleTest, PlayTimeCountsPresenceAndTheActivityCountdown) {
    auto& player = addSlot(0, 1, 0);
    auto& mate = addSlot(0, 2, -1);
    auto& dead = addSlot(0, 3, -1);
    dead.mlo->hp = 0;
    auto& enemy = addSlot(1, 4, -1);
    auto& away = addSlot(0, 5, -1);
    away.mlo->inObj = false;
    auto& empty = addSlot(0, 6, -1);
    empty.mlo = nullptr;

    World::player_c = 2;  // the player stopped giving input two updates ago
    for (int k = 0; k < 5; ++k) mt.GamePlayPlayTime();
    // Active time grows while the countdown lasts, 2 of the 5 updates, and the countdown stops at
    // 0. Presence is separate: the player's slot still gets all 5.
    EXPECT_EQ(World::player_time, 2);
    EXPECT_EQ(World::player_c, 0);
    EXPECT_EQ(player.time, 5);
    EXPECT_EQ(mate.time, 5);
    EXPECT_EQ(dead.time, 0);
    EXPECT_EQ(enemy.time, 0);
    EXPECT_EQ(away.time, 0);
    EXPECT_EQ(empty.time, 0);
    EXPECT_EQ(mt.tempObjH, nullptr);

    // Two heroes under player control use the countdown up twice as fast.
    mate.mlo->con = 1;
    World::player_c = 33;
    mt.GamePlayPlayTime();
    EXPECT_EQ(World::player_c, 31);
    EXPECT_EQ(World::player_time, 4);
}

}  // namespace
}  // namespace end_of_battle
