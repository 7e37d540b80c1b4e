// The blitter's rows compiled a third time, for x86-64 processors with AVX-512 (its byte, word and
// byte-permute instructions on 256- and 512-bit registers), chosen at run time where the processor
// has it: a picture's rows are then drawn eight samples at a time with masked loads and stores, which
// this processor family does cheaply, where AVX2 splits each row into groups, a tail and their tests.
// As in AffineBlitWide.cpp, the headers are included before the instruction set is enabled.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "rt/display/AffineBlit.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#define TOLLVANE_BLIT_WIDE 1
#define TOLLVANE_BLIT_512 1
#if defined(__clang__)
#pragma clang attribute push(                                                               \
    __attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi,bmi,bmi2"))), \
    apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi,bmi,bmi2")
#endif

// GCC 12 takes the undefined first operand that its AVX-512 headers pass to the masked built-ins
// behind the conversions and permutes for an uninitialised variable.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "rt/display/AffineBlitRows.h"

namespace rt {

namespace {

// Never inlined: its caller runs on every processor, and only after asking whether this one has
// AVX-512.
[[gnu::noinline]] BlitJob::Rows avx512Rows(int mode, bool copy, bool bilinear, const Matrix& inv,
                                           bool rowByRow) {
    return vectorRowsFor(mode, copy, bilinear, inv, rowByRow);
}

}  // namespace

}  // namespace rt

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace rt {

bool wide512PixelSteps() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                            __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi") &&
                            __builtin_cpu_supports("bmi2");
    return has;
}

BlitJob::Rows wide::rows512(int mode, bool copy, bool bilinear, const Matrix& inv, bool rowByRow) {
    return wide512PixelSteps() ? avx512Rows(mode, copy, bilinear, inv, rowByRow) : nullptr;
}

}  // namespace rt

#else

#include "rt/display/AffineBlitRows.h"

namespace rt {

bool wide512PixelSteps() {
    return false;
}

BlitJob::Rows wide::rows512(int, bool, bool, const Matrix&, bool) {
    return nullptr;
}

}  // namespace rt

#endif
