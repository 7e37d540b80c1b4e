#include "rt/storage/SharedObject.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "rt/storage/Paths.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"

namespace rt {

namespace {

constexpr char kMagic[4] = {'T', 'V', 'S', 'O'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 16;

struct StoreRegistry {
    std::map<std::pair<std::string, std::string>, std::shared_ptr<SharedObject>> open;
    std::function<void(SharedObject::FlushStep)> hook;
};

StoreRegistry& registry() {
    static StoreRegistry r;
    return r;
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t getU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t crcOf(const std::uint8_t* p, std::size_t n) {
    return static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), p, static_cast<uInt>(n)));
}

std::string errnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes a rename or removal inside folder durable.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Reads the whole file at path. Returns 0 when read, ENOENT or ENOTDIR when there is no file, an errno value
// (or EFBIG for an oversized file, EISDIR for a non-file) when it cannot be read.
int readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int result = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result = errno;
    } else if (!S_ISREG(st.st_mode)) {
        result = EISDIR;
    } else if (static_cast<std::uint64_t>(st.st_size) > SharedObject::kMaxFileBytes) {
        result = EFBIG;
    } else {
        // Read up to one byte past the limit, so a file that grew since fstat is still caught.
        std::uint8_t chunk[65536];
        for (;;) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = errno;
                break;
            }
            if (n == 0) break;
            if (out.size() + static_cast<std::size_t>(n) > SharedObject::kMaxFileBytes) {
                result = EFBIG;
                break;
            }
            out.insert(out.end(), chunk, chunk + n);
        }
    }
    ::close(fd);
    if (result != 0) out.clear();
    return result;
}

// Renames path to "<path>.damaged-<n>" with the first n not in use; never replaces an existing file.
// Returns the new name, or "" when the file could not be moved.
std::string moveAside(const std::string& path) {
    for (int n = 1; n <= 10000; ++n) {
        std::string target = path + ".damaged-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            syncFolder(folderOf(path));
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
        // The file system cannot rename without replacing: a hard link fails on an existing name too.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) return {};
            syncFolder(folderOf(path));
            return target;
        }
        if (errno == EEXIST) continue;
        return {};
    }
    return {};
}

}  // namespace

SharedObject::SharedObject(std::string name, std::string localPath, std::string filePath)
    : data(Value::newObject()),
      name_(std::move(name)),
      localPath_(std::move(localPath)),
      filePath_(std::move(filePath)) {}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath) {
    StoreRegistry& r = registry();
    auto key = std::make_pair(name, localPath);
    auto it = r.open.find(key);
    if (it != r.open.end()) return it->second;
    std::string file = storeDir() + "/" + fileNameFor(name, localPath);
    std::shared_ptr<SharedObject> so(new SharedObject(name, localPath, file));
    so->load();
    r.open.emplace(std::move(key), so);
    return so;
}

std::string SharedObject::storeDir() {
    return Paths::dataDir() + "/stores";
}

std::string SharedObject::fileNameFor(const std::string& name, const std::string& localPath) {
    // A readable part (letters, digits, '-' and '_' of the name, at most 32) and a 64-bit FNV-1a hash of
    // the exact name and path, so distinct stores get distinct files and nothing can form a path.
    std::string readable;
    for (char c : name) {
        if (readable.size() >= 32) break;
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_';
        readable.push_back(keep ? c : '_');
    }
    if (readable.empty()) readable = "store";
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::uint8_t byte) {
        h ^= byte;
        h *= 0x100000001b3ull;
    };
    std::uint64_t nameLength = name.size();
    for (int i = 0; i < 8; ++i) mix(static_cast<std::uint8_t>(nameLength >> (8 * i)));
    for (char c : name) mix(static_cast<std::uint8_t>(c));
    for (char c : localPath) mix(static_cast<std::uint8_t>(c));
    static const char* kHex = "0123456789abcdef";
    std::string hash(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) hash[static_cast<std::size_t>(i)] = kHex[h & 15];
    return readable + "-" + hash + ".amf";
}

std::vector<std::uint8_t> SharedObject::wrapPayload(const std::vector<std::uint8_t>& amf3) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    putU32(out, kVersion);
    putU32(out, static_cast<std::uint32_t>(amf3.size()));
    putU32(out, crcOf(amf3.data(), amf3.size()));
    out.insert(out.end(), amf3.begin(), amf3.end());
    return out;
}

