// The choice of the next battle: how slots fill and empty as the set-up screen, the roster and the
// card collection pass it around; the stage arrows and the hero and card slots per mode; the
// backgrounds that training avoids; the win rate of a new player; and the campaign's first duels.
#include <set>

#include "rt/filters/ColorMatrixFilter.h"
#include "setup_screens/ScreenFixture.h"

namespace setup_screens {
namespace {

std::string H(int n) {
    return Data::GameContent::heroId(n);
}

class ChoiceTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnHeroes(8);
        PastNewPlayer();
    }
    // Every filled slot is named by the reverse table and every entry names its slot.
    void ExpectConsistent() {
        std::set<std::string> seen;
        for (int k = 0; k < static_cast<int>(m->gamesetup_hero.size()); ++k) {
            const std::string& h = m->SetupSlotHero(k);
            if (h.empty()) continue;
            EXPECT_TRUE(seen.insert(h).second) << h << " fills two slots";
            EXPECT_EQ(m->SetupSlotOf(h), k) << h;
        }
        for (const auto& [h, k] : m->gamesetup_hero_assigned_to) EXPECT_EQ(m->SetupSlotHero(k), h);
    }
};

TEST_F(ChoiceTest, ChoosingAHeroAlreadyInASlotMovesItAndTheRosterStaysForTheNextEmptySlot) {
    m->NewSetupChoice(0, C::mode_mission, 0);  // three slots
    m->gamesetup_choosing = 0;
    m->SetupHeroChosen(H(1));
    m->SetupHeroChosen(H(2));
    m->SetupHeroChosen(H(3));
    EXPECT_EQ(m->page, MainTimeline::c_gamesetup);
    // Slot 2 opened again, the hero of slot 0 chosen for it: slot 0 empties and the roster stays.
    m->SetupSlotTapped(2);
    EXPECT_EQ(m->gamesetup_hero_was, H(3));
    EXPECT_FALSE(m->SetupHeroChosen(H(1)));
    EXPECT_EQ(m->SetupSlotHero(2), H(1));
    EXPECT_EQ(m->SetupSlotHero(0), "");
    EXPECT_EQ(m->gamesetup_choosing, 0);
    EXPECT_EQ(m->page, MainTimeline::c_herolist);
    ExpectConsistent();
}

TEST_F(ChoiceTest, BackFromTheRosterRestoresATappedHeroButNeverFillsAnEmptySlot) {
    m->NewSetupChoice(0, C::mode_mission, 0);
    m->gamesetup_choosing = 0;
    m->SetupHeroChosen(H(1));
    m->SetupHeroChosen(H(2));
    m->SetupRosterBack();  // slot 2 left empty
    EXPECT_EQ(m->page, MainTimeline::c_gamesetup);
    m->SetupSlotTapped(1);
    EXPECT_EQ(m->SetupSlotHero(1), "");
    m->SetupRosterBack();
    EXPECT_EQ(m->SetupSlotHero(1), H(2));
    m->SetupSlotTapped(2);
    EXPECT_FALSE(m->gamesetup_hero_was);
    m->SetupRosterBack();
    EXPECT_EQ(m->SetupSlotHero(2), "");
    ExpectConsistent();
}

TEST_F(ChoiceTest, AOneSlotStageReturnsRightAfterTheFirstChoice) {
    m->NewSetupChoice(1, C::mode_duel, 0);
    ASSERT_EQ(Global::playing_hero_no, 1);
    m->SetupSlotTapped(0);
    EXPECT_TRUE(m->SetupHeroChosen(H(2)));
    EXPECT_EQ(m->page, MainTimeline::c_gamesetup);
}

TEST_F(ChoiceTest, ACardWhoseStockRanOutReachesTheBattleAsNoCard) {
    Global::cards_num.assign(20, 0);
    m->NewSetupChoice(1, C::mode_duel, 0);
    m->SetupSlotTapped(0);
    m->SetupHeroChosen(H(2));
    m->SetupCardTapped();
    m->SetupCardChosen(5);
    m->SetupFight();
    m->SetupLeft();
    EXPECT_EQ(Global::gamesetup_card, -1);
    EXPECT_EQ(Global::gamesetup_hero, std::vector<std::string>{H(2)});
    // A new choice after the battle leaves the battle's tables alone.
    m->NewSetupChoice(1, C::mode_duel, 0);
    m->SetupSlotTapped(0);
    m->SetupHeroChosen(H(3));
    EXPECT_EQ(Global::gamesetup_hero,
              std::vector<std::string>{});  // the map's fresh choice gave Global new tables
    m->SetupFight();
    EXPECT_EQ(Global::gamesetup_hero, std::vector<std::string>{H(3)});
}

