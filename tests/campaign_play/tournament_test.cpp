// The act 2 tournament played by the test player from the save a campaign had just before it (act 1
// won, act 2's duel, missions and team fights won). Its foes come one at a time: each next one waits on
// the bench and drops in from off the screen when the one before falls. A foe from the bench once kept
// the bench's mark while it fought, and a player who took that mark for "gone" stood still before it
// for the rest of the match.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayedStage.h"

namespace {

namespace fs = std::filesystem;

const std::string kSave = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "act2_before_tournament").string();
const std::string kContent = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();

TEST(CampaignPlay, TheTestPlayerBeatsEveryFoeOfTheActTwoTournamentAsEachComesOffTheBench) {
    const auto r = testplay::playStage({"tournament", 1, 0}, kSave, 8, kContent, 12'000);
    ASSERT_TRUE(r.setUp) << r.error;
    EXPECT_TRUE(r.won()) << "winner=" << r.winner << " after " << r.ticks << " ticks; " << r.stallScene;
    EXPECT_EQ(r.stalls, 0) << "stood still from tick " << r.stallFrom << ": " << r.stallScene;
}

}  // namespace
