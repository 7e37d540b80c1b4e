#pragma once
// Names of the ways the stage may follow the window size (kept as a setting; the backend scales).
namespace rt {

struct StageScaleMode {
    static constexpr const char* EXACT_FIT = "exactFit";
    static constexpr const char* NO_BORDER = "noBorder";
    static constexpr const char* NO_SCALE = "noScale";
    static constexpr const char* SHOW_ALL = "showAll";
};

}  // namespace rt