TEST_F(ChoiceTest, TheCardCollectionsExitsSetTheCard) {
    m->NewSetupChoice(1, C::mode_duel, 0);
    m->gamesetup_card = 3;
    m->SetupCardTapped();
    EXPECT_EQ(m->page, MainTimeline::c_cardlist);
    m->SetupCardBack();
    EXPECT_EQ(m->gamesetup_card, 3);
    m->SetupCardTapped();
    m->SetupCardChosen(-1);
    EXPECT_EQ(Global::gamesetup_card, -1);
    EXPECT_EQ(m->page, MainTimeline::c_gamesetup);
}

// The stage arrows per mode: shown at all, and which of the two may be pressed.
TEST_F(ChoiceTest, StageArrowsPerMode) {
    struct Case {
        int act, mode, stage, progress;
        bool switchable, previous, next;
    };
    const Case cases[] = {
        {0, C::mode_duel, 0, 4, true, false, true},          // first stage, cleared, next open
        {0, C::mode_duel, 2, 4, true, true, false},          // last duel of the act
        {1, C::mode_duel, 0, 1, true, false, false},         // not cleared yet
        {1, C::mode_duel, 1, 5, true, true, false},          // next needs versus progress
        {0, C::mode_mission, 1, 4, true, true, true},        // middle stage
        {0, C::mode_battle, 0, 2, true, false, true},        // cleared, next without requirement
        {0, C::mode_story, 0, 2, false, false, false},       // story: no arrows
        {0, C::mode_training, 0, 2, false, false, false},    // training: no arrows
        {1, C::mode_tournament, 0, 2, false, false, false},  // tournament: no arrows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.act) + "/" + std::to_string(c.mode) + "/" + std::to_string(c.stage));
        Global::stages[static_cast<std::size_t>(c.act)][static_cast<std::size_t>(c.mode)] = c.progress;
        if (c.mode != C::mode_duel || c.act != 0) Global::stages[0][C::mode_duel] = 4;
        m->playing_act = c.act;
        m->playing_mode = c.mode;
        m->playing_round = c.stage;
        EXPECT_EQ(MainTimeline::SwitchableMode(c.mode), c.switchable);
        EXPECT_EQ(m->StageArrowAvailable(false), c.previous);
        EXPECT_EQ(m->StageArrowAvailable(true), c.next);
    }
}

TEST_F(ChoiceTest, AStageSwitchStartsAFreshChoiceOnTheNextStage) {
    Global::stages[0][C::mode_mission] = 4;
    m->gamemap_i = 0;
    m->icon_chosen = C::mode_mission;
    m->NewSetupChoice(0, C::mode_mission, 0);
    m->gamesetup_choosing = 0;
    m->SetupHeroChosen(H(1));
    m->gamesetup_card = 2;
    m->SetupSwitchStage(+1);
    EXPECT_EQ(m->playing_round, 1);
    EXPECT_EQ(m->icon_stage_chosen, 1);
    EXPECT_TRUE(m->gamesetup_hero.empty());
    EXPECT_EQ(m->gamesetup_card, -1);
    EXPECT_EQ(Global::gamesetup_card, -1);
    EXPECT_EQ(Global::playing_bg, "forest_mud");
    EXPECT_EQ(Global::playing_hero_no, 3);
}

