// The title, options, tutorial and set-up screens as a player sees them, in English and traditional
// Chinese (golden pictures).
#include "support/Golden.h"

#include <algorithm>
#include <map>

#include "setup_screens/ScreenFixture.h"

namespace setup_screens {
namespace {

class ScreenGolden : public ScreenTest, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m->SetLang(GetParam());
        m->SaveLanguage();
    }
    std::string Name(const std::string& screen) const { return screen + "_" + GetParam(); }
};

TEST_P(ScreenGolden, Title) {
    Frame(3);
    EXPECT_TRUE(golden::matches(*Shot(), "setup_screens", Name("title")));
}

TEST_P(ScreenGolden, Options) {
    Global::total_win = 3;
    Global::total_lose = 1;
    Global::total_min = 125;
    m->SetPage(MainTimeline::c_options);
    Frame(3);
    EXPECT_TRUE(golden::matches(*Shot(), "setup_screens", Name("options")));
}

TEST_P(ScreenGolden, TutorialPage) {
    m->SetPage(MainTimeline::c_tutorial);
    m->tutorial_first = 1;
    m->tutorial_last = 4;
    m->tutorial_allow_back = true;
    m->tutorial_exit = MainTimeline::c_gamemap;
    m->tutorial_p = 3;
    Frame(3);
    EXPECT_TRUE(golden::matches(*Shot(), "setup_screens", Name("tutorial")));
}

// The ten pages taught before the first duels, the first mission and the first two army battles, in
// their blocks as a new player meets them (forward only): each page's subject as its title and, over
// its picture, what to press, in words of one size on every page (also where the picture is smaller).
TEST_P(ScreenGolden, TheTeachingPagesBeforeTheFirstBattles) {
    struct Block {
        int first, last;
    };
    const Block blocks[] = {{1, 2}, {3, 3}, {4, 4}, {5, 6}, {7, 8}, {9, 10}};
    std::map<int, double> wordSize;
    for (const Block& b : blocks)
        for (int p = b.first; p <= b.last; ++p) {
            SCOPED_TRACE(p);
            m->ClearTutorialSlots();
            m->SetPage(MainTimeline::c_tutorial);
            m->tutorial_first = b.first;
            m->tutorial_last = b.last;
            m->tutorial_allow_back = false;
            m->tutorial_exit = MainTimeline::c_gamemap;
            m->tutorial_p = p;
            Frame(3);
            ASSERT_TRUE(m->ui_texts[20104]) << "no words of what to press";
            EXPECT_EQ(m->ui_texts[20103]->text(), m->langtext["tutorial_" + std::to_string(p)]);
            wordSize[p] = m->ui_texts[20104]->defaultTextFormat().size.value_or(0);
            EXPECT_TRUE(golden::matches(*Shot(), "setup_screens", Name("teaching_page" + std::to_string(p))));
        }
    double largest = 0;
    for (const auto& [p, size] : wordSize) largest = std::max(largest, size);
    for (const auto& [p, size] : wordSize) EXPECT_GE(size, 0.9 * largest) << "page " << p;
}

TEST_P(ScreenGolden, SetUpOfAMissionWithOneHeroChosen) {
    OwnHeroes(5);
    PastNewPlayer();
    Global::cards_num.assign(20, 0);
    Global::cards_num[1] = 2;
    m->gamemap_i = 0;
    m->icon_chosen = C::mode_mission;
    m->playing_act = 0;
    m->playing_mode = C::mode_mission;
    m->playing_round = 1;
    m->SetPlayingBg();
    m->NewSetupChoice(0, C::mode_mission, 1);
    m->gamesetup_choosing = 0;
    m->SetupHeroChosen(Data::GameContent::heroId(2));
    m->SetupRosterBack();
    Frame(10);
    EXPECT_TRUE(golden::matches(*Shot(), "setup_screens", Name("setup")));
}

