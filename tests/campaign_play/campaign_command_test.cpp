// The campaign command's first steps, from the save of a player who has won the three tutorial duels:
// the world map offers act 1's first mission (the only stage open), the test player plays it through
// the game's end of battle until it wins it, then the mission that win opened, and the save the
// campaign keeps is the save after those wins, on which the map offers the next mission.
#include <gtest/gtest.h>

#include <filesystem>

#include "Campaign.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSave = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels").string();
const std::string kContent = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();
// A tick limit within which no battle is won, 15 seconds of game time: a battle that reaches it is
// lost, whatever the player does, for the tests that need a loss.
constexpr int kLostForSure = 450;

// A campaign of one battle, played with the given seed, that keeps what it reaches in out.
testplay::CampaignOptions oneBattle(std::uint32_t seed, const TempDir& out) {
    testplay::CampaignOptions options;
    options.contentDir = kContent;
    options.outDir = out.str();
    options.seed = seed;
    options.maxBattles = 1;
    return options;
}

// Campaign seed 2, the seed this test has always played: the first mission is lost at its first try
// (its two bosses' combos end on the crush) and won at its second, and the mission it opens is won
// at its first.
TEST(CampaignCommand, PlaysTheStageTheMapOffersAndKeepsTheSaveItReaches) {
    TempDir out("campaign");
    auto options = oneBattle(2, out);
    options.maxBattles = 3;
    std::vector<std::string> told;
    const auto result = testplay::playCampaign(kSave, options, [&told](const testplay::CampaignBattle& b) {
        told.push_back(testplay::stageName(b.stage));
    });
    ASSERT_EQ(result.battles.size(), 3u) << result.stop;
    EXPECT_EQ(told, (std::vector<std::string>{"mission 1-1", "mission 1-1", "mission 1-2"}));
    for (const auto& b : result.battles) {
        ASSERT_TRUE(b.played.setUp) << b.played.error;
        EXPECT_EQ(b.played.stalls, 0) << b.played.stallScene;
    }
    EXPECT_FALSE(result.battles[0].played.won());
    EXPECT_EQ(result.battles[1].attempt, 2);
    EXPECT_TRUE(result.battles[1].played.won()) << "winner=" << result.battles[1].played.winner;
    EXPECT_TRUE(result.battles[2].played.won()) << "winner=" << result.battles[2].played.winner;
    EXPECT_EQ(result.stop, "the limit of 3 battles");
    EXPECT_FALSE(result.won);

    // The kept save goes on from the wins: the map now offers the mission the second win opened.
    const auto offer = testplay::openTheMap((out / "save").string(), kContent);
    ASSERT_TRUE(offer.stage) << offer.waiting;
    EXPECT_EQ(testplay::stageName(*offer.stage), "mission 1-3");
    EXPECT_EQ(offer.actReached, 0);
    // The first mission, lost at its first try, keeps the save it was first played from; the second,
    // won at its first try, keeps none.
    EXPECT_TRUE(fs::exists(fs::path(out.str()) / "first-try-mission-0-0"));
    EXPECT_FALSE(fs::exists(fs::path(out.str()) / "first-try-mission-0-1"));
}

// A stage lost at its first try keeps the save it was first played from, on which the map offers
// that stage again: the player's state on arrival, to be played with other seeds.
TEST(CampaignCommand, AStageLostAtItsFirstTryKeepsTheSaveItWasFirstPlayedFrom) {
    TempDir out("campaign");
    // Lost for sure, whatever the player's play: a battle that reaches the tick limit is lost, and
    // no mission is won in 15 seconds of game time.
    auto options = oneBattle(3, out);
    options.person = true;
    options.maxTicks = kLostForSure;
    const auto result = testplay::playCampaign(kSave, options, nullptr);
    ASSERT_EQ(result.battles.size(), 1u) << result.stop;
    ASSERT_TRUE(result.battles.front().played.setUp) << result.battles.front().played.error;
    ASSERT_FALSE(result.battles.front().played.won());
    const fs::path firstTry = fs::path(out.str()) / "first-try-mission-0-0";
    ASSERT_TRUE(fs::exists(firstTry));
    const auto offer = testplay::openTheMap(firstTry.string(), kContent);
    ASSERT_TRUE(offer.stage) << offer.waiting;
    EXPECT_EQ(testplay::stageName(*offer.stage), "mission 1-1");
}

}  // namespace

