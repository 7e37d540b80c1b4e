#include "rt/display/AffineBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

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
inline double floorOf(double x) {
    if (!(std::abs(x) < 4503599627370496.0)) return x;
    const double t = static_cast<double>(static_cast<std::int64_t>(x));
    return t > x ? t - 1 : t;
}
inline double ceilOf(double x) {
    return -floorOf(-x);
}

// floorOf(n / d) with r = 1 / d, through a multiplication: n * r is within a few units in the last
// place of the quotient, so its floor is the quotient's unless an integer lies that close to it, when
// the division decides. Divisions were a good part of the setting up of each row of each picture.
inline double floorOfQuotient(double n, double d, double r) {
    const double q = n * r;
    if (std::abs(q) < 1e15) {
        const double f = floorOf(q), margin = std::abs(q) * 1e-15;
        if (q - f > margin && f + 1 - q > margin) return f;
    }
    return floorOf(n / d);
}
inline double ceilOfQuotient(double n, double d, double r) {
    return -floorOfQuotient(-n, d, r);
}

enum class Mode { Over, Add, Screen };

template <Mode M>
inline void combine(std::uint32_t s, std::uint32_t& d) {
    if (M == Mode::Over) {
        std::uint32_t sa = s >> 24;
        d = sa == 255 ? s : s + scalePixel(d, 255 - sa);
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

// Draws rows y0..y1 of the target, each between x0 and x1; source coordinates of the pixel centre
// (x + 0.5, y + 0.5) are u = ua + x * du + y * dv... written out below in 32.32 fixed point.
// Bilinear sample of the 2 x 2 block at q (all four taps inside the picture); fx, fy: 0..255.
inline std::uint32_t bilinearInside(const std::uint32_t* q, std::ptrdiff_t stride, std::uint32_t fx,
                                    std::uint32_t fy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), zero);
    __m128i bot = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + stride)), zero);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(top, bot), zero)) == 0xFFFF) return 0;
    // Rows first: top * (256 - fy) + bottom * fy, then columns with fx; every step stays below 65536.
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
#else
    std::uint32_t p00 = q[0], p10 = q[1], p01 = q[stride], p11 = q[stride + 1];
    if ((p00 | p10 | p01 | p11) == 0) return 0;
    return lerpPixel(lerpPixel(p00, p10, fx), lerpPixel(p01, p11, fx), fy);
#endif
}

// Blends n gathered source pixels (premultiplied, before the opacity) onto the target.
template <Mode M>
void blendSpan(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    if (M != Mode::Screen) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i c128 = _mm_set1_epi16(128);
        const __m128i c255 = _mm_set1_epi32(255);
        const __m128i alpha16 = _mm_set1_epi16(static_cast<short>(alpha));
        // x / 255 for 16-bit lanes holding a product of two bytes, rounded.
        auto div255 = [&](__m128i x) {
            x = _mm_add_epi16(x, c128);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        for (; i + 4 <= n; i += 4) {
            __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(src, zero)) == 0xFFFF) continue;
            if (alpha != 255) {
                __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), alpha16));
                __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), alpha16));
                src = _mm_packus_epi16(lo, hi);
            }
            __m128i* dp = reinterpret_cast<__m128i*>(d + i);
            if (M == Mode::Add) {
                _mm_storeu_si128(dp, _mm_adds_epu8(src, _mm_loadu_si128(dp)));
                continue;
            }
            __m128i a32 = _mm_srli_epi32(src, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a32, c255)) == 0xFFFF) {
                _mm_storeu_si128(dp, src);  // all four opaque
                continue;
            }
            __m128i ia32 = _mm_sub_epi32(c255, a32);
            __m128i ia16 = _mm_packs_epi32(ia32, ia32);
            __m128i pairs = _mm_unpacklo_epi16(ia16, ia16);
            __m128i iaLo = _mm_unpacklo_epi32(pairs, pairs), iaHi = _mm_unpackhi_epi32(pairs, pairs);
            __m128i dst = _mm_loadu_si128(dp);
            __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), iaLo));
            __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), iaHi));
            _mm_storeu_si128(dp, _mm_adds_epu8(src, _mm_packus_epi16(lo, hi)));
        }
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t p = s[i];
        if (p == 0) continue;
        if (alpha != 255) p = scalePixel(p, alpha);
        combine<M>(p, d[i]);
    }
}

