#pragma once
// Pixel arithmetic shared by the bitmap and filter code: conversions between the runtime's
// un-premultiplied 0xAARRGGBB colours and cairo's premultiplied ARGB32 pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "rt/geom/ColorTransform.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

// Sets n pixels from p on to px. The optimiser leaves std::fill a plain loop of 32-bit stores; the
// stage's background, the whole frame, is filled every frame.
inline void fillPixels(std::uint32_t* p, int n, std::uint32_t px) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(px));
    for (; k + 16 <= n; k += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k + 4), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k + 8), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k + 12), four);
    }
    for (; k + 4 <= n; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), four);
#endif
    for (; k < n; ++k) p[k] = px;
}

// Pixel coordinates beyond this are clamped before any arithmetic on them.
inline constexpr int kPixelLimit = 1 << 28;

// A coordinate as a whole pixel: truncated toward zero, NaN as 0, clamped to +-kPixelLimit.
inline int pixelInt(double v) {
    if (!(v == v)) return 0;
    if (v >= kPixelLimit) return kPixelLimit;
    if (v <= -kPixelLimit) return -kPixelLimit;
    return static_cast<int>(v);
}

// x * a / 255, rounded.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    return (a << 24) | (mul255((argb >> 16) & 0xFF, a) << 16) | (mul255((argb >> 8) & 0xFF, a) << 8) |
           mul255(argb & 0xFF, a);
}

inline std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

// All four channels of a premultiplied pixel times m / 255.
inline std::uint32_t scalePremultiplied(std::uint32_t p, std::uint32_t m) {
    if (m == 255) return p;
    if (m == 0) return 0;
    return (mul255(p >> 24, m) << 24) | (mul255((p >> 16) & 0xFF, m) << 16) |
           (mul255((p >> 8) & 0xFF, m) << 8) | mul255(p & 0xFF, m);
}

// Premultiplied source over premultiplied destination.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    std::uint32_t k = 255 - sa;
    auto ch = [&](int shift) {
        return std::min<std::uint32_t>(255, ((s >> shift) & 0xFF) + mul255((d >> shift) & 0xFF, k)) << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// The colour transform applied to a premultiplied pixel, giving a premultiplied pixel.
inline std::uint32_t applyColorTransform(const ColorTransform& ct, std::uint32_t p) {
    return premultiply(ct.apply(unpremultiply(p)));
}

}  // namespace rt
