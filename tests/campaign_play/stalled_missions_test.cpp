// Missions that stood still in campaigns, played again from the saves those campaigns had when they
// got there: each must now go on to its end, or as far as the test asks, without a minute in which
// nobody is hurt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlayedStage.h"

namespace {

namespace fs = std::filesystem;

const std::string kContent = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();

std::string keptSave(const std::string& name) {
    return (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / name).string();
}

// Act 5's twelfth mission. Its boss falls only to a throw at his last HP, and in one run the hero met
// him there riding a horse it had taken on the way: a rider catches nobody, so the hero rode round him
// at the stage's edge for a quarter of an hour while its side's soldiers kept knocking him down, and
// the mission took 47 minutes.
TEST(CampaignPlay, TheTestPlayerGetsOffItsMountToThrowABossAtHisLastHp) {
    const auto r = testplay::playStage({"mission", 4, 11}, keptSave("act5_before_twelfth_mission"), 226'012,
                                       kContent, 20'000);
    ASSERT_TRUE(r.setUp) << r.error;
    EXPECT_TRUE(r.won()) << "winner=" << r.winner << " after " << r.ticks << " ticks, " << r.bars << " of "
                         << r.barsTotal << " stretches";
    EXPECT_EQ(r.stalls, 0) << "stood still from tick " << r.stallFrom << ": " << r.stallScene;
}

// Act 5's ninth mission. Computer control keeps a maiden, who fights at range, 400 to 700 away from
// her target. With no move that reached that far she stood beyond the stage's edge where the hero
// could not follow, swinging at the air, and for nearly five minutes nobody was hurt.
TEST(CampaignPlay, AMaidenKeptAtADistanceThrowsKnivesAndTheMissionGoesOn) {
    const auto r = testplay::playStage({"mission", 4, 8}, keptSave("act5_before_ninth_mission"), 108'006,
                                       kContent, 4'000);
    ASSERT_TRUE(r.setUp) << r.error;
    EXPECT_EQ(r.stalls, 0) << "stood still from tick " << r.stallFrom << ": " << r.stallScene;
    EXPECT_GE(r.bars, 3) << "the mission got no further than its stretch " << r.bars;
}

}  // namespace
