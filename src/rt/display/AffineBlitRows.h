// The blitter's row drawing, compiled twice: AffineBlit.cpp compiles it for the build's baseline
// (SSE2 on x86-64, plain integer steps elsewhere); AffineBlitWide.cpp compiles it once more with AVX2
// enabled and TOLLVANE_BLIT_WIDE defined, where a group of four bilinear samples that is not wholly
// inside the picture is sampled in one go instead of one sample at a time, the samples of a group
// inside it are mixed two to a register, four pixels are blended in one register, a batch's rows are
// set up two at a time and trimmed four samples at a time at each end, the last one to three samples
// of a turned picture's rows are gathered from a batch's rows and blended four at a time, and an
// unturned picture's rows inside it take the taps of their groups at its edge and of their last one
// to three samples from columns worked out once for all rows; always with the same operations, so the
// same bits, as the SSE2 form. AffineBlitWide512.cpp compiles it a third time with AVX-512 enabled and
// TOLLVANE_BLIT_512 defined as well, where the bilinear rows of a picture drawn over or added are drawn
// eight samples at a time (Rows512, Columns512) and a batch's rows are set up four at a time. The
// processor's features decide at run time which of the three draws. Everything here has internal
// linkage, so each source keeps its own copy; only wide::avx2Rows and wide::avx512Rows are shared.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "rt/display/AffineBlit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(TOLLVANE_BLIT_WIDE)
#include <immintrin.h>
#endif

namespace rt {

#if defined(TOLLVANE_WIDE_SOURCES)
namespace wide {

// The AVX2 form of a job's rows (mode 0 over, 1 add, 2 screen; copy: an opaque picture copied), for
// a processor where widePixelSteps() holds.
BlitJob::Rows avx2Rows(int mode, bool copy, bool bilinear, const Matrix& inv, bool rowByRow);
// The AVX-512 form, for a processor where wide512PixelSteps() holds.
BlitJob::Rows avx512Rows(int mode, bool copy, bool bilinear, const Matrix& inv, bool rowByRow);

}  // namespace wide
#endif

namespace {

constexpr int kFrac = 32;  // fractional bits of the source coordinates while stepping
constexpr double kOne = 4294967296.0;

// Two 8-bit channels at a time (bits 0-7 and 16-23) in one 32-bit word.
inline std::uint32_t scalePixel(std::uint32_t p, std::uint32_t a) {  // a: 0..255
    std::uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// p * (256 - w) + q * w, w 0..256.
inline std::uint32_t lerpPixel(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    std::uint32_t iw = 256 - w;
    std::uint32_t rb = (((p & 0x00FF00FFu) * iw + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = (((p >> 8) & 0x00FF00FFu) * iw + ((q >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

inline std::uint32_t addSaturate(std::uint32_t s, std::uint32_t d) {
    std::uint32_t rb = (s & 0x00FF00FFu) + (d & 0x00FF00FFu);
    rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
    std::uint32_t ag = ((s >> 8) & 0x00FF00FFu) + ((d >> 8) & 0x00FF00FFu);
    ag |= 0x01000100u - ((ag >> 8) & 0x00010001u);
    return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
}

inline std::uint32_t screenPixel(std::uint32_t s, std::uint32_t d) {
    std::uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        std::uint32_t a = (s >> sh) & 0xFF, b = (d >> sh) & 0xFF;
        std::uint32_t t = a * b + 128;
        out |= (a + b - ((t + (t >> 8)) >> 8)) << sh;
    }
    return out;
}

// std::floor and std::ceil, exactly, without a call into the maths library for each row of each
// picture (the build's baseline instruction set has no rounding instruction). A double of 2^52 or
// more is a whole number already; NaN and the infinities come back as they are, as from std::floor.
[[gnu::always_inline]] inline double floorOf(double x) {
#if defined(TOLLVANE_BLIT_WIDE)
    // The wide sources' instruction sets have a rounding instruction: one step, the same value (a
    // zero may come out with the other sign, which no caller tells apart).
    return std::floor(x);
#else
    if (!(std::abs(x) < 4503599627370496.0)) return x;
    const double t = static_cast<double>(static_cast<std::int64_t>(x));
#if defined(__SSE2__)
    // Less 1 where truncation went up, through a mask: whether it did varies from row to row.
    const __m128d tv = _mm_set_sd(t);
    return _mm_cvtsd_f64(_mm_sub_sd(tv, _mm_and_pd(_mm_cmpgt_sd(tv, _mm_set_sd(x)), _mm_set_sd(1.0))));
#else
    return t > x ? t - 1 : t;
#endif
#endif
}
[[gnu::always_inline]] inline double ceilOf(double x) {
    return -floorOf(-x);
}

// floorOf(n / d) with r = 1 / d, through a multiplication: n * r is within a few units in the last
// place of the quotient, so its floor is the quotient's unless an integer lies that close to it, when
// the division decides. Divisions were a good part of the setting up of each row of each picture.
[[gnu::always_inline]] inline double floorOfQuotient(double n, double d, double r) {
    const double q = n * r;
    if (std::abs(q) < 1e15) {
        const double f = floorOf(q), margin = std::abs(q) * 1e-15;
        if (q - f > margin && f + 1 - q > margin) return f;
    }
    return floorOf(n / d);
}
[[gnu::always_inline]] inline double ceilOfQuotient(double n, double d, double r) {
    return -floorOfQuotient(-n, d, r);
}

enum class Mode { Over, Add, Screen };

template <Mode M>
inline void combine(std::uint32_t s, std::uint32_t& d) {
    if (M == Mode::Over) {
        // An opaque s scales d by 0, to 0: no branch, whose outcome varies from pixel to pixel.
        d = s + scalePixel(d, 255 - (s >> 24));
    } else if (M == Mode::Add) {
        d = addSaturate(s, d);
    } else {
        d = screenPixel(s, d);
    }
}

struct Src {
    const std::uint32_t* px;
    std::ptrdiff_t stride;  // in pixels
    int w, h;
    std::uint32_t at(int x, int y) const { return px[y * stride + x]; }
    std::uint32_t atOr0(int x, int y) const {
        return (unsigned)x < (unsigned)w && (unsigned)y < (unsigned)h ? px[y * stride + x] : 0;
    }
};

// The blitter's pixel steps come in two forms that give the same bits: with SSE2 (the baseline of
// x86-64), four pixels at a time, and in plain integer arithmetic for other processors. Vector picks
// the SSE2 form where the build has it; the plain one is compiled everywhere, so tests compare them.
#if defined(__SSE2__)
constexpr bool kVectorBuild = true;
#else
constexpr bool kVectorBuild = false;
#endif

// Bilinear sample of the 2 x 2 block at q (all four taps inside the picture); fx, fy: 0..255. Rows
// first: top * (256 - fy) + bottom * fy, then the columns with fx; every step stays below 65536.
template <bool Vector>
[[gnu::always_inline]] inline std::uint32_t bilinearInside(const std::uint32_t* q, std::ptrdiff_t stride,
                                                           std::uint32_t fx, std::uint32_t fy) {
#if defined(__SSE2__)
    if constexpr (Vector) {
        const __m128i zero = _mm_setzero_si128();
        __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), zero);
        __m128i bot = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + stride)), zero);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(top, bot), zero)) == 0xFFFF) return 0;
        __m128i col =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                                         _mm_mullo_epi16(bot, _mm_set1_epi16(static_cast<short>(fy)))),
                           8);
        __m128i right = _mm_srli_si128(col, 8);
        __m128i mix =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(col, _mm_set1_epi16(static_cast<short>(256 - fx))),
                                         _mm_mullo_epi16(right, _mm_set1_epi16(static_cast<short>(fx)))),
                           8);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mix, zero)));
    }
#endif
    const std::uint32_t p00 = q[0], p10 = q[1], p01 = q[stride], p11 = q[stride + 1];
    if ((p00 | p10 | p01 | p11) == 0) return 0;
    return lerpPixel(lerpPixel(p00, p01, fy), lerpPixel(p10, p11, fy), fx);
}

#if defined(__SSE2__)
// a * (256 - w) + b * w in 16-bit lanes, over 256.
inline __m128i mix16(__m128i a, __m128i b, __m128i w) {
    const __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, iw), _mm_mullo_epi16(b, w)), 8);
}

// The bilinear sample at the edge of a picture at least 2 x 2, its top-left tap iu, iv in -1 .. w - 1
// and -1 .. h - 1, as bilinearAt gives it (columns first, the taps outside transparent) without a
// test for each tap: they are read from inside the picture and shifted or cleared into place.
[[gnu::always_inline]] inline std::uint32_t bilinearEdge(const Src& s, int iu, int iv, std::uint32_t fx,
                                                         std::uint32_t fy) {
    const __m128i zero = _mm_setzero_si128();
    const int column = std::clamp(iu, 0, s.w - 2);
    const std::uint32_t* upper = s.px + std::max(iv, 0) * s.stride + column;
    const std::uint32_t* lower = s.px + std::min(iv + 1, s.h - 1) * s.stride + column;
    const __m128i before = _mm_cvtsi32_si128(iu < 0 ? 32 : 0),
                  after = _mm_cvtsi32_si128(iu > s.w - 2 ? 32 : 0);
    const __m128i keepUpper = _mm_set1_epi32(iv >= 0 ? -1 : 0),
                  keepLower = _mm_set1_epi32(iv < s.h - 1 ? -1 : 0);
    const __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower));
    const __m128i top =
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srl_epi64(_mm_sll_epi64(t, before), after), keepUpper), zero);
    const __m128i bot =
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srl_epi64(_mm_sll_epi64(b, before), after), keepLower), zero);
    const __m128i fxs = _mm_set1_epi16(static_cast<short>(fx));
    const __m128i mixed =
        mix16(mix16(top, _mm_srli_si128(top, 8), fxs), mix16(bot, _mm_srli_si128(bot, 8), fxs),
              _mm_set1_epi16(static_cast<short>(fy)));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
}
#endif

// The bilinear sample at u, v (32.32 fixed point, the top-left tap's position); inside tells whether
// all four taps lie in the picture. Taps outside it are transparent; such edge samples are mixed
// columns first.
template <bool Vector>
[[gnu::always_inline]] inline std::uint32_t bilinearAt(const Src& s, std::int64_t u, std::int64_t v,
                                                       bool& inside) {
    const int iu = static_cast<int>(u >> kFrac), iv = static_cast<int>(v >> kFrac);
    const std::uint32_t fx = static_cast<std::uint32_t>((u >> (kFrac - 8)) & 0xFF);
    const std::uint32_t fy = static_cast<std::uint32_t>((v >> (kFrac - 8)) & 0xFF);
    inside = static_cast<unsigned>(iu) < static_cast<unsigned>(s.w - 1) &&
             static_cast<unsigned>(iv) < static_cast<unsigned>(s.h - 1);
    if (inside) return bilinearInside<Vector>(s.px + iv * s.stride + iu, s.stride, fx, fy);
#if defined(__SSE2__)
    if constexpr (Vector) {
        if (s.w >= 2 && s.h >= 2) return bilinearEdge(s, iu, iv, fx, fy);
    }
#endif
    const std::uint32_t p00 = s.atOr0(iu, iv), p10 = s.atOr0(iu + 1, iv), p01 = s.atOr0(iu, iv + 1),
                        p11 = s.atOr0(iu + 1, iv + 1);
    if ((p00 | p10 | p01 | p11) == 0) return 0;
    return lerpPixel(lerpPixel(p00, p10, fx), lerpPixel(p01, p11, fx), fy);
}

// One pixel's sample s (before the opacity) blended onto d, as the last pixels of a span are.
template <Mode M>
inline void blendOne(std::uint32_t& d, std::uint32_t s, std::uint32_t alpha) {
    if (s == 0) return;
    if (alpha != 255) s = scalePixel(s, alpha);
    combine<M>(s, d);
}

// Four samples blended onto d[0..3] in plain arithmetic, as blend4 below blends them: over, the
// channel sums saturate as the vector instructions' do.
template <Mode M>
inline void blend4Plain(std::uint32_t* d, const std::uint32_t* s, std::uint32_t alpha) {
    for (int k = 0; k < 4; ++k) {
        std::uint32_t p = s[k];
        if (p == 0) continue;
        if (alpha != 255) p = scalePixel(p, alpha);
        if (M == Mode::Over) {
            const std::uint32_t sa = p >> 24;
            d[k] = sa == 255 ? p : addSaturate(p, scalePixel(d[k], 255 - sa));
        } else {
            combine<M>(p, d[k]);
        }
    }
}

#if defined(__SSE2__)
// x / 255 for 16-bit lanes holding a product of two bytes, rounded.
inline __m128i div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

#if defined(TOLLVANE_BLIT_WIDE)
// div255 in AVX2 lanes, as (x + 128) * 257 / 65536: for every product of two bytes the same as
// div255's (x + 128 + (x + 128) / 256) / 256, in two steps where it takes four.
[[gnu::always_inline]] inline __m256i div255Wide(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
#endif

// Four samples (premultiplied, before the opacity) blended onto d[0..3], over or added.
template <Mode M>
[[gnu::always_inline]] inline void blend4(std::uint32_t* d, __m128i src, std::uint32_t alpha) {
    static_assert(M != Mode::Screen);
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(src, zero)) == 0xFFFF) return;
    __m128i* dp = reinterpret_cast<__m128i*>(d);
