// The blitter's rows compiled once more for x86-64 processors with AVX2, chosen at run time where the
// processor has it. Every header is included before AVX2 is enabled, so no function of theirs, nor
// any of their templates' instances, is compiled with it: only this source's own row functions are.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "rt/display/AffineBlit.h"

#if defined(TOLLVANE_WIDE_SOURCES)
#include <immintrin.h>

#define TOLLVANE_BLIT_WIDE 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#define TOLLVANE_BLIT_ENTRY avx2Rows
#include "rt/display/AffineBlitRows.h"

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
