#pragma once
// Names of the device orientations the stage reports.
namespace rt {

struct StageOrientation {
    static constexpr const char* DEFAULT = "default";
    static constexpr const char* ROTATED_LEFT = "rotatedLeft";
    static constexpr const char* ROTATED_RIGHT = "rotatedRight";
    static constexpr const char* UPSIDE_DOWN = "upsideDown";
    static constexpr const char* UNKNOWN = "unknown";
};

}  // namespace rt
