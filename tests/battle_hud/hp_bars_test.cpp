// The HUD picture caches that the character drawing blits: their sizes and counts follow the stage and
// the language, they hold every picture the drawing asks for, and dropping them makes them anew.
#include <cmath>
#include <filesystem>
#include <string>

#include "PadFixture.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/filters/ColorMatrixFilter.h"
#include "support/Golden.h"

namespace battle_hud {
namespace {

using Data::G;

class HpBars : public PadTest {
  protected:
    void SetUp() override {
        PadTest::SetUp();
        Data::Global::SetLang("en");  // the earnings take their colours from the word table
    }
    void TearDown() override {
        app.RemoveHpBarsBmps();
        G::hp_bars_w = 35;
        G::hp_bars_h = 20;
        PadTest::TearDown();
    }

    static int maxAlpha(const rt::BitmapData& bd) {
        int best = 0;
        for (int y = 0; y < bd.height(); ++y)
            for (int x = 0; x < bd.width(); ++x) best = std::max(best, int(bd.getPixel32(x, y) >> 24));
        return best;
    }
    // Pixels that are mostly of one channel: 0 red, 1 green, 2 blue.
    static int pixelsLeaning(const rt::BitmapData& bd, int channel) {
        int n = 0;
        for (int y = 0; y < bd.height(); ++y)
            for (int x = 0; x < bd.width(); ++x) {
                const std::uint32_t p = bd.getPixel32(x, y);
                if ((p >> 24) < 0xC0) continue;
                const int c[3] = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
                if (c[channel] > c[(channel + 1) % 3] + 40 && c[channel] > c[(channel + 2) % 3] + 40) ++n;
            }
        return n;
    }
};

// Every picture of a list has the size the drawing places it at.
void expectAllSized(const G::BitmapList& list, int w, int h) {
    for (std::size_t k = 0; k < list.size(); ++k) {
        ASSERT_TRUE(list[k]) << k;
        EXPECT_EQ(list[k]->width(), w) << k;
        EXPECT_EQ(list[k]->height(), h) << k;
    }
}

TEST_F(HpBars, SizesAndCountsFollowTheStage) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{960, 640}, Case{1136, 640}, Case{480, 320}, Case{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        UseStage(c.w, c.h, 132);
        app.RemoveHpBarsBmps();
        app.DrawHpBarsBmps();
        // The strip is a thirtieth of the stage high (its art is 35 x 20).
        const double scale = c.h * 0.033 / 20;
        EXPECT_EQ(G::hp_bars_h, static_cast<int>(std::ceil(20 * scale)));
        EXPECT_EQ(G::hp_bars_w, static_cast<int>(std::ceil(35 * scale)));

        // The drawing uses strip layers 0 to 10, command labels lang_i + 0, 2 and 4, side labels up to
        // 24 + 7 and counts up to x30.
        ASSERT_TRUE(G::hp_bars_bmps && G::hp_bars_back_bmps && G::player_label_bmps &&
                    G::command_label_bmps && G::x_num_bmps && G::earn_bmps);
        EXPECT_EQ(G::hp_bars_bmps->size(), 11u);
        expectAllSized(*G::hp_bars_bmps, G::hp_bars_w, G::hp_bars_h);
        EXPECT_EQ(G::hp_bars_back_bmps->size(), 2u);
        for (const auto& p : *G::hp_bars_back_bmps) EXPECT_EQ(p->width(), G::hp_bars_w);
        EXPECT_EQ(G::player_label_bmps->size(), 32u);
        expectAllSized(*G::player_label_bmps, G::player_label_w, G::player_label_h);
        EXPECT_EQ(G::command_label_bmps->size(), 6u);
        expectAllSized(*G::command_label_bmps, G::command_label_w, G::command_label_h);
        // A side label is at most 7.2 % of the stage wide and 12.7 % high; a command label 11.7 % wide.
        EXPECT_LE(G::player_label_w, std::ceil(c.w * 0.072) + 1);
        EXPECT_LE(G::player_label_h, std::ceil(c.h * 0.1272) + 1);
        EXPECT_LE(G::command_label_w, std::ceil(c.w * 0.117) + 1);
        EXPECT_GT(G::player_label_w, 0);
        EXPECT_GT(G::command_label_w, 0);
        EXPECT_EQ(G::x_num_bmps->size(), 30u);
        EXPECT_EQ(G::earn_bmps->size(), 40u);
        for (int k = 0; k < 40; ++k) EXPECT_EQ((*G::earn_bmps)[k] != nullptr, k % 10 >= 2) << k;
        // Rasterised at high quality; the device plays at low quality again.
        EXPECT_EQ(app.stage->quality, rt::StageQuality::LOW);
    }
}

TEST_F(HpBars, MissingArtLeavesEmptyListsNotARetryEveryUpdate) {
    UseStage(960, 640, 132);
    rt::SymbolLibrary::setArtDir((std::filesystem::temp_directory_path() / "tollvane_no_art_here").string());
    app.DrawHpBarsBmps();
    // Made (so the battle loop does not try again on every update), but without the art's pictures;
    // the texts need no art.
    ASSERT_TRUE(G::hp_bars_bmps && G::hp_bars_back_bmps && G::player_label_bmps && G::command_label_bmps);
    EXPECT_TRUE(G::hp_bars_bmps->empty());
    EXPECT_TRUE(G::player_label_bmps->empty());
    EXPECT_TRUE(G::command_label_bmps->empty());
    EXPECT_EQ(G::x_num_bmps->size(), 30u);
    EXPECT_EQ(G::hp_bars_w, 35);
    EXPECT_EQ(app.stage->quality, rt::StageQuality::LOW);
}

TEST_F(HpBars, DesktopKeepsHighQuality) {
    UseStage(960, 640, 132);
    app.run_on_Mac = true;
    app.stage->quality = rt::StageQuality::LOW;
    app.DrawHpBarsBmps();
    EXPECT_EQ(app.stage->quality, rt::StageQuality::HIGH);
}

TEST_F(HpBars, DroppedCachesAreMadeAgainWithTheSameSizes) {
    UseStage(960, 640, 132);
    app.DrawHpBarsBmps();
    const int w = G::hp_bars_w, h = G::hp_bars_h, pw = G::player_label_w, cw = G::command_label_w;
    app.RemoveHpBarsBmps();
    EXPECT_FALSE(G::hp_bars_bmps || G::hp_bars_back_bmps || G::player_label_bmps || G::command_label_bmps ||
                 G::x_num_bmps || G::earn_bmps);
    // The sizes stay until the pictures are made again.
    EXPECT_EQ(G::hp_bars_w, w);
    EXPECT_EQ(G::player_label_w, pw);
    app.DrawHpBarsBmps();
    ASSERT_TRUE(G::hp_bars_bmps);
    EXPECT_EQ(G::hp_bars_bmps->size(), 11u);
    EXPECT_EQ(G::hp_bars_w, w);
    EXPECT_EQ(G::hp_bars_h, h);
    EXPECT_EQ(G::command_label_w, cw);
    // A new stage size after a resize gives new sizes.
    UseStage(1920, 1280, 264);
    app.RemoveHpBarsBmps();
    app.DrawHpBarsBmps();
    EXPECT_GT(G::hp_bars_h, h);
    EXPECT_GT(G::player_label_w, pw);
}

TEST_F(HpBars, SideLabelsFollowTheLanguage) {
    UseStage(960, 640, 132);
    app.current_lang = "en";
    app.DrawHpBarsBmps();
    const auto en = *G::player_label_bmps;
    app.RemoveHpBarsBmps();
    app.current_lang = "b5";
    app.DrawHpBarsBmps();
    const auto b5 = *G::player_label_bmps;
    ASSERT_EQ(en.size(), b5.size());
    // The English and the Chinese label of the same kind show different words.
    EXPECT_GT(golden::differentPixels(*en[0], *b5[0]), 20);
    EXPECT_EQ(app.store_mod_2, -1);
}

TEST_F(HpBars, CountsAreSeeThroughAndEarningsTakeTheirArmysColour) {
    UseStage(960, 640, 132);
    app.DrawHpBarsBmps();
    const auto& counts = *G::x_num_bmps;
    // Two digits make a wider picture than one.
    EXPECT_GT(counts[9]->width(), counts[8]->width());
    EXPECT_EQ(counts[8]->width(), counts[0]->width());
    for (int k : {0, 9, 29}) {
        const int a = maxAlpha(*counts[static_cast<std::size_t>(k)]);
        EXPECT_GT(a, 100) << k;
        EXPECT_LE(a, 0.6 * 255 + 2) << k;
    }
    // The see-through filter is the screens' shared one: a fainter one makes fainter counts.
    app.transColorMatrix = std::make_shared<rt::ColorMatrixFilter>(
        std::vector<double>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.3, 0});
    app.RemoveHpBarsBmps();
    app.DrawHpBarsBmps();
    const int faint = maxAlpha(*(*G::x_num_bmps)[0]);
    EXPECT_GT(faint, 40);
    EXPECT_LE(faint, 0.3 * 255 + 2);
    const auto& earn = *G::earn_bmps;
    EXPECT_GT(pixelsLeaning(*earn[5], 2), 10);   // army 0 in blue
    EXPECT_GT(pixelsLeaning(*earn[15], 0), 10);  // army 1 in red
    EXPECT_GT(pixelsLeaning(*earn[25], 1), 10);  // army 2 in green
    EXPECT_EQ(pixelsLeaning(*earn[35], 2), 0);   // army 3 in light orange, no blue
    EXPECT_GT(golden::inkPixels(*earn[35]), 20);
}

}  // namespace
}  // namespace battle_hud
