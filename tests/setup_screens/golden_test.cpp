// The title, options, tutorial and set-up screens as a player sees them, in English and traditional
// Chinese (golden pictures).
#include "support/Golden.h"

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

INSTANTIATE_TEST_SUITE_P(Languages, ScreenGolden, ::testing::Values("en", "b5"));

}  // namespace
}  // namespace setup_screens
