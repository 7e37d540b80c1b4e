// The world map as the player sees it: an early and a late act page with a mode chosen, its stage
// buttons and the details panel of the chosen stage, in English and traditional Chinese.
#include "support/Golden.h"

#include "MapFixture.h"

namespace world_map {
namespace {

class MapShot : public MapTest, public ::testing::WithParamInterface<const char*> {};

void useLanguage(Tollvane_fla::MainTimeline& app, const std::string& lang) {
    app.langtext.clear();
    if (lang == "b5")
        app.langtext.FillB5(false);
    else
        app.langtext.FillEn(false);
    app.current_lang = lang;
}

TEST_P(MapShot, EarlyActWithTheMissionChosen) {
    const std::string lang = GetParam();
    useLanguage(app, lang);
    progress(0, {{0, C::mode_mission, 2}, {0, C::mode_tutorial, 3}});
    frames(4);
    auto [x, y] = iconCentre(0, C::mode_mission);
    tap(x, y);
    frames(4);
    EXPECT_TRUE(golden::matches(*shot(), "world_map", "act1_mission_" + lang));
}

TEST_P(MapShot, LateActWithADuelChosen) {
    const std::string lang = GetParam();
    useLanguage(app, lang);
    progress(5, {});
    for (int act = 0; act <= 5; ++act)
        for (int mode = 1; mode < 8; ++mode) Global::stages[act][mode] = act < 5 ? 20 : 1;
    Global::stages[5][C::mode_duel] = 7;
    Global::stages[5][C::mode_vs] = 9;
    frames(4);
    auto [x, y] = iconCentre(5, C::mode_duel);
    tap(x, y);
    frames(4);
    EXPECT_TRUE(golden::matches(*shot(), "world_map", "act6_duel_" + lang));
}

// Act 2's team fight with four stages won and the fifth waiting for the fifth duel: the box chooses
// the fourth and offers its fight; the fifth shows the lock like the sixth.
TEST_P(MapShot, TeamFightWhoseNextStageWaitsForADuel) {
    const std::string lang = GetParam();
    useLanguage(app, lang);
    progress(1, {{1, C::mode_duel, 5},
                 {1, C::mode_mission, 4},
                 {1, C::mode_vs, 5},
                 {1, C::mode_battle, 2},
                 {1, C::mode_training, 1}});
    frames(4);
    auto [x, y] = iconCentre(1, C::mode_vs);
    tap(x, y);
    frames(4);
    EXPECT_TRUE(golden::matches(*shot(), "world_map", "act2_team_fight_" + lang));
}

// Act 3 reached and nothing of it won yet: the map chooses its first duel, whose foe the stage box
// shows head and all.
TEST_P(MapShot, AThirdActJustReachedWithItsFirstDuelChosen) {
    const std::string lang = GetParam();
    useLanguage(app, lang);
    progress(2, {});
    for (int act = 0; act <= 1; ++act)
        for (int mode = 1; mode < 8; ++mode) Global::stages[act][mode] = 20;
    Global::stages[2][C::mode_duel] = 1;
    frames(4);
    auto [x, y] = iconCentre(2, C::mode_duel);
    tap(x, y);
    frames(4);
    EXPECT_EQ(app.icon_stage_chosen, 0);
    EXPECT_TRUE(golden::matches(*shot(), "world_map", "act3_first_duel_" + lang));
}

INSTANTIATE_TEST_SUITE_P(Languages, MapShot, ::testing::Values("en", "b5"));

}  // namespace
}  // namespace world_map
