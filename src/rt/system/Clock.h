#pragma once
// The runtime's time sources: the millisecond counter (getTimer) and the current date.
//
// Real mode follows the machine's steady clock and system date. Virtual mode (headless runs and tests)
// stands still until the frame runner advances it, and its date starts at a fixed, settable instant,
// so a run is reproducible. Main thread only.
#include <cstdint>

namespace rt {

class Clock {
  public:
    // 2024-01-01 00:00:00 UTC: the date a virtual timeline starts at unless told otherwise.
    static constexpr double kDefaultVirtualDate = 1704067200000.0;

    // Starts a fresh real timeline: getTimer counts from 0 again.
    static void init();

    // Switches mode and starts that mode's timeline anew (the counter restarts at 0; a virtual
    // timeline starts at the virtual start date). The runner switches once, before the first frame.
    static void setVirtual(bool on);
    static bool isVirtual();

    // Moves the virtual counter and date on by ms (ignored in real mode and for negative or NaN ms).
    static void advance(double ms);

    // The instant a virtual timeline starts at, in ms since 1970-01-01 UTC; applies from the next
    // setVirtual(true) and, when virtual mode is on, at once (keeping the counter).
    static void setVirtualStartDate(double epochMs);

    // Milliseconds since the timeline started, with fractions.
    static double elapsed();
    // The current date in ms since 1970-01-01 UTC.
    static double now();
};

// The runtime's millisecond counter: whole ms since start.
std::int32_t getTimer();

}  // namespace rt
