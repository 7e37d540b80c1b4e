/*
 * Recolours an image pixel by pixel: each pixel is un-premultiplied, run through the matrix,
 * rounded to bytes and premultiplied again.
 */
#include "rt/filters/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>

#include "rt/display/SceneSignature.h"
#include "rt/image/PixelMath.h"

namespace rt {

ColorMatrixFilter::ColorMatrixFilter() : matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0} {}

// Delegating first fills in the identity, which the given values then overwrite from the front.
ColorMatrixFilter::ColorMatrixFilter(const std::vector<double>& m) : ColorMatrixFilter() {
    for (std::size_t i = 0; i < m.size() && i < matrix.size(); ++i) matrix[i] = m[i];
}

std::shared_ptr<BitmapFilter> ColorMatrixFilter::clone() const {
    return std::make_shared<ColorMatrixFilter>(*this);
}

void ColorMatrixFilter::addTo(SceneSignature& sig) const {
    for (double v : matrix) sig.add(v);
}

void ColorMatrixFilter::apply(std::uint32_t* pixels, int width, int height, int stride) const {
    // Works on a copy in which NaN and infinite entries count as 0, leaving the public setting as
    // it was.
    std::array<double, 20> m = matrix;
    for (double& v : m)
        if (!std::isfinite(v)) v = 0;
    // Rounds to nearest (127.6 gives 128) and holds the result to a byte, so no channel spills
    // into its neighbour when packed.
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = unpremultiply(row[x]);
            // All four inputs are taken before the pixel is overwritten, so every output channel
            // is computed from the old colour.
            double a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            std::uint32_t nr = byte(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
            std::uint32_t ng = byte(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
            std::uint32_t nb = byte(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
            std::uint32_t na = byte(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
            row[x] = premultiply((na << 24) | (nr << 16) | (ng << 8) | nb);
        }
    }
}

}  // namespace rt
