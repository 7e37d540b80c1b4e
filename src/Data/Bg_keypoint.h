#pragma once
// A key point on the ground of an army battle map (world units).
#include <cstdint>

namespace Data {

struct Bg_keypoint {
    static constexpr const char* kAlias = "Data.Bg_keypoint";

    std::int32_t i = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;

    template <class V>
    void visit(V& v) {
        v("i", i);
        v("x", x);
        v("z", z);
    }
};

}  // namespace Data
