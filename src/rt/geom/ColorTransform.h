#pragma once
// Per-channel colour adjustment: channel' = channel * multiplier + offset (channels 0..255,
// applied to un-premultiplied colour, results clamped to 0..255).
#include <cstdint>

namespace rt {

struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm),
          greenMultiplier(gm),
          blueMultiplier(bm),
          alphaMultiplier(am),
          redOffset(ro),
          greenOffset(go),
          blueOffset(bo),
          alphaOffset(ao) {}

    // Applying the result equals applying `second` first and then this transform.
    void concat(const ColorTransform& second);

    // The RGB offsets as 0xRRGGBB. Setting it makes every pixel that colour: the RGB multipliers become
    // 0 and the offsets the colour's channels; alpha is left alone.
    std::uint32_t color() const;
    void setColor(std::uint32_t rgb);

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // True when only the alpha multiplier differs from the identity (drawable as plain opacity).
    bool isAlphaOnly() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
               greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool equals(const ColorTransform& o) const;

    // Applies the transform to one un-premultiplied 0xAARRGGBB colour.
    std::uint32_t apply(std::uint32_t argb) const;
};

}  // namespace rt
