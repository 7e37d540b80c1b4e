/*
 * Passes the filter's settings to the shared glow kernel, which rewrites the pixels in place,
 * reports the room the halo needs around the image and adds the settings to a signature.
 */
#include "rt/filters/GlowFilter.h"

#include "rt/display/SceneSignature.h"
#include "rt/filters/FilterKernels.h"

namespace rt {

FilterMargins GlowFilter::margins() const {
    // An inner halo needs no room beyond the image.
    if (inner) return {};
    int rx = filterkernels::blurReach(blurX, quality), ry = filterkernels::blurReach(blurY, quality);
    return {rx, ry, rx, ry};
}

void GlowFilter::addTo(SceneSignature& sig) const {
    sig.add(color);
    sig.add(alpha);
    sig.add(blurX);
    sig.add(blurY);
    sig.add(strength);
    sig.add(quality);
    sig.add(inner);
    sig.add(knockout);
}

void GlowFilter::apply(std::uint32_t* pixels, int width, int height, int stride) const {
    // hideObject, dx and dy keep their defaults, so the glow isn't shifted.
    filterkernels::GlowParams p;
    p.color = color;
    p.alpha = alpha;
    p.blurX = blurX;
    p.blurY = blurY;
    p.strength = strength;
    p.quality = quality;
    p.inner = inner;
    p.knockout = knockout;
    filterkernels::composeGlow(pixels, width, height, stride, p);
}

}  // namespace rt
