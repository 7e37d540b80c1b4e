// The blitter's rows compiled once more for x86-64 processors with AVX2, chosen at run time where the
// processor has it. Every header is included before AVX2 is enabled, so no function of theirs, nor
// any of their templates' instances, is compiled with it: only this source's own row functions are.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "rt/display/AffineBlit.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#define TOLLVANE_BLIT_WIDE 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "rt/display/AffineBlitRows.h"

namespace rt {

namespace {

// Never inlined: its caller runs on every processor, and only after asking whether this one has AVX2.
[[gnu::noinline]] BlitJob::Rows avx2Rows(int mode, bool copy, bool bilinear, const Matrix& inv,
                                         bool rowByRow) {
    return vectorRowsFor(mode, copy, bilinear, inv, rowByRow);
}

}  // namespace

}  // namespace rt

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace rt {

bool widePixelSteps() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

BlitJob::Rows wide::rows(int mode, bool copy, bool bilinear, const Matrix& inv, bool rowByRow) {
    return widePixelSteps() ? avx2Rows(mode, copy, bilinear, inv, rowByRow) : nullptr;
}

}  // namespace rt

#else

#include "rt/display/AffineBlitRows.h"

namespace rt {

bool widePixelSteps() {
    return false;
}

BlitJob::Rows wide::rows(int, bool, bool, const Matrix&, bool) {
    return nullptr;
}

}  // namespace rt

#endif
