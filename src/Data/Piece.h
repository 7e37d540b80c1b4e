#pragma once
// One kind of debris an item's action group throws off when it breaks.
#include <cstdint>
#include <string>

namespace Data {

struct Piece {
    static constexpr const char* kAlias = "Data.Piece";

    std::string name;
    std::int32_t i = -1;   // action index in the shared "global" sprite
    std::int32_t fi = -1;  // that action's first frame, resolved by the sprite reader
    std::int32_t vx1 = 0;
    std::int32_t vx2 = 0;
    std::int32_t vy1 = 0;
    std::int32_t vy2 = 0;
    std::int32_t vo1 = 0;
    std::int32_t vo2 = 0;
    std::int32_t num = 1;

    template <class V>
    void visit(V& v) {
        v("name", name);
        v("i", i);
        v("fi", fi);
        v("vx1", vx1);
        v("vx2", vx2);
        v("vy1", vy1);
        v("vy2", vy2);
        v("vo1", vo1);
        v("vo2", vo2);
        v("num", num);
    }
};

}  // namespace Data
