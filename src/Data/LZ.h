#pragma once
// One entry of a frame half's draw list, back to front: a limb slot, its picture, blur amounts and
// the matrix that places the picture's pixels in the frame's picture space.
#include <cstdint>
#include <memory>

#include "rt/geom/Matrix.h"

namespace Data {

struct LZ {
    static constexpr const char* kAlias = "Data.LZ";

    std::int32_t i = 0;  // sprite-limb slot
    std::int32_t p = 0;  // picture index in that limb
    std::int32_t x = 0;  // blur x; -10 marks a limb drawn with the "screen" blend
    std::int32_t y = 0;  // blur y
    std::shared_ptr<rt::Matrix> m;

    template <class V>
    void visit(V& v) {
        v("i", i);
        v("p", p);
        v("x", x);
        v("y", y);
        v("m", m);
    }
};

}  // namespace Data
