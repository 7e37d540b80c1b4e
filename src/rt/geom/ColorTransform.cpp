/*
 * Applies, combines and compares per-channel colour adjustments. Pixel results and the packed
 * offset colour both pass through one clamp to 0..255, so a channel can't spill into its neighbour
 * when the bytes are shifted together.
 */
#include "rt/geom/ColorTransform.h"

#include <cmath>

namespace rt {

namespace {

std::uint32_t channel(double v) {
    // Written as a negated test because every comparison with NaN is false.
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 255) return 255;
    // Drops the fraction: a pixel channel of 127.6 becomes 127, while offsetByte rounds first and
    // gives 128.
    return static_cast<std::uint32_t>(v);
}

std::uint32_t offsetByte(double v) {
    return channel(std::round(v));
}

}  // namespace

void ColorTransform::concat(const ColorTransform& s) {
    // The offsets come first because they need this transform's old multipliers. With multiplier
    // 0.5 and offset 10 here, and 2 and 20 in s, the result is multiplier 1 and offset 20.
    redOffset = s.redOffset * redMultiplier + redOffset;
    greenOffset = s.greenOffset * greenMultiplier + greenOffset;
    blueOffset = s.blueOffset * blueMultiplier + blueOffset;
    alphaOffset = s.alphaOffset * alphaMultiplier + alphaOffset;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

std::uint32_t ColorTransform::color() const {
    return (offsetByte(redOffset) << 16) | (offsetByte(greenOffset) << 8) | offsetByte(blueOffset);
}

void ColorTransform::setColor(std::uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

bool ColorTransform::equals(const ColorTransform& o) const {
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const {
    double a = (argb >> 24) & 0xFF, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return (channel(a * alphaMultiplier + alphaOffset) << 24) |
           (channel(r * redMultiplier + redOffset) << 16) |
           (channel(g * greenMultiplier + greenOffset) << 8) | channel(b * blueMultiplier + blueOffset);
}

}  // namespace rt
