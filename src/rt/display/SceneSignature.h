#pragma once
// A 64-bit summary of everything that decides the pixels of a drawn display tree: placement, colour,
// blend, filters, visibility and each object's content (by change stamps for pictures, drawings and
// texts). Two frames with the same signature draw the same pixels, so the second need not be drawn.
//
// Change stamps come from one counter for the whole process: a stamp is never given twice, so a new
// object or a changed picture never matches what an earlier one showed, even at the same address.
#include <bit>
#include <cstdint>
#include <string_view>

namespace rt {

class SceneSignature {
  public:
    // A stamp no object has had before.
    static std::uint64_t nextStamp();

    void add(std::uint64_t v) {
        h_ = (h_ ^ v) * 0x100000001B3ull;
        h_ ^= h_ >> 29;
    }
    void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
    void add(bool v) { add(std::uint64_t(v ? 1 : 2)); }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(std::uint32_t v) { add(std::uint64_t(v)); }
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void add(std::string_view s);

    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace rt
