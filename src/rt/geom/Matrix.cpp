#include "rt/geom/Matrix.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

void Matrix::invert() {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) {
        a = b = c = d = 0;
        tx = -tx;
        ty = -ty;
        return;
    }
#if defined(__SSE2__)
    // Two quotients and the translation's two sums at a time, each as the scalar steps below give it:
    // a picture's set-up inverts its matrix, and the divisions were a good part of it.
    const __m128d by = _mm_set1_pd(det);
    const __m128d ab = _mm_div_pd(_mm_set_pd(-b, d), by), cd = _mm_div_pd(_mm_set_pd(a, -c), by);
    const __m128d t = _mm_xor_pd(_mm_add_pd(_mm_mul_pd(ab, _mm_set1_pd(tx)), _mm_mul_pd(cd, _mm_set1_pd(ty))),
                                 _mm_set1_pd(-0.0));
    double out[6];
    _mm_storeu_pd(out, ab);
    _mm_storeu_pd(out + 2, cd);
    _mm_storeu_pd(out + 4, t);
    *this = Matrix(out[0], out[1], out[2], out[3], out[4], out[5]);
#else
    const double na = d / det;
    const double nb = -b / det;
    const double nc = -c / det;
    const double nd = a / det;
    *this = Matrix(na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty));
#endif
}

void Matrix::scale(double sx, double sy) {
    a *= sx;
    c *= sx;
    tx *= sx;
    b *= sy;
    d *= sy;
    ty *= sy;
}

void Matrix::rotate(double radians) {
    double cs = std::cos(radians);
    double sn = std::sin(radians);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::createBox(double sx, double sy, double rotation, double x, double y) {
    identity();
    rotate(rotation);
    scale(sx, sy);
    translate(x, y);
}

void Matrix::createGradientBox(double width, double height, double rotation, double x, double y) {
    createBox(width / 1638.4, height / 1638.4, rotation, x + width / 2, y + height / 2);
}

}  // namespace rt
