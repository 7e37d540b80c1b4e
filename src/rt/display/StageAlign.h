#pragma once
// Names of the stage alignments (kept as a setting).
namespace rt {

struct StageAlign {
    static constexpr const char* TOP = "T";
    static constexpr const char* BOTTOM = "B";
    static constexpr const char* LEFT = "L";
    static constexpr const char* RIGHT = "R";
    static constexpr const char* TOP_LEFT = "TL";
    static constexpr const char* TOP_RIGHT = "TR";
    static constexpr const char* BOTTOM_LEFT = "BL";
    static constexpr const char* BOTTOM_RIGHT = "BR";
};

}  // namespace rt
