#pragma once
// One vertex of an obstacle outline, with the line of the edge that ends at it and the direction a
// point inside is pushed out along that edge.
#include <cstdint>
#include <limits>

namespace Data {

struct Bg_obsPt {
    static constexpr const char* kAlias = "Data.Bg_obsPt";

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t t = 0;  // vertex kind
    bool xro = false;    // the edge ending here pushes out along x only
    double a = std::numeric_limits<double>::quiet_NaN();
    double b = std::numeric_limits<double>::quiet_NaN();
    double c = std::numeric_limits<double>::quiet_NaN();
    double ra = std::numeric_limits<double>::quiet_NaN();
    double rb = std::numeric_limits<double>::quiet_NaN();

    template <class V>
    void visit(V& v) {
        v("x", x);
        v("y", y);
        v("t", t);
        v("xro", xro);
        v("a", a);
        v("b", b);
        v("c", c);
        v("ra", ra);
        v("rb", rb);
    }
};

}  // namespace Data
