#pragma once
// Local save stores: SharedObject::getLocal(name, localPath) gives the store of that (name, path), the
// same object for the whole process; its data is an anonymous object whose members are the store's
// keys; flush() writes it to disk.
//
// Each store is one file in <data folder>/stores, named from a sanitised form of the name and a hash
// of (name, path), so no name or path can reach outside that folder. The file is a 16-byte header
// ("TVSO", format version, payload length, CRC-32 of the payload; big-endian) followed by the AMF3
// encoding of data.
//
// flush writes "<file>.tmp" in the same folder, fsyncs it, makes the store being replaced the previous
// generation "<file>.prev" (a hard link, or a copy where the file system has none, put in place by a
// rename; when it cannot be kept, as when a folder stands at that name, the flush fails and the store
// is left as it was), renames the new file over the store and fsyncs the folder: after a crash the store
// holds either the old or the new content, and the previous generation is whole. A store file that cannot be
// read or decoded, or whose top value is not an object, is renamed to "<file>.damaged-<n>" (an unused n,
// never overwriting); the store then starts from the previous generation when that one decodes, and writes it
// back as the store at once, else empty, with a damaged previous generation renamed aside as well (so that no
// later flush replaces it). A previous generation without a store beside it (the store went missing, or a run
// ended between setting a damaged store aside and writing the restored one back) stands in the same way.
// recovery() tells which (until the player is told of it, across runs), and the debug log says why. The store
// folder and its files are opened without following symbolic links, so nothing is read, written or removed
// outside the data folder through one. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/value/Value.h"

namespace rt {

class SharedObject {
  public:
    // Largest store file read or written.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    static std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& localPath = "");

    // The store's keys and values: an anonymous object.
    Value data;

    // Writes data to disk. Returns true once the new content is durably in place; false (with a line
    // in the debug log) when anything failed, in which case the file on disk still holds the content
    // of the last successful flush.
    bool flush();
    // Empties data and deletes the store's file and its previous generation.
    void clear();

    // Why the last flush failed, as the system said it: the disk (or quota, or file-size limit) is full,
    // writing is not allowed, or something else stands where a store file or folder goes.
    enum class Failure { None, DiskFull, NotAllowed, InTheWay, Other };
    Failure lastFailure() const { return failureOf(lastError_); }
    // The errno value of the last failed flush (0 after a successful one).
    int lastError() const { return lastError_; }
    // The file the last flush failed on, relative to the data folder ("stores/<file>.prev"), when the
    // system refused to replace or write that one file in a folder that takes new files (a file made
    // immutable, say): then the file is in the way, not the folder. Empty otherwise.
    const std::string& lastFailedFile() const { return lastFailedFile_; }
    static Failure failureOf(int err);

    // What opening the store found: nothing to mend, a damaged or missing store replaced by the
    // previous generation (written back at once; lastError() tells whether that failed), or one that
    // nothing could replace (the store started empty). keptAs is where the damaged file was kept,
    // relative to the data folder ("stores/<file>.damaged-<n>"; empty when the store was missing);
    // when the previous generation was damaged too and kept aside, previousKeptAs is where it went.
    // A recovery stays due until recoveryTold(): it is noted on disk beside the store
    // ("<file>.notice"), so a run that ends before the player is told leaves it to the next opening,
    // which gives it with earlierRun set (when that opening finds nothing new to mend).
    struct Recovery {
        enum class Kind { None, Restored, Lost };
        Kind kind = Kind::None;
        std::string keptAs;
        std::string previousKeptAs;
        bool earlierRun = false;
    };
    const Recovery& recovery() const { return recovery_; }
    // The player has been told of the recovery: it is forgotten, here and on disk.
    void recoveryTold();

    const std::string& name() const { return name_; }
    const std::string& localPath() const { return localPath_; }
    // The store's file (under the data folder as it was when the store was opened).
    const std::string& filePath() const { return filePath_; }

    // The file name of the store (name, localPath): safe for any bytes in either.
    static std::string fileNameFor(const std::string& name, const std::string& localPath);
    // The folder holding the store files.
    static std::string storeDir();

    // The file format. decode throws DataError for anything but a complete, intact store holding an
    // object; encode throws DataError when data cannot be encoded.
    static Value decode(const std::vector<std::uint8_t>& file);
    static std::vector<std::uint8_t> encode(const Value& data);
    // Puts the store header in front of AMF3 bytes.
    static std::vector<std::uint8_t> wrapPayload(const std::vector<std::uint8_t>& amf3);

    // Forgets the stores opened so far; the next getLocal reads its file again. For tests and for a
    // change of data folder.
    static void resetCache();

    // Test hook: called at each step of a flush, so a test can stop the process there.
    enum class FlushStep { HalfWritten, TempSynced, Renamed };
    static void setFlushHook(std::function<void(FlushStep)> hook);

  private:
    SharedObject(std::string name, std::string localPath, std::string filePath);
    void load();
    // Makes the store file base of the folder dir its previous generation. False (why says why, errno
    // tells the system's error) when it cannot be kept; true also when there is no store to keep.
    bool keepPrevious(int dir, const std::string& base, std::string& why);
    // Moves a damaged file of the store aside (what names it in the debug log); gives where it is kept
    // relative to the data folder. When it cannot be moved, flush is turned off so as not to replace it.
    std::string keepAside(int dir, const std::string& file, const std::string& what);
    // The recovery an earlier opening noted and nobody has been told of yet (Kind::None when none).
    Recovery readNotice(int dir, const std::string& base) const;
    // Notes the recovery on disk, durably, until recoveryTold.
    void writeNotice(int dir, const std::string& base, const Recovery& recovery) const;
    // Records file, a name in the store folder, as the one the flush failed on.
    void nameFailedFile(const std::string& file);

    std::string name_;
    std::string localPath_;
    std::string filePath_;
    // Set when a damaged file could not be moved aside: flushing would overwrite it, so flush refuses.
    bool writeBlocked_ = false;
    int lastError_ = 0;
    std::string lastFailedFile_;
    Recovery recovery_;
};

}  // namespace rt
