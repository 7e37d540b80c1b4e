#pragma once
// A glow moved by distance along angle (degrees; 45 is down and right). hideObject leaves the shadow
// without the image; knockout leaves the shadow with the image's shape cut out.
#include <cstdint>

#include "rt/filters/BitmapFilter.h"

namespace rt {

class DropShadowFilter : public BitmapFilter {
  public:
    explicit DropShadowFilter(double distance = 4, double angle = 45, std::uint32_t color = 0,
                              double alpha = 1, double blurX = 4, double blurY = 4, double strength = 1,
                              int quality = 1, bool inner = false, bool knockout = false,
                              bool hideObject = false)
        : distance(distance),
          angle(angle),
          color(color),
          alpha(alpha),
          blurX(blurX),
          blurY(blurY),
          strength(strength),
          quality(quality),
          inner(inner),
          knockout(knockout),
          hideObject(hideObject) {}

    double distance;
    double angle;
    std::uint32_t color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;
    bool hideObject;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<DropShadowFilter>(*this); }
    FilterMargins margins() const override;
    void addTo(SceneSignature& sig) const override;
    void apply(std::uint32_t* pixels, int width, int height, int stride) const override;
};

}  // namespace rt
