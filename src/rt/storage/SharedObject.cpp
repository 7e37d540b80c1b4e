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

// A file descriptor closed at the end of its scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    bool ok() const { return fd >= 0; }
};

// Opens the store folder without following a symbolic link in its last step, so that a "stores" link
// in the data folder cannot send the player's files (or their removal) elsewhere. With create, the data
// folder and the store folder are made first when missing. Sets errno and gives -1 on failure.
int openFolder(const std::string& folder, bool create) {
    if (create) {
        std::error_code ec;
        std::filesystem::create_directories(folderOf(folder), ec);
        if (ec) {
            errno = ec.value();
            return -1;
        }
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    }
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w == 0) errno = ENOSPC;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Reads the whole file name of the folder dir, not following a symbolic link. Returns 0 when read,
// ENOENT or ENOTDIR when there is no file, an errno value (or EFBIG for an oversized file, EISDIR for
// a non-file, ELOOP for a link) when it cannot be read.
int readFile(int dir, const std::string& name, std::vector<std::uint8_t>& out) {
    out.clear();
    int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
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

// Why a file read with readFile's result readError cannot be used as a store, or "" when it decodes
// (the decoded data then goes to data).
std::string readStore(int readError, const std::vector<std::uint8_t>& file, Value& data) {
    if (readError == EFBIG)
        return "file larger than " + std::to_string(SharedObject::kMaxFileBytes) + " bytes";
    if (readError != 0) return std::string("cannot read: ") + std::strerror(readError);
    try {
        data = SharedObject::decode(file);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Renames name to "<name>.damaged-<n>" in dir with the first n not in use; never replaces an existing
// file. Returns the new name, or "" when the file could not be moved.
std::string moveAside(int dir, const std::string& name) {
    for (int n = 1; n <= 10000; ++n) {
        std::string target = name + ".damaged-" + std::to_string(n);
        if (::renameat2(dir, name.c_str(), dir, target.c_str(), RENAME_NOREPLACE) == 0) {
            ::fsync(dir);
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
        // The file system cannot rename without replacing: a hard link fails on an existing name too.
        if (::linkat(dir, name.c_str(), dir, target.c_str(), 0) == 0) {
            if (::unlinkat(dir, name.c_str(), 0) != 0) return {};
            ::fsync(dir);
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
    const std::string folder = folderOf(filePath_), base = baseOf(filePath_);
    Fd dir(openFolder(folder, false));
    if (!dir.ok()) {
        // No store folder yet; anything else (a link, a file in its place) makes flush fail and say so.
        if (errno != ENOENT && errno != ENOTDIR)
            trace("SharedObject \"" + name_ + "\": " + errnoText(("cannot open " + folder).c_str()));
        return;
    }
    // A temporary file left by an interrupted flush never became the store: the store file still holds
    // the last complete flush.
    for (const char* suffix : {".tmp", ".prev.tmp", ".notice.tmp"}) {
        const std::string temp = base + suffix;
        if (::unlinkat(dir.fd, temp.c_str(), 0) == 0)
            trace("SharedObject \"" + name_ + "\": dropped an unfinished write");
    }
    // What an earlier run mended and the player has not been told yet is still to be told, whatever
    // this opening finds.
    recovery_ = readNotice(dir.fd, base);

    const std::string previous = base + ".prev";
    std::vector<std::uint8_t> file;
    int err = readFile(dir.fd, base, file);
    bool storeDamaged = false;
    std::string problem;
    if (err == ENOENT || err == ENOTDIR) {
        // Every flush leaves the store in place, so a previous generation without a store means the
        // store was lost (moved aside by a run that ended before writing the restored one back, or
        // deleted): the previous generation stands in, as for a damaged store.
        struct stat st {};
        if (::fstatat(dir.fd, previous.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;  // no store yet
        trace("SharedObject \"" + name_ + "\": no store, but the previous save is there");
    } else {
        problem = readStore(err, file, data);
        if (problem.empty()) return;
        storeDamaged = true;
    }

    // The generation before it, kept by the last flush, stands in for it.
    const int previousErr = readFile(dir.fd, previous, file);
    if (previousErr == ENOENT && !storeDamaged) return;  // the previous save went away meanwhile
    Value restored;
    const std::string previousProblem =
        previousErr == ENOENT ? std::string("there is none") : readStore(previousErr, file, restored);
    Recovery found;
    found.kind = previousProblem.empty() ? Recovery::Kind::Restored : Recovery::Kind::Lost;
    // The player is owed a word from here on. It is kept on disk until told (recoveryTold), before
    // anything is moved or written back: a run that ends before the title shows it (killed while the
    // restored save is written back, say) leaves it due for the next start, which finds nothing left
    // to mend. A loss is noted again once the damaged files have their names.
    writeNotice(dir.fd, base, found);
    if (storeDamaged) found.keptAs = keepAside(dir.fd, base, "damaged store (" + problem + ")");
    if (found.kind == Recovery::Kind::Restored) {
        data = restored;
        recovery_ = found;
        trace("SharedObject \"" + name_ + "\": restored from the previous save");
        // Written back at once: until then the restored save is only in memory and in the previous
        // generation, which the next flushes would replace.
        if (flush()) trace("SharedObject \"" + name_ + "\": the restored save is the store again");
        return;
    }
    data = Value::newObject();
    trace("SharedObject \"" + name_ + "\": the previous save cannot stand in (" + previousProblem +
          "); starting empty");
    // A damaged previous generation is kept too: the new store's second flush would replace it.
    if (previousErr != ENOENT) {
        std::string kept = keepAside(dir.fd, previous, "damaged previous save");
        if (found.keptAs.empty())
            found.keptAs = std::move(kept);
        else
            found.previousKeptAs = std::move(kept);
    }
    recovery_ = found;
    writeNotice(dir.fd, base, found);
}

namespace {

constexpr const char* kNoticeSuffix = ".notice";
constexpr std::size_t kMaxNoticeBytes = 4096;

// The last "<name>.damaged-<n>" of the folder dir, "" when there is none.
std::string lastAside(int dir, const std::string& name) {
    std::string last;
    for (int n = 1; n <= 10000; ++n) {
        const std::string aside = name + ".damaged-" + std::to_string(n);
        struct stat st {};
        if (::fstatat(dir, aside.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) break;
        last = aside;
    }
    return last;
}

// Whether the system refused a write with a cause that, in a folder that takes new files, lies with
// the file itself (immutable, append-only, or not the user's in a folder that protects its files).
bool refusedAsAFile(int err) {
    return err == EPERM || err == EACCES;
}

bool exists(int dir, const std::string& name) {
    struct stat st {};
    return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

// The notice is three lines: "restored" or "lost", then where the damaged store and the damaged
// previous generation were kept (each line empty when none was).
SharedObject::Recovery SharedObject::readNotice(int dir, const std::string& base) const {
    Recovery pending;
    std::vector<std::uint8_t> bytes;
    const int err = readFile(dir, base + kNoticeSuffix, bytes);
    if (err == ENOENT) return pending;
    std::vector<std::string> lines(1);
    for (std::uint8_t b : bytes) {
        if (b == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(b));
    }
    const std::string folder = baseOf(folderOf(filePath_)) + "/";
    // Only names this store's files can have: a notice never makes the alert name anything else.
    auto keptName = [&](const std::string& line) {
        bool ours = line.rfind(folder + base + ".", 0) == 0 && line.find(".damaged-") != std::string::npos;
        for (std::size_t k = folder.size(); ours && k < line.size(); ++k) {
            const char c = line[k];
            ours = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                   c == '-' || c == '_';
        }
        return ours ? line : std::string();
    };
    if (err != 0 || bytes.size() > kMaxNoticeBytes || lines.size() < 3 ||
        (lines[0] != "restored" && lines[0] != "lost")) {
        trace("SharedObject \"" + name_ +
              "\": the notice of an earlier recovery cannot be read; it is dropped");
        ::unlinkat(dir, (base + kNoticeSuffix).c_str(), 0);
        return pending;
    }
    pending.kind = lines[0] == "restored" ? Recovery::Kind::Restored : Recovery::Kind::Lost;
    pending.keptAs = keptName(lines[1]);
    pending.previousKeptAs = keptName(lines[2]);
    pending.earlierRun = true;
    if (pending.kind == Recovery::Kind::Lost && pending.keptAs.empty()) {
        // The run that wrote it ended before it could add the names: the files it kept are the last
        // ones kept.
        const std::string store = lastAside(dir, base), previous = lastAside(dir, base + ".prev");
        pending.keptAs = folder + (store.empty() ? previous : store);
        if (!store.empty() && !previous.empty()) pending.previousKeptAs = folder + previous;
    }
    trace("SharedObject \"" + name_ + "\": an earlier recovery is still to be told");
    return pending;
}

void SharedObject::writeNotice(int dir, const std::string& base, const Recovery& recovery) const {
    const std::string text = std::string(recovery.kind == Recovery::Kind::Restored ? "restored" : "lost") +
                             "\n" + recovery.keptAs + "\n" + recovery.previousKeptAs + "\n";
    const std::string notice = base + kNoticeSuffix, temp = notice + ".tmp";
    bool written = false;
    {
        Fd fd(::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        written = fd.ok() &&
                  writeAll(fd.fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) &&
                  ::fsync(fd.fd) == 0;
    }
    if (written && ::renameat(dir, temp.c_str(), dir, notice.c_str()) == 0) {
        ::fsync(dir);
        return;
    }
    // The player is told in this run all the same; only a run ending before that would miss it.
    trace("SharedObject \"" + name_ + "\": " + errnoText("cannot keep the recovery's notice"));
    ::unlinkat(dir, temp.c_str(), 0);
}

void SharedObject::recoveryTold() {
    if (recovery_.kind == Recovery::Kind::None) return;
    recovery_ = {};
    Fd dir(openFolder(folderOf(filePath_), false));
    if (!dir.ok()) return;
    const std::string notice = baseOf(filePath_) + kNoticeSuffix;
    if (::unlinkat(dir.fd, notice.c_str(), 0) == 0)
        ::fsync(dir.fd);
    else if (errno != ENOENT)
        trace("SharedObject \"" + name_ + "\": " + errnoText("cannot drop the recovery's notice"));
}

std::string SharedObject::keepAside(int dir, const std::string& file, const std::string& what) {
    std::string aside = moveAside(dir, file);
    if (aside.empty()) {
        writeBlocked_ = true;
        trace("SharedObject \"" + name_ + "\": " + what + " could not be moved aside (" +
              std::strerror(errno) + "); flush stays off to keep it");
        aside = file;
    } else {
        trace("SharedObject \"" + name_ + "\": " + what + " kept as " + aside);
    }
    return baseOf(folderOf(filePath_)) + "/" + aside;
}

bool SharedObject::flush() {
    lastFailedFile_.clear();
    auto fail = [this](const std::string& why, int err) {
        lastError_ = err == 0 ? EIO : err;
        trace("SharedObject \"" + name_ + "\": flush failed: " + why);
        return false;
    };
    if (writeBlocked_)
        return fail("a damaged store file that could not be moved aside is in the way", EEXIST);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encode(data);
    } catch (const std::exception& e) {
        return fail(e.what(), EINVAL);
    }

    const std::string folder = folderOf(filePath_), base = baseOf(filePath_);
    Fd dir(openFolder(folder, true));
    if (!dir.ok()) return fail(errnoText(("cannot open " + folder).c_str()), errno);

    const auto& hook = registry().hook;
    const std::string temp = base + ".tmp";
    int fd = ::openat(dir.fd, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        if (refusedAsAFile(err) && exists(dir.fd, temp)) nameFailedFile(temp);
        return fail(errnoText(("cannot create " + temp).c_str()), err);
    }
    std::size_t half = bytes.size() / 2;
    bool written = writeAll(fd, bytes.data(), half);
    if (written && hook) hook(FlushStep::HalfWritten);
    written = written && writeAll(fd, bytes.data() + half, bytes.size() - half);
    std::string why;
    int err = 0;
    auto note = [&](const char* what) {
        err = errno;
        why = errnoText(what);
    };
    if (!written) {
        note("cannot write the temporary file");
    } else if (::fsync(fd) != 0) {
        note("cannot sync the temporary file");
    }
    if (::close(fd) != 0 && why.empty()) note("cannot close the temporary file");
    if (why.empty() && hook) hook(FlushStep::TempSynced);
    // No save replaces the store without the one before it kept: a store damaged later would have
    // nothing to be restored from.
    if (why.empty() && !keepPrevious(dir.fd, base, why)) err = errno;
    if (why.empty() && ::renameat(dir.fd, temp.c_str(), dir.fd, base.c_str()) != 0) {
        note("cannot replace the store");
        // The folder took the new file, so it is the store itself that may not be replaced.
        if (refusedAsAFile(err)) nameFailedFile(base);
    }
    if (!why.empty()) {
        ::unlinkat(dir.fd, temp.c_str(), 0);
        return fail(why, err);
    }
    if (hook) hook(FlushStep::Renamed);
    if (::fsync(dir.fd) != 0) return fail(errnoText("cannot sync the store folder"), errno);
    lastError_ = 0;
    return true;
}

void SharedObject::nameFailedFile(const std::string& file) {
    lastFailedFile_ = baseOf(folderOf(filePath_)) + "/" + file;
}

bool SharedObject::keepPrevious(int dir, const std::string& base, std::string& why) {
    // The store about to be replaced becomes "<file>.prev": a second name for the same file, put in
    // place by a rename, so that at every moment the previous generation is whole or not yet changed.
    struct stat st {};
    if (::fstatat(dir, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return true;
    const std::string previous = base + ".prev", temp = base + ".prev.tmp";
    ::unlinkat(dir, temp.c_str(), 0);
    bool kept = ::linkat(dir, base.c_str(), dir, temp.c_str(), 0) == 0;
    if (!kept && (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK)) {
        // A file system without hard links (or out of them for this file): a copy stands in.
        std::vector<std::uint8_t> bytes;
        if (const int err = readFile(dir, base, bytes); err != 0) {
            errno = err;
        } else {
            Fd fd(::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            kept = fd.ok() && writeAll(fd.fd, bytes.data(), bytes.size()) && ::fsync(fd.fd) == 0;
        }
    }
    if (kept && ::renameat(dir, temp.c_str(), dir, previous.c_str()) == 0) return true;
    why = errnoText("cannot keep the previous save");
    const int err = errno;
    // The folder took the second name, so it is the previous generation that may not be replaced
    // (one made immutable, say): that file is named, not the folder.
    if (kept && refusedAsAFile(err)) nameFailedFile(previous);
    ::unlinkat(dir, temp.c_str(), 0);
    errno = err;
    return false;
}

SharedObject::Failure SharedObject::failureOf(int err) {
    switch (err) {
        case 0:
            return Failure::None;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Failure::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return Failure::NotAllowed;
        case EEXIST:
        case EISDIR:
        case ENOTDIR:
        case ENOTEMPTY:
        case ELOOP:
            return Failure::InTheWay;
        default:
            return Failure::Other;
    }
}

void SharedObject::clear() {
    data = Value::newObject();
    if (writeBlocked_) return;  // the file in the way is a damaged store we keep
    Fd dir(openFolder(folderOf(filePath_), false));
    if (!dir.ok()) return;
    const std::string base = baseOf(filePath_);
    for (const std::string& name : {base, base + ".prev"}) {
        if (::unlinkat(dir.fd, name.c_str(), 0) != 0 && errno != ENOENT)
            trace("SharedObject \"" + name_ + "\": " + errnoText("cannot delete the store"));
    }
    ::fsync(dir.fd);
}

void SharedObject::resetCache() {
    registry().open.clear();
}

void SharedObject::setFlushHook(std::function<void(FlushStep)> hook) {
    registry().hook = std::move(hook);
}

}  // namespace rt
