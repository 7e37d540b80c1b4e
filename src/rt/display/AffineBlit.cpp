#include "rt/display/AffineBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "rt/display/AffineBlitRows.h"

namespace rt {

#if defined(TOLLVANE_WIDE_SOURCES)
bool widePixelSteps() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

bool wide512PixelSteps() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                            __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi") &&
                            __builtin_cpu_supports("bmi2");
    return has;
}
#else
bool widePixelSteps() {
    return false;
}

bool wide512PixelSteps() {
    return false;
}
#endif

namespace {

template <Mode M, bool Copy>
BlitJob::Rows rowsFor(bool bilinear, const Matrix& inv, PixelSteps steps, bool rowByRow) {
#if defined(TOLLVANE_WIDE_SOURCES)
    if (steps == PixelSteps::Widest && wide512PixelSteps())
        return wide::avx512Rows(static_cast<int>(M), Copy, bilinear, inv, rowByRow);
    if ((steps == PixelSteps::Widest || steps == PixelSteps::Avx2) && widePixelSteps())
        return wide::avx2Rows(static_cast<int>(M), Copy, bilinear, inv, rowByRow);
#endif
    if constexpr (kVectorBuild) {
        if (steps != PixelSteps::Plain) return rowsFor<M, Copy, true>(bilinear, inv, rowByRow);
    }
    return rowsFor<M, Copy, false>(bilinear, inv, rowByRow);
}

// The picture's rectangle widened by a pixel, -1, -1 to sw + 1, sh + 1, placed by m: the bounds of
// its four corners, worked out exactly as Matrix::transformRect does (with right and bottom as left
// plus width and top plus height), without its call and array for each picture.
struct Bounds {
    double left, top, right, bottom;
};
#if !defined(__SSE2__)
inline Bounds boundsOf(const Matrix& m, int sw, int sh) {
    const double x0 = -1, y0 = -1, x1 = x0 + (sw + 2.0), y1 = y0 + (sh + 2.0);
    const double px[4] = {m.a * x0 + m.c * y0 + m.tx, m.a * x1 + m.c * y0 + m.tx, m.a * x0 + m.c * y1 + m.tx,
                          m.a * x1 + m.c * y1 + m.tx};
    const double py[4] = {m.b * x0 + m.d * y0 + m.ty, m.b * x1 + m.d * y0 + m.ty, m.b * x0 + m.d * y1 + m.ty,
                          m.b * x1 + m.d * y1 + m.ty};
    double l = px[0], t = py[0], r = px[0], bo = py[0];
    for (int k = 0; k < 4; ++k) {
        l = std::min(l, px[k]);
        t = std::min(t, py[k]);
        r = std::max(r, px[k]);
        bo = std::max(bo, py[k]);
    }
    return {l, t, l + (r - l), t + (bo - t)};
}
#endif

// The target pixels a picture may touch: its bounds (boundsOf), rounded outward, within the clip
// (rounded outward) and the target of tw x th pixels, as std::floor, std::ceil, std::max and
// std::min give them.
struct PixelArea {
    double x0, y0, x1, y1;
};
inline PixelArea pixelArea(const Matrix& m, int sw, int sh, const Rectangle& clip, int tw, int th) {
#if defined(__SSE2__)
    // x in lane 0, y in lane 1, every step as the scalar form takes it (the maxima and minima with
    // their operands in std::max's and std::min's order); the rounding as floorOf where every value
    // lies below 2^51 in size, else by floorOf itself.
    __m128d lo, hi;
    cornerBounds(m, -1, -1, -1 + (sw + 2.0), -1 + (sh + 2.0), lo, hi);
    const __m128d low = lo, high = _mm_add_pd(lo, _mm_sub_pd(hi, lo));
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d clipLow = _mm_set_pd(clip.y, clip.x);
    const __m128d clipHigh = _mm_xor_pd(_mm_set_pd(clip.bottom(), clip.right()), sign);
    const __m128d boundsHigh = _mm_xor_pd(high, sign);
    const __m128d magic = _mm_set1_pd(6755399441055744.0), limit = _mm_set1_pd(2251799813685248.0);
    const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d near = _mm_and_pd(_mm_and_pd(_mm_cmplt_pd(_mm_and_pd(clipLow, absMask), limit),
                                               _mm_cmplt_pd(_mm_and_pd(low, absMask), limit)),
                                    _mm_and_pd(_mm_cmplt_pd(_mm_and_pd(clipHigh, absMask), limit),
                                               _mm_cmplt_pd(_mm_and_pd(boundsHigh, absMask), limit)));
    if (_mm_movemask_pd(near) == 3) {
        auto floors = [&](__m128d x) {
            const __m128d rounded = _mm_sub_pd(_mm_add_pd(x, magic), magic);
            return _mm_sub_pd(rounded, _mm_and_pd(_mm_cmpgt_pd(rounded, x), _mm_set1_pd(1)));
        };
        // std::max(std::max(0, floor(clip)), floor(bounds)), std::min(std::min(size, ceil(clip)),
        // ceil(bounds)).
        const __m128d from = _mm_max_pd(floors(low), _mm_max_pd(floors(clipLow), _mm_setzero_pd()));
        const __m128d to = _mm_min_pd(_mm_xor_pd(floors(boundsHigh), sign),
                                      _mm_min_pd(_mm_xor_pd(floors(clipHigh), sign), _mm_set_pd(th, tw)));
        double f[2], e[2];
        _mm_storeu_pd(f, from);
        _mm_storeu_pd(e, to);
        return {f[0], f[1], e[0], e[1]};
    }
    double l[2], h[2];
    _mm_storeu_pd(l, low);
    _mm_storeu_pd(h, high);
    const Bounds b{l[0], l[1], h[0], h[1]};
#else
    const Bounds b = boundsOf(m, sw, sh);
#endif
    return {std::max(std::max(0.0, floorOf(clip.x)), floorOf(b.left)),
            std::max(std::max(0.0, floorOf(clip.y)), floorOf(b.top)),
            std::min(std::min(double(tw), ceilOf(clip.right())), ceilOf(b.right)),
            std::min(std::min(double(th), ceilOf(clip.bottom())), ceilOf(b.bottom))};
}

// An ARGB32 image's row stride in pixels. Strides are positive multiples of four bytes: a shift, which
// the compiler had made a division instruction for each picture.
inline std::ptrdiff_t pixelStride(cairo_surface_t* image) {
    return static_cast<std::ptrdiff_t>(static_cast<unsigned>(cairo_image_surface_get_stride(image)) >> 2);
}

}  // namespace

