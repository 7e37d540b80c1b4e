/*
 * Maps blend modes to and from their names and to cairo operators. Names must match exactly, case
 * included, and unknown text becomes Normal, so "multiply" comes back from toString as "normal"
 * and is drawn with OVER.
 */
#include "rt/display/BlendMode.h"

namespace rt {

BlendMode blendModeFromString(std::string_view name) {
    if (name == "add") return BlendMode::Add;
    if (name == "screen") return BlendMode::Screen;
    return BlendMode::Normal;
}

std::string toString(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add:
            return "add";
        case BlendMode::Screen:
            return "screen";
        case BlendMode::Normal:
            break;
    }
    return "normal";
}

cairo_operator_t operatorFor(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add:
            return CAIRO_OPERATOR_ADD;
        case BlendMode::Screen:
            return CAIRO_OPERATOR_SCREEN;
        case BlendMode::Normal:
            break;
    }
    return CAIRO_OPERATOR_OVER;
}

}  // namespace rt
