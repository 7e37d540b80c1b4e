#pragma once
// One region of an army battle map (world units), with its neighbours and routing tables.
#include <cstdint>
#include <vector>

#include "rt/value/Value.h"

namespace Data {

struct Bg_region {
    static constexpr const char* kAlias = "Data.Bg_region";

    std::int32_t i = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    std::int32_t x2 = 0;
    std::int32_t z2 = 0;
    std::int32_t mx = 0;
    std::int32_t mz = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::vector<rt::Value> near;  // by region index: an entry that converts to true is a neighbour
    std::vector<rt::Value> to2;   // by destination region: key point of the second way-point
    std::vector<rt::Value> to1;   // by destination region: key point of the first way-point

    template <class V>
    void visit(V& v) {
        v("i", i);
        v("x", x);
        v("z", z);
        v("x2", x2);
        v("z2", z2);
        v("mx", mx);
        v("mz", mz);
        v("w", w);
        v("h", h);
        v("near", near);
        v("to2", to2);
        v("to1", to1);
    }
};

}  // namespace Data
