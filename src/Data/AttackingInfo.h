#pragma once
// One hit an attacker has queued for the hit resolution of the tick: which attack, whom, where.
#include <cstdint>

namespace Game {
class Obj;
}

namespace Data {

struct AttackingInfo {
    AttackingInfo(std::int32_t a1 = -1, Game::Obj* o = nullptr, std::int32_t x1 = 0, std::int32_t x2 = 0,
                  std::int32_t hx = 0, std::int32_t hz = 0, std::int32_t hy = 0, std::int32_t a2 = -1)
        : a1(a1), o(o), x1(x1), x2(x2), hx(hx), hy(hy), hz(hz), a2(a2) {}

    std::int32_t a1 = -1;    // attack index: a frame's attack or a global one
    Game::Obj* o = nullptr;  // the victim; a link of the world, cleared with the victim
    std::int32_t x1 = 0;     // overlap along x
    std::int32_t x2 = 0;
    std::int32_t hx = 0;  // hit point
    std::int32_t hy = 0;
    std::int32_t hz = 0;
    std::int32_t a2 = -1;  // a second attack, -1 for none
};

}  // namespace Data
