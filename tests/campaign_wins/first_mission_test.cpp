// The game can be won past its tutorial duels: the test player, at the keyboard and the pad like a
// person, starts from the save of a player who has won the three duels (two heroes, levels 3 and 2,
// four cards) and wins the first mission of the first act, the only stage that save has open.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayedStage.h"

namespace {

namespace fs = std::filesystem;

const std::string kSave = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels").string();
const std::string kContent = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();

TEST(CampaignWins, TheTestPlayerWinsTheFirstMissionFromTheSaveAfterTheDuels) {
    const auto r = testplay::playStage({"mission", 0, 0}, kSave, 1, kContent);
    ASSERT_TRUE(r.setUp) << r.error;
    EXPECT_TRUE(r.won()) << "winner=" << r.winner << " after " << r.ticks << " ticks (" << r.attacks
                         << " attacks, " << r.specials << " special moves, " << r.guards << " guards)";
    // It played as a person plays: combos, special moves and guarding all came into it.
    EXPECT_GT(r.attacks, 20);
    EXPECT_GT(r.specials, 0);
    EXPECT_GT(r.guards, 0);
}

}  // namespace
