/*
 * Turns the relative path of a content pack entry into a full disk path or a fresh byte array;
 * reading passes the relative path on, not the result of fullPath().
 */
#include "Data/EmbeddedFile.h"

#include <vector>

#include "rt/net/URLStream.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"

namespace Data {

std::string EmbeddedFile::fullPath() const {
    return rt::Paths::contentDir() + "/" + path;
}

std::shared_ptr<rt::ByteArray> EmbeddedFile::newInstance() const {
    // An entry without a path gives null without a log line.
    if (path.empty()) return nullptr;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!rt::URLStream::readContentFile(path, bytes, error)) {
        rt::trace("Embedded file " + name + " (" + path + ") cannot be read: " + error);
        return nullptr;
    }
    return std::make_shared<rt::ByteArray>(std::move(bytes));
}

}  // namespace Data
