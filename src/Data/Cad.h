/*
 * Keeps text, flags and whole numbers as plain data, and visit offers each by reference under its
 * text name, so one method serves both reading and filling.
 */
#pragma once
// A custom-action description kept with a sprite; carried, not interpreted by the game.
#include <cstdint>
#include <string>

namespace Data {

struct Cad {
    static constexpr const char* kAlias = "Data.Cad";

    std::string actionName;
    std::string groupFlag;
    std::string frameName;
    std::string nextActionName;
    std::string landActionName;
    bool selfLoop = false;
    bool allowTurnFace = false;
    // Starts at -1, unlike the other numbers, so an untouched record differs from one holding 0.
    std::int32_t special = -1;
    std::int32_t mpBurn = 0;
    std::int32_t x1 = 0;
    std::int32_t x2 = 0;
    std::int32_t z1 = 0;
    std::int32_t z2 = 0;

    template <class V>
    void visit(V& v) {
        // The names must match what the visitor's other side expects, so treat them as part of the
        // data format.
        v("actionName", actionName);
        v("groupFlag", groupFlag);
        v("frameName", frameName);
        v("nextActionName", nextActionName);
        v("landActionName", landActionName);
        v("selfLoop", selfLoop);
        v("allowTurnFace", allowTurnFace);
        v("special", special);
        v("mpBurn", mpBurn);
        v("x1", x1);
        v("x2", x2);
        v("z1", z1);
        v("z2", z2);
    }
};

}  // namespace Data
