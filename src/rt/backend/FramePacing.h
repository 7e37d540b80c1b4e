#pragma once
// Frame timing by the stage's frame rate: the duration of one frame, kept sane for any rate the
// game (or a damaged value) may set.

namespace rt {

class FramePacing {
  public:
    static constexpr double kDefaultFrameRate = 30.303;
    static constexpr double kMinFrameRate = 0.01;
    static constexpr double kMaxFrameRate = 1000;

    // Milliseconds per frame at frameRate; NaN or a rate of 0 or less is taken as the default rate,
    // and rates are limited to kMinFrameRate .. kMaxFrameRate.
    static double frameMs(double frameRate);
};

}  // namespace rt
