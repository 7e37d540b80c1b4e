#pragma once
// Sent by the stage before ("orientationChanging", cancelable) and after ("orientationChange") the
// orientation turns.
#include <string>

#include "rt/system/Event.h"

namespace rt {

struct StageOrientationEvent : Event {
    static constexpr const char* ORIENTATION_CHANGING = "orientationChanging";
    static constexpr const char* ORIENTATION_CHANGE = "orientationChange";

    StageOrientationEvent(std::string type, bool cancelable, std::string beforeOrientation,
                          std::string afterOrientation)
        : Event(std::move(type), cancelable),
          beforeOrientation(std::move(beforeOrientation)),
          afterOrientation(std::move(afterOrientation)) {}

    std::string beforeOrientation;
    std::string afterOrientation;
};

}  // namespace rt
