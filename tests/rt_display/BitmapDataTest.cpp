// Exact pixel behaviour of BitmapData: storage round trips, fills, copies, guards and PNG bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "rt/display/BitmapData.h"
#include "rt/display/DisplayError.h"
#include "rt/display/Png.h"
#include "rt/filters/BlurFilter.h"
#include "rt/filters/GlowFilter.h"
#include "rt/image/PixelMath.h"
#include "support/Golden.h"

namespace {

using rt::BitmapData;
using rt::Point;
using rt::Rectangle;

// Colours are stored multiplied by their alpha in 8 bits a channel, so a round trip is exact only
// where that loses nothing: at alpha 0xFF, or at alpha 0 when the colour is already zero.
TEST(BitmapData, Pixel32RoundTrip) {
    BitmapData bd(4, 4, true, 0);
    // Opaque and fully transparent colours come back exactly; others are stored premultiplied, so they
    // come back close and stay stable when written again.
    const std::uint32_t exact[] = {0xFF123456, 0xFFFFFFFF, 0xFF000000, 0x00000000};
    for (std::uint32_t c : exact) {
        bd.setPixel32(1, 2, c);
        EXPECT_EQ(bd.getPixel32(1, 2), c);
    }
    // Multiplying by an alpha of 0 wipes the white, so the pixel reads back as plain 0, not
    // 0x00FFFFFF.
    bd.setPixel32(1, 2, 0x00FFFFFF);
    EXPECT_EQ(bd.getPixel32(1, 2), 0u) << "a transparent pixel has no colour";
    const std::uint32_t partial[] = {0x80FF8040, 0x10FFFFFF, 0xC0204060};
    for (std::uint32_t c : partial) {
        bd.setPixel32(0, 0, c);
        std::uint32_t got = bd.getPixel32(0, 0);
        EXPECT_EQ(got >> 24, c >> 24);
        // One stored step is worth about 255 / alpha levels once divided back, so the tolerance
        // grows as alpha falls: 2 for alpha 0x80, 16 for 0x10 and 1 for 0xC0.
        for (int s = 0; s < 24; s += 8)
            EXPECT_NEAR(int((got >> s) & 0xFF), int((c >> s) & 0xFF), 256 / (c >> 24));
        // Writing back what was read must change nothing, or repeated read and write passes would
        // make a colour drift.
        bd.setPixel32(0, 0, got);
        EXPECT_EQ(bd.getPixel32(0, 0), got);
    }
    // Column 4 is the first one past a width of 4; reads outside the bitmap give 0 instead of
    // failing.
    EXPECT_EQ(bd.getPixel32(-1, 0), 0u);
    EXPECT_EQ(bd.getPixel32(4, 0), 0u);
    bd.setPixel32(99, 99, 0xFFFFFFFF);  // ignored
}

// Without transparency the alpha given to the constructor, setPixel32 or fillRect is replaced by
// 0xFF and the colour is kept unscaled.
TEST(BitmapData, OpaqueBitmapStaysOpaque) {
    BitmapData bd(3, 3, false, 0x00112233);
    EXPECT_EQ(bd.getPixel32(0, 0), 0xFF112233u);
    bd.setPixel32(1, 1, 0x00445566);
    EXPECT_EQ(bd.getPixel32(1, 1), 0xFF445566u);
    // The fill replaces and does not blend: alpha 0x80 still leaves pure white, with nothing of
    // 0x112233 showing through.
    bd.fillRect({0, 0, 3, 1}, 0x80FFFFFF);
    EXPECT_EQ(bd.getPixel32(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(bd.getPixel(1, 1), 0x445566u);
}

TEST(BitmapData, FillRectClipsAndTruncates) {
    BitmapData bd(10, 10, true, 0);
    // Fractions are cut off, not rounded: y 8.9 starts at row 8, where rounding would leave that
    // row empty. The height of 100 then stops at the last row, 9, and the negative x leaves
    // columns 0 and 1.
    bd.fillRect({-5, 8.9, 7.9, 100}, 0xFF00FF00);
    EXPECT_EQ(bd.getPixel32(0, 8), 0xFF00FF00u);
    EXPECT_EQ(bd.getPixel32(1, 9), 0xFF00FF00u);
    EXPECT_EQ(bd.getPixel32(2, 9), 0u) << "x -5 + width 7 ends at 2";
    EXPECT_EQ(bd.getPixel32(0, 7), 0u);
    // A NaN coordinate counts as 0, so this fills the top left pixel.
    bd.fillRect({std::nan(""), 0, 1, 1}, 0xFFFFFFFF);
    EXPECT_EQ(bd.getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST(BitmapData, CopyPixelsReplacesOrMerges) {
    BitmapData dst(4, 1, true, 0xFF0000FF);
    BitmapData src(2, 1, true, 0x80FF0000);
    dst.copyPixels(src, src.rect(), {0, 0});
    EXPECT_EQ(dst.getPixel32(0, 0) >> 24, 0x80u) << "without mergeAlpha the source alpha replaces";
    // Red at alpha 128 over opaque blue gives red 128 and blue 255 - 128 = 127, with one level
    // allowed for rounding. The target starts at x 2 because the first copy has already replaced
    // pixels 0 and 1.
    dst.copyPixels(src, src.rect(), {2, 0}, nullptr, {}, true);
    std::uint32_t merged = dst.getPixel32(2, 0);
    EXPECT_EQ(merged >> 24, 0xFFu);
    EXPECT_NEAR(int((merged >> 16) & 0xFF), 0x80, 1);
    EXPECT_NEAR(int(merged & 0xFF), 0x7F, 1);
}

TEST(BitmapData, CopyPixelsClipsBothSidesAndAllowsOverlap) {
    BitmapData bd(5, 1, true, 0);
    for (int x = 0; x < 5; ++x) bd.setPixel32(x, 0, 0xFF000000 | x);
    // Pixels 0 to 3 move to 1 to 4, so the last must hold 3. A plain left to right copy would read
    // pixels it had just overwritten and spread the 0 along the whole row.
    bd.copyPixels(bd, {0, 0, 4, 1}, {1, 0});  // overlapping move right
    EXPECT_EQ(bd.getPixel32(1, 0), 0xFF000000u);
    EXPECT_EQ(bd.getPixel32(4, 0), 0xFF000003u);
    BitmapData small(2, 2, true, 0xFFFFFFFF);
    // Clipping the source moves the target with it: source column -1 goes to -3, so the real
    // columns 0 and 1 go to -2 and -1, left of the bitmap.
    bd.copyPixels(small, {-1, -1, 4, 4}, {-3, 0});  // everything lands outside
    EXPECT_EQ(bd.getPixel32(0, 0), 0xFF000000u);
}

TEST(BitmapData, CopyPixelsWithAlphaBitmap) {
    BitmapData dst(2, 1, true, 0);
    BitmapData src(2, 1, true, 0xFFFF0000);
    BitmapData mask(1, 1, true, 0x80000000);
    // The source alpha is multiplied by the mask's, 0xFF by 0x80 giving 0x80; the mask's black
    // colour plays no part.
    dst.copyPixels(src, src.rect(), {0, 0}, &mask, {0, 0}, true);
    EXPECT_EQ(dst.getPixel32(0, 0) >> 24, 0x80u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0u) << "outside the alpha bitmap nothing shows";
}

TEST(BitmapData, SizeGuards) {
    EXPECT_THROW(BitmapData(0, 10), rt::DisplayError);
    EXPECT_THROW(BitmapData(10, -1), rt::DisplayError);
    // The longest side allowed is kMaxSide itself, as the last check shows; one more pixel is
    // refused.
    EXPECT_THROW(BitmapData(BitmapData::kMaxSide + 1, 1), rt::DisplayError);
    EXPECT_THROW(BitmapData(5000, 5000), rt::DisplayError);
    EXPECT_NO_THROW(BitmapData(BitmapData::kMaxSide, 1));
}

TEST(BitmapData, DisposedBitmapIgnoresEverything) {
    auto bd = std::make_shared<BitmapData>(8, 8, true, 0xFFFFFFFF);
    auto other = std::make_shared<BitmapData>(8, 8, true, 0xFF00FF00);
    bd->dispose();
    EXPECT_EQ(bd->width(), 0);
    EXPECT_EQ(bd->getPixel32(0, 0), 0u);
    // These calls get areas of real size, so it is the disposed state that turns them into no-ops,
    // not an empty rectangle.
    bd->fillRect({0, 0, 8, 8}, 0);
    bd->draw(*other);
    bd->copyPixels(*other, other->rect(), {0, 0});
    bd->applyFilter(*other, other->rect(), {0, 0}, rt::BlurFilter());
    bd->colorTransform(other->rect(), rt::ColorTransform());
    // Cloning a disposed bitmap gives a null pointer and does not throw, so callers have to check
    // the result.
    EXPECT_EQ(bd->clone(), nullptr);
    other->draw(*bd);  // drawing a disposed bitmap draws nothing
    other->copyPixels(*bd, {0, 0, 8, 8}, {0, 0});
    EXPECT_EQ(other->getPixel32(3, 3), 0xFF00FF00u);
    // Disposing twice is allowed.
    bd->dispose();
}

TEST(BitmapData, CloneIsIndependent) {
    BitmapData bd(2, 2, true, 0x80402010);
    auto c = bd.clone();
    bd.fillRect(bd.rect(), 0);
    // The expected value takes the same trip through premultiplied storage, since 0x80402010
    // itself may come back slightly rounded.
    EXPECT_EQ(c->getPixel32(1, 1), BitmapData(1, 1, true, 0x80402010).getPixel32(0, 0));
    EXPECT_TRUE(c->transparent());
}

TEST(BitmapData, ApplyFilterSpreadsIntoTheDestination) {
    BitmapData src(9, 9, true, 0);
    src.fillRect({3, 3, 3, 3}, 0xFFFFFFFF);
    BitmapData dst(9, 9, true, 0);
    rt::GlowFilter glow(0xFF0000, 1, 4, 4, 2, 1);
    Rectangle r = dst.generateFilterRect({3, 3, 3, 3}, glow);
    EXPECT_LT(r.x, 3);
    EXPECT_GT(r.width, 3);
    // The target point equals the source corner, so the square stays at columns and rows 3 to 5
    // and the glow has to reach outside the given rectangle.
    dst.applyFilter(src, {3, 3, 3, 3}, {3, 3}, glow);
    EXPECT_EQ(dst.getPixel32(4, 4), 0xFFFFFFFFu) << "the shape stays on top";
    // Column 2 lies just left of the square: partly covered, yet exactly red once the alpha is
    // divided out.
    std::uint32_t halo = dst.getPixel32(2, 4);
    EXPECT_GT(halo >> 24, 0u);
    EXPECT_EQ(halo & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);
}

TEST(Png, EncodeDecodeRoundTrip) {
    BitmapData bd(3, 2, true, 0);
    bd.setPixel32(0, 0, 0xFFFF0000);
    bd.setPixel32(1, 0, 0x8000FF00);
    bd.setPixel32(2, 1, 0xFF0000FF);
    auto bytes = rt::Png::encode(bd);
    auto back = rt::Png::decode(bytes);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back->getPixel32(x, y), bd.getPixel32(x, y)) << x << "," << y;
    EXPECT_EQ(rt::Png::encode(*back), bytes) << "encoding is deterministic";
}

TEST(Png, RefusesBadBytes) {
    BitmapData bd(4, 4, true, 0xFF336699);
    auto good = rt::Png::encode(bd);
    std::vector<std::uint8_t> notPng = {1, 2, 3};
    EXPECT_THROW(rt::Png::decode(notPng), rt::DisplayError);
    EXPECT_THROW(rt::Png::decode(nullptr, 0), rt::DisplayError);
    auto truncated = good;
    truncated.resize(good.size() / 2);
    EXPECT_THROW(rt::Png::decode(truncated), rt::DisplayError);
    auto damaged = good;
    // The 8 signature bytes and the 25 of the IHDR chunk stay intact, as does the closing 12-byte
    // IEND chunk, so the damage lies in between.
    for (std::size_t i = 40; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5A;
    EXPECT_THROW(rt::Png::decode(damaged), rt::DisplayError);
    auto huge = good;  // IHDR claims 100000 x 100000
    // Width and height are big-endian at bytes 16 and 20, after the signature and the chunk's
    // length and type: 00 01 86 A0 is 100000.
    huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0, huge[21] = 1, huge[22] = 0x86, huge[23] = 0xA0;
    EXPECT_THROW(rt::Png::decode(huge), rt::DisplayError);
}

TEST(Png, WriteFileLeavesNoPartialFile) {
    BitmapData bd(2, 2, true, 0xFFFFFFFF);
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "tollvane_png_test";
    fs::create_directories(dir);
    EXPECT_TRUE(rt::Png::writeFile(bd, (dir / "a.png").string()));
    EXPECT_EQ(rt::Png::readFile((dir / "a.png").string())->getPixel32(1, 1), 0xFFFFFFFFu);
    // The "missing" folder is never created, so the write cannot succeed and must report that by
    // returning false, not by throwing.
    EXPECT_FALSE(rt::Png::writeFile(bd, (dir / "missing" / "b.png").string()));
    EXPECT_FALSE(fs::exists(dir / "missing" / "b.png.part"));
    fs::remove_all(dir);
}

}  // namespace

namespace {

// Filling a row four pixels at a time sets exactly the pixels one at a time would, for every length
// (odd ones and fewer than four included) and start, and none beyond them.
TEST(BitmapData, RowFillSetsExactlyItsPixels) {
    // Four starts shift the row by one pixel each, covering every position within a group of four.
    for (int start = 0; start < 4; ++start) {
        // Lengths up to 41 take in every remainder after groups of four, and 3 + 41 = 44 still
        // leaves four untouched pixels at the end of the 48 to reveal an overrun.
        for (int n = 0; n <= 41; ++n) {
            std::vector<std::uint32_t> filled(48, 0x12345678u), expected(48, 0x12345678u);
            rt::fillPixels(filled.data() + start, n, 0xFF80C040u);
            std::fill(expected.begin() + start, expected.begin() + start + n, 0xFF80C040u);
            EXPECT_EQ(filled, expected) << "start " << start << " length " << n;
        }
    }
}

}  // namespace