// Draws rows y0..y1 of the target between x0 and x1. The source point sampled for the target pixel
// centre (x + 0.5, y + 0.5) is found through the inverse matrix and stepped along each row in 32.32
// fixed point; nearest sampling takes the pixel containing it, bilinear the four around it.
// Copy: an opaque picture drawn over at full opacity, whose samples inside it are opaque and replace
// the target's pixels (as blending them would); only samples at its edge are blended.
template <Mode M, bool Bilinear, bool Copy>
void run(const BlitJob& job, int y0, int y1) {
    const Src s{job.src, job.srcStride, job.srcW, job.srcH};
    std::uint32_t* const dst = job.dst;
    const std::ptrdiff_t dstride = job.dstStride;
    const int x0 = job.x0, x1 = job.x1;
    const Matrix& inv = job.inv;
    const std::uint32_t alpha = job.alpha;
    constexpr int kChunk = 64;
    std::uint32_t buf[kChunk];
    const std::int64_t du = static_cast<std::int64_t>(std::floor(inv.a * kOne));
    const std::int64_t dv = static_cast<std::int64_t>(std::floor(inv.b * kOne));
    // Bilinear samples centre on pixel centres: shift by half a pixel; a sample touches the picture
    // while its top-left tap lies in -1 .. size - 1.
    // A nearest sample that lands exactly on a pixel edge takes the pixel after it, as cairo does; the
    // tiny bias keeps positions meant to be exact from rounding down to the pixel before.
    const double shift = Bilinear ? 0.5 : -1.0 / (1 << 20);
    const int lo = Bilinear ? -1 : 0;
    const double ra = inv.a != 0 ? 1 / inv.a : 0, rb = inv.b != 0 ? 1 / inv.b : 0;
    for (int y = y0; y < y1; ++y) {
        double cy = y + 0.5;
        double ua = inv.c * cy + inv.tx - shift + inv.a * 0.5;
        double va = inv.d * cy + inv.ty - shift + inv.b * 0.5;
        // A conservative span from the line equations (widened against rounding) ...
        double xs = x0, xe = x1;
        // The row enters at (low - base) / step and leaves at (high - base) / step, or the other way
        // round for a negative step.
        auto limit = [&](double base, double step, double reciprocal, double low, double high) {
            if (step == 0) {
                if (base < low || base >= high) xe = xs;  // the whole row misses
                return;
            }
            if (step < 0) std::swap(low, high);
            xs = std::max(xs, floorOfQuotient(low - base, step, reciprocal) - 1);
            xe = std::min(xe, ceilOfQuotient(high - base, step, reciprocal) + 1);
        };
        limit(ua, inv.a, ra, lo, s.w);
        limit(va, inv.b, rb, lo, s.h);
        if (xe <= xs) continue;
        int sx = static_cast<int>(xs), ex = static_cast<int>(xe);
        std::int64_t u = static_cast<std::int64_t>(floorOf((ua + inv.a * sx) * kOne));
        std::int64_t v = static_cast<std::int64_t>(floorOf((va + inv.b * sx) * kOne));
        // ... trimmed exactly with the stepping itself: the samples inside form one run, since u and v
        // move linearly along the row.
        auto inside = [&](int x) {
            std::int64_t uu = u + du * (x - sx), vv = v + dv * (x - sx);
            int iu = static_cast<int>(uu >> kFrac), iv = static_cast<int>(vv >> kFrac);
            return iu >= lo && iv >= lo && iu < s.w && iv < s.h;
        };
        int first = sx, last = ex;
        while (first < last && !inside(first)) ++first;
        while (last > first && !inside(last - 1)) --last;
        if (first >= last) continue;
        u += du * (first - sx);
        v += dv * (first - sx);
        std::uint32_t* row = dst + y * dstride;
        for (int x = first; x < last; x += kChunk) {
            int n = std::min(kChunk, last - x);
            std::uint32_t* out = Copy ? row + x : buf;
            for (int k = 0; k < n; ++k, u += du, v += dv) {
                int iu = static_cast<int>(u >> kFrac), iv = static_cast<int>(v >> kFrac);
                if (!Bilinear) {
                    out[k] = s.px[iv * s.stride + iu];
                    continue;
                }
                std::uint32_t fx = static_cast<std::uint32_t>((u >> (kFrac - 8)) & 0xFF);
                std::uint32_t fy = static_cast<std::uint32_t>((v >> (kFrac - 8)) & 0xFF);
                if (iu >= 0 && iv >= 0 && iu + 1 < s.w && iv + 1 < s.h) {
                    out[k] = bilinearInside(s.px + iv * s.stride + iu, s.stride, fx, fy);
                    continue;
                }
                std::uint32_t p00 = s.atOr0(iu, iv), p10 = s.atOr0(iu + 1, iv), p01 = s.atOr0(iu, iv + 1),
                              p11 = s.atOr0(iu + 1, iv + 1);
                std::uint32_t p = (p00 | p10 | p01 | p11) == 0
                                      ? 0
                                      : lerpPixel(lerpPixel(p00, p10, fx), lerpPixel(p01, p11, fx), fy);
                if (Copy) {
                    if (p != 0) combine<M>(p, out[k]);  // at the edge the sample is see-through
                } else {
                    buf[k] = p;
                }
            }
            if (!Copy) blendSpan<M>(row + x, buf, n, alpha);
        }
    }
}

