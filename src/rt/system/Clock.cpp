/*
 * Keeps one process-wide timeline that is read either from the machine's clocks or from a counter
 * moved by hand. Functions that need a time origin go through started(), which sets it on first
 * use, so calling init() beforehand is optional. The virtual start date lives apart from the
 * timeline and survives both init() and setVirtual().
 */
#include "rt/system/Clock.h"

#include <chrono>
#include <cmath>

#include "rt/value/Number.h"

namespace rt {

namespace {

struct ClockState {
    bool started = false;
    bool isVirtual = false;
    std::chrono::steady_clock::time_point origin;
    double virtualElapsed = 0;
    double virtualStartDate = Clock::kDefaultVirtualDate;
};

ClockState& state() {
    static ClockState s;
    return s;
}

ClockState& started() {
    ClockState& s = state();
    if (!s.started) {
        s.started = true;
        s.origin = std::chrono::steady_clock::now();
    }
    return s;
}

}  // namespace

void Clock::init() {
    // Also leaves virtual mode if it was on.
    ClockState& s = state();
    s.started = true;
    s.isVirtual = false;
    s.origin = std::chrono::steady_clock::now();
    s.virtualElapsed = 0;
}

void Clock::setVirtual(bool on) {
    ClockState& s = started();
    s.isVirtual = on;
    s.virtualElapsed = 0;
    s.origin = std::chrono::steady_clock::now();
}

bool Clock::isVirtual() {
    return state().isVirtual;
}

void Clock::advance(double ms) {
    ClockState& s = started();
    // Written as !(ms > 0) so that NaN is refused too, as a plain ms <= 0 would let it through.
    if (!s.isVirtual || !(ms > 0) || !std::isfinite(ms)) return;
    s.virtualElapsed += ms;
}

void Clock::setVirtualStartDate(double epochMs) {
    if (!std::isfinite(epochMs)) return;
    state().virtualStartDate = epochMs;
}

double Clock::elapsed() {
    ClockState& s = started();
    if (s.isVirtual) return s.virtualElapsed;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s.origin).count();
}

double Clock::now() {
    ClockState& s = started();
    // With the default start date and 40 ms advanced this gives 1704067200040.
    if (s.isVirtual) return s.virtualStartDate + s.virtualElapsed;
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

std::int32_t getTimer() {
    // A 32-bit counter covers 24 days; a longer run wraps as the runtime's int does.
    return toInt32(std::floor(Clock::elapsed()));
}

}  // namespace rt
