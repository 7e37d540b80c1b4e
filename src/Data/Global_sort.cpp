// Global: the string comparison of the drama-id sort.
#include <cstdint>
#include <string>

#include "Data/Global.h"

namespace Data::sort_detail {

namespace {

// Walks a UTF-8 string as UTF-16 code units; a byte that starts no valid sequence counts as one
// unit of its own value.
class Utf16Units {
  public:
    // Keeps a reference only, so the string must outlive the walker.
    explicit Utf16Units(const std::string& s) : s_(s) {}

    bool next(std::uint16_t& unit) {
        if (pending_) {
            unit = pending_;
            pending_ = 0;
            return true;
        }
        if (pos_ >= s_.size()) return false;
        const auto byte = [this](std::size_t k) { return static_cast<unsigned char>(s_[k]); };
        const unsigned char b0 = byte(pos_);
        std::uint32_t cp = b0;
        std::size_t len = 1;
        if (b0 >= 0xC0 && b0 < 0xE0) {
            len = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 < 0xF0) {
            len = 3;
            cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 < 0xF8) {
            len = 4;
            cp = b0 & 0x07;
        }
        if (len > 1) {
            // The length is checked before any continuation byte is read. A sequence cut off at
            // the end, such as E2 82, comes out as two units, 0xE2 and 0x82.
            bool ok = pos_ + len <= s_.size();
            for (std::size_t k = 1; ok && k < len; ++k) {
                const unsigned char b = byte(pos_ + k);
                if ((b & 0xC0) != 0x80) ok = false;
                cp = (cp << 6) | (b & 0x3F);
            }
            if (!ok) {
                len = 1;
                cp = b0;
            }
        }
        pos_ += len;
        // Above 0xFFFF a character takes two units, the second held in pending_ for the next call:
        // 0x1F600 gives 0xD83D, then 0xDE00. Zero can mark "nothing pending" because a second unit
        // is at least 0xDC00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit = static_cast<std::uint16_t>(0xD800 + (cp >> 10));
            pending_ = static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            unit = static_cast<std::uint16_t>(cp);
        }
        return true;
    }

  private:
    const std::string& s_;
    std::size_t pos_ = 0;
    std::uint16_t pending_ = 0;
};

}  // namespace

// Differs from a byte comparison for characters above 0xFFFF: 0x1F600 starts with 0xD83D and so
// sorts before 0xFF5E, though its UTF-8 bytes are greater. When one string is a prefix of the
// other, the longer is greater.
int compareUtf16(const std::string& a, const std::string& b) {
    Utf16Units ua(a);
    Utf16Units ub(b);
    for (;;) {
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        const bool hasX = ua.next(x);
        const bool hasY = ub.next(y);
        if (!hasX || !hasY) return hasX ? 1 : (hasY ? -1 : 0);
        if (x != y) return x < y ? -1 : 1;
    }
}

}  // namespace Data::sort_detail
