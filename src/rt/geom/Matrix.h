#pragma once
// 2D affine transform in the runtime's convention:
//   x' = a * x + c * y + tx,   y' = b * x + d * y + ty.
// translate, scale and rotate apply AFTER the transform already held (m.translate(5, 0) then
// m.scale(2, 2) also doubles the translation), which is the opposite of cairo's own helpers.
#include <algorithm>
#include <cmath>

#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

struct Matrix {
    static constexpr const char* kAlias = "flash.geom.Matrix";

    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Matrix() = default;
    Matrix(double a, double b, double c, double d, double tx, double ty)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    template <class V>
    void visit(V& v) {
        v("a", a);
        v("b", b);
        v("c", c);
        v("d", d);
        v("tx", tx);
        v("ty", ty);
    }

    Matrix clone() const { return *this; }
    void identity() { *this = Matrix(); }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool equals(const Matrix& m) const {
        return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
    }

    // this = this followed by m (a point goes through this first, then through m).
    // Inline: the display list concatenates a matrix for every object of every frame.
    void concat(const Matrix& m) {
        const double na = a * m.a + b * m.c;
        const double nb = a * m.b + b * m.d;
        const double nc = c * m.a + d * m.c;
        const double nd = c * m.b + d * m.d;
        const double ntx = tx * m.a + ty * m.c + m.tx;
        const double nty = tx * m.b + ty * m.d + m.ty;
        *this = Matrix(na, nb, nc, nd, ntx, nty);
    }
    // Inverts in place; a singular matrix keeps no scale (a = b = c = d = 0) and negates its translation.
    // Inline: every picture drawn inverts its placement.
    void invert();
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy);
    void rotate(double radians);
    // identity, rotate(rotation), scale(sx, sy), translate(x, y).
    void createBox(double sx, double sy, double rotation = 0, double x = 0, double y = 0);
    // The box that maps the gradient square (-819.2 .. 819.2 on both axes) onto width x height at (x, y).
    void createGradientBox(double width, double height, double rotation = 0, double x = 0, double y = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Axis-aligned bounds of the transformed rectangle (empty input gives an empty result at its image).
    // Inline: every object drawn asks for it.
    Rectangle transformRect(const Rectangle& r) const;

    double determinant() const { return a * d - b * c; }

    // The product "first this, then m" without changing this.
    Matrix then(const Matrix& m) const {
        Matrix r = *this;
        r.concat(m);
        return r;
    }
};

#if defined(__SSE2__)
// The corners of the box x0..x1 by y0..y1 under m, x in lane 0 and y in lane 1, and the least and
// the greatest of them, each step as transformPoint and std::min / std::max take it
// (std::min(l, q) is q < l ? q : l, which minpd(q, l) gives; std::max likewise).
inline void cornerBounds(const Matrix& m, double x0, double y0, double x1, double y1, __m128d& lo,
                         __m128d& hi) {
    const __m128d ab = _mm_set_pd(m.b, m.a), cd = _mm_set_pd(m.d, m.c), t = _mm_set_pd(m.ty, m.tx);
    auto point = [&](double x, double y) {
        return _mm_add_pd(_mm_add_pd(_mm_mul_pd(ab, _mm_set1_pd(x)), _mm_mul_pd(cd, _mm_set1_pd(y))), t);
    };
    const __m128d p0 = point(x0, y0), p1 = point(x1, y0), p2 = point(x0, y1), p3 = point(x1, y1);
    // Written out: through a list of the four, the compiler kept them on the stack and looped over them.
    lo = _mm_min_pd(p3, _mm_min_pd(p2, _mm_min_pd(p1, p0)));
    hi = _mm_max_pd(p3, _mm_max_pd(p2, _mm_max_pd(p1, p0)));
}
#endif

inline Rectangle Matrix::transformRect(const Rectangle& r) const {
#if defined(__SSE2__)
    // x in lane 0 and y in lane 1, each as the loop below gives it: every object drawn asks for it.
    __m128d lo, hi;
    cornerBounds(*this, r.x, r.y, r.right(), r.bottom(), lo, hi);
    double l[2], h[2];
    _mm_storeu_pd(l, lo);
    _mm_storeu_pd(h, _mm_sub_pd(hi, lo));
    return {l[0], l[1], h[0], h[1]};
#else
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
#endif
}

inline void Matrix::invert() {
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

}  // namespace rt
