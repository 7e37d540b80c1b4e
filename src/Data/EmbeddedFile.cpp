#include "Data/EmbeddedFile.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Log.h"
#include "rt/Paths.h"

namespace Data {

std::string EmbeddedFile::fullPath() const {
    return rt::Paths::contentDir() + "/" + path;
}

std::shared_ptr<rt::ByteArray> EmbeddedFile::newInstance() const {
    if (path.empty()) return nullptr;
    std::ifstream in(fullPath(), std::ios::binary);
    if (!in) {
        rt::trace("Embedded file " + name + " missing from the content pack: " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        rt::trace("Embedded file " + name + " could not be read: " + path);
        return nullptr;
    }
    return std::make_shared<rt::ByteArray>(std::move(bytes));
}

}  // namespace Data