std::vector<std::uint8_t> SharedObject::encode(const Value& data) {
    if (!data.isObject()) throw DataError("store data is not an object");
    ByteArray bytes;
    bytes.writeObject(data);
    if (bytes.length() + kHeaderBytes > kMaxFileBytes) throw DataError("store larger than the size limit");
    return wrapPayload(bytes.data());
}

Value SharedObject::decode(const std::vector<std::uint8_t>& file) {
    if (file.size() < kHeaderBytes) throw DataError("store file too short");
    if (std::memcmp(file.data(), kMagic, 4) != 0) throw DataError("not a store file");
    std::uint32_t version = getU32(file.data() + 4);
    if (version != kVersion) throw DataError("unknown store format version " + std::to_string(version));
    std::uint32_t length = getU32(file.data() + 8);
    if (length != file.size() - kHeaderBytes) throw DataError("store length does not match the file");
    if (getU32(file.data() + 12) != crcOf(file.data() + kHeaderBytes, length))
        throw DataError("store checksum does not match");
    ByteArray bytes(std::vector<std::uint8_t>(file.begin() + kHeaderBytes, file.end()));
    Value data = bytes.readObject();
    const char* problem = nullptr;
    if (bytes.bytesAvailable() != 0) {
        problem = "bytes left after the store's value";
    } else if (!data.isObject()) {
        problem = "store's top value is not an object";
    }
    if (problem) rejectDecoded(data, problem);
    return data;
}

void SharedObject::load() {
    // A temporary file left by an interrupted flush never became the store: the store file still holds
    // the last complete flush.
    std::string temp = filePath_ + ".tmp";
    if (::unlink(temp.c_str()) == 0) trace("SharedObject \"" + name_ + "\": dropped an unfinished write");

    std::vector<std::uint8_t> file;
    int err = readFile(filePath_, file);
    if (err == ENOENT || err == ENOTDIR) return;  // no store yet
    std::string problem;
    if (err == EFBIG) {
        problem = "file larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else if (err != 0) {
        problem = std::string("cannot read: ") + std::strerror(err);
    } else {
        try {
            data = decode(file);
            return;
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    std::string aside = moveAside(filePath_);
    if (aside.empty()) {
        writeBlocked_ = true;
        trace("SharedObject \"" + name_ + "\": damaged store (" + problem + ") could not be moved aside (" +
              std::strerror(errno) + "); starting empty, and flush stays off to keep it");
    } else {
        trace("SharedObject \"" + name_ + "\": damaged store (" + problem + ") kept as " + baseOf(aside) +
              "; starting empty");
    }
}

bool SharedObject::flush() {
    auto fail = [this](const std::string& why) {
        trace("SharedObject \"" + name_ + "\": flush failed: " + why);
        return false;
    };
    if (writeBlocked_) return fail("a damaged store file that could not be moved aside is in the way");
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encode(data);
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    std::string folder = folderOf(filePath_);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot create " + folder + ": " + ec.message());

    const auto& hook = registry().hook;
    std::string temp = filePath_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(errnoText(("cannot create " + temp).c_str()));
    std::size_t half = bytes.size() / 2;
    bool written = writeAll(fd, bytes.data(), half);
    if (written && hook) hook(FlushStep::HalfWritten);
    written = written && writeAll(fd, bytes.data() + half, bytes.size() - half);
    std::string why;
    if (!written) {
        why = errnoText("cannot write the temporary file");
    } else if (::fsync(fd) != 0) {
        why = errnoText("cannot sync the temporary file");
    }
    if (::close(fd) != 0 && why.empty()) why = errnoText("cannot close the temporary file");
    if (why.empty() && hook) hook(FlushStep::TempSynced);
    if (why.empty() && ::rename(temp.c_str(), filePath_.c_str()) != 0)
        why = errnoText("cannot replace the store");
    if (!why.empty()) {
        ::unlink(temp.c_str());
        return fail(why);
    }
    if (hook) hook(FlushStep::Renamed);
    if (!syncFolder(folder)) return fail(errnoText("cannot sync the store folder"));
    return true;
}

void SharedObject::clear() {
    data = Value::newObject();
    if (writeBlocked_) return;  // the file in the way is a damaged store we keep
    if (::unlink(filePath_.c_str()) != 0) {
        if (errno != ENOENT) trace("SharedObject \"" + name_ + "\": " + errnoText("cannot delete the store"));
        return;
    }
    syncFolder(folderOf(filePath_));
}

void SharedObject::resetCache() {
    registry().open.clear();
}

void SharedObject::setFlushHook(std::function<void(FlushStep)> hook) {
    registry().hook = std::move(hook);
}

}  // namespace rt
