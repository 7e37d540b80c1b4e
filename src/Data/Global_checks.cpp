// Global: progress values read back from the save store. The store is outside input: a value of
// another type, a fraction, a negative count or an out-of-range id would otherwise index past the
// card, act, mode or hero tables, so each entry is checked and a bad one takes its starting value
// (a stage counter past the last stage is held to the last instead: it still says all are cleared).
#include <cmath>
#include <limits>

#include "Data/GameContent.h"
#include "Data/Global.h"

namespace Data {

namespace {

constexpr int kCards = 20;
constexpr int kActs = 40;
constexpr int kModes = 16;
// A mode's progress counter: 0 nothing open, k + 1 once its k-th stage (1-based) is cleared; no
// mode has more than 16 stages.
constexpr int kMaxProgress = 17;
// c packs level and experience as 1000 * level + experience. The level is read from c modulo
// 1,000,000, so a code of a million or more is a valid one; the only limit is the record's int.
constexpr int kMaxPowC = std::numeric_limits<int>::max();

// The value as a whole number within [low, high], or nothing.
std::optional<int> wholeIn(const rt::Value& v, double low, double high) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.toNumber();
    if (!std::isfinite(d) || d != std::floor(d) || d < low || d > high) return std::nullopt;
    return static_cast<int>(d);
}

// A stored progress counter. A counter past the last stage still means every stage is cleared, so it
// is held to the maximum rather than losing the mode's progress; a negative, fractional or
// non-numeric one is unusable.
std::optional<int> progressIn(const rt::Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.toNumber();
    if (std::isnan(d) || d < 0) return std::nullopt;
    if (d > kMaxProgress) return kMaxProgress;
    if (d != std::floor(d)) return std::nullopt;
    return static_cast<int>(d);
}

}  // namespace

std::vector<int> Global::CheckedCardsNum(const rt::Value& stored) {
    const std::vector<int> start = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (!stored.isArray()) return start;
    std::vector<int> counts = start;
    for (int c = 0; c < kCards; ++c)
        if (auto n = wholeIn(stored.at(static_cast<std::size_t>(c)), 0, std::numeric_limits<int>::max()))
            counts[static_cast<std::size_t>(c)] = *n;
    return counts;
}

std::vector<std::vector<int>> Global::CheckedStages(const rt::Value& stored) {
    std::vector<std::vector<int>> progress(kActs, std::vector<int>(kModes, 0));
    if (!stored.isArray()) return progress;
    for (int act = 0; act < kActs; ++act) {
        rt::Value row = stored.at(static_cast<std::size_t>(act));
        if (!row.isArray()) continue;
        for (int mode = 0; mode < kModes; ++mode)
            if (auto n = progressIn(row.at(static_cast<std::size_t>(mode))))
                progress[static_cast<std::size_t>(act)][static_cast<std::size_t>(mode)] = *n;
    }
    return progress;
}

std::optional<std::vector<int>> Global::CheckedCardSequence(const rt::Value& stored) {
    if (!stored.isArray()) return std::nullopt;
    std::vector<int> sequence;
    const std::size_t n = stored.length();
    for (std::size_t k = 0; k < n; ++k)
        if (auto card = wholeIn(stored.at(k), 0, kCards - 1)) sequence.push_back(*card);
    return sequence;
}

std::vector<std::optional<int>> Global::CheckedPowC(const rt::Value& stored) {
    std::vector<std::optional<int>> slots(GameContent::kHeroCount);
    if (!stored.isArray()) return slots;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        rt::Value v = stored.at(k);
        if (!v.isNumber()) continue;  // a missing slot leaves the hero as it is
        const double d = v.toNumber();
        if (std::isnan(d)) continue;
        if (d <= 0) {
            slots[k] = 0;  // not owned
            continue;
        }
        if (auto c = wholeIn(v, 1, kMaxPowC)) slots[k] = *c;
    }
    return slots;
}

int Global::CheckedIndex(const rt::Value& stored, int low, int high, int fallback) {
    auto n = wholeIn(stored, low, high);
    return n ? *n : fallback;
}

}  // namespace Data
