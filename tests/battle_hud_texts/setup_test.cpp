// The battle page's widgets as the last set-up step leaves them: money texts and clock over the
// mini-map, the hire-bar pictures and metrics in army battles, none of them elsewhere; and tables that
// are shorter than the hire list or the symbol's run do not crash the step.
#include <cmath>

#include "battle_hud_texts/HudTextsFixture.h"

namespace battle_hud_texts {
namespace {

class HudSetUp : public HudBattle {};

TEST_F(HudSetUp, AnArmyBattleGetsEmptyMoneyTextsAClockAndAPairOfHirePicturesPerKind) {
    SetUpMatch(C::mode_battle, 0, 0);
    ASSERT_TRUE(Global::battleMode);
    const int armies = Global::battleTeamNo;
    ASSERT_GE(armies, 2);
    for (int a = 0; a < 4; ++a) {
        const auto t = text(4310 + a);
        if (a < armies) {
            ASSERT_TRUE(t) << a;
            EXPECT_EQ(t->text(), "") << a;
            EXPECT_TRUE(mt->stage->contains(t)) << a;
        } else {
            EXPECT_FALSE(t) << a;
        }
    }
    ASSERT_TRUE(text(4314));
    EXPECT_EQ(text(4314)->text(), "");

    // Six frames of the hire symbol; a pair per kind the player's army can hire.
    ASSERT_TRUE(mt->hire_back_bmps);
    EXPECT_EQ(mt->hire_back_bmps->size(), 6u);
    const std::size_t n = World::bt_hire_id[0].size();
    ASSERT_GT(n, 0u);
    ASSERT_TRUE(mt->hire_but_bmps);
    EXPECT_EQ(mt->hire_but_bmps->size(), 2 * n + (World::bt_ally_green >= 1 ? 2 : 0));

    // The bar's metrics follow the mini-map: pictures at the capped raster scale, shown larger.
    const double mapW = 340 * World::mapScale, mapH = 120 * World::mapScale;
    EXPECT_DOUBLE_EQ(mt->hire_but_lx, mapW + mapW * 0.007);
    EXPECT_DOUBLE_EQ(mt->hire_but_ay, mapH);
    EXPECT_DOUBLE_EQ(mt->hire_but_my, mapH * 0.02);
    const auto& first = (*mt->hire_but_bmps)[0];
    EXPECT_EQ(mt->hire_but_w, static_cast<int>(first->width() * mt->hire_but_scale));
    EXPECT_EQ(mt->hire_but_h, static_cast<int>(first->height() * mt->hire_but_scale));
    EXPECT_NEAR(mt->hire_but_h, std::ceil(mapH * 0.96), 2.0);
    EXPECT_GT(mt->hire_but_scale, 1.0);  // dense screens rasterise at most at 1/1.414
    EXPECT_EQ(mt->stage->quality, "low");
}

// The backups line, the card line and the battle log stack down from under the mini-map in an army
// battle, from the top of the screen elsewhere; whichever kind of battle came before.
TEST_F(HudSetUp, TheStatusColumnStartsUnderTheMiniMapOnlyInArmyBattles) {
    struct Step {
        int mode;
        bool underMap;
    };
    // A fresh start, then each kind after the other.
    Global::battleMode = false;
    for (const Step step : {Step{C::mode_battle, true}, Step{C::mode_duel, false}, Step{C::mode_battle, true},
                            Step{C::mode_battle, true}}) {
        SCOPED_TRACE(step.mode);
        SetUpMatch(step.mode, 0, 0);
        const double mapH = std::ceil((World::stageW / 960.0 + World::stageH / 540.0) * 0.35 * 120);
        ASSERT_TRUE(text(4321));
        const double logY = text(4321)->y();  // the log's own place, at the top of the screen
        EXPECT_LT(logY, 1);
        EXPECT_EQ(mt->textlog_y, static_cast<int>(logY + (step.underMap ? mapH : 0)));
        if (step.underMap) {
            // Below the hire bar too, whose buttons stand in the mini-map's height.
            EXPECT_GE(mt->textlog_y, mt->hire_but_my + mt->hire_but_h);
        }
    }
}

TEST_F(HudSetUp, OutsideArmyBattlesNoMoneyClockOrHirePicturesAreMade) {
    SetUpMatch(C::mode_duel, 0, 0);
    for (int slot : {4310, 4311, 4312, 4313, 4314}) EXPECT_FALSE(text(slot)) << slot;
    EXPECT_FALSE(mt->hire_back_bmps);
    EXPECT_FALSE(mt->hire_but_bmps);
    // Played at low quality, as every battle is.
    EXPECT_EQ(mt->stage->quality, "low");
}

TEST_F(HudSetUp, ShortTablesAreReadOnlyAsFarAsTheyGo) {
    SetUpMatch(C::mode_battle, 0, 0);
    const std::size_t n = World::bt_hire_id[0].size();
    // A symbol whose run ends after two frames, a price list and a mount list shorter than the hire
    // list, an alliance on offer and more armies than there are text slots.
    rt::SymbolLibrary::setArtDir(artDir("art_short"));
    World::bt_hire_price[0].resize(n / 2);
    World::bt_hire_h[0].clear();
    World::bt_ally_green = 1;
    World::bt_ally_money = 100;
    Global::battleTeamNo = 6;
    mt->LoadGamePlayButtons();
    ASSERT_TRUE(mt->hire_back_bmps);
    EXPECT_EQ(mt->hire_back_bmps->size(), 2u);
    ASSERT_TRUE(mt->hire_but_bmps);
    EXPECT_EQ(mt->hire_but_bmps->size(), 2 * n + 2);
    EXPECT_FALSE(text(4315));

    // No hire symbol at all: no pictures, the bar has no width and hits nothing.
    rt::SymbolLibrary::setArtDir(artDir("no_such_folder"));
    mt->LoadGamePlayButtons();
    EXPECT_TRUE(mt->hire_but_bmps && mt->hire_but_bmps->empty());
    EXPECT_EQ(mt->hire_but_w, 0);

    mt->RemoveHireButtons();
    EXPECT_FALSE(mt->hire_back_bmps);
    EXPECT_FALSE(mt->hire_but_bmps);
}

}  // namespace
}  // namespace battle_hud_texts