#if defined(TOLLVANE_BLIT_WIDE)
    // The same steps with the four pixels' 16 channels in one AVX2 register, where SSE2 takes two.
    {
        __m256i src16 = _mm256_cvtepu8_epi16(src);
        if (alpha != 255) {
            src16 = div255Wide(_mm256_mullo_epi16(src16, _mm256_set1_epi16(static_cast<short>(alpha))));
            src = _mm_packus_epi16(_mm256_castsi256_si128(src16), _mm256_extracti128_si256(src16, 1));
        }
        if (M == Mode::Add) {
            _mm_storeu_si128(dp, _mm_adds_epu8(src, _mm_loadu_si128(dp)));
            return;
        }
        // Each pixel's alpha (its word 3) in all four of its words.
        const __m256i alphas = _mm256_shuffle_epi8(
            src16, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7,
                                    6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
        const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), alphas);
        const __m256i dst = div255Wide(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(dp)), ia));
        _mm_storeu_si128(dp, _mm_adds_epu8(src, _mm_packus_epi16(_mm256_castsi256_si128(dst),
                                                                 _mm256_extracti128_si256(dst, 1))));
        return;
    }
#endif
    if (alpha != 255) {
        const __m128i alpha16 = _mm_set1_epi16(static_cast<short>(alpha));
        __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), alpha16));
        __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), alpha16));
        src = _mm_packus_epi16(lo, hi);
    }
    if (M == Mode::Add) {
        _mm_storeu_si128(dp, _mm_adds_epu8(src, _mm_loadu_si128(dp)));
        return;
    }
    // Opaque samples scale the target by 0; testing for four of them at once mispredicts too often
    // at the limbs' edges to pay.
    const __m128i c255 = _mm_set1_epi32(255);
    __m128i a32 = _mm_srli_epi32(src, 24);
    __m128i ia32 = _mm_sub_epi32(c255, a32);
    __m128i ia16 = _mm_packs_epi32(ia32, ia32);
    __m128i pairs = _mm_unpacklo_epi16(ia16, ia16);
    __m128i iaLo = _mm_unpacklo_epi32(pairs, pairs), iaHi = _mm_unpackhi_epi32(pairs, pairs);
    __m128i dst = _mm_loadu_si128(dp);
    __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), iaLo));
    __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), iaHi));
    _mm_storeu_si128(dp, _mm_adds_epu8(src, _mm_packus_epi16(lo, hi)));
}

// Four samples put at d[0..3]: as they are for an opaque picture copied (Copy), else blended as
// blend4 blends them.
template <Mode M, bool Copy>
[[gnu::always_inline]] inline void put4(std::uint32_t* d, __m128i src, std::uint32_t alpha) {
    if constexpr (Copy) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), src);
    } else {
        blend4<M>(d, src, alpha);
    }
}

// Words 0-3: the weight (bits 24-31) of position p0, words 4-7: of p1.
inline __m128i weightPair(std::int64_t p0, std::int64_t p1) {
    static_assert(kFrac == 32, "the weight is the top byte of the fraction's word 1");
    // Word 1 of each position (bits 16-31) shifted down by 8 is the weight, zero-extended.
    const __m128i x = _mm_srli_epi16(_mm_set_epi64x(p1, p0), 8);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0x55), 0x55);
}

// The two taps of a sample's top row mixed with those of its bottom row by fy (in every word): words
// 0-3 the left column, 4-7 the right.
inline __m128i mixRows(const std::uint32_t* q, std::ptrdiff_t stride, __m128i fy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), zero);
    const __m128i bot =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + stride)), zero);
    const __m128i ify = _mm_sub_epi16(_mm_set1_epi16(256), fy);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, ify), _mm_mullo_epi16(bot, fy)), 8);
}

// The samples at u + k * du, v + k * dv for k = 0..3, all taps inside the picture (allInside4): the
// arithmetic of bilinearInside, with two pixels to a register for the columns.
[[gnu::always_inline]] inline __m128i bilinear4(const Src& s, std::int64_t u, std::int64_t v, std::int64_t du,
                                                std::int64_t dv) {
    const std::int64_t u1 = u + du, u2 = u1 + du, u3 = u2 + du;
    const std::int64_t v1 = v + dv, v2 = v1 + dv, v3 = v2 + dv;
    auto at = [&s](std::int64_t uu, std::int64_t vv) {
        return s.px + static_cast<std::ptrdiff_t>(vv >> kFrac) * s.stride +
               static_cast<std::ptrdiff_t>(uu >> kFrac);
    };
    const __m128i fy01 = weightPair(v, v1), fy23 = weightPair(v2, v3);
    const __m128i c0 = mixRows(at(u, v), s.stride, _mm_unpacklo_epi64(fy01, fy01));
    const __m128i c1 = mixRows(at(u1, v1), s.stride, _mm_unpackhi_epi64(fy01, fy01));
    const __m128i c2 = mixRows(at(u2, v2), s.stride, _mm_unpacklo_epi64(fy23, fy23));
    const __m128i c3 = mixRows(at(u3, v3), s.stride, _mm_unpackhi_epi64(fy23, fy23));
    auto mixColumns = [](__m128i a, __m128i b, __m128i fx) {
        const __m128i left = _mm_unpacklo_epi64(a, b), right = _mm_unpackhi_epi64(a, b);
        const __m128i ifx = _mm_sub_epi16(_mm_set1_epi16(256), fx);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, ifx), _mm_mullo_epi16(right, fx)), 8);
    };
    return _mm_packus_epi16(mixColumns(c0, c1, weightPair(u, u1)), mixColumns(c2, c3, weightPair(u2, u3)));
}
#endif

// Four samples blended onto d[0..3] as blendSamples blends each group of four.
template <Mode M, bool Vector>
inline void blendGroup(std::uint32_t* d, const std::uint32_t* s, std::uint32_t alpha) {
    if constexpr (M == Mode::Screen) {
        for (int k = 0; k < 4; ++k) blendOne<M>(d[k], s[k], alpha);
        return;
    }
#if defined(__SSE2__)
    if constexpr (Vector && M != Mode::Screen) {
        blend4<M>(d, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), alpha);
        return;
    }
#endif
    blend4Plain<M>(d, s, alpha);
}

// Blends n samples (premultiplied, before the opacity), taken in order from next(), onto d[0..n):
// four at a time from d on, the last few one by one, without gathering them in a buffer first.
template <Mode M, bool Vector, class Next>
[[gnu::always_inline]] inline void blendSamples(std::uint32_t* d, int n, std::uint32_t alpha, Next&& next) {
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const std::uint32_t p0 = next(), p1 = next(), p2 = next(), p3 = next();
#if defined(__SSE2__)
        if constexpr (Vector && M != Mode::Screen) {
            blend4<M>(d + k,
                      _mm_setr_epi32(static_cast<int>(p0), static_cast<int>(p1), static_cast<int>(p2),
                                     static_cast<int>(p3)),
                      alpha);
            continue;
        }
#endif
        const std::uint32_t group[4] = {p0, p1, p2, p3};
        blendGroup<M, Vector>(d + k, group, alpha);
    }
    for (; k < n; ++k) blendOne<M>(d[k], next(), alpha);
}

// Puts n samples, taken in order from next(), at d[0..n): as they are for an opaque picture copied
// (Copy), else blended as blendSamples blends them.
template <Mode M, bool Copy, bool Vector, class Next>
[[gnu::always_inline]] inline void putSamples(std::uint32_t* d, int n, std::uint32_t alpha, Next&& next) {
    if constexpr (Copy) {
        for (int k = 0; k < n; ++k) d[k] = next();
    } else {
        blendSamples<M, Vector>(d, n, alpha, next);
    }
}

// Puts the n samples from[0..n) at d[0..n), as putSamples puts the same samples taken one by one.
template <Mode M, bool Copy, bool Vector>
inline void putRow(std::uint32_t* d, const std::uint32_t* from, int n, std::uint32_t alpha) {
    if constexpr (Copy) {
        std::memcpy(d, from, static_cast<std::size_t>(n) * sizeof *d);
    } else {
        int k = 0;
#if defined(__SSE2__)
        if constexpr (Vector && M == Mode::Over) {
            // Four opaque samples at full opacity cover the target: blended, they give themselves.
            if (alpha == 255) {
                const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
                for (; k + 4 <= n; k += 4) {
                    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
                    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, opaque), opaque)) == 0xFFFF)
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), p);
                    else
                        blend4<M>(d + k, p, alpha);
                }
            }
        }
#endif
        for (; k + 4 <= n; k += 4) blendGroup<M, Vector>(d + k, from + k, alpha);
        for (; k < n; ++k) blendOne<M>(d[k], from[k], alpha);
    }
}

// Whether the samples at u + k * du, v + k * dv for k = 0..3 all have their four taps inside the
// picture: the positions move linearly, so the first and the last decide.
inline bool allInside4(const Src& s, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv) {
    const std::int64_t uEnd = static_cast<std::int64_t>(s.w - 1) << kFrac;
    const std::int64_t vEnd = static_cast<std::int64_t>(s.h - 1) << kFrac;
    auto below = [](std::int64_t p, std::int64_t end) {  // 0 <= p < end
        return static_cast<std::uint64_t>(p) < static_cast<std::uint64_t>(end);
    };
    return below(u, uEnd) && below(u + 3 * du, uEnd) && below(v, vEnd) && below(v + 3 * dv, vEnd);
}

#if defined(TOLLVANE_BLIT_WIDE)
// The top (or bottom) two taps of two samples, from a and b, as 16-bit words: a's in the low lane.
[[gnu::always_inline]] inline __m256i tapPairs(const std::uint32_t* a, const std::uint32_t* b) {
    return _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b))));
}

// a * (256 - w) + b * w in 16-bit lanes, over 256: mix16 on both lanes.
[[gnu::always_inline]] inline __m256i mix16Wide(__m256i a, __m256i b, __m256i w) {
    const __m256i iw = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, iw), _mm256_mullo_epi16(b, w)), 8);
}

// The four samples whose top-left taps are q0..q3 (all four taps of each inside the picture), with
// the arithmetic of bilinear4 and in its order, two samples to a register where it holds one: rows
// first, samples 0 and 2 together (weights fy02, a sample's in every word of its lane) and 1 and 3
// (fy13); then the columns, samples 0 and 1 in the low lane and 2 and 3 in the high one, with fx
// (words 0-3 of a lane the first sample's weight, 4-7 the second's).
[[gnu::always_inline]] inline __m128i mixFourWide(const std::uint32_t* q0, const std::uint32_t* q1,
                                                  const std::uint32_t* q2, const std::uint32_t* q3,
                                                  std::ptrdiff_t stride, __m256i fy02, __m256i fy13,
                                                  __m256i fx) {
    const __m256i rows02 = mix16Wide(tapPairs(q0, q2), tapPairs(q0 + stride, q2 + stride), fy02);
    const __m256i rows13 = mix16Wide(tapPairs(q1, q3), tapPairs(q1 + stride, q3 + stride), fy13);
    const __m256i mixed =
        mix16Wide(_mm256_unpacklo_epi64(rows02, rows13), _mm256_unpackhi_epi64(rows02, rows13), fx);
    return _mm_packus_epi16(_mm256_castsi256_si128(mixed), _mm256_extracti128_si256(mixed, 1));
}

// The samples at u + k * du, v + k * dv for k = 0..3, all taps inside the picture (allInside4), as
// bilinear4 gives them. The weights are the top bytes of the positions' fractions (byte 3 of each),
// picked from the positions in AVX2 lanes into the words that mixFourWide wants them in.
[[gnu::always_inline]] inline __m128i bilinear4InsideWide(const Src& s, std::int64_t u, std::int64_t v,
                                                          std::int64_t du, std::int64_t dv) {
    static_assert(kFrac == 32, "the weight is byte 3 of a position");
    const __m256i us = _mm256_add_epi64(_mm256_set1_epi64x(u), _mm256_setr_epi64x(0, du, 2 * du, 3 * du));
    const __m256i vs = _mm256_add_epi64(_mm256_set1_epi64x(v), _mm256_setr_epi64x(0, dv, 2 * dv, 3 * dv));
    const __m256i firstOfLane = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 3, -1, 3, -1, 3, -1, 3, -1, 3,
                                                 -1, 3, -1, 3, -1, 3, -1, 3, -1, 3, -1, 3, -1, 3, -1);
    const __m256i secondOfLane =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 11, -1, 11, -1, 11, -1, 11, -1, 11, -1, 11, -1, 11,
                         -1, 11, -1, 11, -1, 11, -1, 11, -1, 11, -1);
    const __m256i bothOfLane = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 11, -1, 11, -1, 11, -1, 11, -1, 3,
                                                -1, 3, -1, 3, -1, 3, -1, 11, -1, 11, -1, 11, -1, 11, -1);
    auto at = [&s](std::int64_t uu, std::int64_t vv) {
        return s.px + static_cast<std::ptrdiff_t>(vv >> kFrac) * s.stride +
               static_cast<std::ptrdiff_t>(uu >> kFrac);
    };
    const std::int64_t u1 = u + du, u2 = u1 + du, u3 = u2 + du;
    const std::int64_t v1 = v + dv, v2 = v1 + dv, v3 = v2 + dv;
    return mixFourWide(at(u, v), at(u1, v1), at(u2, v2), at(u3, v3), s.stride,
                       _mm256_shuffle_epi8(vs, firstOfLane), _mm256_shuffle_epi8(vs, secondOfLane),
                       _mm256_shuffle_epi8(us, bothOfLane));
}

