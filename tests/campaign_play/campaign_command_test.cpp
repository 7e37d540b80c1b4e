// The campaign command's first step, from the save of a player who has won the three tutorial duels:
// the world map offers act 1's first mission (the only stage open), the test player plays it through
// the game's end of battle, and the save the campaign keeps is the save after that win, on which the
// map offers the mission it opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "Campaign.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSave = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels").string();
const std::string kContent = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();

// A campaign of one battle, played with the given seed, that keeps what it reaches in out.
testplay::CampaignOptions oneBattle(std::uint32_t seed, const TempDir& out) {
    testplay::CampaignOptions options;
    options.contentDir = kContent;
    options.outDir = out.str();
    options.seed = seed;
    options.maxBattles = 1;
    return options;
}

TEST(CampaignCommand, PlaysTheStageTheMapOffersAndKeepsTheSaveItReaches) {
    TempDir out("campaign");
    const auto options = oneBattle(2, out);  // a seed on which the test player wins the first mission
    std::vector<std::string> told;
    const auto result = testplay::playCampaign(kSave, options, [&told](const testplay::CampaignBattle& b) {
        told.push_back(testplay::stageName(b.stage));
    });
    ASSERT_EQ(result.battles.size(), 1u) << result.stop;
    EXPECT_EQ(told, std::vector<std::string>{"mission 1-1"});
    const auto& first = result.battles.front();
    ASSERT_TRUE(first.played.setUp) << first.played.error;
    EXPECT_TRUE(first.played.won()) << "winner=" << first.played.winner;
    EXPECT_EQ(first.played.stalls, 0) << first.played.stallScene;
    EXPECT_EQ(result.stop, "the limit of 1 battles");
    EXPECT_FALSE(result.won);

    // The kept save goes on from the win: the map now offers the mission the win opened.
    const auto offer = testplay::openTheMap((out / "save").string(), kContent);
    ASSERT_TRUE(offer.stage) << offer.waiting;
    EXPECT_EQ(testplay::stageName(*offer.stage), "mission 1-2");
    EXPECT_EQ(offer.actReached, 0);
    // Won at its first try: no save of the first try is kept.
    EXPECT_FALSE(fs::exists(fs::path(out.str()) / "first-try-mission-0-0"));
}

// A stage lost at its first try keeps the save it was first played from, on which the map offers
// that stage again: the player's state on arrival, to be played with other seeds.
TEST(CampaignCommand, AStageLostAtItsFirstTryKeepsTheSaveItWasFirstPlayedFrom) {
    TempDir out("campaign");
    // A seed on which the test player loses the first mission.
    const auto result = testplay::playCampaign(kSave, oneBattle(17, out), nullptr);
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
