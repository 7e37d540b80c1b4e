#pragma once
// Names of the stage's drawing qualities. Low draws vector edges without antialiasing and bitmaps
// without smoothing; the others draw both smoothly.
namespace rt {

struct StageQuality {
    static constexpr const char* LOW = "low";
    static constexpr const char* MEDIUM = "medium";
    static constexpr const char* HIGH = "high";
    static constexpr const char* BEST = "best";
};

}  // namespace rt
