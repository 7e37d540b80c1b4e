// Act 7 from the save of a campaign that had won its first 43 battles there and lost its tournament
// twice. Its stage has crates, and in one run a foe stood his ground behind one: the hero, pressed
// against the crate, bounced off it by a few pixels a frame and never moved far enough to count as
// held up, so it neither walked round the crate nor reached him; the match ran out its 50 minutes.
//
// The same save opens act 7's last army battle, whose fences stand ahead of their castles in the
// stage's list: a fence once took the side its castle had held in the battle played before it in the
// same program (or no side at all, in the first), so one seed played two different battles.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "PlayedStage.h"

namespace {

namespace fs = std::filesystem;

const std::string kSave = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "act7_before_tournament").string();
const std::string kContent = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();

TEST(CampaignPlay, TheTestPlayerWalksRoundACrateItsFoeStandsBehindInTheLastTournament) {
    const auto r = testplay::playStage({"tournament", 6, 0}, kSave, 43'018, kContent);
    ASSERT_TRUE(r.setUp) << r.error;
    // Won or lost, the match ends: every foe on the bench comes out, or every hero falls.
    EXPECT_LT(r.ticks, testplay::kCommandTickLimit) << "winner=" << r.winner;
    EXPECT_NE(r.winner, "none");
    EXPECT_EQ(r.stalls, 0) << "stood still from tick " << r.stallFrom << ": " << r.stallScene;
}

TEST(CampaignPlay, AnArmyBattlePlaysTheSameWhetherPlayedFirstOrAfterAnother) {
    const testplay::StageToPlay lastBattle{"battle", 6, 15};
    constexpr int kTicks = 3'000;
    const auto first = testplay::playStage(lastBattle, kSave, 2, kContent, kTicks);
    const auto other = testplay::playStage(lastBattle, kSave, 1, kContent, kTicks);
    const auto again = testplay::playStage(lastBattle, kSave, 2, kContent, kTicks);
    ASSERT_TRUE(first.setUp && other.setUp && again.setUp) << first.error << other.error << again.error;
    // The world's object ids go on counting from one battle to the next, so the two are compared by
    // what the player did and met in them.
    const auto record = [](const testplay::PlayedStage& r) {
        return std::vector<int>{r.ticks, r.attacks, r.specials, r.guards, r.steered, r.inReach, r.hurt};
    };
    EXPECT_EQ(record(again), record(first)) << "the second run of seed 2 played another battle";
    EXPECT_NE(record(other), record(first));
}

}  // namespace
