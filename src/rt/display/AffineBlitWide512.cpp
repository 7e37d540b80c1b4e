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

#if defined(TOLLVANE_WIDE_SOURCES)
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
#define TOLLVANE_BLIT_ENTRY avx512Rows
#include "rt/display/AffineBlitRows.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
