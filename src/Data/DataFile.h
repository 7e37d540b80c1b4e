#pragma once
// The container shared by the game's data files (sprite, limb-picture, stage and global data):
// the file is one AMF3 byte array whose bytes are a zlib stream; the inflated bytes start with a
// UTF tag naming the kind and record generation, followed by the payload.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "rt/value/ByteArray.h"

namespace Data {

struct DataFile {
    // Reads the outer AMF3 byte array at the position of fileBytes and inflates it; the result is
    // positioned at the tag. Throws rt::DataError when the value is not a byte array or the zlib
    // stream is damaged or too large.
    static std::shared_ptr<rt::ByteArray> Inflate(rt::ByteArray& fileBytes);
    // The same left in the room they were inflated into (see rt::ByteArray::inflatedInRoom), for a
    // payload read once and dropped. Throws as Inflate does.
    static rt::ByteArray::Inflated InflateInRoom(rt::ByteArray& fileBytes);
    // Compresses payload (tag onward) and returns the stored file form, one AMF3 byte array,
    // positioned at its start.
    static rt::ByteArray Wrap(rt::ByteArray payload);
    // Writes bytes to path through a temporary file and a rename; throws rt::DataError naming the
    // path when the file cannot be written.
    static void WriteFile(const std::filesystem::path& path, const rt::ByteArray& bytes);
    // Data files are read whole; larger ones are refused (as the content loader refuses them).
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
    // The whole content of a local file; throws rt::DataError when it cannot be read, is not a
    // regular file or is larger than kMaxFileBytes.
    static rt::ByteArray ReadFile(const std::filesystem::path& path);
};

}  // namespace Data
