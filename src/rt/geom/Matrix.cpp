/*
 * Holds the matrix operations built from simpler ones; each acts after the transform already held,
 * so createBox must start from the identity.
 */
#include "rt/geom/Matrix.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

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
    // Translates to the box's centre, since the gradient square is centred on the origin: width
    // 200 at x = 10 gives tx = 110.
    createBox(width / 1638.4, height / 1638.4, rotation, x + width / 2, y + height / 2);
}

}  // namespace rt
