#pragma once
// Main: the device-orientation setting and a frame-rate number, set once by the start-up.

class Main {
  public:
    Main() = default;

    // Starting values: portrait as the natural orientation, fps 0.
    static void init();

    // The device's natural (unrotated) orientation is portrait, so landscape is a rotated one.
    static bool verticalScreen;
    // Kept for the frame rate; nothing reads or changes it.
    static double fps;
};
