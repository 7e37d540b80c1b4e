#include "rt/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace rt {

void Matrix::invert() {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) {
        a = b = c = d = 0;
        tx = -tx;
        ty = -ty;
        return;
    }
    double na = d / det;
    double nb = -b / det;
    double nc = -c / det;
    double nd = a / det;
    double ntx = -(na * tx + nc * ty);
    double nty = -(nb * tx + nd * ty);
    a = na;
    b = nb;
    c = nc;
    d = nd;
    tx = ntx;
    ty = nty;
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

Rectangle Matrix::transformRect(const Rectangle& r) const {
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
}

}  // namespace rt
