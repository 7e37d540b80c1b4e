#pragma once
// Type markers and limits of the AMF3 encoding, shared by Amf3Reader and Amf3Writer.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rt::amf3 {

enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDocument = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kVectorInt = 0x0D,
    kVectorUint = 0x0E,
    kVectorDouble = 0x0F,
    kVectorObject = 0x10,
    kDictionary = 0x11,
};

// Integers in [kMinInt29, kMaxInt29] travel as U29 integers, others as doubles.
constexpr std::int32_t kMinInt29 = -(1 << 28);
constexpr std::int32_t kMaxInt29 = (1 << 28) - 1;
constexpr std::uint32_t kMaxU29 = (1u << 29) - 1;

// Nesting of arrays and objects deeper than this is refused (it would exhaust the stack).
constexpr int kMaxDepth = 512;

// Bytes that strings and XML may be copied out of the reference table in one decode; guards
// against small inputs that reference one long string millions of times.
constexpr std::size_t kMaxReferencedBytes = 64u * 1024u * 1024u;

const char* markerName(std::uint8_t marker);

// The double stored at p: eight bytes, most significant first (the caller has checked there are eight).
// Loaded as one word and swapped: the byte loop was left as eight shifts by GCC, and a sprite file
// holds tens of thousands of doubles.
inline double doubleAt(const std::uint8_t* p) {
    std::uint64_t bits;
    std::memcpy(&bits, p, sizeof bits);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace rt::amf3
