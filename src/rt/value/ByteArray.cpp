/*
 * Moves values between a byte vector and C++ types at one shared position, big-endian for the
 * multi-byte numbers. Fixed-size reads check the remaining bytes through need() before touching
 * them, and the scalar and string writes end in writeRaw(), the one place where they grow the
 * buffer and advance the position. AMF3 values go through a reader or writer created for that
 * call, so reference tables do not carry over between values. Compression builds its result in a
 * separate buffer and swaps it in at the end, so a failure leaves the old content in place.
 */
#include "rt/value/ByteArray.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "rt/system/System.h"
#include "rt/value/Amf3Reader.h"
#include "rt/value/Amf3Writer.h"

namespace rt {

void ByteArray::setLength(std::size_t n) {
    data_.resize(n);
    // setPosition() accepts positions past the end, but shortening the array pulls the position
    // back to the new end.
    if (pos_ > n) pos_ = n;
}

void ByteArray::clear() {
    data_.clear();
    // Asks the vector to give its memory back as well; setLength(0) would keep the capacity.
    data_.shrink_to_fit();
    pos_ = 0;
}

void ByteArray::need(std::size_t n) const {
    // bytesAvailable() is 0 when the position lies past the end, and comparing against it avoids a
    // sum of position and n that could wrap.
    if (bytesAvailable() < n) throw DataError("End of file was encountered.");
}

// Overwrites from the position and extends the array when the data runs past its end. The source
// must not lie in data_, because a resize may move the storage and leave the pointer dangling;
// writeBytes() and readBytes() copy first for that reason.
void ByteArray::writeRaw(const void* bytes, std::size_t n) {
    if (n == 0) return;
    // Fills the gap with zeros when the position was set past the end: with length 4, position 10
    // and n 2, bytes 4 to 9 become 0 and the length ends at 12. A write of no bytes returns
    // earlier and leaves the length alone.
    if (pos_ > data_.size()) data_.resize(pos_);
    std::size_t end = pos_ + n;
    if (end > data_.size()) data_.resize(end);
    std::memmove(data_.data() + pos_, bytes, n);
    pos_ = end;
}

namespace {
// Shifts in the most significant byte first, so 12 34 (hex) gives 0x1234 whatever the host's byte
// order. The cast is needed for 16-bit T, where the shift is done in int. The caller has checked
// that sizeof(T) bytes are there.
template <class T>
T readBig(const std::uint8_t* p) {
    T v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>((v << 8) | p[i]);
    return v;
}
}  // namespace

std::uint32_t ByteArray::readUnsignedInt() {
    need(4);
    std::uint32_t v = readBig<std::uint32_t>(data_.data() + pos_);
    pos_ += 4;
    return v;
}
std::int32_t ByteArray::readInt() {
    // Reinterprets the same 32 bits as two's complement: FF FF FF FE reads as -2.
    return static_cast<std::int32_t>(readUnsignedInt());
}

std::uint16_t ByteArray::readUnsignedShort() {
    need(2);
    std::uint16_t v = readBig<std::uint16_t>(data_.data() + pos_);
    pos_ += 2;
    return v;
}
std::int16_t ByteArray::readShort() {
    return static_cast<std::int16_t>(readUnsignedShort());
}

std::uint8_t ByteArray::readUnsignedByte() {
    need(1);
    return data_[pos_++];
}
std::int8_t ByteArray::readByte() {
    return static_cast<std::int8_t>(readUnsignedByte());
}
bool ByteArray::readBoolean() {
    return readUnsignedByte() != 0;
}

double ByteArray::readDouble() {
    need(8);
    std::uint64_t bits = readBig<std::uint64_t>(data_.data() + pos_);
    pos_ += 8;
    double d;
    // Copies the bit pattern, which is the defined way to turn an integer's bits into a double.
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void ByteArray::writeUnsignedInt(std::uint32_t v) {
    std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    writeRaw(b, 4);
}
void ByteArray::writeInt(std::int32_t v) {
    writeUnsignedInt(static_cast<std::uint32_t>(v));
}

void ByteArray::writeShort(std::int32_t v) {  // the low 16 bits, as the runtime does
    auto u = static_cast<std::uint32_t>(v);
    std::uint8_t b[2] = {static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
    writeRaw(b, 2);
}
void ByteArray::writeByte(std::int32_t v) {
    // Keeps the low 8 bits: 300 is stored as 44 and -1 as 255.
    auto b = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v));
    writeRaw(&b, 1);
}
void ByteArray::writeBoolean(bool v) {
    writeByte(v ? 1 : 0);
}

void ByteArray::writeDouble(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    writeRaw(b, 8);
}

std::string ByteArray::readUTF() {
    // Remembers where the length prefix starts, so a string cut short puts the position back
    // before the prefix. The check in readUTFBytes() alone would throw with the prefix already
    // consumed.
    std::size_t start = pos_;
    std::size_t n = readUnsignedShort();
    if (bytesAvailable() < n) {
        pos_ = start;
        throw DataError("End of file was encountered.");
    }
    return readUTFBytes(n);
}

void ByteArray::writeUTF(const std::string& s) {
    // Checked before anything is written, so a refused string leaves no stray prefix. The limit is
    // the largest value two bytes hold, and it counts bytes, not characters.
    if (s.size() > 65535) throw DataError("writeUTF: string longer than 65535 bytes");
    std::uint8_t len[2] = {static_cast<std::uint8_t>(s.size() >> 8), static_cast<std::uint8_t>(s.size())};
    writeRaw(len, 2);
    writeRaw(s.data(), s.size());
}

std::string ByteArray::readUTFBytes(std::size_t n) {
    need(n);
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return s;
}

void ByteArray::writeUTFBytes(const std::string& s) {
    writeRaw(s.data(), s.size());
}

// Grows dest when needed but does not shrink it or move its position; a gap before offset is
// zero-filled. The position of this array advances by the bytes copied.
void ByteArray::readBytes(ByteArray& dest, std::size_t offset, std::size_t length) {
    std::size_t n = length == 0 ? bytesAvailable() : length;
    need(n);
    if (&dest == this) {  // copy first: dest may grow and move our bytes
        std::vector<std::uint8_t> tmp(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                      data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        if (dest.data_.size() < offset + n) dest.data_.resize(offset + n);
        if (n) std::memcpy(dest.data_.data() + offset, tmp.data(), n);
        return;
    }
    if (dest.data_.size() < offset + n) dest.data_.resize(offset + n);
    if (n) std::memcpy(dest.data_.data() + offset, data_.data() + pos_, n);
    pos_ += n;
}

void ByteArray::writeBytes(const ByteArray& src, std::size_t offset, std::size_t length) {
    // Must come before the subtractions below, which would wrap around for an offset past the end.
    if (offset > src.length()) throw DataError("writeBytes: offset beyond the source");
    std::size_t n = length == 0 ? src.length() - offset : length;
    if (n > src.length() - offset) throw DataError("writeBytes: length beyond the source");
    // Writing may reallocate data_, so a self-copy takes its bytes out first.
    if (&src == this) {
        std::vector<std::uint8_t> tmp(data_.begin() + static_cast<std::ptrdiff_t>(offset),
                                      data_.begin() + static_cast<std::ptrdiff_t>(offset + n));
        writeRaw(tmp.data(), n);
        return;
    }
    writeRaw(src.data_.data() + offset, n);
}

Value ByteArray::readObject() {
    // The reader starts at the current position but gets the whole buffer.
    Amf3Reader r(data_.data(), data_.size(), pos_);
    Value v = r.readValue();
    r.finish(v);
    pos_ = r.position();  // only on success: a failed read leaves the position where it was
    return v;
}

void ByteArray::writeObject(const Value& v) {
    // At the end of the array the value is encoded straight into data_, which saves a temporary
    // buffer and a copy.
    if (pos_ == data_.size()) {
        std::size_t before = data_.size();
        try {
            Amf3Writer w(data_);
            w.writeValue(v);
        } catch (...) {
            // Drops the partly encoded value; the position has not moved yet, so it still matches
            // the restored length.
            data_.resize(before);
            throw;
        }
        pos_ = data_.size();
        return;
    }
    // In the middle of the array the new bytes must overwrite old ones, while the writer appends,
    // so the value is encoded aside first. An exception here leaves data_ untouched.
    std::vector<std::uint8_t> out;
    Amf3Writer w(out);
    w.writeValue(v);
    writeRaw(out.data(), out.size());
}

void ByteArray::compress() {
    // compressBound() gives the worst-case size, so one call is enough. compress2() then replaces
    // bound with the size really used, and the vector is cut to that.
    uLongf bound = compressBound(static_cast<uLong>(data_.size()));
    std::vector<std::uint8_t> out(bound);
    int rc =
        compress2(out.data(), &bound, data_.data(), static_cast<uLong>(data_.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) throw DataError("compress: zlib error " + std::to_string(rc));
    out.resize(bound);
    data_ = std::move(out);
    pos_ = data_.size();
}

namespace {

// The inflated content of one zlib stream (bytes after its end are ignored), in its room.
ByteArray::Inflated inflateIntoRoom(std::span<const std::uint8_t> in, std::size_t maxInflated) {
    // The deleter frees the decompressor on every way out, including the throws below.
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) throw DataError("uncompress: zlib initialisation failed");
    // The whole stream is inflated in one call, so the room must hold all of it: a room too small
    // costs a whole inflate that is thrown away. The game's data files inflate to about eight times
    // their size; the first room is twice that, and each retry has four times more. The room is
    // left uninitialised (only the inflated part is touched).
    std::size_t room = std::min(maxInflated, std::max<std::size_t>(in.size() * 16, 4096));
    for (;;) {
        auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(room);
        std::size_t produced = 0;
        // Passing &produced allows the output to end before the room does; without it libdeflate
        // expects the room to be filled exactly.
        const libdeflate_result rc =
            libdeflate_zlib_decompress(inflater.get(), in.data(), in.size(), buffer.get(), room, &produced);
        if (rc == LIBDEFLATE_SUCCESS) return ByteArray::Inflated{std::move(buffer), produced};
        // Lack of room is the one failure worth retrying; a larger buffer does not help damaged
        // data.
        if (rc != LIBDEFLATE_INSUFFICIENT_SPACE)
            throw DataError("uncompress: damaged or truncated zlib data");
        if (room >= maxInflated)
            throw DataError("uncompress: inflated data exceeds " + std::to_string(maxInflated) + " bytes");
        // Compares with a quarter of the limit so the product cannot overflow and the last try
        // uses the limit itself. With 1,000,000 input bytes and the default limit, the rooms are
        // 16,000,000, 64,000,000 and 67,108,864, and then the call throws.
        room = room > maxInflated / 4 ? maxInflated : room * 4;
    }
}

// The same copied out at its size.
std::vector<std::uint8_t> inflateZlib(std::span<const std::uint8_t> in, std::size_t maxInflated) {
    const ByteArray::Inflated inflated = inflateIntoRoom(in, maxInflated);
    std::vector<std::uint8_t> out;
    out.reserve(inflated.size);
    // Runs between reserve() and assign() because it needs the final address; the assign fits the
    // reserved capacity and does not move it.
    System::prefault(out.data(), inflated.size);
    out.assign(inflated.room.get(), inflated.room.get() + inflated.size);
    return out;
}

}  // namespace

void ByteArray::uncompress(std::size_t maxInflated) {
    data_ = inflateZlib(data_, maxInflated);  // a failure leaves the buffer as it was
    pos_ = 0;
}

ByteArray ByteArray::uncompressed(std::span<const std::uint8_t> zlib, std::size_t maxInflated) {
    return ByteArray(inflateZlib(zlib, maxInflated));
}

ByteArray::Inflated ByteArray::inflatedInRoom(std::span<const std::uint8_t> zlib, std::size_t maxInflated) {
    return inflateIntoRoom(zlib, maxInflated);
}

std::optional<std::span<const std::uint8_t>> ByteArray::readByteArrayInPlace() {
    return byteArrayInPlace(data_, pos_);
}

std::optional<std::span<const std::uint8_t>> ByteArray::byteArrayInPlace(std::span<const std::uint8_t> bytes,
                                                                         std::size_t& pos) {
    const std::size_t end = bytes.size();
    // Works on a copy, so pos stays unchanged on every path that returns empty.
    std::size_t p = pos;
    if (p >= end || bytes[p] != amf3::kByteArray) return std::nullopt;
    ++p;
    std::uint32_t header = 0;
    for (int i = 0;; ++i) {  // U29: up to three 7-bit bytes, then a full one
        if (p >= end) return std::nullopt;
        const std::uint8_t b = bytes[p++];
        if (i == 3) {
            header = (header << 8) | b;
            break;
        }
        // The bytes 81 01 (hex) give 1, then 1 * 128 + 1 = 129. The low bit marks a value written
        // in full, and the rest, 64, is its length.
        header = (header << 7) | (b & 0x7F);
        if (!(b & 0x80)) break;
    }
    if (!(header & 1)) return std::nullopt;  // a reference
    const std::size_t length = header >> 1;
    // Compares with the bytes left instead of adding to p, so a huge length cannot wrap past the
    // check.
    if (length > end - p) return std::nullopt;
    pos = p + length;
    return bytes.subspan(p, length);
}

void rejectDecoded(const Value& decoded, const std::string& what) {
    // Has to precede the throw, since nothing after it would run.
    releaseGraph(decoded);
    throw DataError(what);
}

}  // namespace rt
