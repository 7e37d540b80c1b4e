// The services the end of a battle calls: hero and card draws, stage levels and new heroes' levels.
// Draws are saved as soon as they are made; stage levels are cached and only ever rise.
#include <map>
#include <set>

#include "EndFixture.h"

namespace end_of_battle {
namespace {

TEST_F(EndOfBattleTest, HeroDrawsFollowTheirTablesAndSaveAtOnce) {
    EXPECT_EQ(Global::GetHeroWithStar(3, store, false, 1), hero(2));
    EXPECT_EQ(record(2)->c, 2000);
    EXPECT_EQ(record(2)->lv, 2);
    EXPECT_EQ(onDisk("pow_c").at(1).toInt(), 2000);
    EXPECT_EQ(Global::hero_no, 2);

    EXPECT_EQ(Global::GetHeroWithStar(3, store, true, 4), hero(20));
    EXPECT_EQ(onDisk("pow_c").at(19).toInt(), 4000);
    EXPECT_EQ(onDisk("pow_c").at(1).toInt(), 2000) << "earlier draws stay in the store";

    for (int n : {5, 7, 11}) record(n)->state = "a";
    EXPECT_EQ(Global::GetHeroWithStar(4, store, false, 3), hero(14));
    EXPECT_EQ(Global::GetHeroWithStar(6, store, false, 3), hero(22));
    // Every 6-star hero owned: hero 1 and nothing changes.
    const auto before = TempDir::readBytes(store->filePath());
    EXPECT_EQ(Global::GetHeroWithStar(6, store, false, 3), hero(1));
    EXPECT_EQ(TempDir::readBytes(store->filePath()), before);
}

TEST_F(EndOfBattleTest, FiveStarDrawsComeInTheirFixedOrder) {
    std::vector<std::string> got;
    for (int k = 0; k < 6; ++k) got.push_back(Global::GetHeroWithStar(5, store, false, 2));
    EXPECT_EQ(got[0], hero(9));
    const std::set<std::string> three = {hero(15), hero(16), hero(17)};
    EXPECT_TRUE(three.count(got[1]));
    EXPECT_EQ(got[2], hero(19));
    EXPECT_TRUE(three.count(got[3]));
    EXPECT_TRUE(three.count(got[4]));
    EXPECT_EQ(std::set<std::string>({got[1], got[3], got[4]}), three);
    EXPECT_EQ(got[5], hero(8));
    EXPECT_EQ(Global::GetHeroWithStar(5, store, false, 2), hero(1));
    EXPECT_EQ(Global::hero_no, 7);
}

TEST_F(EndOfBattleTest, CardDrawsDealTheSavedDeckAndDealAgainWhenItRunsOut) {
    std::map<int, int> first49;
    for (int k = 0; k < 108; ++k) {
        const int card = Global::GetACard(store);
        if (k < 49) ++first49[card];
    }
    const int expected49[20] = {4, 3, 4, 3, 2, 2, 2, 3, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    for (int c = 0; c < 20; ++c) EXPECT_EQ(first49[c], expected49[c]) << "card " << c;
    EXPECT_EQ(Global::get_card_sequence->size(), 59u);
    EXPECT_EQ(onDisk("get_card_sequence").length(), 59u);

    std::map<int, int> deal;
    for (int k = 0; k < 59; ++k) ++deal[Global::GetACard(store)];
    EXPECT_EQ(deal[0], 7);
    EXPECT_EQ(deal[19], 1);
    EXPECT_EQ(onDisk("cards_num").at(0).toInt(), 1 + 4 + 7 + 7);  // start, first deal, two full deals

    // A saved deck that is empty deals before its first draw.
    Global::get_card_sequence = std::vector<int>{};
    Global::GetACard(store);
    EXPECT_EQ(onDisk("get_card_sequence").length(), 58u);
}

TEST_F(EndOfBattleTest, StageLevelsComeFromTheBestHeroesAndOnlyRise) {
    EXPECT_EQ(Global::CalcStageLevel(0, C::mode_duel, 0), 1000);
    EXPECT_EQ(Global::CalcStageLevel(3, C::mode_duel, 1), 1067);
    EXPECT_EQ(Global::last_lv, 1066);

    // A cached level far below the highest one reached is lifted to four levels under it.
    Global::stage_lv = {{{}, {2000}}};
    Global::last_lv = 9000;
    EXPECT_EQ(Global::GetStageLevel(0, C::mode_duel, 0), 5000);
    EXPECT_EQ(onDisk("stage_lv").at(0).at(C::mode_duel).at(0).toInt(), 5000);
    EXPECT_EQ(onDisk("last_lv").toInt(), 9000);

    Global::stage_lv = {{{}, {12999}}};
    Global::last_lv = 1000;
    EXPECT_EQ(Global::LevelString(0, C::mode_duel, 0), "12");
    EXPECT_EQ(Global::LevelString(-1, C::mode_duel, 0), "0") << "no stage there: a plain fallback";

    // A story stage worked out in act 5 lifts the same stage of the earlier acts.
    Global::stage_lv.clear();
    Global::stage_lv.resize(3);
    Global::stage_lv[2].resize(4);
    Global::stage_lv[2][C::mode_story] = {9999};
    const int v = Global::GetStageLevel(5, C::mode_story, 0);
    EXPECT_EQ(Global::stage_lv[4][C::mode_story][0], v - 300);
    EXPECT_EQ(Global::stage_lv[2][C::mode_story][0], std::max(9999, v - 900));
    EXPECT_EQ(Global::stage_lv[0][C::mode_story][0], v - 1500);
}

TEST_F(EndOfBattleTest, StageLevelWorkFoldsInTheLastAdjustment) {
    Global::lv_last_adjust = 1.5;
    Global::lv_adjust = -1;
    Global::CalcStageLevel(4, C::mode_mission, 0);
    EXPECT_NEAR(Global::lv_adjust, -0.6, 1e-9);
    EXPECT_EQ(Global::lv_last_adjust, 0);
    EXPECT_NEAR(onDisk("lv_adjust").toNumber(), -0.6, 1e-9);

    Global::lv_adjust = -0.2;
    Global::CalcStageLevel(1, C::mode_duel, 0);
    EXPECT_NEAR(Global::lv_adjust, -0.2, 1e-9);
    Global::CalcStageLevel(3, C::mode_duel, 0);
    EXPECT_NEAR(Global::lv_adjust, -1, 1e-9);
}

TEST_F(EndOfBattleTest, NewHeroesStartNearTheAverageButAtLeastAtLevelTwo) {
    record(1)->c = 3000;
    Global::act_reached = 6;
    EXPECT_EQ(Global::NewHeroLevel(), 2);
    for (int n = 1; n <= 7; ++n) {
        record(n)->state = "a";
        record(n)->c = n == 7 ? 1000 : 9000;
    }
    EXPECT_EQ(Global::AverageLevel(), 9) << "the six best count";
    Global::act_reached = 4;
    EXPECT_EQ(Global::NewHeroLevel(), 7);
}

TEST_F(EndOfBattleTest, MapBackgroundAndComputerHeroesOfThePreparedStage) {
    mt.playing_act = 0;
    mt.playing_mode = C::mode_story;
    mt.playing_round = 0;
    mt.SetPlayingBg();
    EXPECT_EQ(Global::playing_bg, "story01");
    mt.GenHeroUsedByComputerList();
    EXPECT_TRUE(mt.gamesetup_hero_used_by_computer.count(hero(12)));
    EXPECT_TRUE(mt.gamesetup_hero_used_by_computer.count("z_bandit01"));

    // Training draws among the training backgrounds of the acts up to this one, avoiding recent ones.
    mt.playing_act = 1;
    mt.playing_mode = C::mode_training;
    for (const auto& bg : Global::training_bg[0]) Global::recent_bg.set(bg, 1);
    for (std::size_t k = 1; k < Global::training_bg[1].size(); ++k)
        Global::recent_bg.set(Global::training_bg[1][k], 2);
    mt.SetPlayingBg();
    EXPECT_EQ(Global::playing_bg, Global::training_bg[1][0]);

    // Level suffixes are cut from the computer's heroes.
    mt.playing_act = 4;
    mt.playing_mode = C::mode_duel;
    for (int s = 0; s < 16; ++s) {
        mt.playing_round = s;
        mt.GenHeroUsedByComputerList();
        for (const auto& [id, on] : mt.gamesetup_hero_used_by_computer)
            EXPECT_NE(id.substr(id.size() >= 3 ? id.size() - 3 : 0, 2), "__") << id;
    }
}

}  // namespace
}  // namespace end_of_battle
