// Global: the pre-drawn random table, a multiply-with-carry generator of two 16-bit halves.
#include <cmath>
#include <cstdint>
#include <limits>

#include "Data/Global.h"
#include "rt/system/Random.h"

namespace Data {

namespace {

// One step of a half: (low 16 bits) * factor + (state >> 16, the sign kept), wrapped to 32 bits.
std::int32_t step(std::int32_t state, std::int64_t factor) {
    const std::int64_t low = state & 0xFFFF;
    const std::int64_t high = state >> 16;  // arithmetic shift: a negative state gives a negative high half
    const std::int64_t sum = low * factor + high;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

// rp wraps here, a multiple of the table size, so the reads stay in sequence.
constexpr int kReadWrap =
    (std::numeric_limits<int>::max() / Global::randomTableSize) * Global::randomTableSize;

}  // namespace

std::uint32_t Global::RandGetUint() {
    randomseed1 = step(randomseed1, 36969);
    randomseed2 = step(randomseed2, 18000);
    return (static_cast<std::uint32_t>(randomseed1) << 16) + static_cast<std::uint32_t>(randomseed2);
}

double Global::RandGetDouble() {
    const std::uint32_t u = RandGetUint();
    randomu = u;
    return (static_cast<double>(u) + 1.0) * 2.328306435454494e-10;
}

void Global::SeedRandomTable() {
    // A seed is the platform's random number times 10000, truncated. A half whose state is 0 stays
    // 0 for ever (0 times its factor, and no carry), and the table it gives never reaches 0.28: every
    // draw against a half fails for the whole run, so that no computer character would ever act.
    // A draw of 0 counts as 1.
    const auto seed = [] {
        const int s = static_cast<int>(rt::Random::random() * 10000);
        return s == 0 ? 1 : s;
    };
    randomseed1 = seed();
    randomseed2 = seed();
    GenerateRandomNumbers();
}

void Global::GenerateRandomNumbers() {
    std::vector<double> table;
    table.reserve(randomTableSize);
    for (int k = 0; k < randomTableSize; ++k) {
        const double d = RandGetDouble();
        table.push_back(std::floor(d * 10000) / 10000);
    }
    r = std::move(table);
}

double Global::NextRandom() {
    const int p = rp;
    rp = p >= kReadWrap - 1 ? 0 : p + 1;
    if (r.empty()) return std::numeric_limits<double>::quiet_NaN();
    const int index = ((p % randomTableSize) + randomTableSize) % randomTableSize;
    if (static_cast<std::size_t>(index) >= r.size()) return std::numeric_limits<double>::quiet_NaN();
    return r[static_cast<std::size_t>(index)];
}

double Global::Randm() {
    return NextRandom();
}

}  // namespace Data
