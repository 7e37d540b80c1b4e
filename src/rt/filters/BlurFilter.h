#pragma once
// Box blur: blurX and blurY are the box widths in pixels, applied quality times (1 low, 2 medium,
// 3 high; at most 15), which approaches a Gaussian.
#include "rt/filters/BitmapFilter.h"

namespace rt {

class BlurFilter : public BitmapFilter {
  public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1)
        : blurX(blurX), blurY(blurY), quality(quality) {}

    double blurX;
    double blurY;
    int quality;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
    FilterMargins margins() const override;
    void addTo(SceneSignature& sig) const override;
    void apply(std::uint32_t* pixels, int width, int height, int stride) const override;
};

}  // namespace rt
