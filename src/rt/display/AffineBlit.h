#pragma once
// The hot path of frame composition: one premultiplied ARGB32 picture drawn through an affine
// matrix onto an ARGB32 image, with opacity, blend operator (over, add, screen) and nearest or
// bilinear sampling, clipped to a rectangle. It does the same as painting the picture with cairo,
// without cairo's per-call set-up, and skips transparent source pixels.

// x86-64 builds by GCC or clang also compile the blitter's rows for AVX2 and AVX-512
// (AffineBlitWide.cpp, AffineBlitWide512.cpp); the processor decides at run time which draws.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TOLLVANE_WIDE_SOURCES 1
#endif

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"

namespace rt {

// Returns false (having drawn nothing) when it cannot take the case (other surface formats or
// operators, a singular matrix, a picture larger than the limits); the caller then paints with cairo.
// clip is in target pixels and is rounded outward to whole pixels. opaqueSource says every source
// pixel is fully opaque: drawn over at full opacity, the samples inside the picture are then copied.
bool affineBlit(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source, const Matrix& m,
                double alpha, cairo_operator_t op, bool bilinear, bool opaqueSource = false);

// A blit worked out but not drawn yet: matrix inverted, area clipped, pixels located, sampling
// chosen. Each target row's pixels depend on that row alone, so its rows may be drawn in any
// split (bands of rows on several threads) and give the same pixels as drawing them all at once.
// It points into both images' pixels: they must stay alive and unchanged by anything else until
// it has been drawn.
struct BlitJob {
    using Rows = void (*)(const BlitJob&, int y0, int y1);
    Rows rows = nullptr;
    const std::uint32_t* src = nullptr;
    std::ptrdiff_t srcStride = 0;  // in pixels
    int srcW = 0, srcH = 0;
    std::uint32_t* dst = nullptr;
    std::ptrdiff_t dstStride = 0;        // in pixels
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the target pixels it may touch
    Matrix inv;                          // target to source
    std::uint32_t alpha = 255;
    std::uint32_t fill = 0;  // the pixel of a fill (fillJob)

    // Draws the rows of the job that lie in from..to.
    void draw(int from, int to) const {
        from = std::max(from, y0);
        to = std::min(to, y1);
        if (from < to) rows(*this, from, to);
    }
};

enum class BlitSetup {
    Unsupported,  // the blitter cannot take the case: paint it with cairo
    Nothing,      // nothing shows
    Ready,        // the job is set
};

// The forms of the pixel steps, which all give the same pixels: the widest this processor has
// (AVX-512 where it has it, else AVX2 where it has that, else as Sse2), AVX2 where the processor has
// it (else as Sse2; tests compare it with the wider form), four pixels at a time with SSE2 where the
// build has it, or the plain integer form, as builds without SSE2 draw.
enum class PixelSteps { Widest, Avx2, Sse2, Plain };

// Whether PixelSteps::Widest and Avx2 draw with AVX2 on this processor.
bool widePixelSteps();
// Whether PixelSteps::Widest draws with AVX-512 on this processor.
bool wide512PixelSteps();

// An ARGB32 image surface drawn on directly, its pixels read once for many blits: flushed when it was
// read, and good while nothing draws on it through cairo (which must be flushed again after).
struct BlitTarget {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;  // in pixels
    int width = 0, height = 0;
};

// Flushes target and reads it into out; false (out unset) for a surface the blitter cannot draw on.
bool blitTargetOf(cairo_surface_t* target, BlitTarget& out);

// prepareAffineBlit onto a target read with blitTargetOf.
BlitSetup prepareAffineBlit(const BlitTarget& target, const Rectangle& clip, cairo_surface_t* source,
                            const Matrix& m, double alpha, cairo_operator_t op, bool bilinear,
                            bool opaqueSource, BlitJob& job, PixelSteps steps = PixelSteps::Widest,
                            bool rowByRow = false);

// The first half of affineBlit: checks the case and sets job, drawing nothing and leaving the
// target's dirty marking to the caller. steps: the form of the pixel steps the job draws with.
// rowByRow: an unturned picture's rows are each set up on their own, as a turned picture's are,
// instead of sharing the source columns worked out once (the pixels are the same).
BlitSetup prepareAffineBlit(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source,
                            const Matrix& m, double alpha, cairo_operator_t op, bool bilinear,
                            bool opaqueSource, BlitJob& job, PixelSteps steps = PixelSteps::Widest,
                            bool rowByRow = false);

}  // namespace rt
