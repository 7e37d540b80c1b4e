// The end of a battle books its outcome into the player's profile and the save store: counters,
// stage progress and unlocks, the difficulty adjustment, the map's next choice, the acts reached,
// reward draws and the training reminder. Everything is checked as the next run would read it back.
#include <cmath>

#include "EndFixture.h"
#include "rt/system/Date.h"

namespace end_of_battle {
namespace {

// One table row: the battle to end and what booking it must produce. Every row plays stage index
// 0, so a won row expects progress 0 + 2 = 2.
struct Outcome {
    // Becomes the last part of the test's name through the generator at the end of the table, so
    // it must be unique there and hold nothing but letters, digits and underscores.
    const char* name;
    int act, mode, stage;
    bool won;
    std::size_t cards;  // reward cards drawn
    bool lastStage;     // the stage is the last of its mode
};

// Each row runs as a test of its own with its own SetUp. The body relies on this: counters can be
// compared with exactly 0 or 1, and keys the battle did not write can be expected to be undefined.
class OutcomeTable : public EndOfBattleTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(OutcomeTable, BooksCountersProgressAndRewards) {
    const Outcome o = GetParam();
    // Read before the battle ends, because a loss must leave this value as it was and the starting
    // value differs between modes and acts.
    const int before = Global::stages[o.act][o.mode];
    // 660 ticks is long enough for a loss in any mode to be counted; a mission lost at 495 ticks
    // or less would leave total_lose at 0. At 33 ticks a second it makes 660 / 33 / 60 = 1/3 of a
    // minute for total_min.
    endBattle(o.act, o.mode, o.stage, o.won, 660);

    const bool training = o.mode == C::mode_training;
    EXPECT_EQ(mt.page, mt.c_summary);
    EXPECT_TRUE(mt.end_of_battle_saved);
    EXPECT_DOUBLE_EQ(onDisk("total_min").toNumber(), 660.0 / 33 / 60);
    EXPECT_EQ(onDisk("total_win").toInt(), o.won ? 1 : 0);
    EXPECT_EQ(onDisk("total_lose").toInt(), o.won ? 0 : 1);
    // A training battle raises this counter when won, on top of total_win; a lost one raises
    // total_lose alone.
    EXPECT_EQ(onDisk("total_training").toInt(), o.won && training ? 1 : 0);
    EXPECT_EQ(Global::total_win, o.won ? 1 : 0);
    EXPECT_EQ(Global::total_lose, o.won ? 0 : 1);
    EXPECT_EQ(mt.getcard_card_id.size(), o.cards);

    if (o.won) {
        // Progress is stored one-based and names the next stage to play, while o.stage is a
        // zero-based index. Clearing index 0 therefore stores 2, the second stage.
        EXPECT_EQ(Global::stages[o.act][o.mode], o.stage + 2);
        EXPECT_EQ(progressOnDisk(o.act, o.mode), o.stage + 2);
        // Rows that clear the last stage are left out, since there is no next stage in that mode
        // to open on.
        if (!o.lastStage) {
            // The map opens on the next stage, and the stored choice agrees with it.
            EXPECT_EQ(onDisk("mode_to_choose").toInt(), Global::mode_to_choose);
            EXPECT_EQ(onDisk("stage_to_choose").toInt(), Global::stage_to_choose);
        }
    } else {
        EXPECT_EQ(Global::stages[o.act][o.mode], before);
        EXPECT_TRUE(onDisk("stages").isUndefined()) << "a lost battle saves no progress";
    }

    // Cards drawn are owned and saved with the rest of the deck.
    if (o.cards > 0) {
        const rt::Value num = onDisk("cards_num");
        // The starting deck holds one card each of ids 0 to 3 and none of the other sixteen. Each
        // drawn id adds one to its place, so a card drawn twice, or one already owned, raises the
        // count further.
        std::vector<int> expected = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int id : mt.getcard_card_id) ++expected[static_cast<std::size_t>(id)];
        for (int k = 0; k < 20; ++k) EXPECT_EQ(num.at(k).toInt(), expected[static_cast<std::size_t>(k)]);
        // Every card drawn is taken off a sequence of 108, so the three cards of a won training
        // battle leave 105.
        EXPECT_EQ(onDisk("get_card_sequence").length(), 108 - o.cards);
    } else {
        EXPECT_TRUE(onDisk("cards_num").isUndefined());
    }

