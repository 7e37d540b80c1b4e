#include "rt/system/Random.h"

#include <random>

namespace rt {

namespace {

// xoshiro256**: small, fast, and good enough for game chance; the state is filled by splitmix64 so
// that any 64-bit seed, 0 included, gives a usable state.
struct RandomState {
    std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
};

RandomState& state() {
    static RandomState s;
    return s;
}

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::seed(std::uint64_t seed) {
    RandomState& st = state();
    for (auto& word : st.s) word = splitmix64(seed);
}

void Random::seedFromEntropy() {
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    Random::seed(seed);
}

std::uint64_t Random::next() {
    auto& s = state().s;
    std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

double Random::random() {
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

}  // namespace rt
