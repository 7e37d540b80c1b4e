/*
 * Compares the name exactly, case included, so "Always" with a capital gives Auto.
 */
#include "rt/display/PixelSnapping.h"

namespace rt {

PixelSnapping pixelSnappingFromString(std::string_view name) {
    if (name == "always") return PixelSnapping::Always;
    if (name == "never") return PixelSnapping::Never;
    return PixelSnapping::Auto;
}

}  // namespace rt
