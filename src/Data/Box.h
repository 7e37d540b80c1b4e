#pragma once
// An attack box of a frame. In edit form it hangs off a limb joint (centre offset, width, height,
// depth); in resolved form it is an extent relative to the frame's root.
#include <cstdint>
#include <optional>
#include <string>

namespace Data {

class Attack;

struct Box {
    static constexpr const char* kAlias = "Data.Box";

    std::int32_t l = 1;
    std::int32_t j = 0;
    std::int32_t x1 = 0;
    std::int32_t x2 = 150;
    std::int32_t y1 = 0;
    std::int32_t y2 = 150;
    std::int32_t z1 = 60;
    std::int32_t z2 = 0;
    std::int32_t ref = -1;
    std::optional<std::string> refName;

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
        v("ref", ref);
        v("refName", refName);
    }

    static void CopyBoxAttributes(Box& to, const Box& from);
    // Takes the box and attack index of a global attack; refName follows the global attack table.
    static void CopyAttackAttributes(Box& to, const Attack& from);
};

}  // namespace Data
