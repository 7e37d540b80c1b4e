// KeyRecords: the per-tick key records of a player slot.
#include "NetworkData/KeyRecords.h"

#include <algorithm>

namespace NetworkData {

bool KeyRecords::Record::add(std::string_view more) {
    const std::size_t room = kMaxLetters - n;
    const std::size_t k = std::min(room, more.size());
    std::copy_n(more.begin(), k, letters.begin() + n);
    n = static_cast<std::uint8_t>(n + k);
    return k > 0;
}

void KeyRecords::Record::setLetters(std::string_view text) {
    n = 0;
    add(text);
}

KeyRecords::Record& KeyRecords::at(std::size_t t) {
    if (records_.empty()) first_ = t;
    for (; t < first_; --first_) records_.emplace_front();
    while (size() <= t) records_.emplace_back();
    return records_[t - first_];
}

void KeyRecords::write(std::size_t t, int mask) {
    Record& r = at(t);
    r = Record{};
    r.kp = mask;
}

void KeyRecords::dropBefore(std::size_t t) {
    while (!records_.empty() && first_ < t) {
        records_.pop_front();
        ++first_;
    }
    if (records_.empty()) first_ = std::max(first_, t);
}

void KeyRecords::clear() {
    records_.clear();
    first_ = 0;
}

}  // namespace NetworkData