// The hero slots of the set-up per mode: their count, kinds and the row's sizes.
TEST_F(ChoiceTest, HeroSlotsPerMode) {
    struct Case {
        int act, mode, stage;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {0, C::mode_duel, 0, {"player"}},
        {0, C::mode_mission, 0, {"player", "teammate", "backup"}},
        {0, C::mode_mission, 2, {"player", "backup", "backup"}},
        {0, C::mode_battle, 0, {"player", "teammate", "teammate"}},
        {1, C::mode_mission, 0, {"player", "teammate", "backup", "backup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.act) + "/" + std::to_string(c.mode) + "/" + std::to_string(c.stage));
        Global::ClearRuleParameters();
        Global::SetRuleParameters(c.act, c.mode, c.stage);
        const int n = Global::playing_hero_no;
        ASSERT_EQ(n, static_cast<int>(c.kinds.size()));
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(MainTimeline::SlotKindKey(k, n, Global::player_backup),
                      c.kinds[static_cast<std::size_t>(k)]);
        // The row fits the hero box of 960 x 640 (slots never wider than 1.3 times their height).
        const auto r = MainTimeline::SetupSlotRow(686, 401, n, 640);
        EXPECT_LE(r.w, 1.3 * r.h + 1);
        EXPECT_GE(r.g, 0);
        EXPECT_LE(r.g * (n + 1) + r.w * n, 686);
    }
}

TEST(SetupSlotRow, OneSlotIsTallerAndAWideSlotIsNarrowed) {
    const auto one = MainTimeline::SetupSlotRow(686, 401, 1, 640);
    EXPECT_EQ(one.h, static_cast<int>(401 * 0.75 - 6.4));
    EXPECT_EQ(one.w, static_cast<int>(1.3 * one.h));
    const auto four = MainTimeline::SetupSlotRow(686, 401, 4, 640);
    EXPECT_EQ(four.h, static_cast<int>(401 * 0.65 - 6.4));
    EXPECT_LT(four.w, 1.3 * four.h);
}

// A new player's first duels have one hero slot each: the set-up starts the battle at once instead of
// sending the player between the set-up and the roster. Their stages are in the pack.
TEST_F(ChoiceTest, TheNewPlayersDuelsHaveOneHeroSlotAndTheirStagesExist) {
    const int duels = MainTimeline::StageCount(0, C::mode_duel);
    ASSERT_GE(duels, 3);
    for (int s = 0; s < std::min(duels, 4); ++s) {
        Global::ClearRuleParameters();
        Global::SetRuleParameters(0, C::mode_duel, s);
        EXPECT_EQ(Global::playing_hero_no, 1) << "duel " << s;
        const auto* e = Global::FindStageEntry(0, C::mode_duel, s);
        ASSERT_TRUE(e && e->firstBg());
        EXPECT_TRUE(Global::bg.find(*e->firstBg()) || fs::exists(fs::path(TOLLVANE_BINARY_DIR) / "content"))
            << *e->firstBg();
    }
    // Through the map, each case on a fresh start: the first two duels start at once with the starting
    // hero; for the third and fourth the roster opens on slot 0 so that the player chooses a hero.
    for (int progress = 0; progress < 4; ++progress) {
        SCOPED_TRACE(progress);
        Start("en-US");
        OwnHeroes(1);
        Global::stages[0][C::mode_duel] = progress;
        Global::gamesetup_hero.clear();
        Global::gamesetup_hero_assigned_to = {};
        m->page = MainTimeline::c_gamemap;
        m->GameMapRun();
        ASSERT_EQ(m->page, MainTimeline::c_gamesetup);
        EXPECT_EQ(m->playing_round, progress > 0 ? progress - 1 : 0);
        EXPECT_EQ(Global::playing_mode, C::mode_duel);
        m->GameSetupRun();
        if (progress < 2) {
            EXPECT_EQ(m->page, MainTimeline::c_to_play);
            ASSERT_EQ(Global::gamesetup_hero.size(), 1u);
            EXPECT_EQ(Global::gamesetup_hero[0], H(1));
        } else {
            EXPECT_EQ(m->page, MainTimeline::c_herolist);
            EXPECT_EQ(m->gamesetup_choosing, 0);
        }
    }
}

TEST_F(ChoiceTest, TrainingAvoidsTheBackgroundsOfRecentBattles) {
    m->playing_act = 0;
    m->playing_mode = C::mode_training;
    m->playing_round = 0;
    Global::training_bg = {{"a", "b"}};
    m->AddRecentBg("a");
    for (int i = 0; i < 20; ++i) {
        m->SetPlayingBg();
        EXPECT_EQ(Global::playing_bg, "b");
    }
    // Act 0 keeps five battles in mind: "a" is free again once six more battles started.
    for (int i = 0; i < 4; ++i) m->AddRecentBg("c");
    EXPECT_EQ(*Global::recent_bg.find("a"), 5);
    m->AddRecentBg("c");
    EXPECT_FALSE(Global::recent_bg.find("a"));
    EXPECT_EQ(*Global::recent_bg.find("c"), 1);
}

// The training preview draws its sparring foes as black silhouettes (the map's box filter), so a good
// share of the picture is opaque black; a mission preview of the same act has next to none.
TEST_F(ChoiceTest, TheTrainingPreviewShowsItsFoesAsBlackSilhouettes) {
    const auto blackShare = [&](int mode) {
        m->playing_act = 0;
        m->playing_mode = mode;
        m->playing_round = 0;
        m->icon_chosen = mode;
        Global::playing_mode = mode;
        m->SetPlayingBg();
        m->ui_bmp.erase(20000);
        m->BuildStagePreview();
        const auto& preview = m->ui_bmp[20000];
        EXPECT_TRUE(preview);
        if (!preview) return 0.0;
        int black = 0;
        for (int y = 0; y < preview->height(); ++y)
            for (int x = 0; x < preview->width(); ++x)
                if (preview->getPixel32(x, y) == 0xFF000000u) ++black;
        return static_cast<double>(black) / (preview->width() * preview->height());
    };
    EXPECT_LT(blackShare(C::mode_mission), 0.01);
    EXPECT_GT(blackShare(C::mode_training), 0.05);
    ASSERT_TRUE(m->darkColorMatrix);
    EXPECT_EQ(std::vector<double>(m->darkColorMatrix->matrix.begin(), m->darkColorMatrix->matrix.end()),
              m->darkMatrix)
        << "the one filter the start-up made";
}

TEST(OptionsValues, WinRateOfANewPlayerIsZeroPercent) {
    EXPECT_EQ(MainTimeline::WinRateText(0, 0), "0%");
    EXPECT_EQ(MainTimeline::WinRateText(1, 2), "33%");
    EXPECT_EQ(MainTimeline::WinRateText(2, 1), "67%");
    EXPECT_EQ(MainTimeline::WinRateText(5, 0), "100%");
}

TEST_F(ScreenTest, PlayTimeAndTheLanguagesOwnNameWithAFallbackToEnglish) {
    EXPECT_EQ(m->PlayTimeText(125), "2 " + m->langtext["hours"] + " 5 " + m->langtext["mins"]);
    m->SetLang("jp");
    EXPECT_FALSE(m->LanguageName().empty());
    m->langtext.set("jp", "");
    EXPECT_EQ(m->LanguageName(), m->langtext["en"]);
}

TEST(TutorialBlocks, EachEarlyBattleTeachesItsPagesOnce) {
    struct Case {
        int done, mode, stage, first, last;
    };
    const Case shown[] = {{0, C::mode_duel, 0, 1, 2},   {2, C::mode_duel, 1, 3, 3},
                          {3, C::mode_duel, 2, 4, 4},   {4, C::mode_mission, 0, 5, 6},
                          {6, C::mode_battle, 0, 7, 8}, {8, C::mode_battle, 1, 9, 10}};
    for (const Case& c : shown) {
        const auto b = MainTimeline::TutorialBlockFor(c.done, c.mode, c.stage);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->first, c.first);
        EXPECT_EQ(b->last, c.last);
        EXPECT_FALSE(MainTimeline::TutorialBlockFor(c.last, c.mode, c.stage));
    }
    EXPECT_FALSE(MainTimeline::TutorialBlockFor(0, C::mode_duel, 3));
    EXPECT_EQ(MainTimeline::TutorialPictureSymbol(1, "en"), "tutorial_2_en");
    EXPECT_EQ(MainTimeline::TutorialPictureSymbol(2, "gb"), "tutorial_1_b5");
    EXPECT_EQ(MainTimeline::TutorialPictureSymbol(7, "b5"), "tutorial_7_b5");
}

}  // namespace
}  // namespace setup_screens
