#pragma once
// Whether a Bitmap is moved onto whole pixels when drawn: Always, Never, or Auto (only when it is
// neither rotated, skewed nor scaled).
#include <string_view>

namespace rt {

enum class PixelSnapping { Never, Always, Auto };

// "always", "never"; anything else is Auto.
PixelSnapping pixelSnappingFromString(std::string_view name);

}  // namespace rt
