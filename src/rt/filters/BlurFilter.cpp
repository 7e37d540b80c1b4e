/*
 * Hands the blur settings to the shared kernels; margins() and apply() pass the same raw values,
 * which the kernels clamp alike, so the margin matches the blur's real reach.
 */
#include "rt/filters/BlurFilter.h"

#include "rt/display/SceneSignature.h"
#include "rt/filters/FilterKernels.h"

namespace rt {

FilterMargins BlurFilter::margins() const {
    int rx = filterkernels::blurReach(blurX, quality), ry = filterkernels::blurReach(blurY, quality);
    return {rx, ry, rx, ry};
}

void BlurFilter::addTo(SceneSignature& sig) const {
    sig.add(blurX);
    sig.add(blurY);
    sig.add(quality);
}

void BlurFilter::apply(std::uint32_t* pixels, int width, int height, int stride) const {
    filterkernels::boxBlurPixels(pixels, width, height, stride, blurX, blurY, quality);
}

}  // namespace rt