bool blitTargetOf(cairo_surface_t* target, BlitTarget& out) {
    if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    cairo_surface_flush(target);
    out.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
    out.stride = pixelStride(target);
    out.width = cairo_image_surface_get_width(target);
    out.height = cairo_image_surface_get_height(target);
    return true;
}

BlitSetup prepareAffineBlit(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source,
                            const Matrix& m, double alpha, cairo_operator_t op, bool bilinear,
                            bool opaqueSource, BlitJob& job, PixelSteps steps, bool rowByRow) {
    if (!source) return BlitSetup::Unsupported;
    BlitTarget t;
    if (!blitTargetOf(target, t)) return BlitSetup::Unsupported;
    return prepareAffineBlit(t, clip, source, m, alpha, op, bilinear, opaqueSource, job, steps, rowByRow);
}

BlitSetup prepareAffineBlit(const BlitTarget& target, const Rectangle& clip, cairo_surface_t* source,
                            const Matrix& m, double alpha, cairo_operator_t op, bool bilinear,
                            bool opaqueSource, BlitJob& job, PixelSteps steps, bool rowByRow) {
    if (!source) return BlitSetup::Unsupported;
    if (cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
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
    const PixelArea area = pixelArea(m, sw, sh, clip, target.width, target.height);
    const double cx0 = area.x0, cy0 = area.y0, cx1 = area.x1, cy1 = area.y1;
    if (!(cx1 > cx0 && cy1 > cy0)) return BlitSetup::Nothing;
    // Integer translations at unit scale sample exactly: bilinear would give the same pixels.
    if (bilinear && m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) &&
        m.ty == std::floor(m.ty)) {
        bilinear = false;
    }
    cairo_surface_flush(source);
    job.src = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(source));
    job.srcStride = pixelStride(source);
    job.srcW = sw;
    job.srcH = sh;
    job.dst = target.pixels;
    job.dstStride = target.stride;
    job.x0 = static_cast<int>(cx0);
    job.y0 = static_cast<int>(cy0);
    job.x1 = static_cast<int>(cx1);
    job.y1 = static_cast<int>(cy1);
    // Field by field: as one block copy the compiler made it a string move, slow to start for each
    // of the many pictures.
    job.inv.a = inv.a;
    job.inv.b = inv.b;
    job.inv.c = inv.c;
    job.inv.d = inv.d;
    job.inv.tx = inv.tx;
    job.inv.ty = inv.ty;
    job.alpha = a8;
    job.fill = 0;  // every field is set: the job may be set up where another one lay
    switch (mode) {
        case Mode::Over:
            job.rows = opaqueSource && a8 == 255 ? rowsFor<Mode::Over, true>(bilinear, inv, steps, rowByRow)
                                                 : rowsFor<Mode::Over, false>(bilinear, inv, steps, rowByRow);
            break;
        case Mode::Add:
            job.rows = rowsFor<Mode::Add, false>(bilinear, inv, steps, rowByRow);
            break;
        case Mode::Screen:
            job.rows = rowsFor<Mode::Screen, false>(bilinear, inv, steps, rowByRow);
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
