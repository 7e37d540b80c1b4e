/*
 * Converts between the stored file form and its inflated payload, and moves whole files to and
 * from disk. Reading goes from ReadFile to Inflate or InflateInRoom; writing goes from Wrap to
 * WriteFile. Failures on disk surface as rt::DataError with the path in the message.
 */
#include "Data/DataFile.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

namespace Data {

std::shared_ptr<rt::ByteArray> DataFile::Inflate(rt::ByteArray& fileBytes) {
    // The compressed bytes are inflated where they lie in the file, without a copy.
    auto zlib = fileBytes.readByteArrayInPlace();
    // Anything else (damaged data, another kind of value) is refused as readObject() finds it.
    if (!zlib) rt::rejectDecoded(fileBytes.readObject(), "Data file does not hold a byte array.");
    return std::make_shared<rt::ByteArray>(rt::ByteArray::uncompressed(*zlib));
}

rt::ByteArray::Inflated DataFile::InflateInRoom(rt::ByteArray& fileBytes) {
    auto zlib = fileBytes.readByteArrayInPlace();
    // rejectDecoded must not return, since the next line dereferences zlib, which is null in this
    // branch.
    if (!zlib) rt::rejectDecoded(fileBytes.readObject(), "Data file does not hold a byte array.");
    return rt::ByteArray::inflatedInRoom(*zlib);
}

rt::ByteArray DataFile::Wrap(rt::ByteArray payload) {
    auto inner = std::make_shared<rt::ByteArray>(std::move(payload));
    // Compression comes before writeObject, so the outer value wraps the zlib stream and not the
    // plain payload.
    inner->compress();
    rt::ByteArray out;
    out.writeObject(rt::Value(inner));
    out.setPosition(0);
    return out;
}

void DataFile::WriteFile(const std::filesystem::path& path, const rt::ByteArray& bytes) {
    std::filesystem::path tmp = path;
    // Appends to the full name, so "a.dat" becomes "a.dat.tmp" in the same folder. The old file
    // stays untouched until the rename.
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename, so buffered bytes are flushed
        // first.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data().data()),
                      static_cast<std::streamsize>(bytes.data().size()));
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            throw rt::DataError("Cannot write \"" + path.string() + "\".");
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw rt::DataError("Cannot write \"" + path.string() + "\".");
    }
}

rt::ByteArray DataFile::ReadFile(const std::filesystem::path& path) {
    auto refuse = [&path](const std::string& why) {
        return rt::DataError("Cannot read \"" + path.string() + "\": " + why + ".");
    };
    std::error_code ec;
    // status follows links, so a link to a regular file is accepted while a folder is refused.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) throw refuse("no such file");
    if (!std::filesystem::is_regular_file(status)) throw refuse("not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    // On failure file_size returns the largest possible value, so ec is tested too; the loop below
    // still enforces the limit.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes && !ec) throw refuse(tooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw refuse("cannot open it");
    // Read in pieces against the limit, so a file that grows while being read is refused too.
    std::vector<std::uint8_t> data;
    char piece[64 * 1024];
    while (in) {
        in.read(piece, sizeof piece);
        // The last read usually comes up short and sets the fail state, yet its gcount bytes still
        // belong to the file. An empty file makes one pass with n = 0.
        const auto n = static_cast<std::size_t>(in.gcount());
        if (data.size() + n > kMaxFileBytes) throw refuse(tooLarge);
        data.insert(data.end(), piece, piece + n);
    }
    // Reaching the end sets eof and fail, so bad is what tells a real read error apart.
    if (in.bad()) throw refuse("read error");
    return rt::ByteArray(std::move(data));
}

}  // namespace Data
