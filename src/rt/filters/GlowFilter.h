#pragma once
// A coloured halo from the blurred shape of the image: around it (outer) or inside its edges (inner).
// strength multiplies the halo's opacity (clamped); knockout leaves only the halo.
#include <cstdint>

#include "rt/filters/BitmapFilter.h"

namespace rt {

class GlowFilter : public BitmapFilter {
  public:
    explicit GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
        : color(color),
          alpha(alpha),
          blurX(blurX),
          blurY(blurY),
          strength(strength),
          quality(quality),
          inner(inner),
          knockout(knockout) {}

    std::uint32_t color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
    FilterMargins margins() const override;
    void addTo(SceneSignature& sig) const override;
    void apply(std::uint32_t* pixels, int width, int height, int stride) const override;
};

}  // namespace rt
