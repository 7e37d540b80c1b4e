#pragma once
// KeyRecords: the per-tick key records of one player slot. Record t holds the keys held during tick
// t (a mask, bits u d l r a j g c = 0 to 7) and the letters of the keys pressed for it (at most 8, in
// the order recorded). Input is written latency ticks ahead of the clock and the tick hands record
// `clock` to the slot's character, so only a short stretch around the clock is ever read: records
// are made ahead one a tick and the old ones are dropped, which keeps a long battle's records small
// and of a fixed size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace NetworkData {

class KeyRecords {
  public:
    static constexpr std::size_t kMaxLetters = 8;

    struct Record {
        int kp = 0;  // held-key mask
        std::uint8_t n = 0;
        std::array<char, kMaxLetters> letters{};

        std::string_view ks() const { return {letters.data(), n}; }
        // Appends the letters that fit; false when none did.
        bool add(std::string_view more);
        // Replaces the letters (at most kMaxLetters are kept).
        void setLetters(std::string_view text);
    };

    // Records of ticks first() to size() - 1 are held; size() is 0 before any record is made.
    std::size_t first() const { return first_; }
    std::size_t size() const { return first_ + records_.size(); }
    bool empty() const { return records_.empty(); }
    bool has(std::size_t t) const { return t >= first_ && t < size(); }

    // The record of tick t, or null when it is not held.
    Record* find(std::size_t t) { return has(t) ? &records_[t - first_] : nullptr; }
    const Record* find(std::size_t t) const { return has(t) ? &records_[t - first_] : nullptr; }
    // The record of tick t, made (with the records before it, blank) when it is beyond the last one.
    // t must not lie before first().
    Record& at(std::size_t t);
    // Record t becomes {mask, no letters}, written over the held one or made.
    void write(std::size_t t, int mask);
    // Drops the records of the ticks before t.
    void dropBefore(std::size_t t);
    void clear();

    // For reading: the mask and the letters of tick t (0 and "" when it is not held).
    int kp(std::size_t t) const {
        const Record* r = find(t);
        return r ? r->kp : 0;
    }
    std::string ks(std::size_t t) const {
        const Record* r = find(t);
        return r ? std::string(r->ks()) : std::string();
    }

  private:
    std::size_t first_ = 0;
    std::deque<Record> records_;
};

}  // namespace NetworkData