// The four samples of bilinear4Wide from their taps: upper and lower hold each sample's column
// pair of its upper and lower row as read (a 64-bit lane each), shifted left by before and right by
// after (its taps outside the picture shifted out), then mixed with weights fx and fy (a sample to a
// 32-bit lane), rows first where in is set in its lane, else columns first.
[[gnu::always_inline]] inline __m128i mixEdgeTaps(__m256i upper, __m256i lower, __m256i before,
                                                  __m256i afterUpper, __m256i afterLower, __m128i fx,
                                                  __m128i fy, __m128i in) {
    const __m256i t = _mm256_srlv_epi64(_mm256_sllv_epi64(upper, before), afterUpper);
    const __m256i b = _mm256_srlv_epi64(_mm256_sllv_epi64(lower, before), afterLower);
    // The left taps of the four samples in one register and the right ones in another, a sample's
    // four channels to a quarter (its 64 bits), each sample's weights and whether it lies inside in
    // the words of its quarter: then each of the three mixes takes all four samples at once.
    const __m256i split = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i ts = _mm256_permutevar8x32_epi32(t, split), bs = _mm256_permutevar8x32_epi32(b, split);
    const __m256i tl = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(ts)),
                  tr = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(ts, 1));
    const __m256i bl = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bs)),
                  br = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bs, 1));
    const __m256i spread = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1, 8, -1, 8,
                                            -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1);
    const __m256i wx = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(fx), spread);
    const __m256i wy = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(fy), spread);
    // Rows first, mix(mix(tl, bl, wy), mix(tr, br, wy), wx), in the quarters inside; columns first,
    // mix(mix(tl, tr, wx), mix(bl, br, wx), wy), in the others: the same three mixes, their operands
    // and weights picked quarter by quarter.
    const __m256i rows = _mm256_cvtepi32_epi64(in);
    const __m256i first = _mm256_blendv_epi8(tr, bl, rows), second = _mm256_blendv_epi8(bl, tr, rows);
    const __m256i w1 = _mm256_blendv_epi8(wx, wy, rows), w2 = _mm256_blendv_epi8(wy, wx, rows);
    const __m256i mixed = mix16Wide(mix16Wide(tl, first, w1), mix16Wide(second, br, w1), w2);
    return _mm_packus_epi16(_mm256_castsi256_si128(mixed), _mm256_extracti128_si256(mixed, 1));
}

// The four bilinear samples at the positions in us and vs (a sample to a 64-bit lane; they need not
// lie on one row), each as bilinearAt gives it (rows first where its four taps lie inside the
// picture, columns first at the picture's edge, the taps outside transparent), taken together in AVX2 lanes
// with the same operations in the same order: a lane's 16-bit words hold one sample's two taps of a row. The
// picture is at least 2 x 2; the taps are read from inside it wherever the positions lie, so a sample whose
// top-left tap lies outside -1 .. w - 1 or -1 .. h - 1 comes out meaningless but harmless. Bit k of inside is
// set where sample k's taps all lie inside the picture.
[[gnu::always_inline]] inline __m128i bilinear4WideAt(const Src& s, __m256i us, __m256i vs, int& inside) {
    // Whole parts (the high words) and weights (the top byte of the fraction), a sample to a word.
    const __m256i high = _mm256_setr_epi32(1, 3, 5, 7, 1, 3, 5, 7),
                  low = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    const __m128i iu = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(us, high));
    const __m128i iv = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(vs, high));
    const __m128i fx = _mm_srli_epi32(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(us, low)), 24);
    const __m128i fy = _mm_srli_epi32(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(vs, low)), 24);
    const __m128i zero = _mm_setzero_si128();
    const __m128i lastColumn = _mm_set1_epi32(s.w - 2), lastRow = _mm_set1_epi32(s.h - 2);
    const __m128i inU = _mm_cmpeq_epi32(_mm_min_epu32(iu, lastColumn), iu);
    const __m128i inV = _mm_cmpeq_epi32(_mm_min_epu32(iv, lastRow), iv);
    const __m128i in = _mm_and_si128(inU, inV);
    inside = _mm_movemask_ps(_mm_castsi128_ps(in));
    // The taps as bilinearEdge reads them: the column pair and rows nearest inside the picture ...
    const __m128i column = _mm_min_epi32(_mm_max_epi32(iu, zero), lastColumn);
    const __m128i bottom = _mm_set1_epi32(s.h - 1);
    const __m128i upperRow = _mm_min_epi32(_mm_max_epi32(iv, zero), bottom);
    const __m128i lowerRow = _mm_min_epi32(_mm_max_epi32(_mm_add_epi32(iv, _mm_set1_epi32(1)), zero), bottom);
    // In 32-bit lanes: an image's pixels (at most 32767 rows of at most 32767) number below 2^31.
    const __m128i stride = _mm_set1_epi32(static_cast<int>(s.stride));
    // Each sample's column pair of a row, a 64-bit lane each, loaded one by one: the processor's gather
    // instruction took longer for the four than the four loads and their packing.
    auto gather = [&s](__m128i at) {
        alignas(16) std::int32_t o[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(o), at);
        auto pair = [&s](std::int32_t i) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s.px + i));
        };
        return _mm256_setr_m128i(_mm_unpacklo_epi64(pair(o[0]), pair(o[1])),
                                 _mm_unpacklo_epi64(pair(o[2]), pair(o[3])));
    };
    const __m256i upper = gather(_mm_add_epi32(_mm_mullo_epi32(upperRow, stride), column));
    const __m256i lower = gather(_mm_add_epi32(_mm_mullo_epi32(lowerRow, stride), column));
    // Clear taps give a clear sample, whichever way it is mixed: at a limb's see-through margins
    // that is the common case.
    if (_mm256_testz_si256(_mm256_or_si256(upper, lower), _mm256_or_si256(upper, lower))) return zero;
    // ... shifted into place, a row outside the picture shifted out whole.
    const __m128i c32 = _mm_set1_epi32(32), c64 = _mm_set1_epi32(64);
    const __m256i before = _mm256_cvtepu32_epi64(_mm_and_si128(_mm_cmpgt_epi32(zero, iu), c32));
    const __m128i pastRight = _mm_and_si128(_mm_cmpgt_epi32(iu, lastColumn), c32);
    const __m256i afterUpper =
        _mm256_cvtepu32_epi64(_mm_or_si128(pastRight, _mm_and_si128(_mm_cmpgt_epi32(zero, iv), c64)));
    const __m256i afterLower =
        _mm256_cvtepu32_epi64(_mm_or_si128(pastRight, _mm_and_si128(_mm_cmpgt_epi32(iv, lastRow), c64)));
    return mixEdgeTaps(upper, lower, before, afterUpper, afterLower, fx, fy, in);
}

// The four bilinear samples at u + k * du, v + k * dv (k = 0..3), as bilinear4WideAt gives them.
[[gnu::always_inline]] inline __m128i bilinear4Wide(const Src& s, std::int64_t u, std::int64_t v,
                                                    std::int64_t du, std::int64_t dv, int& inside) {
    const __m256i us = _mm256_add_epi64(_mm256_set1_epi64x(u), _mm256_setr_epi64x(0, du, 2 * du, 3 * du));
    const __m256i vs = _mm256_add_epi64(_mm256_set1_epi64x(v), _mm256_setr_epi64x(0, dv, 2 * dv, 3 * dv));
    return bilinear4WideAt(s, us, vs, inside);
}

// The samples of a group of four shared by the rows of an unturned picture (their columns the same
// in every row) that is not wholly inside the picture's columns, or the last one to three samples of
// each row: where each sample's column pair is read from, and its shifts, weight and whether its
// columns lie inside, as bilinear4Wide works them out for a row inside the picture's rows.
struct SharedColumns {
    // Plain arrays, read with unaligned loads: the records of a wide picture's groups live in a
    // vector, whose storage need not be aligned to 32 bytes.
    std::ptrdiff_t at[4];
    std::int64_t before[4], after[4];
    std::int32_t fx[4], in[4];
    // From the positions p[0..3].
    void set(const Src& s, const std::int64_t* p) {
        for (int j = 0; j < 4; ++j) {
            const int iu = static_cast<int>(p[j] >> kFrac);
            fx[j] = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[j]) >> 24);
            in[j] = static_cast<unsigned>(iu) <= static_cast<unsigned>(s.w - 2) ? -1 : 0;
            at[j] = std::min(std::max(iu, 0), s.w - 2);
            before[j] = iu < 0 ? 32 : 0;
            after[j] = iu > s.w - 2 ? 32 : 0;
        }
    }
    // The four samples of the row whose upper taps start at row (a row inside the picture's rows,
    // with weight fy in each 32-bit lane), as bilinear4Wide gives them.
    [[gnu::always_inline]] __m128i samples(const std::uint32_t* row, std::ptrdiff_t stride,
                                           __m128i fy) const {
        auto pairs = [this](const std::uint32_t* r) {
            return _mm256_setr_m128i(
                _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + at[0])),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + at[1]))),
                _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + at[2])),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + at[3]))));
        };
        const __m256i upper = pairs(row), lower = pairs(row + stride);
        if (_mm256_testz_si256(_mm256_or_si256(upper, lower), _mm256_or_si256(upper, lower)))
            return _mm_setzero_si128();
        const __m256i shiftOut = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(after));
        return mixEdgeTaps(upper, lower, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(before)),
                           shiftOut, shiftOut, _mm_loadu_si128(reinterpret_cast<const __m128i*>(fx)), fy,
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
    }
};

// Four samples (premultiplied, before the opacity) blended onto the four target pixels dst, each as
// blendOne blends it: over adds the scaled target to the sample as whole words (no channel
// saturates), a clear sample leaves its pixel as it was (scaled by 255, plus 0).
template <Mode M>
[[gnu::always_inline]] inline __m128i blendEach(__m128i dst, __m128i src, std::uint32_t alpha) {
    static_assert(M != Mode::Screen);
    __m256i src16 = _mm256_cvtepu8_epi16(src);
    if (alpha != 255) {
        src16 = div255Wide(_mm256_mullo_epi16(src16, _mm256_set1_epi16(static_cast<short>(alpha))));
        src = _mm_packus_epi16(_mm256_castsi256_si128(src16), _mm256_extracti128_si256(src16, 1));
    }
    if constexpr (M == Mode::Add) {
        return _mm_adds_epu8(src, dst);
    } else {
        const __m256i alphas = _mm256_shuffle_epi8(
            src16, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7,
                                    6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
        const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), alphas);
        const __m256i scaled = div255Wide(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(dst), ia));
        return _mm_add_epi32(
            src, _mm_packus_epi16(_mm256_castsi256_si128(scaled), _mm256_extracti128_si256(scaled, 1)));
    }
}

// The first count (1..3) of four samples blended onto d[0..count) as blendEach blends them. The
// pixels after them are neither read nor written. Read and written a pixel at a time, on count (the
// same in every row of a picture, so foreseen): this processor's masked loads and stores took longer.
template <Mode M>
[[gnu::always_inline]] inline void blendFirst(std::uint32_t* d, int count, __m128i src, std::uint32_t alpha) {
    if (_mm_testz_si128(src, src)) return;
    __m128i dst = _mm_cvtsi32_si128(static_cast<int>(d[0]));
    if (count > 1) dst = _mm_insert_epi32(dst, static_cast<int>(d[1]), 1);
    if (count > 2) dst = _mm_insert_epi32(dst, static_cast<int>(d[2]), 2);
    const __m128i out = blendEach<M>(dst, src, alpha);
    d[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(out));
    if (count > 1) d[1] = static_cast<std::uint32_t>(_mm_extract_epi32(out, 1));
    if (count > 2) d[2] = static_cast<std::uint32_t>(_mm_extract_epi32(out, 2));
}

// A group of four bilinear samples from u, v on, stepped by du, dv, drawn onto out[0..3] as
// bilinearGroupApart draws it, the picture at least 2 x 2. (A row's last one to three samples are
// not drawn as such a group: four at a time from a row's four samples they cost more than they
// saved; gathered from many rows, as RowEnds takes them, they save.)
template <Mode M, bool Copy>
[[gnu::always_inline]] inline void bilinearGroupWide(const Src& s, std::uint32_t* out, std::int64_t u,
                                                     std::int64_t v, std::int64_t du, std::int64_t dv,
                                                     std::uint32_t alpha) {
    int inside;
    const __m128i p = bilinear4Wide(s, u, v, du, dv, inside);
    if constexpr (!Copy && M != Mode::Screen) {
        blend4<M>(out, p, alpha);
    } else {
        alignas(16) std::uint32_t samples[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(samples), p);
        for (int j = 0; j < 4; ++j) {
            if (!Copy) {
                blendOne<M>(out[j], samples[j], alpha);
            } else if (inside >> j & 1) {
                out[j] = samples[j];
            } else if (samples[j] != 0) {
                combine<M>(samples[j], out[j]);  // at the edge the sample is see-through
            }
        }
    }
}
#endif

// One bilinear sample at u, v blended onto d, as the last pixels of a span are (Copy: replacing it
// inside the picture). Inlined: a call for each of the many short rows' last pixels costs more than
// the sample.
template <Mode M, bool Copy, bool Vector>
[[gnu::always_inline]] inline void bilinearPixel(const Src& s, std::uint32_t& d, std::int64_t u,
                                                 std::int64_t v, std::uint32_t alpha) {
    bool inside;
    const std::uint32_t p = bilinearAt<Vector>(s, u, v, inside);
    if (!Copy) {
        blendOne<M>(d, p, alpha);
    } else if (inside) {
        d = p;
    } else if (p != 0) {
        combine<M>(p, d);  // at the edge the sample is see-through
    }
}

// A group of four bilinear samples from u, v on, stepped by du, dv, drawn onto out[0..3] each sampled
// on its own, as a group that does not lie wholly inside the picture is.
template <Mode M, bool Copy, bool Vector>
[[gnu::always_inline]] inline void bilinearGroupApart(const Src& s, std::uint32_t* out, std::int64_t u,
                                                      std::int64_t v, std::int64_t du, std::int64_t dv,
                                                      std::uint32_t alpha) {
    if (Copy) {
        for (int j = 0; j < 4; ++j) bilinearPixel<M, Copy, Vector>(s, out[j], u + j * du, v + j * dv, alpha);
        return;
    }
    std::uint32_t group[4];
    for (int j = 0; j < 4; ++j) {
        bool inside;
        group[j] = bilinearAt<Vector>(s, u + j * du, v + j * dv, inside);
    }
    blendGroup<M, Vector>(out, group, alpha);
}

