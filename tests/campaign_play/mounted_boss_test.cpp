// Act 5's twelfth mission from the save of a campaign that got there. Its boss falls only to a throw
// at his last HP, and in one run the hero met him there riding a horse it had taken on the way: a
// rider catches nobody, so the hero rode round him at the stage's edge for a quarter of an hour while
// its side's soldiers kept knocking him down, and the mission took 47 minutes.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayedStage.h"

namespace {

namespace fs = std::filesystem;

TEST(CampaignPlay, TheTestPlayerGetsOffItsMountToThrowABossAtHisLastHp) {
    const auto r = testplay::playStage(
        {"mission", 4, 11},
        (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "act5_before_twelfth_mission").string(), 226'012,
        (fs::path(TOLLVANE_BINARY_DIR) / "content").string(), 20'000);
    ASSERT_TRUE(r.setUp) << r.error;
    EXPECT_TRUE(r.won()) << "winner=" << r.winner << " after " << r.ticks << " ticks, " << r.bars << " of "
                         << r.barsTotal << " stretches";
    EXPECT_EQ(r.stalls, 0) << "stood still from tick " << r.stallFrom << ": " << r.stallScene;
}

}  // namespace