// Nearest sampling through a matrix without rotation or skew: every row samples the same source
// columns, so they are worked out once (exactly as run() steps them) and each row only picks its
// source row. Gives the same pixels as run<M, false, Copy>.
template <Mode M, bool Copy>
void runUnrotatedNearest(const BlitJob& job, int y0, int y1) {
    const Src s{job.src, job.srcStride, job.srcW, job.srcH};
    std::uint32_t* const dst = job.dst;
    const std::ptrdiff_t dstride = job.dstStride;
    const int x0 = job.x0, x1 = job.x1;
    const Matrix& inv = job.inv;
    const std::uint32_t alpha = job.alpha;
    constexpr int kChunk = 64;
    std::uint32_t buf[kChunk];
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
    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        const double va = inv.d * cy + inv.ty - shift + inv.b * 0.5;
        if (va < 0 || va >= s.h) continue;
        const std::int64_t v = static_cast<std::int64_t>(floorOf((va + inv.b * sx) * kOne));
        const int iv = static_cast<int>(v >> kFrac);
        if (iv < 0 || iv >= s.h) continue;
        const std::uint32_t* source = s.px + iv * s.stride;
        std::uint32_t* row = dst + y * dstride;
        for (int x = first; x < last; x += kChunk) {
            const int n = std::min(kChunk, last - x);
            const int* c = columns + (x - first);
            std::uint32_t* out = Copy ? row + x : buf;
            for (int k = 0; k < n; ++k) out[k] = source[c[k]];
            if (!Copy) blendSpan<M>(row + x, buf, n, alpha);
        }
    }
}

template <Mode M, bool Copy>
BlitJob::Rows rowsFor(bool bilinear, const Matrix& inv) {
    if (bilinear) return &run<M, true, Copy>;
    if (inv.b == 0 && inv.c == 0) return &runUnrotatedNearest<M, Copy>;
    return &run<M, false, Copy>;
}

}  // namespace

