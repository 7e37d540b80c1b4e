// Drawing straight into bitmaps: pictures copied or scaled, texts placed by their alignment codes with
// a glow and a backing box, rounded and gradient rectangles, cropping, and the record-based buttons.
#include <gtest/gtest.h>

#include <numbers>

#include "Data/Global.h"
#include "rt/display/BitmapData.h"
#include "rt/geom/ColorTransform.h"
#include "support/Golden.h"

namespace {

using Data::Global;

// Uses the tint to tell which way the picture was drawn. A scale of 1.0005 still counts as 1 and
// is copied with its colours, while 1.002 is drawn and tinted, so the tolerance lies between the
// two.
TEST(DrawPictureBm, UnitScaleCopiesAndOtherScalesDraw) {
    auto pic = golden::marker(24);
    struct Row {
        double sx, sy;
        bool tinted;  // the colour transform applies only when drawing through the matrix
    };
    // Multiplies red, green and blue by 0 and keeps alpha, so a tinted pixel is black but still
    // visible.
    const rt::ColorTransform dark(0, 0, 0, 1, 0, 0, 0, 0);
    for (const Row& r : {Row{1.0005, 1, false}, Row{1, 1, false}, Row{1.002, 1, true}}) {
        SCOPED_TRACE(r.sx);
        rt::BitmapData target(80, 80, true, 0);
        Global::DrawPictureBm(target, *pic, 10, 10, &dark, r.sx, r.sy);
        const std::uint32_t px = target.getPixel32(10 * r.sx + 2, 10 + 12);
        // Needed before the colour check: an untouched pixel also has colour 0 and would otherwise
        // pass as tinted.
        EXPECT_GT(px >> 24, 0u);
        EXPECT_EQ((px & 0xFFFFFF) == 0, r.tinted) << std::hex << px;
    }
}

// Draws into the box at (60, 40) and looks for the first visible pixel on each axis. An unknown
// code affects only its own axis, which is why the atOrigin case asks for a small x or a small y,
// not both.
TEST(DrawText, AlignmentCodesPlaceTheText) {
    struct Row {
        const char* h;
        const char* v;
        bool atOrigin;  // an unknown code draws at 0
    };
    for (const Row& r : {Row{"l", "t", false}, Row{"c", "c", false}, Row{"r", "b", false},
                         Row{"x", "t", true}, Row{"l", "y", true}}) {
        SCOPED_TRACE(std::string(r.h) + r.v);
        rt::BitmapData bd(200, 100, true, 0);
        Global::DrawText(bd, 60, 40, 100, 40, "Ab", r.h, r.v, 0xFFFFFF, 14);
        // DrawText leaves the measured size in the static textW and textH, so they describe the
        // latest call only.
        EXPECT_GT(Global::textW, 5);
        EXPECT_GT(Global::textH, 5);
        int minX = 200, minY = 100;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if ((bd.getPixel32(x, y) >> 24) > 0x40) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                }
        if (r.atOrigin)
            EXPECT_TRUE(minX < 20 || minY < 20);
        else
            EXPECT_TRUE(minX >= 55 && minY >= 35) << minX << "," << minY;
    }
}

TEST(DrawText, BackingBoxKeepsTheTextInsideEvenWhenWider) {
    rt::BitmapData bd(60, 40, true, 0);
    Global::DrawText(bd, 40, 5, 100, 30, "A rather long line", "l", "t", 0, 11, 0, 0, 0, false, true,
                     0x00FF00);
    // Placed at target width - textW - 5, which is negative here: the box starts left of the picture.
    EXPECT_GT(Global::textW, 60);
    // Row 2 is above the text's y of 5, so it shows the plain box colour. Finding it at x = 0 and
    // x = 58 shows the box spanning the picture; a textW of 61, for instance, puts its start at 60
    // - 61 - 5 = -6.
    EXPECT_EQ(bd.getPixel32(0, 2), 0xFF00FF00u);
    EXPECT_EQ(bd.getPixel32(58, 2), 0xFF00FF00u);
}

// Colours and alphas are passed as two parallel lists, here with one entry each. The centre must
// stay fully 0, while the top edge at y = 5 carries the white outline.
TEST(DrawRoundedRectangle, OneColourAtAlphaZeroDrawsOnlyTheOutline) {
    rt::BitmapData bd(60, 40, true, 0);
    const std::vector<std::uint32_t> c{0xFF0000};
    const std::vector<double> a{0};
    Global::DrawRoundedRectangle(bd, 5, 5, 50, 30, 8, 2, 0xFFFFFF, 1, &c, &a);
    EXPECT_EQ(bd.getPixel32(30, 20), 0u);
    EXPECT_GT(bd.getPixel32(30, 5) >> 24, 0x80u);
    // A square corner below radius 1.
    rt::BitmapData sq(60, 40, true, 0);
    Global::DrawRoundedRectangle(sq, 5, 5, 50, 30, 0, 2, 0xFFFFFF, 1, &c, &a);
    // The pixel at the very corner is painted only when the corner is not cut away by a curve.
    EXPECT_GT(sq.getPixel32(5, 5) >> 24, 0x40u);
}

