// Golden images of the battle HUD: the game pad with four special moves and the player labels, in
// English and in traditional Chinese.
#include "support/Golden.h"

#include "PadFixture.h"
#include "rt/display/MovieClip.h"

namespace battle_hud {
namespace {

class HudGolden : public PadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudGolden, GamePad) {
    UseStage(960, 640, 132);
    app.stage->color = 0x34404c;
    app.current_lang = GetParam();
    GiveMoves(*hero, 4);
    app.DrawGamePad();
    // The knob and the whole-army button as the battle loop shows them while the stick is held.
    app.gamepad_dir_bm2->setVisible(true);
    rt::BitmapData shot(960, 640, false, 0xFF000000);
    app.stage->render(shot);
    EXPECT_TRUE(golden::matches(shot, "battle_hud", std::string("gamepad_") + GetParam()));
}

TEST_P(HudGolden, PlayerLabels) {
    auto clip = rt::getDefinitionByName("player_label")->createMovieClip();
    const rt::Rectangle b = app.GetMCbounds(*clip, "bounds");
    rt::Matrix m;
    m.translate(-b.x, -b.y);
    const int w = static_cast<int>(std::ceil(b.width)), h = static_cast<int>(std::ceil(b.height));
    app.store_mod_2 = std::string(GetParam()) == "b5" ? 1 : 0;
    const auto pictures = app.GetMCbmps(*clip, "bmps", m, w, h);
    app.store_mod_2 = -1;
    // Four placements (on screen, pinned left, pinned right, above the top) of eight kinds.
    ASSERT_EQ(pictures.size(), 32u);
    rt::BitmapData sheet(8 * w, 4 * h, false, 0xFF34404C);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const rt::Point at{static_cast<double>(i % 8 * w), static_cast<double>(i / 8 * h)};
        sheet.copyPixels(*pictures[i], pictures[i]->rect(), at, nullptr, {}, true);
    }
    EXPECT_TRUE(golden::matches(sheet, "battle_hud", std::string("player_labels_") + GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Languages, HudGolden, ::testing::Values("en", "b5"));

}  // namespace
}  // namespace battle_hud
