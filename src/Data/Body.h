#pragma once
// A body (hurt) box of a frame: edit form like Box, plus the resolved centre, size and guard values.
#include <cstdint>

namespace Data {

struct Body {
    static constexpr const char* kAlias = "Data.Body";

    std::int32_t l = 1;
    std::int32_t j = 0;
    std::int32_t x1 = 0;
    std::int32_t x2 = 110;
    std::int32_t y1 = 0;
    std::int32_t y2 = 240;
    std::int32_t z1 = 60;
    std::int32_t z2 = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t t = 0;
    double g0 = 0;
    double g1 = 0;

    template <class V>
    void visit(V& v) {
        v("l", l);
        v("j", j);
        v("x1", x1);
        v("x2", x2);
        v("y1", y1);
        v("y2", y2);
        v("z1", z1);
        v("z2", z2);
        v("cx", cx);
        v("cy", cy);
        v("w", w);
        v("h", h);
        v("t", t);
        v("g0", g0);
        v("g1", g1);
    }
};

}  // namespace Data