BlitSetup prepareAffineBlit(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source,
                            const Matrix& m, double alpha, cairo_operator_t op, bool bilinear,
                            bool opaqueSource, BlitJob& job) {
    if (!target || !source) return BlitSetup::Unsupported;
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32) {
        return BlitSetup::Unsupported;
    }
    Mode mode;
    if (op == CAIRO_OPERATOR_OVER) {
        mode = Mode::Over;
    } else if (op == CAIRO_OPERATOR_ADD) {
        mode = Mode::Add;
    } else if (op == CAIRO_OPERATOR_SCREEN) {
        mode = Mode::Screen;
    } else {
        return BlitSetup::Unsupported;
    }
    if (!(alpha > 0)) return BlitSetup::Nothing;
    std::uint32_t a8 = alpha >= 1 ? 255 : static_cast<std::uint32_t>(alpha * 255 + 0.5);
    if (a8 == 0) return BlitSetup::Nothing;
    double det = m.determinant();
    if (det == 0 || !std::isfinite(det) || !std::isfinite(m.tx) || !std::isfinite(m.ty))
        return BlitSetup::Unsupported;
    Matrix inv = m;
    inv.invert();
    // Extreme shrinking would overflow the fixed-point stepping; cairo handles those rare cases.
    if (std::abs(inv.a) > 1e6 || std::abs(inv.b) > 1e6 || std::abs(inv.c) > 1e6 || std::abs(inv.d) > 1e6)
        return BlitSetup::Unsupported;
    const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    if (sw <= 0 || sh <= 0) return BlitSetup::Nothing;
    // The picture's pixels in the target, widened by a pixel for bilinear edges, within the clip.
    Rectangle b = m.transformRect(Rectangle(-1, -1, sw + 2.0, sh + 2.0));
    int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    double cx0 = std::max({0.0, std::floor(clip.x), std::floor(b.x)});
    double cy0 = std::max({0.0, std::floor(clip.y), std::floor(b.y)});
    double cx1 = std::min({double(tw), std::ceil(clip.right()), std::ceil(b.right())});
    double cy1 = std::min({double(th), std::ceil(clip.bottom()), std::ceil(b.bottom())});
    if (!(cx1 > cx0 && cy1 > cy0)) return BlitSetup::Nothing;
    // Integer translations at unit scale sample exactly: bilinear would give the same pixels.
    if (bilinear && m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) &&
        m.ty == std::floor(m.ty)) {
        bilinear = false;
    }
    cairo_surface_flush(source);
    cairo_surface_flush(target);
    job.src = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(source));
    job.srcStride = cairo_image_surface_get_stride(source) / 4;
    job.srcW = sw;
    job.srcH = sh;
    job.dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
    job.dstStride = cairo_image_surface_get_stride(target) / 4;
    job.x0 = static_cast<int>(cx0);
    job.y0 = static_cast<int>(cy0);
    job.x1 = static_cast<int>(cx1);
    job.y1 = static_cast<int>(cy1);
    job.inv = inv;
    job.alpha = a8;
    switch (mode) {
        case Mode::Over:
            job.rows = opaqueSource && a8 == 255 ? rowsFor<Mode::Over, true>(bilinear, inv)
                                                 : rowsFor<Mode::Over, false>(bilinear, inv);
            break;
        case Mode::Add:
            job.rows = rowsFor<Mode::Add, false>(bilinear, inv);
            break;
        case Mode::Screen:
            job.rows = rowsFor<Mode::Screen, false>(bilinear, inv);
            break;
    }
    return BlitSetup::Ready;
}

bool affineBlit(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source, const Matrix& m,
                double alpha, cairo_operator_t op, bool bilinear, bool opaqueSource) {
    BlitJob job;
    switch (prepareAffineBlit(target, clip, source, m, alpha, op, bilinear, opaqueSource, job)) {
        case BlitSetup::Unsupported:
            return false;
        case BlitSetup::Nothing:
            return true;
        case BlitSetup::Ready:
            break;
    }
    job.draw(job.y0, job.y1);
    cairo_surface_mark_dirty_rectangle(target, job.x0, job.y0, job.x1 - job.x0, job.y1 - job.y0);
    return true;
}

}  // namespace rt
