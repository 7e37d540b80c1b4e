#pragma once
// One link of a sprite type's limb skeleton: slot toLimb hangs with joint toJ on joint fromJ of slot
// fromLimb, which an earlier link placed.
#include <cstdint>

namespace Data {

struct LimbLink {
    std::int32_t fromLimb = 0;
    std::int32_t fromJ = 0;
    std::int32_t toLimb = 0;
    std::int32_t toJ = 0;
    bool operator==(const LimbLink&) const = default;
};

}  // namespace Data