// The whole groups of four of a row drawn as bilinearRow draws them; the number of samples they
// took (u and v moved past them).
template <Mode M, bool Copy, bool Vector>
[[gnu::always_inline]] inline int bilinearGroups(const Src& s, std::uint32_t* out, int n, std::int64_t& u,
                                                 std::int64_t& v, std::int64_t du, std::int64_t dv,
                                                 std::uint32_t alpha) {
    int k = 0;
    for (; k + 4 <= n; k += 4, u += 4 * du, v += 4 * dv) {
#if defined(__SSE2__)
        if constexpr (Vector && (Copy || M != Mode::Screen)) {
            if (allInside4(s, u, v, du, dv)) {
#if defined(TOLLVANE_BLIT_WIDE)
                const __m128i p = bilinear4InsideWide(s, u, v, du, dv);
#else
                const __m128i p = bilinear4(s, u, v, du, dv);
#endif
                put4<M, Copy>(out + k, p, alpha);
                continue;
            }
        }
#endif
#if defined(TOLLVANE_BLIT_WIDE)
        if constexpr (Vector) {
            if (s.w >= 2 && s.h >= 2) {
                bilinearGroupWide<M, Copy>(s, out + k, u, v, du, dv, alpha);
                continue;
            }
        }
#endif
        bilinearGroupApart<M, Copy, Vector>(s, out + k, u, v, du, dv, alpha);
    }
    return k;
}

// The bilinear samples of one row from u, v on, stepped by du, dv, blended onto out[0..n) (Copy:
// the samples inside the picture replace the target's pixels). In the groups of four blendSamples
// blends; a group whose taps all lie inside the picture is sampled and blended in one go.
template <Mode M, bool Copy, bool Vector>
[[gnu::always_inline]] inline void bilinearRow(const Src& s, std::uint32_t* out, int n, std::int64_t u,
                                               std::int64_t v, std::int64_t du, std::int64_t dv,
                                               std::uint32_t alpha) {
    int k = bilinearGroups<M, Copy, Vector>(s, out, n, u, v, du, dv, alpha);
    for (; k < n; ++k, u += du, v += dv) bilinearPixel<M, Copy, Vector>(s, out[k], u, v, alpha);
}

#if defined(TOLLVANE_BLIT_WIDE)
// Four samples blended, as blendEach blends them, onto the four target pixels to[0..3], wherever
// they lie.
template <Mode M>
[[gnu::always_inline]] inline void blendScattered(std::uint32_t* const* to, __m128i p, std::uint32_t alpha) {
    const __m128i d = _mm_setr_epi32(static_cast<int>(*to[0]), static_cast<int>(*to[1]),
                                     static_cast<int>(*to[2]), static_cast<int>(*to[3]));
    const __m128i out = blendEach<M>(d, p, alpha);
    *to[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(out));
    *to[1] = static_cast<std::uint32_t>(_mm_extract_epi32(out, 1));
    *to[2] = static_cast<std::uint32_t>(_mm_extract_epi32(out, 2));
    *to[3] = static_cast<std::uint32_t>(_mm_extract_epi32(out, 3));
}

// The last one to three samples of many rows of a picture at least 2 x 2, gathered to be sampled and
// blended four at a time, each as bilinearPixel draws it: rows of turned limbs are short, and their
// last samples drawn one by one took as long as their groups of four. Each target pixel is one of a
// single row's, so the order they are drawn in does not matter (the picture is not drawn onto
// itself).
template <int Rows>
struct RowEnds {
    static constexpr int kMost = 3 * Rows + 4;  // three a row, the last four with those past the end
    std::uint32_t* at[kMost];
    std::int64_t u[kMost], v[kMost];
    int count = 0;
    std::uint32_t spare = 0;  // the target of the samples past the end
    // Samples k..n - 1 of the row drawn onto out[0..n), k at u, v.
    [[gnu::always_inline]] void add(std::uint32_t* out, int k, int n, std::int64_t u0, std::int64_t v0,
                                    std::int64_t du, std::int64_t dv) {
        // All three written, whatever the count: no loop on it.
        std::uint32_t* const from = out + k;
        at[count] = from;
        at[count + 1] = from + 1;
        at[count + 2] = from + 2;
        u[count] = u0;
        u[count + 1] = u0 + du;
        u[count + 2] = u0 + 2 * du;
        v[count] = v0;
        v[count + 1] = v0 + dv;
        v[count + 2] = v0 + 2 * dv;
        count += n - k;
    }
    template <Mode M>
    [[gnu::always_inline]] void draw(const Src& s, std::uint32_t alpha) {
        for (int j = 0; j < 4; ++j) {
            at[count + j] = &spare;
            u[count + j] = u[0];
            v[count + j] = v[0];
        }
        for (int i = 0; i < count; i += 4) {
            int inside;
            const __m128i p =
                bilinear4WideAt(s, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + i)),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + i)), inside);
            if (_mm_testz_si128(p, p)) continue;
            blendScattered<M>(at + i, p, alpha);
        }
        count = 0;
    }
};

#if defined(TOLLVANE_BLIT_512)
// A turned picture's rows (at least 2 x 2, not drawn onto itself) drawn eight samples at a time in
// AVX-512 lanes, a row's last group masked, with no scalar tail and no branch on where its samples
// lie: each sample as bilinear4WideAt samples it (rows first inside the picture, columns first at its
// edge), blended as bilinearRow blends it (its groups of four as blend4, saturating, its last one to
// three as blendEach). Short rows are most of a turned limb's, and their groups, tails and the
// tests between them were mostly bookkeeping.
struct Rows512 {
    __m512i du8, dv8;    // 0 .. 7 steps along the row
    __m512i uEnd, vEnd;  // where the top-left tap passes the last column pair and row pair
    __m256i lastColumn, bottom, stride;
    std::int64_t du, dv;
    Rows512(const Src& s, std::int64_t du_, std::int64_t dv_)
        : du8(_mm512_setr_epi64(0, du_, 2 * du_, 3 * du_, 4 * du_, 5 * du_, 6 * du_, 7 * du_)),
          dv8(_mm512_setr_epi64(0, dv_, 2 * dv_, 3 * dv_, 4 * dv_, 5 * dv_, 6 * dv_, 7 * dv_)),
          uEnd(_mm512_set1_epi64(static_cast<std::int64_t>(s.w - 1) << kFrac)),
          vEnd(_mm512_set1_epi64(static_cast<std::int64_t>(s.h - 1) << kFrac)),
          lastColumn(_mm256_set1_epi32(s.w - 2)),
          bottom(_mm256_set1_epi32(s.h - 1)),
          stride(_mm256_set1_epi32(static_cast<int>(s.stride))),
          du(du_),
          dv(dv_) {}

    // The run of samples of a row from sx to ex (before ex, at most sixteen) whose first position is
    // u, v that touch the picture (their top-left taps in -1 .. w - 1 and -1 .. h - 1), as run() trims
    // a bilinear row: first and last + 1; false for a longer row or none touching.
    [[gnu::always_inline]] bool trim(const Src& s, int sx, int ex, std::int64_t u, std::int64_t v, int& first,
                                     int& last) const {
        const int n = ex - sx;
        if (n > 16) return false;
        // Shifted by a whole pixel, a position touches while below the picture's size plus one.
        const __m512i one = _mm512_set1_epi64(std::int64_t{1} << kFrac);
        const __m512i u0 = _mm512_add_epi64(_mm512_set1_epi64(u), _mm512_add_epi64(du8, one));
        const __m512i v0 = _mm512_add_epi64(_mm512_set1_epi64(v), _mm512_add_epi64(dv8, one));
        const __m512i u8 = _mm512_add_epi64(u0, _mm512_set1_epi64(8 * du));
        const __m512i v8 = _mm512_add_epi64(v0, _mm512_set1_epi64(8 * dv));
        const __m512i uTouch = _mm512_set1_epi64(static_cast<std::int64_t>(s.w + 1) << kFrac);
        const __m512i vTouch = _mm512_set1_epi64(static_cast<std::int64_t>(s.h + 1) << kFrac);
        const unsigned low = _mm512_cmplt_epu64_mask(u0, uTouch) & _mm512_cmplt_epu64_mask(v0, vTouch);
        const unsigned high = _mm512_cmplt_epu64_mask(u8, uTouch) & _mm512_cmplt_epu64_mask(v8, vTouch);
        const unsigned touching = _bzhi_u32(low | high << 8, static_cast<unsigned>(n));
        if (touching == 0) return false;
        first = sx + __builtin_ctz(touching);
        last = sx + 32 - __builtin_clz(touching);
        return true;
    }
    // A row's column pairs of taps with those outside the picture shifted out: a column before it or
    // past it, and the whole pair where the row is not kept (above or below it).
    [[gnu::always_inline]] static __m512i place(__m512i taps, __mmask8 before, __mmask8 past, __mmask8 keep) {
        taps = _mm512_mask_slli_epi64(taps, before, taps, 32);
        taps = _mm512_mask_srli_epi64(taps, past, taps, 32);
        return _mm512_maskz_mov_epi64(keep, taps);
    }
    // a * (256 - w) + c * w in 16-bit lanes, over 256, as mix16.
    [[gnu::always_inline]] static __m512i mix(__m512i a, __m512i c, __m512i w) {
        const __m512i iw = _mm512_sub_epi16(_mm512_set1_epi16(256), w);
        return _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(a, iw), _mm512_mullo_epi16(c, w)), 8);
    }

    // The eight samples at u + k * du, v + k * dv (k = 0..7) of lanes valid (their top-left taps in
    // -1 .. w - 1 and -1 .. h - 1), a sample's four channels to a quarter of a lane. (Clear groups
    // are too few among a row's to pay for a test.)
    [[gnu::always_inline]] __m512i samples(const Src& s, std::int64_t u, std::int64_t v,
                                           __mmask8 valid) const {
        const __m512i us = _mm512_add_epi64(_mm512_set1_epi64(u), du8);
        const __m512i vs = _mm512_add_epi64(_mm512_set1_epi64(v), dv8);
        const __m512i high = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 1, 3, 5, 7, 9, 11, 13, 15);
        const __m256i iu = _mm512_castsi512_si256(_mm512_permutexvar_epi32(high, us));
        const __m256i iv = _mm512_castsi512_si256(_mm512_permutexvar_epi32(high, vs));
        const __m256i zero = _mm256_setzero_si256();
        const __m256i column = _mm256_min_epi32(_mm256_max_epi32(iu, zero), lastColumn);
        const __m256i upperRow = _mm256_min_epi32(_mm256_max_epi32(iv, zero), bottom);
        // The lower row is the upper one's next, but for a top-left tap above or below the picture.
        // Row times stride as one 16-bit multiply and add (both below 2^15, their high words 0): half
        // the latency of a 32-bit multiply, on the way to the loads.
        const __m256i upperAt = _mm256_add_epi32(_mm256_madd_epi16(upperRow, stride), column);
        const __mmask8 aboveLast = _mm256_cmplt_epi32_mask(iv, bottom);
        const __m256i lowerAt =
            _mm256_mask_add_epi32(upperAt, aboveLast & _mm256_cmpge_epi32_mask(iv, zero), upperAt, stride);
        const __m512i upper = _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), valid, upperAt, s.px, 4);
        const __m512i lower = _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), valid, lowerAt, s.px, 4);
        // The taps outside the picture shifted out: a column before it, or past it, a row above or below.
        const __mmask8 before = _mm512_cmplt_epi64_mask(us, _mm512_setzero_si512());
        const __mmask8 past = _mm512_cmpge_epi64_mask(us, uEnd);
        const __mmask8 above = _mm512_cmplt_epi64_mask(vs, _mm512_setzero_si512());
        const __mmask8 below = _mm512_cmpge_epi64_mask(vs, vEnd);
        static_assert(kFrac == 32, "the weight is byte 3 of a position");
        const __m512i weight = _mm512_set4_epi32(0xFF0BFF0B, 0xFF0BFF0B, 0xFF03FF03, 0xFF03FF03);
        return mixTaps(place(upper, before, past, static_cast<__mmask8>(~above)),
                       place(lower, before, past, static_cast<__mmask8>(~below)),
                       static_cast<__mmask8>(~(before | past | above | below)),
                       _mm512_shuffle_epi8(us, weight), _mm512_shuffle_epi8(vs, weight));
    }

    // The eight samples from their taps t (upper) and b (lower), a sample's column pair to a 64-bit
    // lane with those outside the picture shifted out, and their weights wx and wy (a sample's in
    // each word of its quarter of a lane); bit k of in is set where sample k lies inside.
    [[gnu::always_inline]] static __m512i mixTaps(__m512i t, __m512i b, __mmask8 in, __m512i wx, __m512i wy) {
        // The left taps of the eight samples in one register and the right ones in another, a
        // sample's four channels to a quarter of a lane; its weights in the words of its quarter.
        // Each picked and widened to 16 bits by one byte permute, its high bytes cleared.
        const __m512i left =
            _mm512_set_epi64(0x003B003A00390038, 0x0033003200310030, 0x002B002A00290028, 0x0023002200210020,
                             0x001B001A00190018, 0x0013001200110010, 0x000B000A00090008, 0x0003000200010000);
        const __m512i right = _mm512_add_epi8(left, _mm512_set1_epi16(4));
        const __mmask64 lowBytes = 0x5555555555555555;
        const __m512i tl = _mm512_maskz_permutexvar_epi8(lowBytes, left, t),
                      tr = _mm512_maskz_permutexvar_epi8(lowBytes, right, t);
        const __m512i bl = _mm512_maskz_permutexvar_epi8(lowBytes, left, b),
                      br = _mm512_maskz_permutexvar_epi8(lowBytes, right, b);
        // Rows first, mix(mix(tl, bl, wy), mix(tr, br, wy), wx), in the lanes inside; columns first,
        // mix(mix(tl, tr, wx), mix(bl, br, wx), wy), in the others: the same three mixes, their
        // operands and weights picked lane by lane.
        const __m512i first = _mm512_mask_blend_epi64(in, tr, bl),
                      second = _mm512_mask_blend_epi64(in, bl, tr);
        const __m512i w1 = _mm512_mask_blend_epi64(in, wx, wy), w2 = _mm512_mask_blend_epi64(in, wy, wx);
        return mix(mix(tl, first, w1), mix(second, br, w1), w2);
    }

    // x / 255 rounded, for products of two bytes, as div255Wide.
    [[gnu::always_inline]] static __m512i div255(__m512i x) {
        return _mm512_mulhi_epu16(_mm512_add_epi16(x, _mm512_set1_epi16(128)), _mm512_set1_epi16(257));
    }

    // The n samples of a row from u, v on (all inside the trimmed run) blended onto out[0..n).
    template <Mode M>
    [[gnu::always_inline]] void draw(const Src& s, std::uint32_t* out, int n, std::int64_t u, std::int64_t v,
                                     std::uint32_t alpha) const {
        static_assert(M != Mode::Screen);
        const int groups = n & ~3;
        for (int k = 0; k < n; k += 8, u += 8 * du, v += 8 * dv) {
            // (bzhi takes its index's low byte only: a long row's count is held to the group's eight.)
            const __mmask8 valid =
                static_cast<__mmask8>(_bzhi_u32(0xFF, static_cast<unsigned>(std::min(n - k, 8))));
            blend<M>(out + k, samples(s, u, v, valid), valid, groups - k, alpha);
        }
    }

    // The eight samples src16 (a sample's four channels to a quarter of a lane, before the opacity)
    // of lanes valid blended onto out[0..8): the first grouped (of any count) as blend4 blends them,
    // saturating, the others as blendEach, adding whole words.
    template <Mode M>
    [[gnu::always_inline]] static void blend(std::uint32_t* out, __m512i src16, __mmask8 valid, int grouped,
                                             std::uint32_t alpha) {
        static_assert(M != Mode::Screen);
        if (alpha != 255)
            src16 = div255(_mm512_mullo_epi16(src16, _mm512_set1_epi16(static_cast<short>(alpha))));
        const __m256i src = _mm512_cvtepi16_epi8(src16);
        const __m256i dst = _mm256_maskz_loadu_epi32(valid, out);
        __m256i result;
        if constexpr (M == Mode::Add) {
            result = _mm256_adds_epu8(src, dst);
        } else {
            const __m512i alphas =
                _mm512_shuffle_epi8(src16, _mm512_set4_epi32(0x0F0E0F0E, 0x0F0E0F0E, 0x07060706, 0x07060706));
            const __m512i ia = _mm512_sub_epi16(_mm512_set1_epi16(255), alphas);
            const __m256i scaled =
                _mm512_cvtepi16_epi8(div255(_mm512_mullo_epi16(_mm512_cvtepu8_epi16(dst), ia)));
            const __mmask8 saturating =
                static_cast<__mmask8>(_bzhi_u32(0xFF, static_cast<unsigned>(std::clamp(grouped, 0, 8))));
            result = _mm256_mask_blend_epi32(saturating, _mm256_add_epi32(src, scaled),
                                             _mm256_adds_epu8(src, scaled));
        }
        _mm256_mask_storeu_epi32(out, valid, result);
    }
};

