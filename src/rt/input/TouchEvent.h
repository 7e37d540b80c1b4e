#pragma once
// One touch point beginning, moving or ending, in stage coordinates.
#include <string>

#include "rt/system/Event.h"

namespace rt {

struct TouchEvent : Event {
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_TAP = "touchTap";

    TouchEvent(std::string type, int touchPointID, double stageX, double stageY, bool isPrimaryTouchPoint)
        : Event(std::move(type)),
          touchPointID(touchPointID),
          isPrimaryTouchPoint(isPrimaryTouchPoint),
          localX(stageX),
          localY(stageY),
          stageX(stageX),
          stageY(stageY) {}

    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    // Events are dispatched on the stage, so local and stage coordinates agree.
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
};

}  // namespace rt
