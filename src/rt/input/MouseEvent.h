#pragma once
// A mouse press, release or move. On desktop the mouse also acts as the primary touch point, and on a
// touch screen the primary touch point also raises these events, as the game expects.
#include <string>

#include "rt/system/Event.h"

namespace rt {

struct MouseEvent : Event {
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";

    MouseEvent(std::string type, double stageX, double stageY, bool buttonDown)
        : Event(std::move(type)),
          localX(stageX),
          localY(stageY),
          stageX(stageX),
          stageY(stageY),
          buttonDown(buttonDown) {}

    // Events are dispatched on the stage, so local and stage coordinates agree.
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    bool buttonDown = false;
};

}  // namespace rt
