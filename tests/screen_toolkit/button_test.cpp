// Making toolkit buttons: the picture fits the width and height shares of the stage with one scale,
// the pressed picture is the normal one brightened by the glow, and a made slot is kept as it is.
#include <cmath>

#include "ToolkitFixture.h"
#include "rt/system/Log.h"

namespace screen_toolkit {
namespace {

class Buttons : public ToolkitTest {};

int channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

TEST_F(Buttons, PictureFitsBothSharesWithOneScale) {
    struct Row {
        const char* symbol;
        double wShare, hShare;
        int w, h;
        double scale;
    };
    // tk_button is 100 x 40 drawn around its origin, tk_tall 40 x 100 from its origin.
    const Row rows[] = {
        {"tk_button", 20, 10, 160, 64, 1.6},  // 192 wide would be 76.8 high: the height limits
        {"tk_button", 10, 50, 96, 39, 0.96},  // the width limits; the sides are rounded up
        {"tk_tall", 50, 20, 52, 128, 1.28},   // tall art: the height limits
        {"tk_tall", 5, 100, 48, 120, 1.2},    // 48 wide is 120 high, below 640
    };
    int slot = 10;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.symbol) + " " + std::to_string(r.wShare) + " x " +
                     std::to_string(r.hShare));
        app.AddButton(slot, r.symbol, r.wShare, r.hShare);
        ASSERT_TRUE(app.buttons_bm[slot]);
        EXPECT_EQ(app.buttons_bmp[slot]->width(), r.w);
        EXPECT_EQ(app.buttons_bmp[slot]->height(), r.h);
        EXPECT_EQ(app.buttons_on_bmp[slot]->width(), r.w);
        EXPECT_EQ(app.buttons_on_bmp[slot]->height(), r.h);
        EXPECT_NEAR(app.tempscale, r.scale, 1e-12);
        EXPECT_EQ(app.buttons_bm[slot]->bitmapData(), app.buttons_bmp[slot]);
        EXPECT_TRUE(onTop(app.buttons_bm[slot]));
        ++slot;
    }
    // The drawing starts at the picture's corner, wherever the art's origin is: the corner is the
    // outer colour, the picture is full to its edges.
    const auto& p = app.buttons_bmp[10];
    EXPECT_EQ(p->getPixel32(1, 1), 0xFF806040u);
    EXPECT_EQ(p->getPixel32(158, 62), 0xFF806040u);
    EXPECT_EQ(app.stage->quality, "low");
}

TEST_F(Buttons, PressedPictureIsTheNormalOneBrightenedByTheGlow) {
    app.AddButton(1, "tk_button", 20, 10);
    app.AddButton(2, "tk_button", 20, 10, 0.5);
    const auto& normal = *app.buttons_bmp[1];
    for (int slot : {1, 2}) {
        const double glow = slot == 1 ? 0.15 : 0.5;
        const auto& pressed = *app.buttons_on_bmp[slot];
        const std::uint32_t n = normal.getPixel32(5, 5), p = pressed.getPixel32(5, 5);
        EXPECT_EQ(p >> 24, 0xFFu);
        for (int shift : {16, 8, 0}) {
            const double expected = std::min(255.0, channel(n, shift) * (1 + glow));
            EXPECT_NEAR(channel(p, shift), expected, 2) << "glow " << glow << " shift " << shift;
        }
    }
}

TEST_F(Buttons, MadeSlotKeepsItsPicturesAndComesBackOnTop) {
    app.AddButton(1, "tk_button", 20, 10);
    const auto picture = app.buttons_bmp[1];
    const auto bitmap = app.buttons_bm[1];
    app.AddButton(2, "tk_tall", 20, 10);
    EXPECT_FALSE(onTop(bitmap));
    app.AddButton(1, "tk_tall", 50, 50);
    EXPECT_EQ(app.buttons_bmp[1], picture);
    EXPECT_EQ(app.buttons_bm[1], bitmap);
    EXPECT_TRUE(onTop(bitmap));
    EXPECT_EQ(app.stage->numChildren(), 2);
}

TEST_F(Buttons, ButtonFromGivenPictures) {
    auto normal = std::make_shared<rt::BitmapData>(30, 20, true, 0xFF00FF00);
    auto pressed = std::make_shared<rt::BitmapData>(30, 20, true, 0xFFFF0000);
    app.AddButtonWithBMP(4, normal, pressed);
    EXPECT_EQ(app.buttons_bm[4]->bitmapData(), normal);
    EXPECT_EQ(app.buttons_on_bmp[4], pressed);
    place(4, 100, 50);
    EXPECT_EQ(app.buttons_bm[4]->x(), 85);
    EXPECT_EQ(app.buttons_bm[4]->y(), 40);
}

TEST_F(Buttons, MissingArtLeavesTheSlotEmpty) {
    rt::Log::clearRecent();
    app.AddButton(5, "no_such_symbol", 20, 10);
    EXPECT_FALSE(app.buttons_bm[5]);
    EXPECT_TRUE(rt::Log::recentContains("no_such_symbol"));
    EXPECT_EQ(app.stage->numChildren(), 0);
    EXPECT_FALSE(app.CheckPressButton(5));
}

TEST_F(Buttons, BlinkPulsesTheGlowOverTheBase) {
    auto base = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(10, 10));
    auto glow = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(10, 10));
    base->setX(30);
    base->setY(40);
    glow->setVisible(false);
    for (double strength : {0.5, 0.7, 1.0}) {
        app.BlinkButton(glow, base, 0, strength);
        const double p = (std::cos(std::acos(-1.0) * app.blink_t / 750) + 1) / 2;
        EXPECT_NEAR(app.blink_a, p, 1e-12);
        EXPECT_NEAR(glow->alpha(), strength < 0.7 ? p * strength : p * p * p * strength, 1e-9);
    }
    EXPECT_TRUE(glow->visible());
    EXPECT_EQ(glow->x(), 30);
    EXPECT_EQ(glow->y(), 40);
    EXPECT_TRUE(onTop(glow));
    app.BlinkButton(glow, nullptr);  // both bitmaps are needed: nothing happens
}

}  // namespace
}  // namespace screen_toolkit
