/*
 * Blurs images and composes glows and shadows for the filters. boxBlur() works on a plane of
 * floats, running blurLine() over rows and then columns once per pass; boxBlurPixels() feeds it
 * the four channels, composeGlow() a single plane made from the image's alpha. Limits on width and
 * passes come from clampBlur() and clampPasses(), which blurReach() uses too, so margins computed
 * from it agree with what the blur does.
 */
#include "rt/filters/FilterKernels.h"

#include <algorithm>
#include <cmath>

namespace rt::filterkernels {

namespace {

std::uint32_t* rowOf(std::uint32_t* pixels, int stride, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                            static_cast<std::ptrdiff_t>(y) * stride);
}

// One box pass along a line of n values read and written with a step. The box of width `width`
// covers every neighbour it fully overlaps with weight 1 and the two next ones with the overlapping
// fraction, so fractional widths blur smoothly.
void blurLine(float* data, int n, std::ptrdiff_t step, double width, float outside, std::vector<float>& tmp) {
    // Needs a width above 1, which boxBlur() checks; otherwise r would be negative. Width 4 gives
    // r = 1 and f = 0.5: three full neighbours and two halves, a total weight of 4.
    double half = width / 2;
    int r = static_cast<int>(std::floor(half - 0.5));
    float f = static_cast<float>(half - 0.5 - r);
    float inv = static_cast<float>(1.0 / width);
    int pad = r + 1;
    tmp.assign(static_cast<std::size_t>(n + 2 * pad), outside);
    // The line is copied because results overwrite data while the window still needs the old
    // values.
    for (int i = 0; i < n; ++i) tmp[static_cast<std::size_t>(i + pad)] = data[i * step];
    // Index 0 is the first real value; t may be read from -(r + 1) to n + r, just what the window
    // touches at the two ends.
    const float* t = tmp.data() + pad;
    double sum = 0;
    for (int k = -r; k <= r; ++k) sum += t[k];
    for (int i = 0; i < n; ++i) {
        data[i * step] = static_cast<float>((sum + f * (t[i - r - 1] + t[i + r + 1])) * inv);
        // Slide the window one step right; the padding holds `outside` beyond both edges.
        sum += t[i + r + 1] - t[i - r];
    }
}

}  // namespace

double clampBlur(double blur) {
    // Written as a negation so that NaN also gives 0.
    if (!(blur > 0)) return 0;
    return std::min(blur, 255.0);
}

int clampPasses(int quality) {
    return std::clamp(quality, 0, 15);
}

int blurReach(double blur, int passes) {
    blur = clampBlur(blur);
    passes = clampPasses(passes);
    if (blur <= 1 || passes == 0) return 0;
    // The whole neighbours plus one more if the box ends in a fraction, for each pass: width 4
    // reaches 2 pixels, so three passes reach 6.
    return passes * static_cast<int>(std::ceil(blur / 2 - 0.5));
}

void boxBlur(std::vector<float>& plane, int w, int h, double blurX, double blurY, int passes, float outside) {
    blurX = clampBlur(blurX);
    blurY = clampBlur(blurY);
    passes = clampPasses(passes);
    // Shared by all lines, so its memory is reused rather than allocated for each.
    std::vector<float> tmp;
    for (int p = 0; p < passes; ++p) {
        if (blurX > 1) {
            for (int y = 0; y < h; ++y)
                blurLine(plane.data() + static_cast<std::ptrdiff_t>(y) * w, w, 1, blurX, outside, tmp);
        }
        if (blurY > 1) {
            // A column is a line whose values lie w apart.
            for (int x = 0; x < w; ++x) blurLine(plane.data() + x, h, w, blurY, outside, tmp);
        }
    }
}

void boxBlurPixels(std::uint32_t* pixels, int w, int h, int stride, double blurX, double blurY, int passes) {
    if (clampBlur(blurX) <= 1 && clampBlur(blurY) <= 1) return;
    if (clampPasses(passes) == 0) return;
    std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<float> planes[4];
    for (auto& p : planes) p.resize(n);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* r = rowOf(pixels, stride, y);
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            // Planes 0 to 3 hold alpha, red, green and blue, by shifts of 24, 16, 8 and 0. They
            // stay premultiplied, so transparent pixels add no colour to their neighbours.
            for (int c = 0; c < 4; ++c) planes[c][i] = static_cast<float>((r[x] >> (24 - 8 * c)) & 0xFF);
        }
    }
    for (auto& p : planes) boxBlur(p, w, h, blurX, blurY, passes, 0);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* r = rowOf(pixels, stride, y);
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            auto byte = [](float v) {
                return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
            };
            std::uint32_t a = byte(planes[0][i]);
            // Channels are rounded separately; the cap keeps colour from exceeding alpha, as
            // premultiplied pixels require.
            std::uint32_t rr = std::min(a, byte(planes[1][i]));
            std::uint32_t g = std::min(a, byte(planes[2][i]));
            std::uint32_t b = std::min(a, byte(planes[3][i]));
            r[x] = (a << 24) | (rr << 16) | (g << 8) | b;
        }
    }
}

