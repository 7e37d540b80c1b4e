// The duel aid: the damage factors step towards a losing player in the duels of the first five
// acts, by act and HP band, one step a tick up to the band's limit.
#include <cmath>

#include "StoryTickFixture.h"

namespace story_tick {
namespace {

// Calls DuelAid tick by tick and compares the damage factors with hand-worked products. The
// factors are static members of World, so they outlast a single case and the table test resets
// them before each row.
class DuelAidTest : public StoryTickTest {
  protected:
    void SetUp() override {
        StoryTickTest::SetUp();
        Global::vsMode = true;
        Global::playing_mode = C::mode_duel;
        // The player's character stands between two others, so it has to be found by its con and
        // not by its place in the list.
        Make("bandit", 1);
        player = &Make("hero", 0, 0);
        Make("bandit", 1);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) world.DuelAid();
    }
    ObjH* player = nullptr;
};

// One row: hpShare is a fraction of the full HP, and ticks exceeds the steps expected, so that the
// band's limit shows.
struct AidCase {
    const char* name;
    int mode, act, round;
    double hpShare;
    int ticks;
    double wantHac, wantCat, wantCah;
};

TEST_F(DuelAidTest, StepsByActAndHpBand) {
    constexpr double c0 = World::cac0, h0 = World::cah0;
    // Each step multiplies. In act 1 three steps give 1.1 * 1.1 * 1.1 = 1.331 and 0.9 cubed =
    // 0.729; in act 0 the first factor reaches 1.15 cubed = 1.520875.
    const AidCase cases[] = {
        {"not a duel", C::mode_story, 0, 0, 0.1, 5, 1, c0, h0},
        {"act 5 has no aid", C::mode_duel, 5, 0, 0.1, 5, 1, c0, h0},
        {"exactly 60 % makes no step", C::mode_duel, 1, 0, 0.6, 5, 1, c0, h0},
        {"act 1 at 50 %: one step", C::mode_duel, 1, 0, 0.5, 5, 1.1, c0 * 0.9, h0 * 0.9},
        {"act 1 at 30 %: two steps", C::mode_duel, 1, 0, 0.3, 5, 1.21, c0 * 0.81, h0 * 0.81},
        {"act 1 at 10 %: three steps", C::mode_duel, 1, 0, 0.1, 5, 1.331, c0 * 0.729, h0 * 0.729},
        {"act 0 at 10 %", C::mode_duel, 0, 0, 0.1, 10, 1.520875, c0 * 0.49 * 0.4, h0 * 0.49 * 0.3},
        {"act 0 below 8 % in round 1: the last resort", C::mode_duel, 0, 1, 0.05, 10, 1.520875 * 1.15, 0, 0},
        {"act 0 below 8 % in round 2: no last resort", C::mode_duel, 0, 2, 0.05, 10, 1.520875,
         c0 * 0.49 * 0.4, h0 * 0.49 * 0.3},
        {"act 4 at 10 %", C::mode_duel, 4, 0, 0.1, 10, 1.03 * 1.03 * 1.03, c0 * std::pow(0.97, 3),
         h0 * std::pow(0.97, 3)},
    };
    for (const AidCase& c : cases) {
        SCOPED_TRACE(c.name);
        World::hac = World::hac0;
        World::tac = World::cat = World::cac0;
        World::cah = World::cah0;
        Global::playing_mode = c.mode;
        Global::playing_act = c.act;
        Global::playing_round = c.round;
        player->hp = c.hpShare * player->mHp;
        Ticks(c.ticks);
        EXPECT_NEAR(World::hac, c.wantHac, 1e-9);
        // tac has no column of its own: it must always equal hac times its starting value.
        EXPECT_NEAR(World::tac, c.wantHac * c0, 1e-9);
        EXPECT_NEAR(World::cat, c.wantCat, 1e-9);
        EXPECT_NEAR(World::cah, c.wantCah, 1e-9);
    }
}

TEST_F(DuelAidTest, NothingWithoutAPlayersCharacterOrForAStrangeAct) {
    player->con = -1;
    player->hp = 1;
    Ticks(3);
    EXPECT_EQ(World::hac, World::hac0);
    // The character is the player's again, so the strange act alone is left to hold the aid back.
    player->con = 0;
    Global::playing_act = -1;
    Ticks(3);
    EXPECT_EQ(World::hac, World::hac0);
}

TEST_F(DuelAidTest, FactorsNeverGoBackWhenTheHpRecovers) {
    Global::playing_act = 1;
    player->hp = 0.1 * player->mHp;
    Ticks(5);
    // Five ticks at 10 % reached the limit of 1.331; five more at full HP must leave it there.
    player->hp = player->mHp;
    Ticks(5);
    EXPECT_NEAR(World::hac, 1.331, 1e-9);
}

}  // namespace
}  // namespace story_tick
