#include "Data/DataFile.h"

#include <fstream>
#include <system_error>

namespace Data {

std::shared_ptr<rt::ByteArray> DataFile::Inflate(rt::ByteArray& fileBytes) {
    rt::Value outer = fileBytes.readObject();
    std::shared_ptr<rt::ByteArray> inner = outer.byteArray();
    if (!inner) throw rt::DataError("Data file does not hold a byte array.");
    inner->uncompress();
    inner->setPosition(0);
    return inner;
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