// The set-ups of a cleared story and a cleared team fight of act 2, every slot filled: the heroes'
// heads inside their slots, the foes of the preview shown head and all, with the cleared mark under
// them; and act 2's training, its sparring figures dark in the preview and no cleared mark.
TEST_P(ScreenGolden, SetUpsOfAClearedStoryTeamFightAndTrainingWithTheirSlotsFilled) {
    OwnHeroes(8);
    PastNewPlayer();
    Global::cards_num.assign(20, 0);
    struct Case {
        int mode;
        const char* name;
    };
    for (const Case c :
         {Case{C::mode_story, "setup_story_cleared"}, Case{C::mode_vs, "setup_team_fight_cleared"},
          Case{C::mode_training, "setup_training"}}) {
        SCOPED_TRACE(c.name);
        Start("en-US");  // a new run, in the language kept
        Global::stages[1][c.mode] = 2;
        m->page = MainTimeline::c_gamemap;
        m->gamemap_i = 1;
        m->icon_chosen = c.mode;
        m->icon_stage_chosen = 0;
        m->playing_act = 1;
        m->playing_mode = c.mode;
        m->playing_round = 0;
        m->SetPlayingBg();
        m->NewSetupChoice(1, c.mode, 0);
        ASSERT_EQ(m->page, MainTimeline::c_gamesetup);
        for (int k = 0; k < Global::playing_hero_no; ++k) {
            m->gamesetup_choosing = k;
            m->SetupHeroChosen(Data::GameContent::heroId(k + 1));
        }
        m->SetupRosterBack();
        m->UITextClear(0, 99999);
        m->ButtonsClear(0, 99999);
        m->UIClear(0, 99999);
        Frame(12);
        EXPECT_TRUE(golden::matches(*Shot(), "setup_screens", Name(c.name)));
    }
}

}  // namespace
}  // namespace setup_screens

namespace setup_screens {
namespace {

// The intro over stand-ins of the world map's icons and detail box: step 1 with its hole over the duel
// icon; the next button to step 2; step 3 with the finger at the box's fight button.
TEST_P(ScreenGolden, IntroSteps) {
    m->page = MainTimeline::c_gamemap;
    auto square = [&](std::uint32_t colour, double x, double y, double w, double h) {
        auto bm = std::make_shared<rt::Bitmap>(
            std::make_shared<rt::BitmapData>(static_cast<int>(w), static_cast<int>(h), true, colour));
        bm->setX(x);
        bm->setY(y);
        m->AddChildIfNotContains(bm);
        return bm;
    };
    square(0xFF406080, 0, 0, 960, 640);  // the map
    m->icon_bms.emplace();
    for (int mode = 0; mode < 8; ++mode)
        m->icon_bms->push_back(square(0xFFE0A040, 60 + mode * 70, 120, 56, 56));
    m->box_bm = square(0xFFF4E8CC, 600, 230, 320, 300);
    m->buttons_bmp[50] = std::make_shared<rt::BitmapData>(120, 50, true, 0xFFD03030);
    m->buttons_bm[50] = std::make_shared<rt::Bitmap>(m->buttons_bmp[50]);
    m->buttons_x[50] = 760;
    m->buttons_y[50] = 480;
    m->PosButton(50);
    m->intro = 1;
    for (int i = 0; i < 3; ++i) m->IntroRun();
    EXPECT_TRUE(golden::matches(*Shot(), "setup_screens", Name("intro1")));
    for (int step = 1; step <= 1; ++step) {
        ASSERT_TRUE(m->buttons_bm[4000]);
        m->touchx = static_cast<int>(m->buttons_x[4000]);
        m->touchy = static_cast<int>(m->buttons_y[4000]);
        m->touchcount = 1;
        m->touchcount0 = 0;
        m->IntroRun();
        m->touchcount = 0;
        m->IntroRun();  // the finger lifts
        EXPECT_EQ(m->intro, step + 1);
    }
    m->intro = 3;
    m->blink_t = 0;
    for (int i = 0; i < 2; ++i) m->IntroRun();
    ASSERT_TRUE(m->ui_bm[5000]);
    EXPECT_TRUE(golden::matches(*Shot(), "setup_screens", Name("intro3")));
}

}  // namespace
}  // namespace setup_screens

namespace setup_screens {
namespace {

INSTANTIATE_TEST_SUITE_P(Languages, ScreenGolden, ::testing::Values("en", "b5"));

}  // namespace
}  // namespace setup_screens
