#pragma once
// A small random generator of the art's own, so that a picture depends on nothing but its seed.
// Each kind of art mixes the seed with its own salt, so that equal seeds give different pictures.
#include <cstdint>

namespace contentgen {

class ArtDice {
  public:
    ArtDice(std::uint32_t seed, std::uint32_t salt) : s_(seed * 2654435761u + salt) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ & 0xffffff) / double(0x1000000);
    }
    double in(double a, double b) { return a + (b - a) * next(); }

  private:
    std::uint32_t s_;
};

}  // namespace contentgen
