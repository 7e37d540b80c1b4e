#include "rt/backend/FramePacing.h"

#include <algorithm>
#include <cmath>

namespace rt {

double FramePacing::frameMs(double frameRate) {
    if (std::isnan(frameRate) || frameRate <= 0) frameRate = kDefaultFrameRate;
    return 1000.0 / std::clamp(frameRate, kMinFrameRate, kMaxFrameRate);
}

}  // namespace rt
