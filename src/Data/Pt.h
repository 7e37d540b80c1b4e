#pragma once
// A point of a frame (catch, ride, item or creation point), anchored to a limb joint.
#include <cstdint>
#include <optional>
#include <string>

namespace Data {

class Pt {
  public:
    static constexpr const char* kAlias = "Data.Pt";

    std::int32_t l = 1;
    std::int32_t j = 0;
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    double o = 0;
    std::int32_t ai = 0;
    std::int32_t facing = 0;
    double vx = 0;
    double vy = 0;
    double vz = 0;
    std::int32_t int1 = 0;
    std::int32_t int2 = 0;
    std::int32_t int3 = 0;
    std::int32_t ref = -1;
    std::optional<std::string> refName;

    template <class V>
    void visit(V& v) {
        v("l", l);
        v("j", j);
        v("sx", sx);
        v("sy", sy);
        v("x", x);
        v("y", y);
        v("z", z);
        v("o", o);
        v("ai", ai);
        v("facing", facing);
        v("vx", vx);
        v("vy", vy);
        v("vz", vz);
        v("int1", int1);
        v("int2", int2);
        v("int3", int3);
        v("ref", ref);
        v("refName", refName);
    }

    // Takes facing, velocities and the three integer parameters of another point, nothing else.
    static void CopyRefAttributes(Pt& to, const Pt& from);
};

}  // namespace Data