// The columns of an unturned picture's rows (the same in every row) in groups of eight as Rows512
// draws them, worked out once for all its rows: where each sample's column pair is read from, its
// weight and whether its taps are shifted (before or past the picture) or lie inside its columns.
struct Columns512 {
    static constexpr int kMost = 8;  // groups: rows up to 64 samples, as the battle's limbs are
    __m512i wx[kMost];
    __m256i at[kMost];
    __mmask8 before[kMost], past[kMost];
    int n = 0;
    // The n samples from u on, stepped by du; false for a row too long.
    bool set(const Src& s, std::int64_t u, std::int64_t du, int count) {
        if (count > 8 * kMost) return false;
        n = count;
        const __m512i du8 = _mm512_setr_epi64(0, du, 2 * du, 3 * du, 4 * du, 5 * du, 6 * du, 7 * du);
        const __m512i uEnd = _mm512_set1_epi64(static_cast<std::int64_t>(s.w - 1) << kFrac);
        const __m512i high = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 1, 3, 5, 7, 9, 11, 13, 15);
        const __m512i weight = _mm512_set4_epi32(0xFF0BFF0B, 0xFF0BFF0B, 0xFF03FF03, 0xFF03FF03);
        for (int g = 0; 8 * g < n; ++g) {
            const __m512i us = _mm512_add_epi64(_mm512_set1_epi64(u + 8 * g * du), du8);
            const __m256i iu = _mm512_castsi512_si256(_mm512_permutexvar_epi32(high, us));
            at[g] =
                _mm256_min_epi32(_mm256_max_epi32(iu, _mm256_setzero_si256()), _mm256_set1_epi32(s.w - 2));
            before[g] = _mm512_cmplt_epi64_mask(us, _mm512_setzero_si512());
            past[g] = _mm512_cmpge_epi64_mask(us, uEnd);
            wx[g] = _mm512_shuffle_epi8(us, weight);
        }
        return true;
    }
    // The row whose top-left taps' position is v blended onto out[0..n), as Rows512::draw blends it.
    template <Mode M>
    [[gnu::always_inline]] void draw(const Src& s, std::uint32_t* out, std::int64_t v,
                                     std::uint32_t alpha) const {
        const int iv = static_cast<int>(v >> kFrac);
        const int upperRow = std::clamp(iv, 0, s.h - 1);
        const std::ptrdiff_t lower = iv >= 0 && iv < s.h - 1 ? s.stride : 0;
        const __mmask8 keepUpper = iv >= 0 ? 0xFF : 0, keepLower = iv <= s.h - 2 ? 0xFF : 0;
        const __mmask8 rowInside = keepUpper & keepLower;
        const __m512i wy = _mm512_set1_epi16(static_cast<short>((v >> (kFrac - 8)) & 0xFF));
        const std::uint32_t* upperPx = s.px + upperRow * s.stride;
        const std::uint32_t* lowerPx = upperPx + lower;
        const int groups = n & ~3;
        for (int g = 0, k = 0; k < n; ++g, k += 8) {
            const __mmask8 valid =
                static_cast<__mmask8>(_bzhi_u32(0xFF, static_cast<unsigned>(std::min(n - k, 8))));
            const __m512i upper =
                _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), valid, at[g], upperPx, 4);
            const __m512i lowerTaps =
                _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), valid, at[g], lowerPx, 4);
            const __mmask8 in = static_cast<__mmask8>(rowInside & ~(before[g] | past[g]));
            const __m512i src16 =
                Rows512::mixTaps(Rows512::place(upper, before[g], past[g], keepUpper),
                                 Rows512::place(lowerTaps, before[g], past[g], keepLower), in, wx[g], wy);
            Rows512::template blend<M>(out + k, src16, valid, groups - k, alpha);
        }
    }
};
#endif

// The last one to three nearest samples of many rows, gathered (the target pixel and the sample) to
// be blended four at a time, each as blendOne blends it; as RowEnds, for a picture not drawn onto
// itself.
template <int Rows>
struct NearestRowEnds {
    static constexpr int kMost = 3 * Rows + 4;
    std::uint32_t* at[kMost];
    std::uint32_t sample[kMost];
    int count = 0;
    std::uint32_t spare = 0;
    // Samples k..n - 1 of the row drawn onto out[0..n), taken in order from next().
    template <class Next>
    [[gnu::always_inline]] void add(std::uint32_t* out, int k, int n, Next&& next) {
        for (; k < n; ++k) {
            at[count] = out + k;
            sample[count++] = next();
        }
    }
    template <Mode M>
    [[gnu::always_inline]] void draw(std::uint32_t alpha) {
        for (int j = 0; j < 4; ++j) {
            at[count + j] = &spare;
            sample[count + j] = 0;
        }
        for (int i = 0; i < count; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sample + i));
            if (_mm_testz_si128(p, p)) continue;
            blendScattered<M>(at + i, p, alpha);
        }
        count = 0;
    }
};
#endif

// The span of a row inside both lines' limits, as run() works it out with floorOfQuotient and
// ceilOfQuotient, for the two lines at once in SSE2 lanes: span() gives the same xs and xe, or false
// (for a step of 0, or a quotient too large or too close to a whole number) to leave it to them.
struct BothLimits {
#if defined(__SSE2__)
    __m128d low, high, reciprocal;
    bool usable;
    BothLimits(double a, double b, double ra, double rb, int lo, int w, int h) : usable(a != 0 && b != 0) {
        // With a negative step the row enters at the high limit.
        low = _mm_set_pd(b < 0 ? h : lo, a < 0 ? w : lo);
        high = _mm_set_pd(b < 0 ? lo : h, a < 0 ? lo : w);
        reciprocal = _mm_set_pd(rb, ra);
    }
    // floorOfQuotient(n, step, reciprocal) in each lane, when its fast way decides it.
    [[gnu::always_inline]] static bool floorOfQuotients(__m128d n, __m128d r, __m128d& f) {
        const __m128d q = _mm_mul_pd(n, r);
        const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        const __m128d size = _mm_and_pd(q, absMask);
        const __m128d t = _mm_cvtepi32_pd(_mm_cvttpd_epi32(q));
        f = _mm_sub_pd(t, _mm_and_pd(_mm_cmpgt_pd(t, q), _mm_set1_pd(1)));
        const __m128d margin = _mm_mul_pd(size, _mm_set1_pd(1e-15));
        const __m128d ok =
            _mm_and_pd(_mm_cmplt_pd(size, _mm_set1_pd(1073741824.0)),
                       _mm_and_pd(_mm_cmpgt_pd(_mm_sub_pd(q, f), margin),
                                  _mm_cmpgt_pd(_mm_sub_pd(_mm_add_pd(f, _mm_set1_pd(1)), q), margin)));
        return _mm_movemask_pd(ok) == 3;
    }
    [[gnu::always_inline]] bool span(double ua, double va, double& xs, double& xe) const {
        if (!usable) return false;
        const __m128d base = _mm_set_pd(va, ua);
        __m128d enter, leave;
        if (!floorOfQuotients(_mm_sub_pd(low, base), reciprocal, enter) ||
            !floorOfQuotients(_mm_sub_pd(base, high), reciprocal, leave))
            return false;
        double e[2], l[2];
        _mm_storeu_pd(e, enter);
        _mm_storeu_pd(l, leave);
        xs = std::max(std::max(xs, e[0] - 1), e[1] - 1);
        xe = std::min(std::min(xe, -l[0] + 1), -l[1] + 1);
        return true;
    }
#else
    BothLimits(double, double, double, double, int, int, int) {}
    bool span(double, double, double&, double&) const {
        return false;
    }
#endif
};

// Narrows a row's span xs..xe (conservatively, widened against rounding) to where the source position
// base + step * x lies in low..high: it enters at (low - base) / step and leaves at (high - base) /
// step, or the other way round for a negative step; reciprocal is 1 / step. A row that never moves
// in this direction either lies in the range throughout or misses it whole.
[[gnu::always_inline]] inline void narrowSpan(double base, double step, double reciprocal, double low,
                                              double high, double& xs, double& xe) {
    if (step == 0) {
        if (base < low || base >= high) xe = xs;  // the whole row misses
        return;
    }
    if (step < 0) std::swap(low, high);
    xs = std::max(xs, floorOfQuotient(low - base, step, reciprocal) - 1);
    xe = std::min(xe, ceilOfQuotient(high - base, step, reciprocal) + 1);
}

