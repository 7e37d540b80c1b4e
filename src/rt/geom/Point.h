/*
 * A plain pair of coordinates with vector helpers; only offset changes the point in place, while
 * add, subtract and interpolate return new ones.
 */
#pragma once
// A point in some coordinate space of the display list.
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x, double y) : x(x), y(y) {}

    double length() const { return std::hypot(x, y); }
    Point add(const Point& p) const { return {x + p.x, y + p.y}; }
    Point subtract(const Point& p) const { return {x - p.x, y - p.y}; }
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    bool equals(const Point& p) const { return x == p.x && y == p.y; }
    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // f weighs a, not b: f = 1 gives a and f = 0 gives b. With a.x = 10, b.x = 20 and f = 0.25, x
    // is 17.5.
    static Point interpolate(const Point& a, const Point& b, double f) {
        return {b.x + (a.x - b.x) * f, b.y + (a.y - b.y) * f};
    }
};

}  // namespace rt
