#pragma once
// How touch input reaches the game: the game asks for touch points (TOUCH_POINT) at start-up.
#include <string>

namespace rt {

class Multitouch {
  public:
    static constexpr const char* TOUCH_POINT = "touchPoint";
    static constexpr const char* NONE = "none";

    // Touch events are always delivered (the desktop mouse acts as touch point 0), so the mode is
    // only remembered for the game to read back.
    static inline std::string inputMode = TOUCH_POINT;
    static constexpr bool supportsTouchEvents = true;
    static constexpr int maxTouchPoints = 10;
};

}  // namespace rt