// Where each row starts, as run() works it out (the row's centre in the source through the inverse
// matrix, its conservative span from BothLimits, its first position in fixed point), with u and v
// side by side in SSE2 lanes, the same operations in the same order in each lane. start() says
// false when it cannot decide (BothLimits cannot, or a position is too far out for the fast floor),
// leaving the row to run()'s own steps.
struct RowStarts {
#if defined(__SSE2__)
    __m128d cd, t, shift, half, ab, x0, x1;
    RowStarts(const Matrix& inv, double shiftBy, int left, int right)
        : cd(_mm_set_pd(inv.d, inv.c)),
          t(_mm_set_pd(inv.ty, inv.tx)),
          shift(_mm_set1_pd(shiftBy)),
          half(_mm_set_pd(inv.b * 0.5, inv.a * 0.5)),
          ab(_mm_set_pd(inv.b, inv.a)),
          x0(_mm_set_sd(left)),
          x1(_mm_set_sd(right)) {}
    // The row's centre: inv.c * cy + inv.tx - shift + inv.a * 0.5 in lane 0, its v in lane 1.
    [[gnu::always_inline]] __m128d centre(int y) const {
        const __m128d cy = _mm_set1_pd(y + 0.5);
        return _mm_add_pd(_mm_sub_pd(_mm_add_pd(_mm_mul_pd(cd, cy), t), shift), half);
    }
    // Sets sx, ex and the positions u, v at sx of the row whose centre is base; misses: the row
    // touches nothing.
    [[gnu::always_inline]] bool start(const BothLimits& limits, __m128d base, bool& misses, int& sx, int& ex,
                                      std::int64_t& u, std::int64_t& v) const {
        __m128d enter, leave;
        if (!limits.usable ||
            !BothLimits::floorOfQuotients(_mm_sub_pd(limits.low, base), limits.reciprocal, enter) ||
            !BothLimits::floorOfQuotients(_mm_sub_pd(base, limits.high), limits.reciprocal, leave))
            return false;
        // xs = max(x0, enter - 1 in both lanes), xe = min(x1, 1 - leave in both lanes).
        const __m128d one = _mm_set1_pd(1);
        const __m128d e = _mm_sub_pd(enter, one), l = _mm_sub_pd(one, leave);
        const __m128d xs = _mm_max_sd(_mm_max_sd(x0, e), _mm_unpackhi_pd(e, e));
        const __m128d xe = _mm_min_sd(_mm_min_sd(x1, l), _mm_unpackhi_pd(l, l));
        misses = !(_mm_comilt_sd(xs, xe));
        if (misses) return true;
        sx = _mm_cvttsd_si32(xs);
        ex = _mm_cvttsd_si32(xe);
        // floorOf((base + step * sx) * kOne) in both lanes: while below 2^51 a double plus 1.5 * 2^52
        // rounds to a whole number, whose low bits then hold it.
        const __m128d p = _mm_mul_pd(_mm_add_pd(base, _mm_mul_pd(ab, _mm_set1_pd(sx))), _mm_set1_pd(kOne));
        const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        if (_mm_movemask_pd(_mm_cmplt_pd(_mm_and_pd(p, absMask), _mm_set1_pd(2251799813685248.0))) != 3)
            return false;
        const __m128d magic = _mm_set1_pd(6755399441055744.0);
        const __m128d rounded = _mm_sub_pd(_mm_add_pd(p, magic), magic);
        const __m128d floored = _mm_sub_pd(rounded, _mm_and_pd(_mm_cmpgt_pd(rounded, p), one));
        const __m128i whole =
            _mm_sub_epi64(_mm_castpd_si128(_mm_add_pd(floored, magic)), _mm_castpd_si128(magic));
        u = _mm_cvtsi128_si64(whole);
        v = _mm_cvtsi128_si64(_mm_unpackhi_epi64(whole, whole));
        return true;
    }
#endif
#if defined(TOLLVANE_BLIT_WIDE)
    // A row's start as start() gives it: decided is what start() returns.
    struct Started {
        bool decided, misses;
        int sx, ex;
        std::int64_t u, v;
    };
    // floorOfQuotients in four lanes, two rows at a time; bit k of the result is set where lane k's
    // fast way decides.
    [[gnu::always_inline]] static int floorOfQuotientsWide(__m256d n, __m256d r, __m256d& f) {
        const __m256d q = _mm256_mul_pd(n, r);
        const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        const __m256d size = _mm256_and_pd(q, absMask);
        // The floor in one rounding step, where the SSE2 form truncates to whole numbers and back.
        f = _mm256_floor_pd(q);
        const __m256d margin = _mm256_mul_pd(size, _mm256_set1_pd(1e-15));
        const __m256d ok = _mm256_and_pd(
            _mm256_cmp_pd(size, _mm256_set1_pd(1073741824.0), _CMP_LT_OS),
            _mm256_and_pd(
                _mm256_cmp_pd(_mm256_sub_pd(q, f), margin, _CMP_GT_OS),
                _mm256_cmp_pd(_mm256_sub_pd(_mm256_add_pd(f, _mm256_set1_pd(1)), q), margin, _CMP_GT_OS)));
        return _mm256_movemask_pd(ok);
    }
    // The starts of rows y and y + 1 (into out[0] and out[1]), as start(limits, centre(row), ...)
    // gives each, with both rows' u and v in one AVX2 register where start() takes one row's: the
    // same operations in the same order in each lane, each row's lanes deciding for it alone.
    [[gnu::always_inline]] void startTwo(const BothLimits& limits, int y, Started* out) const {
        const __m256d cy = _mm256_setr_pd(y + 0.5, y + 0.5, (y + 1) + 0.5, (y + 1) + 0.5);
        const __m256d base = _mm256_add_pd(
            _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set_m128d(cd, cd), cy), _mm256_set_m128d(t, t)),
                          _mm256_set_m128d(shift, shift)),
            _mm256_set_m128d(half, half));
        __m256d enter, leave;
        const int decided =
            floorOfQuotientsWide(_mm256_sub_pd(_mm256_set_m128d(limits.low, limits.low), base),
                                 _mm256_set_m128d(limits.reciprocal, limits.reciprocal), enter) &
            floorOfQuotientsWide(_mm256_sub_pd(base, _mm256_set_m128d(limits.high, limits.high)),
                                 _mm256_set_m128d(limits.reciprocal, limits.reciprocal), leave);
        const __m256d one = _mm256_set1_pd(1);
        const __m256d e = _mm256_sub_pd(enter, one), l = _mm256_sub_pd(one, leave);
        // Lanes 0 and 2 give the rows' xs and xe: the row's first lane against x0, then its second.
        const __m256d xs =
            _mm256_max_pd(_mm256_max_pd(_mm256_broadcastsd_pd(x0), e), _mm256_permute_pd(e, 0x5));
        const __m256d xe =
            _mm256_min_pd(_mm256_min_pd(_mm256_broadcastsd_pd(x1), l), _mm256_permute_pd(l, 0x5));
        const int before = _mm256_movemask_pd(_mm256_cmp_pd(xs, xe, _CMP_LT_OQ));
        // The rows' sx, twice each, as they are: xs and xe are whole numbers (of less than 2^30 in size
        // where the row is decided), taken to ints below as exactly as the positions are.
        const __m256d sx = _mm256_movedup_pd(xs);
        const __m256d p = _mm256_mul_pd(_mm256_add_pd(base, _mm256_mul_pd(_mm256_set_m128d(ab, ab), sx)),
                                        _mm256_set1_pd(kOne));
        const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        const int near = _mm256_movemask_pd(
            _mm256_cmp_pd(_mm256_and_pd(p, absMask), _mm256_set1_pd(2251799813685248.0), _CMP_LT_OS));
        // Floored in one rounding step; below 2^51 a whole double plus 1.5 * 2^52 holds it in its low bits.
        const __m256d magic = _mm256_set1_pd(6755399441055744.0);
        const __m256d floored = _mm256_floor_pd(p);
        auto toWhole = [magic](__m256d x, std::int64_t* to) {
            _mm256_store_si256(
                reinterpret_cast<__m256i*>(to),
                _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(x, magic)), _mm256_castpd_si256(magic)));
        };
        alignas(32) std::int64_t whole[4], span[4];
        toWhole(floored, whole);
        toWhole(_mm256_unpacklo_pd(xs, xe), span);  // each row's xs and xe, side by side
        for (int row = 0; row < 2; ++row) {
            Started& o = out[row];
            const int lanes = 3 << (2 * row);
            o.misses = !(before >> (2 * row) & 1);
            o.decided = limits.usable && (decided & lanes) == lanes && (o.misses || (near & lanes) == lanes);
            o.sx = static_cast<int>(span[2 * row]);
            o.ex = static_cast<int>(span[2 * row + 1]);
            o.u = whole[2 * row];
            o.v = whole[2 * row + 1];
        }
    }
#endif
#if defined(TOLLVANE_BLIT_512)
    // A pair of lanes in all four of an AVX-512 register's.
    [[gnu::always_inline]] static __m512d four(__m128d x) {
        return _mm512_broadcast_f64x2(x);
    }
    // floorOfQuotients in eight lanes, four rows at a time; bit k of the result is set where lane
    // k's fast way decides.
    [[gnu::always_inline]] static int floorOfQuotientsFour(__m512d n, __m512d r, __m512d& f) {
        const __m512d one = _mm512_set1_pd(1);
        const __m512d q = _mm512_mul_pd(n, r);
        const __m512d size = _mm512_and_pd(q, _mm512_castsi512_pd(_mm512_set1_epi64(0x7FFFFFFFFFFFFFFF)));
        const __m512d t = _mm512_cvtepi32_pd(_mm512_cvttpd_epi32(q));
        f = _mm512_mask_sub_pd(t, _mm512_cmp_pd_mask(t, q, _CMP_GT_OS), t, one);
        const __m512d margin = _mm512_mul_pd(size, _mm512_set1_pd(1e-15));
        return static_cast<int>(
            _mm512_cmp_pd_mask(size, _mm512_set1_pd(1073741824.0), _CMP_LT_OS) &
            _mm512_cmp_pd_mask(_mm512_sub_pd(q, f), margin, _CMP_GT_OS) &
            _mm512_cmp_pd_mask(_mm512_sub_pd(_mm512_add_pd(f, one), q), margin, _CMP_GT_OS));
    }
    // startTwo for four rows at a time, y to y + 3 (into out[0..3]), in AVX-512 lanes: the same
    // operations in the same order in each lane, each row's pair of lanes deciding for it alone.
    [[gnu::always_inline]] void startFour(const BothLimits& limits, int y, Started* out) const {
        const __m512d cy = _mm512_setr_pd(y + 0.5, y + 0.5, (y + 1) + 0.5, (y + 1) + 0.5, (y + 2) + 0.5,
                                          (y + 2) + 0.5, (y + 3) + 0.5, (y + 3) + 0.5);
        const __m512d base = _mm512_add_pd(
            _mm512_sub_pd(_mm512_add_pd(_mm512_mul_pd(four(cd), cy), four(t)), four(shift)), four(half));
        const __m512d reciprocal = four(limits.reciprocal);
        const __m512d one = _mm512_set1_pd(1);
        const __m512d absMask = _mm512_castsi512_pd(_mm512_set1_epi64(0x7FFFFFFFFFFFFFFF));
        __m512d enter, leave;
        const int decided = floorOfQuotientsFour(_mm512_sub_pd(four(limits.low), base), reciprocal, enter) &
                            floorOfQuotientsFour(_mm512_sub_pd(base, four(limits.high)), reciprocal, leave);
        const __m512d e = _mm512_sub_pd(enter, one), l = _mm512_sub_pd(one, leave);
        // Each row's first lane gives its xs and xe: the row's first lane against x0, then its second.
        const __m512d xs =
            _mm512_max_pd(_mm512_max_pd(_mm512_broadcastsd_pd(x0), e), _mm512_permute_pd(e, 0x55));
        const __m512d xe =
            _mm512_min_pd(_mm512_min_pd(_mm512_broadcastsd_pd(x1), l), _mm512_permute_pd(l, 0x55));
        const int before = _mm512_cmp_pd_mask(xs, xe, _CMP_LT_OQ);
        const __m256i xsWhole = _mm512_cvttpd_epi32(xs), xeWhole = _mm512_cvttpd_epi32(xe);
        const __m512d sx = _mm512_cvtepi32_pd(_mm256_shuffle_epi32(xsWhole, 0xA0));  // rows' sx, twice each
        const __m512d p =
            _mm512_mul_pd(_mm512_add_pd(base, _mm512_mul_pd(four(ab), sx)), _mm512_set1_pd(kOne));
        const int near =
            _mm512_cmp_pd_mask(_mm512_and_pd(p, absMask), _mm512_set1_pd(2251799813685248.0), _CMP_LT_OS);
        const __m512d magic = _mm512_set1_pd(6755399441055744.0);
        const __m512d rounded = _mm512_sub_pd(_mm512_add_pd(p, magic), magic);
        const __m512d floored =
            _mm512_mask_sub_pd(rounded, _mm512_cmp_pd_mask(rounded, p, _CMP_GT_OS), rounded, one);
        alignas(64) std::int64_t whole[8];
        _mm512_store_si512(whole, _mm512_sub_epi64(_mm512_castpd_si512(_mm512_add_pd(floored, magic)),
                                                   _mm512_castpd_si512(magic)));
        alignas(32) std::int32_t startX[8], endX[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(startX), xsWhole);
        _mm256_store_si256(reinterpret_cast<__m256i*>(endX), xeWhole);
        for (int row = 0; row < 4; ++row) {
            Started& o = out[row];
            const int lanes = 3 << (2 * row);
            o.misses = !(before >> (2 * row) & 1);
            o.decided = limits.usable && (decided & lanes) == lanes && (o.misses || (near & lanes) == lanes);
            o.sx = startX[2 * row];
            o.ex = endX[2 * row];
            o.u = whole[2 * row];
            o.v = whole[2 * row + 1];
        }
    }
#endif
#if !defined(__SSE2__)
    RowStarts(const Matrix&, double, int, int) {}
#endif
};

#if defined(TOLLVANE_BLIT_WIDE)
// A row's span trimmed to the run of samples inside the picture, as run() trims it sample by sample
// from either end, from the first four and the last four samples of the span tested at once in AVX2
// lanes (a sample's whole part is the high word of its position, as the scalar test takes it). The
// span's ends are a pixel or two off the run at most: a run that starts or ends further in, or a row
// with no sample inside, is left to the scalar steps. Without a branch whose way varies from row to
// row, where the scalar steps took one at each end of each row.
struct RowTrim {
    __m256i du4, dv4;          // 0, 1, 2 and 3 steps along the row
    __m256i lo, uLast, vLast;  // a sample is inside while its whole part less lo is at most the last
    RowTrim(std::int64_t du, std::int64_t dv, int low, int w, int h)
        : du4(_mm256_setr_epi64x(0, du, 2 * du, 3 * du)),
          dv4(_mm256_setr_epi64x(0, dv, 2 * dv, 3 * dv)),
          lo(_mm256_set1_epi32(low)),
          uLast(_mm256_set1_epi32(w - low - 1)),
          vLast(_mm256_set1_epi32(h - low - 1)) {}
    // The whole parts of the positions front and back: front samples 0 and 1 then back 0 and 1 in the
    // low half, 2 and 3 of each in the high half.
    [[gnu::always_inline]] static __m256i whole(__m256i front, __m256i back) {
        return _mm256_castps_si256(
            _mm256_shuffle_ps(_mm256_castsi256_ps(front), _mm256_castsi256_ps(back), 0xDD));
    }
    // The first and last + 1 of the samples inside of the row from sx to ex (before ex) whose first
    // position is u, v, stepped by du, dv; false where it cannot decide.
    [[gnu::always_inline]] bool trim(int sx, int ex, std::int64_t u, std::int64_t v, std::int64_t du,
                                     std::int64_t dv, int& first, int& last) const {
        const int n = ex - sx;
        const std::int64_t back = n - 1;
        const __m256i uFront = _mm256_add_epi64(_mm256_set1_epi64x(u), du4);
        const __m256i vFront = _mm256_add_epi64(_mm256_set1_epi64x(v), dv4);
        const __m256i uBack = _mm256_sub_epi64(_mm256_set1_epi64x(u + du * back), du4);
        const __m256i vBack = _mm256_sub_epi64(_mm256_set1_epi64x(v + dv * back), dv4);
        auto within = [this](__m256i part, __m256i last) {
            const __m256i x = _mm256_sub_epi32(part, lo);
            return _mm256_cmpeq_epi32(_mm256_min_epu32(x, last), x);
        };
        const __m256i in =
            _mm256_and_si256(within(whole(uFront, uBack), uLast), within(whole(vFront, vBack), vLast));
        const int bits = _mm256_movemask_ps(_mm256_castsi256_ps(in));
        const int valid = n >= 4 ? 15 : (1 << n) - 1;
        const int front = ((bits & 3) | ((bits >> 2) & 12)) & valid;
        const int backs = (((bits >> 2) & 3) | ((bits >> 4) & 12)) & valid;
        if (front == 0 || backs == 0) return false;
        first = sx + __builtin_ctz(static_cast<unsigned>(front));
        last = ex - __builtin_ctz(static_cast<unsigned>(backs));
        return true;
    }
};
#endif