namespace {

// Stuck on a stage, the person player goes back to a stage it has cleared for experience, then
// tries the stuck stage again: from the save kept after act 1, with act 2 just opened and nothing
// of it cleared, the stage played again is one of act 1's, counted apart from the attempts.
TEST(CampaignCommand, APersonStuckOnAStageGoesBackToAClearedOneAndThenTriesAgain) {
    TempDir out("campaign");
    testplay::CampaignOptions options;
    options.contentDir = kContent;
    options.outDir = out.str();
    options.seed = 4;
    options.person = true;
    options.maxTicks = kLostForSure;  // every battle lost: no duel is won in 15 seconds
    options.replayAfter = 1;
    options.replays = 1;
    options.maxBattles = 3;
    const std::string afterAct1 = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_act_1").string();
    const auto result = testplay::playCampaign(afterAct1, options, nullptr);
    ASSERT_EQ(result.battles.size(), 3u) << result.stop;
    const auto& first = result.battles[0];
    ASSERT_TRUE(first.played.setUp) << first.played.error;
    EXPECT_EQ(testplay::stageName(first.stage), "duel 2-1");
    ASSERT_FALSE(first.played.won());
    EXPECT_FALSE(first.replay);

    const auto& back = result.battles[1];
    EXPECT_TRUE(back.replay);
    EXPECT_EQ(back.stage.act, 0) << testplay::stageName(back.stage);
    EXPECT_TRUE(back.played.setUp) << back.played.error;

    // Then the duel again, at its second attempt: the stage played again is no attempt of it.
    EXPECT_EQ(testplay::stageName(result.battles[2].stage), "duel 2-1");
    EXPECT_EQ(result.battles[2].attempt, 2);
    EXPECT_FALSE(result.battles[2].replay);
}

// Stuck on a stage that fields several heroes, the person goes back to stages that field as many:
// a duel's experience goes to its one hero. Stuck on a duel, any cleared stage serves, the act
// reached and duels first; and a second round goes to stages not played again yet.
TEST(CampaignCommand, TheStagesPlayedAgainFieldAsManyHeroesAsTheStageThatHoldsTheCampaignUp) {
    auto stage = [](const char* mode, int act, int number, int heroes) {
        testplay::StageToPlay s;
        s.mode = mode;
        s.act = act;
        s.stage = number;
        s.heroes = heroes;
        return s;
    };
    const std::vector<testplay::StageToPlay> cleared = {
        stage("duel", 3, 14, 1),    stage("duel", 3, 15, 1),   stage("mission", 3, 9, 6),
        stage("mission", 3, 10, 5), stage("versus", 3, 12, 4), stage("mission", 2, 11, 6)};
    auto names = [](const std::vector<testplay::StageToPlay>& stages) {
        std::vector<std::string> out;
        for (const auto& s : stages) out.push_back(testplay::stageName(s));
        return out;
    };
    const auto mission = stage("mission", 3, 11, 6);
    EXPECT_EQ(names(testplay::stagesToReplay(cleared, {}, mission, 3)),
              (std::vector<std::string>{"mission 4-10", "mission 3-12", "duel 4-16"}));
    const auto duel = stage("duel", 3, 16, 1);
    EXPECT_EQ(names(testplay::stagesToReplay(cleared, {}, duel, 3)),
              (std::vector<std::string>{"duel 4-16", "duel 4-15", "versus 4-13"}));
    // Played again once already, mission 4-10 goes after the others.
    testplay::CampaignBattle again;
    again.stage = cleared[2];
    again.replay = true;
    EXPECT_EQ(names(testplay::stagesToReplay(cleared, {again}, mission, 2)),
              (std::vector<std::string>{"mission 3-12", "duel 4-16"}));
}

}  // namespace

namespace {

// The card a stuck player brings: the strongest it holds of those the battle's mode allows, and
// none when it holds none of them.
TEST(CampaignCommand, AStuckPlayerBringsTheStrongestCardItHoldsThatTheModeAllows) {
    // The game's tables, as the map has them (the map writes what it opens: a copy of the save).
    TempDir save("campaign-save");
    fs::copy(kSave, save.str(), fs::copy_options::recursive);
    testplay::openTheMap(save.str(), kContent);
    std::vector<int> held(20, 0);
    EXPECT_EQ(testplay::cardToBring("duel", held), -1);
    held[0] = held[3] = held[5] = held[13] = 1;
    // 24 lives serve in army battles alone; the heroes' attack and defence are barred from duels.
    EXPECT_EQ(testplay::cardToBring("battle", held), 13);
    EXPECT_EQ(testplay::cardToBring("mission", held), 5);
    EXPECT_EQ(testplay::cardToBring("duel", held), 3);
    held[3] = 0;
    EXPECT_EQ(testplay::cardToBring("duel", held), 0);
}

// After two losses in a row the person brings a card, and the battle spends it from the save.
TEST(CampaignCommand, APersonLosingTwiceInARowBringsACardThatTheBattleSpends) {
    TempDir out("campaign");
    testplay::CampaignOptions options;
    options.contentDir = kContent;
    options.outDir = out.str();
    options.seed = 16;
    options.person = true;
    options.maxTicks = kLostForSure;  // both duels lost: no duel is won in 15 seconds
    options.cardAfter = 1;
    options.maxBattles = 2;
    const std::string afterAct1 = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_act_1").string();
    TempDir save("campaign-save");  // the map writes what it opens: a copy of the save
    fs::copy(afterAct1, save.str(), fs::copy_options::recursive);
    const auto before = testplay::openTheMap(save.str(), kContent);
    const auto result = testplay::playCampaign(afterAct1, options, nullptr);
    ASSERT_EQ(result.battles.size(), 2u) << result.stop;
    ASSERT_FALSE(result.battles[0].played.won());
    EXPECT_EQ(result.battles[0].stage.card, -1);
    const int card = result.battles[1].stage.card;
    ASSERT_EQ(card, testplay::cardToBring("duel", before.cards));
    ASSERT_GE(card, 0);
    EXPECT_TRUE(result.battles[1].played.setUp) << result.battles[1].played.error;
    const auto after = testplay::openTheMap((fs::path(out.str()) / "save").string(), kContent);
    const auto k = static_cast<std::size_t>(card);
    ASSERT_FALSE(result.battles[1].played.won()) << "a won duel draws cards of its own";
    EXPECT_EQ(after.cards[k], before.cards[k] - 1);
}

}  // namespace
