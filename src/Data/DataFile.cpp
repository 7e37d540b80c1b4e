#include "Data/DataFile.h"

#include <fstream>
#include <system_error>

namespace Data {

std::shared_ptr<rt::ByteArray> DataFile::Inflate(rt::ByteArray& fileBytes) {
    // The compressed bytes are inflated where they lie in the file, without a copy.
    auto zlib = fileBytes.readByteArrayInPlace();
    // Anything else (damaged data, another kind of value) is refused as readObject() finds it.
    if (!zlib) rt::rejectDecoded(fileBytes.readObject(), "Data file does not hold a byte array.");
    return std::make_shared<rt::ByteArray>(rt::ByteArray::uncompressed(*zlib));
}

rt::ByteArray DataFile::Wrap(rt::ByteArray payload) {
    auto inner = std::make_shared<rt::ByteArray>(std::move(payload));
    inner->compress();
    rt::ByteArray out;
    out.writeObject(rt::Value(inner));
    out.setPosition(0);
    return out;
}

void DataFile::WriteFile(const std::filesystem::path& path, const rt::ByteArray& bytes) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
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
    std::ifstream in(path, std::ios::binary);
    if (!in) throw rt::DataError("Cannot read \"" + path.string() + "\".");
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw rt::DataError("Cannot read \"" + path.string() + "\".");
    return rt::ByteArray(std::move(data));
}

}  // namespace Data