// Draws rows y0..y1 of the target between x0 and x1. The source point sampled for the target pixel
// centre (x + 0.5, y + 0.5) is found through the inverse matrix and stepped along each row in 32.32
// fixed point; nearest sampling takes the pixel containing it, bilinear the four around it.
// Copy: an opaque picture drawn over at full opacity, whose samples inside it are opaque and replace
// the target's pixels (as blending them would); only samples at its edge are blended.
template <Mode M, bool Bilinear, bool Copy, bool Vector>
void run(const BlitJob& job, int y0, int y1) {
    const Src s{job.src, job.srcStride, job.srcW, job.srcH};
    std::uint32_t* const dst = job.dst;
    const std::ptrdiff_t dstride = job.dstStride;
    const int x0 = job.x0, x1 = job.x1;
    const Matrix& inv = job.inv;
    const std::uint32_t alpha = job.alpha;
    const std::int64_t du = static_cast<std::int64_t>(std::floor(inv.a * kOne));
    const std::int64_t dv = static_cast<std::int64_t>(std::floor(inv.b * kOne));
    // Bilinear samples centre on pixel centres: shift by half a pixel; a sample touches the picture
    // while its top-left tap lies in -1 .. size - 1.
    // A nearest sample that lands exactly on a pixel edge takes the pixel after it, as cairo does; the
    // tiny bias keeps positions meant to be exact from rounding down to the pixel before.
    const double shift = Bilinear ? 0.5 : -1.0 / (1 << 20);
    const int lo = Bilinear ? -1 : 0;
    const double ra = inv.a != 0 ? 1 / inv.a : 0, rb = inv.b != 0 ? 1 / inv.b : 0;
    const BothLimits bothLimits(inv.a, inv.b, ra, rb, lo, s.w, s.h);
    const RowStarts rowStarts(inv, shift, x0, x1);
#if defined(TOLLVANE_BLIT_WIDE)
    const RowTrim rowTrim(du, dv, lo, s.w, s.h);
    const bool gatherEnds = s.w >= 2 && s.h >= 2 && job.src != job.dst;
#endif
#if defined(TOLLVANE_BLIT_512)
    const Rows512 rows512(s, du, dv);
#endif
    // Rows are set up a batch at a time before any of them is drawn: each row's set-up is a long
    // chain of dependent steps, and the set-ups of a batch, independent of each other, overlap, where
    // between the drawing of rows (whose loops end unforeseeably) each would wait out its whole chain.
    // (u and v apart: side by side, GCC sets both with one 64-bit vector multiply, where the processor
    // has one, whose latency held up each row's set-up more than two scalar ones.)
    struct Start {
        int y, first;
        std::int64_t u;
        int n;
        std::int64_t v;
    };
    constexpr int kBatch = 32;
    Start starts[kBatch];
    for (int batch = y0; batch < y1; batch += kBatch) {
        int count = 0;
        const int end = std::min(y1, batch + kBatch);
#if defined(TOLLVANE_BLIT_WIDE)
        // Two rows at a time (a batch has an even number of rows; a last odd row's partner is unused).
        static_assert(kBatch % 2 == 0);
        RowStarts::Started started2[kBatch];
#if defined(TOLLVANE_BLIT_512)
        // Four at a time with AVX-512 (a last group's rows past the batch's end are unused).
        static_assert(kBatch % 4 == 0);
        if (Vector && bothLimits.usable)
            for (int y = batch; y < end; y += 4) rowStarts.startFour(bothLimits, y, started2 + (y - batch));
#else
        if (Vector && bothLimits.usable)
            for (int y = batch; y < end; y += 2) rowStarts.startTwo(bothLimits, y, started2 + (y - batch));
#endif
#endif
        for (int y = batch; y < end; ++y) {
            int sx = 0, ex = 0;
            std::int64_t u, v;
            // Where the row starts, in SSE2 lanes or, where they cannot decide, step by step: ...
            bool started = false;
#if defined(TOLLVANE_BLIT_WIDE)
            if (Vector && bothLimits.usable && started2[y - batch].decided) {
                const RowStarts::Started& two = started2[y - batch];
                if (two.misses) continue;
                sx = two.sx;
                ex = two.ex;
                u = two.u;
                v = two.v;
                started = true;
            }
#elif defined(__SSE2__)
            if constexpr (Vector) {
                bool misses;
                if (rowStarts.start(bothLimits, rowStarts.centre(y), misses, sx, ex, u, v)) {
                    if (misses) continue;
                    started = true;
                }
            }
#endif
            if (!started) {
                double cy = y + 0.5;
                double ua = inv.c * cy + inv.tx - shift + inv.a * 0.5;
                double va = inv.d * cy + inv.ty - shift + inv.b * 0.5;
                // ... a conservative span from the line equations (widened against rounding) ...
                double xs = x0, xe = x1;
                if (!(Vector && bothLimits.span(ua, va, xs, xe))) {
                    narrowSpan(ua, inv.a, ra, lo, s.w, xs, xe);
                    narrowSpan(va, inv.b, rb, lo, s.h, xs, xe);
                }
                if (xe <= xs) continue;
                sx = static_cast<int>(xs);
                ex = static_cast<int>(xe);
                u = static_cast<std::int64_t>(floorOf((ua + inv.a * sx) * kOne));
                v = static_cast<std::int64_t>(floorOf((va + inv.b * sx) * kOne));
            }
            // ... trimmed exactly with the stepping itself: the samples inside form one run, since u and v
            // move linearly along the row.
            const unsigned uRange = static_cast<unsigned>(s.w - lo), vRange = static_cast<unsigned>(s.h - lo);
            auto inside = [&](int x) {
                std::int64_t uu = u + du * (x - sx), vv = v + dv * (x - sx);
                int iu = static_cast<int>(uu >> kFrac), iv = static_cast<int>(vv >> kFrac);
                return static_cast<unsigned>(iu) - static_cast<unsigned>(lo) < uRange &&
                       static_cast<unsigned>(iv) - static_cast<unsigned>(lo) < vRange;
            };
            int first = sx, last = ex;
#if defined(TOLLVANE_BLIT_512)
            if (!(Vector && Bilinear && rows512.trim(s, sx, ex, u, v, first, last)) &&
                !(Vector && rowTrim.trim(sx, ex, u, v, du, dv, first, last)))
#elif defined(TOLLVANE_BLIT_WIDE)
            if (!(Vector && rowTrim.trim(sx, ex, u, v, du, dv, first, last)))
#endif
            {
                while (first < last && !inside(first)) ++first;
                while (last > first && !inside(last - 1)) --last;
                if (first >= last) continue;
            }
            starts[count++] = {y, first, u + du * (first - sx), last - first, v + dv * (first - sx)};
        }
#if defined(TOLLVANE_BLIT_WIDE)
        if constexpr (Vector && Bilinear && !Copy && M != Mode::Screen) {
#if defined(TOLLVANE_BLIT_512)
            if (gatherEnds && s.stride < 32768) {
                for (int i = 0; i < count; ++i) {
                    const Start& start = starts[i];
                    rows512.template draw<M>(s, dst + start.y * dstride + start.first, start.n, start.u,
                                             start.v, alpha);
                }
                continue;
            }
#endif
            if (gatherEnds) {
                RowEnds<kBatch> ends;
                for (int i = 0; i < count; ++i) {
                    const Start& start = starts[i];
                    std::int64_t u = start.u, v = start.v;
                    std::uint32_t* const out = dst + start.y * dstride + start.first;
                    const int k = bilinearGroups<M, Copy, Vector>(s, out, start.n, u, v, du, dv, alpha);
                    ends.add(out, k, start.n, u, v, du, dv);
                }
                ends.template draw<M>(s, alpha);
                continue;
            }
        }
        if constexpr (Vector && !Bilinear && !Copy && M != Mode::Screen) {
            if (job.src != job.dst) {
                NearestRowEnds<kBatch> ends;
                for (int i = 0; i < count; ++i) {
                    const Start& start = starts[i];
                    std::int64_t u = start.u, v = start.v;
                    std::uint32_t* const out = dst + start.y * dstride + start.first;
                    auto next = [&] {
                        const int iu = static_cast<int>(u >> kFrac), iv = static_cast<int>(v >> kFrac);
                        u += du;
                        v += dv;
                        return s.px[iv * s.stride + iu];
                    };
                    const int groups = start.n & ~3;
                    blendSamples<M, Vector>(out, groups, alpha, next);
                    ends.add(out, groups, start.n, next);
                }
                ends.template draw<M>(alpha);
                continue;
            }
        }
#endif
        for (int i = 0; i < count; ++i) {
            const Start& start = starts[i];
            const int first = start.first, last = first + start.n;
            std::int64_t u = start.u, v = start.v;
            std::uint32_t* row = dst + start.y * dstride;
            if (Bilinear) {
                bilinearRow<M, Copy, Vector>(s, row + first, last - first, u, v, du, dv, alpha);
                continue;
            }
            auto next = [&] {
                const int iu = static_cast<int>(u >> kFrac), iv = static_cast<int>(v >> kFrac);
                u += du;
                v += dv;
                return s.px[iv * s.stride + iu];
            };
            putSamples<M, Copy, Vector>(row + first, last - first, alpha, next);
        }
    }
}

// Nearest sampling through a matrix without rotation or skew: every row samples the same source
// columns, so they are worked out once (exactly as run() steps them) and each row only picks its
// source row. Gives the same pixels as run<M, false, Copy>.
template <Mode M, bool Copy, bool Vector>
void runUnrotatedNearest(const BlitJob& job, int y0, int y1) {
    const Src s{job.src, job.srcStride, job.srcW, job.srcH};
    std::uint32_t* const dst = job.dst;
    const std::ptrdiff_t dstride = job.dstStride;
    const int x0 = job.x0, x1 = job.x1;
    const Matrix& inv = job.inv;
    const std::uint32_t alpha = job.alpha;
    const double shift = -1.0 / (1 << 20);
    const double ua = inv.c * 0.5 + inv.tx - shift + inv.a * 0.5;  // inv.c is 0: the same for every row
    double xs = x0, xe = x1;
    if (inv.a == 0) return;
    {
        double t0 = (0 - ua) / inv.a, t1 = (s.w - ua) / inv.a;
        if (t0 > t1) std::swap(t0, t1);
        xs = std::max(xs, floorOf(t0) - 1);
        xe = std::min(xe, ceilOf(t1) + 1);
    }
    if (xe <= xs) return;
    const int sx = static_cast<int>(xs), ex = static_cast<int>(xe);
    const std::int64_t u0 = static_cast<std::int64_t>(std::floor((ua + inv.a * sx) * kOne));
    const std::int64_t du = static_cast<std::int64_t>(std::floor(inv.a * kOne));
    auto column = [&](int x) { return static_cast<int>((u0 + du * (x - sx)) >> kFrac); };
    int first = sx, last = ex;
    while (first < last && (column(first) < 0 || column(first) >= s.w)) ++first;
    while (last > first && (column(last - 1) < 0 || column(last - 1) >= s.w)) --last;
    if (first >= last) return;
    // Most pictures are narrow: their columns fit on the stack.
    constexpr int kLocal = 512;
    int local[kLocal];
    std::vector<int> heap;
    int* columns = local;
    if (last - first > kLocal) {
        heap.resize(static_cast<std::size_t>(last - first));
        columns = heap.data();
    }
    for (int x = first; x < last; ++x) columns[x - first] = column(x);
    // A picture drawn at its own size samples one source column after another: its rows are then
    // read straight. Drawn larger than its size, it samples each source row for several target rows
    // in a row: the row's samples are taken once (for an opaque copy, into the first such target row)
    // and the rows after it put them again. Either way they are the same samples in the same order. A
    // picture drawn onto itself keeps the sample by sample order.
    const int n = last - first;
    const bool apart = job.src != job.dst;
    bool straight = apart;
    for (int i = 1; i < n && straight; ++i) straight = columns[i] == columns[0] + i;
    const bool rowsRepeat = apart && !straight && std::abs(inv.d) < 1;
    std::uint32_t localSamples[Copy ? 1 : kLocal];
    std::vector<std::uint32_t> heapSamples;
    std::uint32_t* samples = localSamples;
    if (!Copy && rowsRepeat && n > kLocal) {
        heapSamples.resize(static_cast<std::size_t>(n));
        samples = heapSamples.data();
    }
#if defined(TOLLVANE_BLIT_WIDE)
    // Eight neighbouring samples of a picture drawn larger than its size come from at most eight
    // neighbouring source pixels: each group of eight is taken with one load and one permute, from
    // where the group's load starts and the offsets in it, worked out once for all rows (a start of -1:
    // the group's samples are taken one by one).
    struct Eight {
        int start;
        int at[8];
    };
    constexpr int kLocalEights = kLocal / 8;
    Eight localEights[kLocalEights];
    std::vector<Eight> heapEights;
    Eight* eights = localEights;
    const int eightCount = rowsRepeat ? n / 8 : 0;
    if (eightCount > kLocalEights) {
        heapEights.resize(static_cast<std::size_t>(eightCount));
        eights = heapEights.data();
    }
    for (int g = 0; g < eightCount; ++g) {
        // The columns run one way (the picture may be mirrored): the group's ends are its extremes.
        const int* c = columns + 8 * g;
        const int lo = std::min(c[0], c[7]), hi = std::max(c[0], c[7]);
        Eight& e = eights[g];
        e.start = s.w >= 8 && hi - lo <= 7 ? std::min(lo, s.w - 8) : -1;
        for (int j = 0; j < 8; ++j) e.at[j] = c[j] - e.start;
    }
#endif
    // The n samples of the source row `source` written to `to`.
    auto sampleRow = [&](std::uint32_t* to, const std::uint32_t* source) {
        int k = 0;
#if defined(TOLLVANE_BLIT_WIDE)
        for (int g = 0; g < eightCount; ++g, k += 8) {
            const Eight& e = eights[g];
            if (e.start < 0) {
                for (int j = k; j < k + 8; ++j) to[j] = source[columns[j]];
                continue;
            }
            const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + e.start));
            const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(e.at));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + k), _mm256_permutevar8x32_epi32(p, at));
        }
