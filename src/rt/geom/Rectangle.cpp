/*
 * Containment, overlap and union of rectangles, worked out on edges and turned back into corner
 * and size; intersects relies on intersection returning an empty rectangle.
 */
#include "rt/geom/Rectangle.h"

#include <algorithm>

namespace rt {

bool Rectangle::containsRect(const Rectangle& r) const {
    if (r.isEmpty()) return false;
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

bool Rectangle::intersects(const Rectangle& r) const {
    return !intersection(r).isEmpty();
}

Rectangle Rectangle::intersection(const Rectangle& r) const {
    double l = std::max(x, r.x);
    double t = std::max(y, r.y);
    double rr = std::min(right(), r.right());
    double b = std::min(bottom(), r.bottom());
    // Rectangles that only touch have no common area: 0..10 and 10..20 give l = rr = 10. The
    // negated test also turns NaN edges into an empty result.
    if (!(rr > l && b > t)) return {};
    return {l, t, rr - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double l = std::min(x, r.x);
    double t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
}

}  // namespace rt
