#pragma once
// A growable byte buffer with a read/write position, big-endian numbers, UTF strings,
// AMF3 values and zlib compression, as the game's data files and save stores use it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/value/Value.h"

namespace rt {

// Thrown by every reader of outside bytes: truncated data, bad references, damaged zlib, limits exceeded.
class DataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws DataError(what) for a value decoded from outside that is being rejected, after emptying
// its graph (rt::releaseGraph): such values may reference themselves, and shared ownership alone
// would then never free them.
[[noreturn]] void rejectDecoded(const Value& decoded, const std::string& what);

class ByteArray {
  public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}

    std::size_t length() const { return data_.size(); }
    void setLength(std::size_t n);  // truncates or zero-extends; position is clamped
    std::size_t position() const { return pos_; }
    void setPosition(std::size_t p) { pos_ = p; }
    std::size_t bytesAvailable() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    void clear();

    const std::vector<std::uint8_t>& data() const { return data_; }
    std::vector<std::uint8_t>& data() { return data_; }

    // Big-endian fixed-size values; reads past the end throw DataError.
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    std::int16_t readShort();
    std::uint16_t readUnsignedShort();
    std::uint8_t readUnsignedByte();
    std::int8_t readByte();
    bool readBoolean();
    double readDouble();
    void writeInt(std::int32_t v);
    void writeUnsignedInt(std::uint32_t v);
    void writeShort(std::int32_t v);
    void writeByte(std::int32_t v);
    void writeBoolean(bool v);
    void writeDouble(double v);

    // u16 byte length, then UTF-8.
    std::string readUTF();
    void writeUTF(const std::string& s);  // throws DataError when longer than 65535 bytes
    std::string readUTFBytes(std::size_t n);
    void writeUTFBytes(const std::string& s);

    // Copies length bytes (0 = all available) from this array into dest at offset.
    void readBytes(ByteArray& dest, std::size_t offset = 0, std::size_t length = 0);
    // Writes length bytes (0 = to the end) of src starting at offset.
    void writeBytes(const ByteArray& src, std::size_t offset = 0, std::size_t length = 0);
    void writeRaw(const void* bytes, std::size_t n);

    // One AMF3 value at the position (fresh reference tables per call).
    Value readObject();
    // When the AMF3 value at the position is a byte array written out in full (not a reference),
    // its bytes as a view into this array, valid until the array changes, and the position moves
    // past the value. Otherwise nothing moves and the result is empty: read it with readObject().
    // Lets large payloads be decoded or inflated where they lie.
    std::optional<std::span<const std::uint8_t>> readByteArrayInPlace();
    // The same over bytes held elsewhere, from pos (moved past the value when there is one).
    static std::optional<std::span<const std::uint8_t>> byteArrayInPlace(std::span<const std::uint8_t> bytes,
                                                                         std::size_t& pos);
    void writeObject(const Value& v);

    // "zlib" (RFC 1950) over the whole buffer; position goes to the end after compress, 0 after uncompress.
    // Inflating past the limit or damaged input throws DataError and leaves the buffer unchanged.
    void compress();
    void uncompress(std::size_t maxInflated = kDefaultMaxInflated);
    // The inflated bytes of a zlib stream held elsewhere, positioned at 0; failures as uncompress().
    static ByteArray uncompressed(std::span<const std::uint8_t> zlib,
                                  std::size_t maxInflated = kDefaultMaxInflated);
    // The same left in the room they were inflated into, which is larger than they are: for bytes
    // read once and dropped, which need no copy at their size. Failures as uncompress().
    struct Inflated {
        std::unique_ptr<std::uint8_t[]> room;
        std::size_t size = 0;
        std::span<const std::uint8_t> bytes() const { return {room.get(), size}; }
    };
    static Inflated inflatedInRoom(std::span<const std::uint8_t> zlib,
                                   std::size_t maxInflated = kDefaultMaxInflated);

    static constexpr std::size_t kDefaultMaxInflated = 64u * 1024u * 1024u;

  private:
    void need(std::size_t n) const;
    std::vector<std::uint8_t> data_;
    std::size_t pos_ = 0;
};

}  // namespace rt