#endif
        for (; k < n; ++k) to[k] = source[columns[k]];
    };
    int sampledRow = -1;  // the source row whose samples are at `samples` (or in the target row `copied`)
    const std::uint32_t* copied = nullptr;
    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        const double va = inv.d * cy + inv.ty - shift + inv.b * 0.5;
        if (va < 0 || va >= s.h) continue;
        const std::int64_t v = static_cast<std::int64_t>(floorOf((va + inv.b * sx) * kOne));
        const int iv = static_cast<int>(v >> kFrac);
        if (iv < 0 || iv >= s.h) continue;
        const std::uint32_t* source = s.px + iv * s.stride;
        std::uint32_t* const out = dst + y * dstride + first;
        if (straight) {
            putRow<M, Copy, Vector>(out, source + columns[0], n, alpha);
            continue;
        }
        if (rowsRepeat) {
            if (iv == sampledRow) {
                putRow<M, Copy, Vector>(out, Copy ? copied : samples, n, alpha);
                continue;
            }
            sampledRow = iv;
            if constexpr (Copy) {
                sampleRow(out, source);
                copied = out;
            } else {
                sampleRow(samples, source);
                putRow<M, Copy, Vector>(out, samples, n, alpha);
            }
            continue;
        }
        const int* c = columns;
        auto next = [&] { return source[*c++]; };
        putSamples<M, Copy, Vector>(out, n, alpha, next);
    }
}

// Bilinear sampling through a matrix without rotation or skew: every row starts from the same source
// column and steps the same way, so the span, the columns and their weights are worked out once (as
// run() works them out for each row) and each row only finds its source rows and its weight between
// them. Gives the same pixels as run<M, true, Copy, Vector>.
template <Mode M, bool Copy, bool Vector>
void runUnrotatedBilinear(const BlitJob& job, int y0, int y1) {
    const Src s{job.src, job.srcStride, job.srcW, job.srcH};
    const Matrix& inv = job.inv;
    const std::uint32_t alpha = job.alpha;
    const std::int64_t du = static_cast<std::int64_t>(std::floor(inv.a * kOne));
    const double shift = 0.5;
    const int lo = -1;
    // inv.c is 0 (its product with any row's centre has its sign): the same for every row.
    const double ua = inv.c * 0.5 + inv.tx - shift + inv.a * 0.5;
    double xs = job.x0, xe = job.x1;
    narrowSpan(ua, inv.a, 1 / inv.a, lo, s.w, xs, xe);
    if (xe <= xs) return;
    const int sx = static_cast<int>(xs), ex = static_cast<int>(xe);
    const std::int64_t u0 = static_cast<std::int64_t>(floorOf((ua + inv.a * sx) * kOne));
    const unsigned uRange = static_cast<unsigned>(s.w - lo);
    auto columnIn = [&](int x) {
        const int iu = static_cast<int>((u0 + du * (x - sx)) >> kFrac);
        return static_cast<unsigned>(iu) - static_cast<unsigned>(lo) < uRange;
    };
    int first = sx, last = ex;
    while (first < last && !columnIn(first)) ++first;
    while (last > first && !columnIn(last - 1)) --last;
    if (first >= last) return;
    const int n = last - first;
    const std::int64_t u = u0 + du * (first - sx);
#if defined(TOLLVANE_BLIT_512)
    // A row's samples eight at a time as a turned row's, from columns worked out once for all rows.
    Columns512 columns512;
    const bool eightAtATime = Vector && !Copy && M != Mode::Screen && s.w >= 2 && s.h >= 2 &&
                              job.src != job.dst && s.stride < 32768 && columns512.set(s, u, du, n);
    // Then the groups' columns and weights below are not needed.
#else
    constexpr bool eightAtATime = false;
#endif
#if defined(__SSE2__)
    const std::uint64_t uEnd = static_cast<std::uint64_t>(s.w - 1) << kFrac;
    const std::uint64_t vEnd = static_cast<std::uint64_t>(s.h - 1) << kFrac;
    // For each group of four samples (as bilinearRow groups them): whether all their columns lie
    // inside the picture, where they start, and their weights as bilinear4 pairs them.
    struct Group {
        std::ptrdiff_t at[4];
        __m128i fx01, fx23;
        bool inside;
    };
    constexpr int kLocalGroups = 64;
    Group local[kLocalGroups];
    std::vector<Group> heap;
    Group* groups = local;
    const int groupCount = eightAtATime ? 0 : n / 4;
    if constexpr (Vector && (Copy || M != Mode::Screen)) {
        if (groupCount > kLocalGroups) {
            heap.resize(static_cast<std::size_t>(groupCount));
            groups = heap.data();
        }
        for (int g = 0; g < groupCount; ++g) {
            const std::int64_t gu = u + 4 * g * du;
            Group& group = groups[g];
            group.inside =
                static_cast<std::uint64_t>(gu) < uEnd && static_cast<std::uint64_t>(gu + 3 * du) < uEnd;
            for (int j = 0; j < 4; ++j) group.at[j] = static_cast<std::ptrdiff_t>((gu + j * du) >> kFrac);
            group.fx01 = weightPair(gu, gu + du);
            group.fx23 = weightPair(gu + 2 * du, gu + 3 * du);
        }
    }
#if defined(TOLLVANE_BLIT_WIDE)
    // The groups not wholly inside the columns and the last samples (their group's last entry),
    // taken from the shared columns in the rows inside the picture's rows.
    const int tailCount = n % 4;
    const bool shared = Vector && !Copy && M != Mode::Screen && s.w >= 2 && s.h >= 2 && !eightAtATime;
    SharedColumns localShared[kLocalGroups + 1];
    std::vector<SharedColumns> heapShared;
    SharedColumns* sharedColumns = localShared;
    if (shared) {
        if (groupCount > kLocalGroups) {
            heapShared.resize(static_cast<std::size_t>(groupCount + 1));
            sharedColumns = heapShared.data();
        }
        for (int g = 0; g <= groupCount; ++g) {
            if (g < groupCount ? groups[g].inside : tailCount == 0) continue;
            std::int64_t p[4];
            for (int j = 0; j < 4; ++j) p[j] = u + (4 * g + j) * du;
            sharedColumns[g].set(s, p);
        }
    }
#endif
#endif
    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        const double va = inv.d * cy + inv.ty - shift + inv.b * 0.5;
        if (va < lo || va >= s.h) continue;  // the whole row misses
        const std::int64_t v = static_cast<std::int64_t>(floorOf((va + inv.b * sx) * kOne));
        const int iv = static_cast<int>(v >> kFrac);
        if (static_cast<unsigned>(iv) - static_cast<unsigned>(lo) >= static_cast<unsigned>(s.h - lo))
            continue;
        std::uint32_t* out = job.dst + y * job.dstStride + first;
#if defined(TOLLVANE_BLIT_512)
        if constexpr (!Copy && M != Mode::Screen) {
            if (eightAtATime) {
                columns512.template draw<M>(s, out, v, alpha);
                continue;
            }
        }
#endif
        int k = 0;
#if defined(__SSE2__)
        if constexpr (Vector && (Copy || M != Mode::Screen)) {
            const bool rowInside = static_cast<std::uint64_t>(v) < vEnd;
            const __m128i fy = _mm_set1_epi16(static_cast<short>((v >> (kFrac - 8)) & 0xFF));
#if defined(TOLLVANE_BLIT_WIDE)
            const __m256i fyWide = _mm256_broadcastsi128_si256(fy);
#endif
            const std::uint32_t* source = s.px + iv * s.stride;
#if defined(TOLLVANE_BLIT_WIDE)
            if (shared && rowInside) {
                const __m128i fy32 = _mm_set1_epi32(static_cast<int>((v >> (kFrac - 8)) & 0xFF));
                for (int g = 0; g < groupCount; ++g, k += 4) {
                    const Group& group = groups[g];
                    const __m128i p =
                        group.inside ? mixFourWide(source + group.at[0], source + group.at[1],
                                                   source + group.at[2], source + group.at[3], s.stride,
                                                   fyWide, fyWide, _mm256_setr_m128i(group.fx01, group.fx23))
                                     : sharedColumns[g].samples(source, s.stride, fy32);
                    blend4<M>(out + k, p, alpha);
                }
                if (tailCount)
                    blendFirst<M>(out + k, tailCount,
                                  sharedColumns[groupCount].samples(source, s.stride, fy32), alpha);
                continue;
            }
#endif
            for (int g = 0; g < groupCount; ++g, k += 4) {
                const Group& group = groups[g];
                const std::int64_t gu = u + k * du;
                if (rowInside && group.inside) {
#if defined(TOLLVANE_BLIT_WIDE)
                    const __m128i p = mixFourWide(source + group.at[0], source + group.at[1],
                                                  source + group.at[2], source + group.at[3], s.stride,
                                                  fyWide, fyWide, _mm256_setr_m128i(group.fx01, group.fx23));
#else
                    const __m128i c0 = mixRows(source + group.at[0], s.stride, fy);
                    const __m128i c1 = mixRows(source + group.at[1], s.stride, fy);
                    const __m128i c2 = mixRows(source + group.at[2], s.stride, fy);
                    const __m128i c3 = mixRows(source + group.at[3], s.stride, fy);
                    const __m128i p = _mm_packus_epi16(
                        mix16(_mm_unpacklo_epi64(c0, c1), _mm_unpackhi_epi64(c0, c1), group.fx01),
                        mix16(_mm_unpacklo_epi64(c2, c3), _mm_unpackhi_epi64(c2, c3), group.fx23));
#endif
                    put4<M, Copy>(out + k, p, alpha);
                    continue;
                }
#if defined(TOLLVANE_BLIT_WIDE)
                if (s.w >= 2 && s.h >= 2) {
                    bilinearGroupWide<M, Copy>(s, out + k, gu, v, du, 0, alpha);
                    continue;
                }
#endif
                bilinearGroupApart<M, Copy, Vector>(s, out + k, gu, v, du, 0, alpha);
            }
            for (; k < n; ++k) bilinearPixel<M, Copy, Vector>(s, out[k], u + k * du, v, alpha);
            continue;
        }
#endif
        bilinearRow<M, Copy, Vector>(s, out, n, u, v, du, 0, alpha);
    }
}

template <Mode M, bool Copy, bool Vector>
BlitJob::Rows rowsFor(bool bilinear, const Matrix& inv, bool rowByRow) {
    const bool unturned = inv.b == 0 && inv.c == 0 && !rowByRow;
    if (bilinear) return unturned ? &runUnrotatedBilinear<M, Copy, Vector> : &run<M, true, Copy, Vector>;
    return unturned ? &runUnrotatedNearest<M, Copy, Vector> : &run<M, false, Copy, Vector>;
}

}  // namespace

#if defined(TOLLVANE_BLIT_ENTRY)
// The vector form of a job's rows by operator (0 over, 1 add, 2 screen; copy: an opaque picture
// copied), as a wide source hands it out under the name it defines TOLLVANE_BLIT_ENTRY to
// (wide::avx2Rows, wide::avx512Rows), compiled for its own instruction set. Never inlined: its caller
// runs on every processor, and only after asking whether this one has that set.
[[gnu::noinline]] BlitJob::Rows wide::TOLLVANE_BLIT_ENTRY(int mode, bool copy, bool bilinear,
                                                          const Matrix& inv, bool rowByRow) {
    if (mode == static_cast<int>(Mode::Over))
        return copy ? rowsFor<Mode::Over, true, true>(bilinear, inv, rowByRow)
                    : rowsFor<Mode::Over, false, true>(bilinear, inv, rowByRow);
    if (mode == static_cast<int>(Mode::Add)) return rowsFor<Mode::Add, false, true>(bilinear, inv, rowByRow);
    return rowsFor<Mode::Screen, false, true>(bilinear, inv, rowByRow);
}
#endif

}  // namespace rt
