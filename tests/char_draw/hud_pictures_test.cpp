// The character drawing with the HUD pictures as the battle makes them from the art (not stand-in
// swatches): the bar layers, the side label and the command label it asks for exist, and the bar is
// drawn in the strip's colours under the character.
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "char_draw/DrawFixture.h"
#include "rt/display/SymbolLibrary.h"

namespace char_draw {
namespace {

class HudPicturesTest : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        makePool();
        rt::SymbolLibrary::setArtDir((pack / "art").string());
        Global::SetLang("en");
        app.stageW = 480;
        app.stageH = 320;
        app.DrawHpBarsBmps();
        stand = frameOf(*hero, "STAND");
    }
    void TearDown() override {
        app.RemoveHpBarsBmps();
        rt::SymbolLibrary::setArtDir("");
        DrawTest::TearDown();
    }
    // The pictures of table placed by the last drawing, in placing order.
    static std::vector<int> placed(const G::BitmapList& table) {
        std::vector<int> out;
        for (int i = 0; i < G::bm_i; ++i)
            for (std::size_t k = 0; k < table.size(); ++k)
                if (G::bm[static_cast<std::size_t>(i)]->bitmapData() == table[k])
                    out.push_back(static_cast<int>(k));
        return out;
    }
    void drawn(ObjH& h) {
        G::bm_i = 0;
        h.wScale = world.scale;
        ObjH::drawX = static_cast<int>(h.x - world.sclX);
        ObjH::drawZ = static_cast<int>(h.z - world.sclY);
        ObjH::skipDrawF = false;
        h.DrawHpBar();
    }

    Tollvane_fla::MainTimeline app;
    int stand = 0;
};

TEST_F(HudPicturesTest, PlayersCharacterShowsLabelOrderAndBar) {
    ObjH& h = character(200, 250, stand, 0, 0);
    h.LabelBig = 0;
    h.hp = 150;  // a second bar of HP
    h.mp = 50;
    h.mMp = 100;
    h.st = 100;
    h.mSt = 100;
    h.commanding = 3;
    h.commandcounter = 30;
    World::drawdig4 = 1;
    drawn(h);
    // The command label hides the side label while an order is shown.
    EXPECT_TRUE(placed(*G::player_label_bmps).empty());
    EXPECT_EQ(placed(*G::command_label_bmps), std::vector<int>{2});
    EXPECT_EQ(placed(*G::hp_bars_bmps), (std::vector<int>{9, 0, 5, 1, 2}));

    h.commanding = 0;
    drawn(h);
    EXPECT_EQ(placed(*G::player_label_bmps), std::vector<int>{0});
    EXPECT_NE(World::playerLabel, nullptr);

    // The full HP row is red and the second bar's half of it orange, over the dark back.
    auto shot = composePool(480, 320);
    const int bx = static_cast<int>(200 - G::hp_bars_w * 0.5), by = 250 + 19;
    const int hpRow = by + static_cast<int>(G::hp_bars_h * 0.25);
    const std::uint32_t left = shot->getPixel32(bx + 4, hpRow),
                        right = shot->getPixel32(bx + G::hp_bars_w - 4, hpRow);
    EXPECT_GT(int(left >> 16 & 0xFF), 0xC0) << std::hex << left;    // orange: strong red
    EXPECT_GT(int(left >> 8 & 0xFF), 0x60) << std::hex << left;     // and green
    EXPECT_GT(int(right >> 16 & 0xFF), 0xC0) << std::hex << right;  // red
    EXPECT_LT(int(right >> 8 & 0xFF), 0x60) << std::hex << right;
}

}  // namespace
}  // namespace char_draw
