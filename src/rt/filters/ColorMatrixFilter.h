#pragma once
// 4 x 5 colour matrix on un-premultiplied colour: for each output channel (R, G, B, A in that row
// order) out = m0 * R + m1 * G + m2 * B + m3 * A + m4, channels and offsets in 0..255.
#include <array>
#include <vector>

#include "rt/filters/BitmapFilter.h"

namespace rt {

class ColorMatrixFilter : public BitmapFilter {
  public:
    ColorMatrixFilter();
    // Fewer than 20 values leave the rest of the identity in place; extra values are ignored.
    explicit ColorMatrixFilter(const std::vector<double>& matrix);

    std::array<double, 20> matrix;

    std::shared_ptr<BitmapFilter> clone() const override;
    void addTo(SceneSignature& sig) const override;
    void apply(std::uint32_t* pixels, int width, int height, int stride) const override;
};

}  // namespace rt
