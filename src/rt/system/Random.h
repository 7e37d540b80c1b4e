#pragma once
// The runtime's uniform generator (Math.random): numbers in [0, 1), the same sequence for the same
// seed. Separate from the game's own pre-drawn random table. Main thread only.
#include <cstdint>

namespace rt {

class Random {
  public:
    // Restarts the sequence of seed.
    static void seed(std::uint64_t seed);
    // Seeds from the system's entropy source (the interactive game; tests and headless runs seed).
    static void seedFromEntropy();
    // The next number, uniform in [0, 1), with 53 random bits.
    static double random();
    // The next raw 64 bits.
    static std::uint64_t next();
};

}  // namespace rt
