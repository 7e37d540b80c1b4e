// Act 5's ninth mission from the save of a campaign that got there. Computer control keeps a maiden,
// who fights at range, 400 to 700 away from her target. With no move that reached that far she stood
// beyond the stage's edge where the hero could not follow, swinging at the air, and for nearly five
// minutes nobody was hurt.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayedStage.h"

namespace {

namespace fs = std::filesystem;

TEST(CampaignPlay, AMaidenKeptAtADistanceThrowsKnivesAndTheMissionGoesOn) {
    const auto r = testplay::playStage(
        {"mission", 4, 8},
        (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "act5_before_ninth_mission").string(), 108'006,
        (fs::path(TOLLVANE_BINARY_DIR) / "content").string(), 4'000);
    ASSERT_TRUE(r.setUp) << r.error;
    EXPECT_EQ(r.stalls, 0) << "stood still from tick " << r.stallFrom << ": " << r.stallScene;
    EXPECT_GE(r.bars, 3) << "the mission got no further than its stretch " << r.bars;
}

}  // namespace
