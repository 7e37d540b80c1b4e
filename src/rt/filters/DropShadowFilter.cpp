/*
 * Turns distance and angle into a whole-pixel offset and leaves blurring and blending to the glow
 * kernel. margins() and apply() share that offset, so the room reserved fits the shadow drawn.
 */
#include "rt/filters/DropShadowFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rt/display/SceneSignature.h"
#include "rt/filters/FilterKernels.h"

namespace rt {

namespace {

// The shadow's offset in whole pixels (distances are kept within the blur limits).
void offset(const DropShadowFilter& f, int& dx, int& dy) {
    double dist = std::isfinite(f.distance) ? std::clamp(f.distance, -255.0, 255.0) : 0;
    double ang = std::isfinite(f.angle) ? f.angle * std::numbers::pi / 180 : 0;
    // With y pointing down, distance 4 at 45 degrees is 2.83 each way, rounded to (3, 3).
    dx = static_cast<int>(std::lround(dist * std::cos(ang)));
    dy = static_cast<int>(std::lround(dist * std::sin(ang)));
}

}  // namespace

FilterMargins DropShadowFilter::margins() const {
    // An inner shadow shows only inside the image's shape, so it needs no extra room.
    if (inner) return {};
    int rx = filterkernels::blurReach(blurX, quality), ry = filterkernels::blurReach(blurY, quality);
    int dx, dy;
    offset(*this, dx, dy);
    // The offset widens only the sides it points to: reach 2 with offset (3, 3) gives 2 left and
    // top, 5 right and bottom.
    return {rx + std::max(0, -dx), ry + std::max(0, -dy), rx + std::max(0, dx), ry + std::max(0, dy)};
}

void DropShadowFilter::addTo(SceneSignature& sig) const {
    sig.add(distance);
    sig.add(angle);
    sig.add(color);
    sig.add(alpha);
    sig.add(blurX);
    sig.add(blurY);
    sig.add(strength);
    sig.add(quality);
    sig.add(inner);
    sig.add(knockout);
    sig.add(hideObject);
}

void DropShadowFilter::apply(std::uint32_t* pixels, int width, int height, int stride) const {
    filterkernels::GlowParams p;
    p.color = color;
    p.alpha = alpha;
    p.blurX = blurX;
    p.blurY = blurY;
    p.strength = strength;
    p.quality = quality;
    p.inner = inner;
    p.knockout = knockout;
    p.hideObject = hideObject;
    offset(*this, p.dx, p.dy);
    filterkernels::composeGlow(pixels, width, height, stride, p);
}

}  // namespace rt