void composeGlow(std::uint32_t* pixels, int w, int h, int stride, const GlowParams& p) {
    std::size_t n = static_cast<std::size_t>(w) * h;
    // The shape: source alpha (inverted for inner glows), moved by the shadow offset.
    float outside = p.inner ? 1.0f : 0.0f;
    std::vector<float> plane(n, outside);
    for (int y = 0; y < h; ++y) {
        // Looks back by the offset: with dx = 3, column 10 takes its alpha from column 7. The
        // whole plane is built before any pixel is written, so the image can be changed in place.
        int sy = y - p.dy;
        if (sy < 0 || sy >= h) continue;
        const std::uint32_t* r = rowOf(pixels, stride, sy);
        for (int x = 0; x < w; ++x) {
            int sx = x - p.dx;
            if (sx < 0 || sx >= w) continue;
            float a = static_cast<float>(r[sx] >> 24) / 255.0f;
            plane[static_cast<std::size_t>(y) * w + x] = p.inner ? 1.0f - a : a;
        }
    }
    boxBlur(plane, w, h, p.blurX, p.blurY, clampPasses(p.quality), outside);

    double strength = std::isfinite(p.strength) ? std::clamp(p.strength, 0.0, 255.0) : 0;
    double alpha = std::isfinite(p.alpha) ? std::clamp(p.alpha, 0.0, 1.0) : 0;
    double cr = ((p.color >> 16) & 0xFF) / 255.0, cg = ((p.color >> 8) & 0xFF) / 255.0,
           cb = (p.color & 0xFF) / 255.0;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* r = rowOf(pixels, stride, y);
        for (int x = 0; x < w; ++x) {
            // Strength is capped before alpha applies: a plane value of 0.3 at strength 4 becomes
            // 1, and alpha 0.5 then makes it 0.5.
            double g = std::min(1.0, plane[static_cast<std::size_t>(y) * w + x] * strength) * alpha;
            std::uint32_t s = r[x];
            double sa = (s >> 24) / 255.0, sr = ((s >> 16) & 0xFF) / 255.0, sg = ((s >> 8) & 0xFF) / 255.0,
                   sb = (s & 0xFF) / 255.0;
            double oa, orr, og, ob;
            if (!p.inner) {
                if (p.hideObject) {
                    oa = g, orr = cr * g, og = cg * g, ob = cb * g;
                } else if (p.knockout) {
                    double k = g * (1 - sa);
                    oa = k, orr = cr * k, og = cg * k, ob = cb * k;
                } else {
                    // The glow lies under the image.
                    double k = g * (1 - sa);
                    // The glow fills only what the image leaves uncovered: sa = 0.5 and g = 0.8
                    // give k = 0.4 and an alpha of 0.9.
                    oa = sa + k, orr = sr + cr * k, og = sg + cg * k, ob = sb + cb * k;
                }
            } else {
                double k = g * sa;  // the glow only shows inside the image's shape
                if (p.knockout || p.hideObject) {
                    oa = k, orr = cr * k, og = cg * k, ob = cb * k;
                } else {
                    // Alpha stays the image's own; only the colour shifts towards the glow, by the
                    // share g.
                    oa = sa, orr = cr * k + sr * (1 - g), og = cg * k + sg * (1 - g),
                    ob = cb * k + sb * (1 - g);
                }
            }
            auto byte = [](double v) {
                return static_cast<std::uint32_t>(std::clamp(v * 255 + 0.5, 0.0, 255.0));
            };
            std::uint32_t a8 = byte(oa);
            r[x] = (a8 << 24) | (std::min(a8, byte(orr)) << 16) | (std::min(a8, byte(og)) << 8) |
                   std::min(a8, byte(ob));
        }
    }
}

}  // namespace rt::filterkernels
