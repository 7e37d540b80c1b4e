#pragma once
// A key press or release, with the runtime's key code (see Keyboard).
#include <string>

#include "rt/system/Event.h"

namespace rt {

struct KeyboardEvent : Event {
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, int keyCode, unsigned charCode = 0)
        : Event(std::move(type)), keyCode(keyCode), charCode(charCode) {}

    int keyCode = 0;
    unsigned charCode = 0;  // the character typed, 0 when the key types none
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
};

}  // namespace rt
