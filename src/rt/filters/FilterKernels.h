#pragma once
// Pixel kernels shared by the filters: box blurs and the glow / drop-shadow composition.
#include <cstdint>
#include <vector>

namespace rt::filterkernels {

// Blur widths are kept to 0..255 pixels and passes to 0..15.
double clampBlur(double blur);
int clampPasses(int quality);
// How far passes of a box blur of that width reach past an edge, in pixels.
int blurReach(double blur, int passes);

// Box blur of a plane of w x h values in place; values beyond the edges count as `outside`.
void boxBlur(std::vector<float>& plane, int w, int h, double blurX, double blurY, int passes, float outside);
// Box blur of all four channels of premultiplied ARGB32 pixels, beyond the edges transparent.
void boxBlurPixels(std::uint32_t* pixels, int w, int h, int stride, double blurX, double blurY, int passes);

struct GlowParams {
    std::uint32_t color = 0;
    double alpha = 1;
    double blurX = 0;
    double blurY = 0;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
    int dx = 0;  // shift of the glow (drop shadows)
    int dy = 0;
};
// Composes a glow or shadow of the image's shape with the image, in place.
void composeGlow(std::uint32_t* pixels, int w, int h, int stride, const GlowParams& p);

}  // namespace rt::filterkernels