    // The training reminder: only after a won training battle.
    const auto pending = rt::Notifications::pending();
    if (o.won && training) {
        // Stops the test here when the count is wrong, so that pending[0] below is never read from
        // an empty list.
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].id, 4096);
        // The reminder falls due 14400 seconds, four hours, after the battle. Notification times
        // are in seconds and the clock is in milliseconds, hence the division here and the
        // multiplication for training_date. The tolerance of one second covers the time the test
        // itself takes.
        EXPECT_NEAR(pending[0].timeSeconds, rt::Clock::now() / 1000 + 14400, 1);
        EXPECT_EQ(pending[0].title, mt.langtext["game_title"]);
        EXPECT_EQ(pending[0].message, mt.langtext["training_notification"]);
        EXPECT_NEAR(onDisk("training_date").dateValue().time, rt::Clock::now() + 14400.0 * 1000, 1000);
    } else {
        EXPECT_TRUE(pending.empty());
        EXPECT_TRUE(onDisk("training_date").isUndefined());
    }
}

// Act 1 holds every mode but the tutorial; its tutorial is played in act 0. Stage 0 is the last of
// the story, tournament and training modes.
INSTANTIATE_TEST_SUITE_P(
    EveryModeWonAndLost, OutcomeTable,
    ::testing::Values(Outcome{"duel_won", 1, C::mode_duel, 0, true, 0, false},
                      Outcome{"duel_lost", 1, C::mode_duel, 0, false, 0, false},
                      Outcome{"mission_won", 1, C::mode_mission, 0, true, 0, false},
                      Outcome{"mission_lost", 1, C::mode_mission, 0, false, 0, false},
                      Outcome{"story_won", 1, C::mode_story, 0, true, 2, true},
                      Outcome{"story_lost", 1, C::mode_story, 0, false, 0, true},
                      Outcome{"battle_won", 1, C::mode_battle, 0, true, 1, false},
                      Outcome{"battle_lost", 1, C::mode_battle, 0, false, 0, false},
                      Outcome{"tournament_won", 1, C::mode_tournament, 0, true, 1, true},
                      Outcome{"tournament_lost", 1, C::mode_tournament, 0, false, 0, true},
                      Outcome{"versus_won", 1, C::mode_vs, 0, true, 0, false},
                      Outcome{"versus_lost", 1, C::mode_vs, 0, false, 0, false},
                      Outcome{"training_won", 1, C::mode_training, 0, true, 3, true},
                      Outcome{"training_lost", 1, C::mode_training, 0, false, 0, true},
                      Outcome{"tutorial_won", 0, C::mode_tutorial, 0, true, 0, false},
                      Outcome{"tutorial_lost", 0, C::mode_tutorial, 0, false, 0, false}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// A lost duel counts however short it was; the mission cases show the limit for other modes. 495
// ticks, 15 seconds at 33 a second, is still too short and 496 is enough.
TEST_F(EndOfBattleTest, ShortLossesOutsideTheDuelAreNotCounted) {
    struct Case {
        int mode, clock, lost;
    } cases[] = {{C::mode_duel, 100, 1},
                 {C::mode_mission, 100, 0},
                 {C::mode_mission, 495, 0},
                 {C::mode_mission, 496, 1}};
    for (const auto& c : cases) {
        // All cases share one fixture, so the counter must go back to zero or a loss from an
        // earlier case would be added to this one.
        Global::total_lose = 0;
        endBattle(1, c.mode, 0, false, c.clock);
        EXPECT_EQ(Global::total_lose, c.lost) << "mode " << c.mode << " clock " << c.clock;
    }
}

TEST_F(EndOfBattleTest, FirstClearStoresTheNextStageAsTheMapChoice) {
    // Act 2 has twelve duels; stage index 1, which no other stage waits on, is cleared for the first
    // time.
    Global::stages[2][C::mode_duel] = 2;
    Global::act_reached = 2;
    // The stored progress of 2 means stage index 1 is the next to play, so this win is a first
    // clear. It moves progress to 3, and the next choice is zero-based index 2.
    endBattle(2, C::mode_duel, 1, true);

    EXPECT_EQ(Global::stages[2][C::mode_duel], 3);
    EXPECT_FALSE(mt.stage_unlocked);
    EXPECT_EQ(mt.icon_stage_chosen, 2);
    EXPECT_EQ(Global::mode_to_choose, C::mode_duel);
    EXPECT_EQ(Global::stage_to_choose, 2) << "the stored choice is the next stage, like the map's";
    EXPECT_EQ(onDisk("mode_to_choose").toInt(), C::mode_duel);
    EXPECT_EQ(onDisk("stage_to_choose").toInt(), 2);
    EXPECT_TRUE(mt.getcard_card_id.empty());
    // Looks for the text inside each message, so other messages may be present as long as none
    // announces a cleared mode.
    for (const auto& msg : mt.alertmsg) EXPECT_EQ(msg.find(mt.langtext["modecleared"]), std::string::npos);
}

// Progress 6 lies beyond stage index 1, whose clear would store 3. The win must not pull the value
// back to 3, and the stages are still written to disk with the 6 in them.
TEST_F(EndOfBattleTest, ReplayedStageCountsTheWinButChangesNoProgress) {
    Global::stages[2][C::mode_duel] = 6;
    Global::act_reached = 2;
    endBattle(2, C::mode_duel, 1, true);
    EXPECT_EQ(Global::total_win, 1);
    EXPECT_EQ(Global::stages[2][C::mode_duel], 6);
    EXPECT_EQ(progressOnDisk(2, C::mode_duel), 6);
    EXPECT_TRUE(mt.alertmsg.empty());
    EXPECT_TRUE(mt.getcard_card_id.empty());
    // A replay names no next stage, so the map choice reads -1 rather than a mode.
    EXPECT_EQ(Global::mode_to_choose, -1);
}

TEST_F(EndOfBattleTest, ClearingTheLastStageOfAModeAnnouncesItAndLeavesTheMapWithoutAMode) {
    // Act 1 has four army battles; the last is won for the first time.
    Global::stages[1][C::mode_battle] = 4;
    Global::stages[1][C::mode_story] = 2;  // the story is open already
    Global::act_reached = 1;
    // Stage index 3 is the fourth battle. Winning it stores 3 + 2 = 5, one more than the number of
    // stages, which is how a completed mode looks.
    endBattle(1, C::mode_battle, 3, true);

    EXPECT_EQ(Global::stages[1][C::mode_battle], 5);
    ASSERT_FALSE(mt.alertmsg.empty());
    // The announcement of the cleared mode is expected as the first message, so the order in which
    // messages are added matters here.
    EXPECT_EQ(mt.alertmsg[0],
              mt.langtext["modecleared"] + mt.langtext["playingmode4"] + mt.langtext["modecleared2"]);
    EXPECT_EQ(mt.getcard_card_id.size(), 1u);
}

TEST_F(EndOfBattleTest, StoryOpensOnceEveryOtherModeOfTheActIsComplete) {
    // Act 0: three duels, three missions, three army battles. All but the last duel are cleared.
    auto& act0 = Global::stages[0];
    // With three stages in each mode, 3 means the last is still to be played and 4 means complete.
    // The win below lifts the duels to 4, the last condition the story waits for.
    act0[C::mode_duel] = 3;
    act0[C::mode_mission] = 4;
    act0[C::mode_battle] = 4;
    endBattle(0, C::mode_duel, 2, true);

    EXPECT_EQ(Global::stages[0][C::mode_story], 1);
    EXPECT_EQ(progressOnDisk(0, C::mode_story), 1);
    const std::string storyMsg = mt.langtext["playingmode3"] + mt.langtext["stageunlocked3"];
    // Searched for instead of read at a fixed index, because the same win can add other messages.
    EXPECT_NE(std::find(mt.alertmsg.begin(), mt.alertmsg.end(), storyMsg), mt.alertmsg.end());
    // The first mission names this duel as its requirement but is open already: no new preselection.
    EXPECT_EQ(mt.icon_chosen, C::mode_story);
    EXPECT_EQ(mt.icon_stage_chosen, 0);
    // endBattle set this to the duel, so finding the story here shows that booking the result
    // moved the choice itself.
    EXPECT_EQ(mt.playing_mode, C::mode_story);
    EXPECT_EQ(Global::playing_bg, "story01");
    EXPECT_EQ(onDisk("mode_to_choose").toInt(), C::mode_story);
    EXPECT_EQ(onDisk("stage_to_choose").toInt(), 0);
}

TEST_F(EndOfBattleTest, ARequirementMetOpensTheLockedModeAtItsFirstStage) {
    // Act 0's first mission requires the third duel.
    Global::stages[0][C::mode_duel] = 3;
    // The third duel is stage index 2. Missions keep their starting value up to this win, which
    // sets them to 1, the first stage open and not yet cleared.
    endBattle(0, C::mode_duel, 2, true);

    EXPECT_TRUE(mt.stage_unlocked);
    EXPECT_EQ(Global::stages[0][C::mode_mission], 1);
    EXPECT_EQ(progressOnDisk(0, C::mode_mission), 1);
    EXPECT_EQ(mt.icon_chosen, C::mode_mission);
    EXPECT_EQ(mt.icon_stage_chosen, 0);
    EXPECT_EQ(Global::mode_to_choose, C::mode_mission);
    EXPECT_EQ(Global::stage_to_choose, 0);
    const std::string msg = mt.langtext["playingmode2"] + mt.langtext["stageunlocked3"];
    EXPECT_NE(std::find(mt.alertmsg.begin(), mt.alertmsg.end(), msg), mt.alertmsg.end());
}

TEST_F(EndOfBattleTest, AReplayThatMeetsARequirementStillMarksTheUnlockWithoutAMessage) {
    Global::stages[0][C::mode_duel] = 4;     // all three duels cleared
    Global::stages[0][C::mode_mission] = 1;  // the first mission is the next to play
    endBattle(0, C::mode_duel, 2, true);
    // The flag follows the requirement being met, not a change in progress: the missions were open
    // before, so it is set while the message list stays empty.
    EXPECT_TRUE(mt.stage_unlocked);
    EXPECT_TRUE(mt.alertmsg.empty());
}

TEST_F(EndOfBattleTest, LossesEaseTheAdjustmentDownToTheActsFloorAtTheFrontierOnly) {
    Global::act_reached = 1;
    Global::lv_adjust = -4.8;
    endBattle(1, C::mode_duel, 0, false);
    // The first loss moves -4.8 down by 0.2 to -5, and lv_last_adjust keeps that 0.2. The second
    // loss finds the value already at act 1's floor of -5 and changes neither number.
    EXPECT_NEAR(Global::lv_adjust, -5, 1e-9);
    EXPECT_NEAR(Global::lv_last_adjust, 0.2, 1e-9);
    EXPECT_NEAR(onDisk("lv_adjust").toNumber(), -5, 1e-9);
    EXPECT_NEAR(onDisk("lv_last_adjust").toNumber(), 0.2, 1e-9);

    endBattle(1, C::mode_duel, 0, false);
    EXPECT_NEAR(Global::lv_adjust, -5, 1e-9);
    EXPECT_NEAR(Global::lv_last_adjust, 0.2, 1e-9);

    // Away from the frontier nothing moves.
    TearDown();
    SetUp();
    // Act 1 is played while act 3 is reached, so neither the loss nor the win below may move the
    // adjustment.
    Global::act_reached = 3;
    Global::lv_adjust = -1;
    endBattle(1, C::mode_duel, 0, false);
    endBattle(1, C::mode_duel, 0, true);
    EXPECT_DOUBLE_EQ(Global::lv_adjust, -1);
    EXPECT_DOUBLE_EQ(Global::lv_last_adjust, 0);
    EXPECT_DOUBLE_EQ(onDisk("lv_adjust").toNumber(), -1);
    EXPECT_DOUBLE_EQ(onDisk("lv_last_adjust").toNumber(), 0);
}

TEST_F(EndOfBattleTest, WinsHardenTheAdjustmentButNeverAboveZero) {
    struct Case {
        double adjust, last, adjustAfter, lastAfter;
    } cases[] = {{-0.05, 0, 0, 0}, {-2, 1, -1.95, 0.95}, {-1, 0, -0.9, 0}};
    for (const auto& c : cases) {
        Global::act_reached = 1;
        Global::lv_adjust = c.adjust;
        Global::lv_last_adjust = c.last;
        // The first pass clears this stage and the later ones replay it, so the adjustment must
        // move on replays as well.
        endBattle(1, C::mode_duel, 0, true);
        EXPECT_NEAR(Global::lv_adjust, c.adjustAfter, 1e-9);
        EXPECT_NEAR(Global::lv_last_adjust, c.lastAfter, 1e-9);
        EXPECT_NEAR(onDisk("lv_adjust").toNumber(), c.adjustAfter, 1e-9);
    }
}

TEST_F(EndOfBattleTest, WinningTheFrontierStoryOpensTheNextAct) {
    Global::act_reached = 2;
    endBattle(2, C::mode_story, 0, true);
    EXPECT_EQ(Global::act_reached, 3);
    EXPECT_EQ(onDisk("act_reached").toInt(), 3);
    EXPECT_TRUE(mt.act_unlocked);
    // Act keys count from one, so act index 3 is named by "act4". The announcement is expected to
    // be the last message of the battle.
    EXPECT_EQ(mt.alertmsg.back(),
              mt.langtext["actunlocked"] + mt.langtext["act4"] + mt.langtext["actunlocked2"]);
    EXPECT_EQ(onDisk("mode_to_choose").toInt(), C::mode_duel);
    EXPECT_EQ(onDisk("stage_to_choose").toInt(), 0);
    EXPECT_EQ(mt.getcard_card_id.size(), 3u) << "the story of act 2 on gives three cards";
}

TEST_F(EndOfBattleTest, ReachingTheLastActShowsTheClosingMessageAndGoesNoFurther) {
    Global::act_reached = 6;
    endBattle(6, C::mode_story, 0, true);
    EXPECT_EQ(Global::act_reached, 7);
    EXPECT_EQ(mt.alertmsg.back(), mt.langtext["act8_alert"]);

    // Every battle is now at the frontier; a story won there again never passes the last act.
    mt.act_unlocked = false;
    mt.alertmsg.clear();
    Global::stages[7][C::mode_story] = 0;
    endBattle(7, C::mode_story, 0, true);
    EXPECT_EQ(Global::act_reached, 7);
    EXPECT_EQ(onDisk("act_reached").toInt(), 7);
    EXPECT_FALSE(mt.act_unlocked);
    // Act 6's story was what opened act 7; winning it again must not raise act_reached a second
    // time.
    endBattle(6, C::mode_story, 0, true);
    EXPECT_EQ(Global::act_reached, 7);
}

TEST_F(EndOfBattleTest, FirstClearOfAStageWithAHeroRewardGivesAndSavesTheHero) {
    Global::add_hero_when_clear = 3;
    // The setting of 3 leads to hero 2 here. Hero numbers start at 1 while pow_c on disk starts at
    // 0, so this hero's value is read at index 1.
    endBattle(0, C::mode_duel, 0, true);
    EXPECT_EQ(mt.gethero_hero_id, hero(2));
    EXPECT_EQ(mt.gethero_reason, "");
    EXPECT_EQ(record(2)->state, "a");
    EXPECT_EQ(record(2)->c, 2000);
    EXPECT_EQ(onDisk("pow_c").at(1).toInt(), 2000);
    EXPECT_EQ(Global::hero_no, 2);

    // Replaying it gives no second hero.
    mt.gethero_hero_id.clear();
    endBattle(0, C::mode_duel, 0, true);
    EXPECT_EQ(mt.gethero_hero_id, "");
}

TEST_F(EndOfBattleTest, TrainingReminderNeedsTheDeviceServices) {
    mt.DeviceServicesCreated = false;
    endBattle(1, C::mode_training, 0, true);
    // Without the services nothing is scheduled, but the rest of the booking goes on: the three
    // cards are drawn and training_date is still saved.
    EXPECT_TRUE(rt::Notifications::pending().empty());
    EXPECT_EQ(mt.getcard_card_id.size(), 3u);
    EXPECT_FALSE(onDisk("training_date").isUndefined());
}

TEST_F(EndOfBattleTest, TitleNamesActModeStageAndLevel) {
    endBattle(0, C::mode_duel, 1, true);
    // The title shows stages from one, so index 1 appears as 2. The story below has no stage
    // number, which leaves two spaces in a row before the bracket.
    EXPECT_EQ(mt.temps2, mt.langtext["act1"] + ": " + mt.langtext["playingmode1"] + " 2 (" +
                             mt.langtext["level_s1"] + "1" + mt.langtext["level_s2"] + ")");
    endBattle(0, C::mode_story, 0, true);
    EXPECT_EQ(mt.temps2, mt.langtext["act1"] + ": " + mt.langtext["playingmode3"] + "  (" +
                             mt.langtext["level_s1"] + "1" + mt.langtext["level_s2"] + ")");
}

TEST_F(EndOfBattleTest, AFailedFlushIsReportedAndKeepsTheLastSave) {
    endBattle(1, C::mode_duel, 0, true);
    ASSERT_EQ(onDisk("total_win").toInt(), 1);

    // A folder where the store's temporary file goes makes every write fail.
    const std::filesystem::path blocker = store->filePath() + ".tmp";
    // The entry inside keeps the folder from being empty, so it can neither be opened as a file
    // nor be removed by a plain delete.
    std::filesystem::create_directories(blocker / "x");
    // The counter in memory still rises although the write fails. With the first battle, this call
    // and the battle below it reaches 3, while the disk keeps 1.
    EXPECT_FALSE(Global::Win_add_one(store));
    endBattle(1, C::mode_duel, 1, true);
    EXPECT_FALSE(mt.end_of_battle_saved);
    EXPECT_EQ(onDisk("total_win").toInt(), 1) << "the save on disk is the last complete one";
    EXPECT_EQ(progressOnDisk(1, C::mode_duel), 2);

    // Once the store can be written again the next save carries everything booked meanwhile.
    std::filesystem::remove_all(blocker);
    EXPECT_TRUE(Global::Lose_add_one(store));
    // A single successful save writes the whole store, so the loss recorded here also brings out
    // the three wins and the progress of 1 + 2 = 3.
    EXPECT_EQ(onDisk("total_win").toInt(), 3);
    EXPECT_EQ(progressOnDisk(1, C::mode_duel), 3);
}

TEST_F(EndOfBattleTest, NoStoreIsAFailureNotACrash) {
    Global::so.reset();
    mt.so.reset();
    EXPECT_FALSE(Global::Win_add_one(nullptr));
    endBattle(1, C::mode_training, 0, true);
    EXPECT_FALSE(mt.end_of_battle_saved);
    // Both wins, the direct call and the battle, are counted in memory even though neither could
    // be saved, and the summary page still opens.
    EXPECT_EQ(Global::total_win, 2);
    EXPECT_EQ(mt.page, mt.c_summary);
}

}  // namespace
}  // namespace end_of_battle
