// A picture decoded in the background: a decoding of bytes equal to those of a picture taken before
// gets the same pixels in a bitmap of its own, and never what was drawn into the earlier one after it
// was taken; damaged bytes fail with their error.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/display/PngDecoding.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG bytes of a small picture with some transparency, owned by a shared list as the loaders own them.
std::shared_ptr<const Bytes> pngBytes(std::uint32_t seed) {
    rt::BitmapData bm(7, 5, true, 0);
    std::uint32_t state = seed;
    for (int y = 0; y < bm.height(); ++y)
        for (int x = 0; x < bm.width(); ++x) {
            state = state * 1103515245u + 12345u;
            bm.setPixel32(x, y, (x + y) % 3 == 0 ? 0u : (0xFF000000u | (state >> 8)));
        }
    return std::make_shared<const Bytes>(rt::Png::encode(bm));
}

std::shared_ptr<rt::BitmapData> take(const std::shared_ptr<const Bytes>& bytes) {
    rt::PngDecoding decoding(bytes, bytes->data(), bytes->size());
    std::string error;
    auto picture = decoding.take(error);
    EXPECT_TRUE(picture) << error;
    EXPECT_EQ(error, "");
    return picture;
}

std::vector<std::uint32_t> pixelsOf(const rt::BitmapData& bm) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < bm.height(); ++y)
        for (int x = 0; x < bm.width(); ++x) out.push_back(bm.getPixel32(x, y));
    return out;
}

TEST(PngDecoding, EqualBytesGiveTheSamePixelsInABitmapOfTheirOwn) {
    const auto bytes = pngBytes(3);
    const auto decodedAlone = rt::Png::decode(*bytes);
    // The same bytes, and an equal copy of them held elsewhere (two sprites carrying one picture).
    const auto copyOfBytes = std::make_shared<const Bytes>(*bytes);
    const auto first = take(bytes);
    const auto again = take(bytes);
    const auto fromCopy = take(copyOfBytes);
    ASSERT_TRUE(first && again && fromCopy);
    EXPECT_NE(first, again);
    EXPECT_NE(first, fromCopy);
    for (const auto& picture : {first, again, fromCopy}) {
        EXPECT_EQ(picture->width(), 7);
        EXPECT_EQ(picture->height(), 5);
        EXPECT_TRUE(picture->transparent());
        EXPECT_EQ(pixelsOf(*picture), pixelsOf(*decodedAlone));
    }
    // Other bytes are decoded for themselves.
    const auto other = take(pngBytes(11));
    ASSERT_TRUE(other);
    EXPECT_NE(pixelsOf(*other), pixelsOf(*decodedAlone));
}

TEST(PngDecoding, APictureChangedAfterItWasTakenIsNotCopied) {
    const auto bytes = pngBytes(5);
    const auto pristine = rt::Png::decode(*bytes);
    const auto first = take(bytes);
    ASSERT_TRUE(first);
    first->fillRect(first->rect(), 0xFF00FF00);
    const auto second = take(bytes);
    ASSERT_TRUE(second);
    EXPECT_EQ(pixelsOf(*second), pixelsOf(*pristine));
    // Nor one that is no longer held: the bytes are decoded again.
    const auto bytesAgain = pngBytes(9);
    const auto expected = pixelsOf(*rt::Png::decode(*bytesAgain));
    take(bytesAgain).reset();
    const auto third = take(bytesAgain);
    ASSERT_TRUE(third);
    EXPECT_EQ(pixelsOf(*third), expected);
}

TEST(PngDecoding, DamagedBytesStillFailWithTheirError) {
    // Cut off in the middle of its pixels.
    const auto whole = pngBytes(7);
    const auto damaged =
        std::make_shared<const Bytes>(whole->begin(), whole->begin() + static_cast<long>(whole->size() / 2));
    for (int i = 0; i < 2; ++i) {
        rt::PngDecoding decoding(damaged, damaged->data(), damaged->size());
        std::string error;
        EXPECT_FALSE(decoding.take(error));
        EXPECT_NE(error, "");
    }
}

}  // namespace
