// The battle page's money texts by army count and the rule notices queued at set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Global.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "battle_objects/BattleFixture.h"

namespace {

using Data::Global;
using Tollvane_fla::MainTimeline;

// With three armies, order 1 swaps the first two texts and leaves the places as they are. Counts
// outside two to four give an empty list.
TEST(BattlePage, MoneyTextsByArmyCount) {
    struct Case {
        int teams, order;
        std::vector<MainTimeline::TextPlace> want;
    } cases[] = {
        {2, 0, {{4310, false, 0.23}, {4311, true, 0.23}}},
        {3, 1, {{4311, false, 0.145}, {4310, true, 0.45}, {4312, false, 0.645}}},
        {3, 0, {{4310, false, 0.145}, {4311, true, 0.45}, {4312, false, 0.645}}},
        {4, 0, {{4310, false, 0.145}, {4311, true, 0.145}, {4312, false, 0.635}, {4313, true, 0.635}}},
        {5, 0, {}},
        {1, 0, {}},
    };
    for (const Case& c : cases) {
        const auto got = MainTimeline::MoneyTextPlaces(c.teams, c.order);
        // The loop below indexes both lists by the length of the first, so a difference in size
        // has to end the test here.
        ASSERT_EQ(got.size(), c.want.size()) << c.teams;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].slot, c.want[k].slot) << c.teams << " " << k;
            EXPECT_EQ(got[k].right, c.want[k].right) << c.teams << " " << k;
            // This compares doubles exactly, which holds as long as the places are the same
            // literals and not the result of a calculation.
            EXPECT_EQ(got[k].k, c.want[k].k) << c.teams << " " << k;
        }
    }
}

// The rules are read from static flags, so they are cleared both before and after each test; one
// left on would add a notice elsewhere.
class RuleNotices : public battle_objects::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        mt.SetLang_en();
        Global::enemy_team_ally = -1;
        Global::enemy_will_ally_at_middle = Global::you_can_ally_green = Global::player_fix_money = false;
        Global::playing_bg = "battle4";
    }
    void TearDown() override {
        Global::enemy_team_ally = -1;
        Global::enemy_will_ally_at_middle = Global::you_can_ally_green = Global::player_fix_money = false;
        BattleTest::TearDown();
    }
    // Returns the queued notices and empties the queue, so that successive cases start from
    // nothing. The four lists run in parallel, one entry per notice, and must be cleared together
    // or their indexes would drift apart.
    std::vector<std::pair<int, std::string>> queued() {
        std::vector<std::pair<int, std::string>> out;
        for (std::size_t i = 0; i < world.alertT.size(); ++i)
            out.emplace_back(world.alertT[i], world.alertB[i]);
        world.alertT.clear();
        world.alertB.clear();
        world.alertC.clear();
        world.alertH.clear();
        return out;
    }
    static std::string w(const char* key) { return Global::GetWord(key).value_or(""); }
    MainTimeline mt;
};

// Code 1212 is the one case with two notices, and allygreen must come before the alliance itself.
// 1111 and -1 stand for no alliance and queue nothing.
TEST_F(RuleNotices, AllianceRulesInTheirOrder) {
    struct Case {
        int ally;
        std::vector<std::string> keys;
    } cases[] = {{1212, {"allygreen", "ally_now4"}},
                 {12, {"ally_now3"}},
                 {1232, {"ally_now4"}},
                 {123, {"ally_now5"}},
                 {1111, {}},
                 {-1, {}}};
    for (const Case& c : cases) {
        Global::enemy_team_ally = c.ally;
        mt.QueueRuleNotices(world);
        const auto got = queued();
        ASSERT_EQ(got.size(), c.keys.size()) << c.ally;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].first, 7159);
            EXPECT_EQ(got[k].second, w(c.keys[k].c_str())) << c.ally;
        }
    }
}

// With all rules on, the order is the present alliance, the coming one, the green side and last
// the fixed purse, which has its own first value, 7245.
TEST_F(RuleNotices, SoonGreenAndFixedPurseFollowTheAlliance) {
    Global::enemy_team_ally = 12;
    Global::enemy_will_ally_at_middle = Global::you_can_ally_green = Global::player_fix_money = true;
    mt.QueueRuleNotices(world);
    const auto got = queued();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].second, w("ally_now3"));
    EXPECT_EQ(got[1].second, w("ally_soon4_"));
    EXPECT_EQ(got[2].second, w("you_can_ally_green"));
    EXPECT_EQ(got[3],
              std::make_pair(7245, std::string("Your castle & gold mines don't make money in this battle")));
    // The coming alliance is still switched on from above and is now the only rule left. On a
    // three-army stage its wording changes from ally_soon4_ to ally_soon3_.
    Global::playing_bg = "battle3sw";
    Global::enemy_team_ally = -1;
    Global::you_can_ally_green = Global::player_fix_money = false;
    mt.QueueRuleNotices(world);
    const auto three = queued();
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0].second, w("ally_soon3_"));
}

}  // namespace
