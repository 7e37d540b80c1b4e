#pragma once
// How a display object's pixels combine with what lies under them. The runtime's other modes are
// accepted by name and drawn as Normal.
#include <cairo.h>

#include <string>
#include <string_view>

namespace rt {

enum class BlendMode {
    Normal,
    Add,     // channels add up, saturating at full intensity
    Screen,  // 1 - (1 - a) * (1 - b): lightens, never past white
};

// "add" and "screen" name their modes; any other text (null, "normal", "multiply", ...) is Normal.
BlendMode blendModeFromString(std::string_view name);
std::string toString(BlendMode mode);
// The cairo operator that draws the mode.
cairo_operator_t operatorFor(BlendMode mode);

}  // namespace rt