// CropBitmap returns the cut-out and leaves its offset in the static cropX and cropY, to be read
// before the next crop overwrites them.
TEST(CropBitmap, FindsTheVisibleArea) {
    rt::BitmapData empty(10, 10, true, 0);
    auto none = Global::CropBitmap(empty);
    // With nothing visible the result is a single pixel at offset 0, 0, so callers still get a
    // bitmap with a size.
    EXPECT_EQ(none->width(), 1);
    EXPECT_EQ(none->height(), 1);
    EXPECT_EQ(Global::cropX, 0);
    EXPECT_EQ(Global::cropY, 0);
    rt::BitmapData one(20, 20, true, 0);
    one.setPixel32(5, 7, 0xFF123456);
    one.setPixel32(9, 9, 0x10FFFFFF);  // alpha 16: not visible
    auto dot = Global::CropBitmap(one);
    // If the faint pixel at (9, 9) counted, the area would be 5 wide and 3 high.
    EXPECT_EQ(dot->width(), 1);
    EXPECT_EQ(dot->height(), 1);
    EXPECT_EQ(Global::cropX, 5);
    EXPECT_EQ(Global::cropY, 7);
    EXPECT_EQ(dot->getPixel32(0, 0), 0xFF123456u);
}

// Buttons are kept in the static uiArray under a group name, so the test clears it before and
// after to keep its buttons away from other tests.
TEST(ButtonKit, OneTapFiresTheFirstButtonItHitsAndCountersRunDown) {
    Global::uiArray.clear();
    std::vector<int> fired;
    Global::AddButton("menu", 0, 0, 100, 40, "", [&] { fired.push_back(1); });
    Global::AddButton("menu", 50, 0, 100, 40, "", [&] { fired.push_back(2); });
    Global::AddButton("menu", 0, 50, 100, 40, "", nullptr);
    // x = 60 lies in both of the first two buttons (0 to 100 and 50 to 150), and the one added
    // first wins. The result is the tap's x, or -1 once a button has used it, so a caller can pass
    // it on to another group.
    EXPECT_EQ(Global::RunUI("menu", nullptr, 0, 0, 60, 10), -1);
    EXPECT_EQ(fired, std::vector<int>{1});
    EXPECT_EQ(Global::uiArray["menu"][0].counter, 4);
    EXPECT_EQ(Global::uiArray["menu"][1].counter, 0);
    // Without a tap the counters only count down.
    EXPECT_EQ(Global::RunUI("menu", nullptr, 0, 0, -1, 0), -1);
    EXPECT_EQ(Global::uiArray["menu"][0].counter, 3);
    // A miss gives the tap back; a button without a function still takes the hit.
    EXPECT_EQ(Global::RunUI("menu", nullptr, 0, 0, 500, 500), 500);
    // y = 60 falls in the third button, whose function is null: the tap is used up and the counter
    // set, but nothing is called.
    EXPECT_EQ(Global::RunUI("menu", nullptr, 0, 0, 10, 60), -1);
    EXPECT_EQ(Global::uiArray["menu"][2].counter, 4);
    Global::ClearUICounter("menu");
    for (const auto& b : Global::uiArray["menu"]) EXPECT_EQ(b.counter, 0);
    // A group without buttons hands the tap back unchanged.
    EXPECT_EQ(Global::RunUI("none", nullptr, 0, 0, 7, 7), 7);
    Global::uiArray.clear();
}

TEST(ButtonKit, LooksGolden) {
    Global::uiArray.clear();
    // Set before anything is drawn, so the picture does not depend on a language chosen earlier in
    // the process.
    Global::SetLang("en");
    rt::BitmapData bd(360, 160, false, 0xFF202830);
    Global::DrawGradient(bd, 0x405060, 0x101820);
    Global::AddButton("looks", 10, 10, 100, 40, "ok", nullptr);
    Global::AddButton("looks", 130, 10, 100, 40, "ok", nullptr);
    Global::AddButton("looks", 250, 10, 100, 40, "ok", nullptr);
    // Has to come before DrawUI: the tap at (260, 20) hits the third button and starts its
    // counter, which makes it draw as pressed. The pointer at (140, 20) in the next call lies over
    // the second button, and the first is left in its normal look.
    Global::RunUI("looks", nullptr, 0, 0, 260, 20);
    Global::DrawUI("looks", bd, 140, 20);  // normal, hover, pressed
    Global::DrawText(bd, 10, 80, 160, 30, "Glow", "c", "c", 0xFFEEAA, 18, 6, 0xCC3300, 3, true);
    Global::DrawText(bd, 190, 80, 160, 30, "Boxed", "l", "t", 0x000000, 14, 0, 0, 0, false, true);
    Global::DrawRectangle(bd, 5, 120, 350, 30, 0x80FF80, 2);
    Global::DrawRoundedRectangle(bd, 10, 125, 340, 20, 8);
    EXPECT_TRUE(golden::matches(bd, "draw_helpers", "looks"));
    Global::uiArray.clear();
}

}  // namespace
