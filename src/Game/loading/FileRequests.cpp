// The shared file-request rules of the loaders: embedded copy first, then fetches on free loader
// slots, waits that grow with every repetition, and a bounded number of tries per file.
#include "Game/loading/FileRequests.h"

#include <exception>
#include <stdexcept>

#include "Data/BgInfoFile.h"
#include "Data/DataFileAhead.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/LoadedFiles.h"
#include "Data/Spt.h"
#include "Data/SptReadAhead.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "rt/value/ByteArray.h"

namespace Data::loading {

namespace {

int countOf(const std::unordered_map<std::string, int>& table, const std::string& path) {
    auto it = table.find(path);
    return it == table.end() ? 0 : it->second;
}

// A failed read of the file: counted, written to the debug log, and the file is free to be requested
// again (unless it is loaded meanwhile).
void countFailure(FileKind kind, const std::string& path, const std::string& why) {
    const int n = ++Global::fileLoadError[path];
    rt::trace(" error " + path + " " + std::to_string(n) + (why.empty() ? "" : ": " + why));
    Global::startLoadTime.erase(path);
    if (kind == FileKind::Sprite) {
        if (!LoadedFiles::loaded(Global::spt, path)) LoadedFiles::forget(Global::spt, path);
    } else {
        if (!LoadedFiles::loaded(Global::limbInfoFile, path)) LoadedFiles::forget(Global::limbInfoFile, path);
    }
}

bool isRequested(FileKind kind, const std::string& path) {
    return kind == FileKind::Sprite ? LoadedFiles::isLoading(Global::spt, path)
                                    : LoadedFiles::isLoading(Global::limbInfoFile, path);
}

const EmbeddedFile* embeddedCopy(FileKind kind, const std::string& path) {
    return kind == FileKind::Sprite ? Global::sptFilesEmbedded.find(path)
                                    : Global::lmiFilesEmbedded.find(path);
}

// The first free loader slot of the kind gets the path; false with every slot busy.
bool requestOnSlot(FileKind kind, const std::string& path) {
    for (int slot = 1; slot <= 5; ++slot) {
        if (kind == FileKind::Sprite) {
            if (Spt::loadingURL(slot)) continue;
            Spt::LoadFromURL(slot, path);
        } else {
            if (LimbInfoFile::loadingURL(slot)) continue;
            LimbInfoFile::LoadFromURL(slot, path);
        }
        return true;
    }
    return false;
}

// Unpacks the embedded copy now (the caller checked the rest counter).
void readEmbedded(FileKind kind, const std::string& path, const EmbeddedFile& file) {
    Global::loading_take_rest = Global::loading_take_rest0;
    auto bytes = file.newInstance();
    if (!bytes) {
        countFailure(kind, path, "the content pack has no readable copy");
        return;
    }
    try {
        if (kind == FileKind::Sprite) {
            Spt::RegisterRequiredClasses();
            Spt::LoadFromCompressedBytes(*bytes, path);
        } else {
            LimbInfoFile::LoadFromCompressedBytes(*bytes, path);
        }
    } catch (const std::exception& e) {
        countFailure(kind, path, e.what());
    }
}

// Reads a data file from its embedded copy at once with read. A failed read is counted and written
// to the debug log, and the caller tries again on its next call; after kMaxFailures the load stops.
// True when the file was read; it takes the frame's rest.
bool readAtOnce(const std::string& path, const EmbeddedFile& file,
                const std::function<void(rt::ByteArray&)>& read) {
    if (countOf(Global::fileLoadError, path) >= FileRequests::kMaxFailures) {
        FileRequests::Fail(path, "it could not be read");
        return false;
    }
    auto bytes = file.newInstance();
    try {
        if (!bytes) throw std::runtime_error("the content pack has no readable copy");
        read(*bytes);
    } catch (const std::exception& e) {
        ++Global::fileLoadError[path];
        rt::trace(" error " + path + " " + std::to_string(Global::fileLoadError[path]) + ": " + e.what());
        return false;
    }
    Global::loading_take_rest = Global::loading_take_rest0;
    return true;
}

}  // namespace

bool FileRequests::Loaded(FileKind kind, const std::string& path) {
    return kind == FileKind::Sprite ? LoadedFiles::loaded(Global::spt, path) != nullptr
                                    : LoadedFiles::loaded(Global::limbInfoFile, path) != nullptr;
}

int FileRequests::FileWait(const std::string& path) {
    return static_cast<int>(Global::reloadTimeSptLmi +
                            Global::reloadTimeSptLmiAdd * countOf(Global::reloadTrial, path) +
                            rt::Random::random() * Global::reloadTimeSptLmiAdd);
}

int FileRequests::PictureWait(const std::string& path) {
    return static_cast<int>(Global::reloadTime + Global::reloadTime * countOf(Global::reloadTrial, path) +
                            rt::Random::random() * Global::reloadTime);
}

FileState FileRequests::Visit(FileKind kind, const std::string& path) {
    if (Global::loadFailedFile) return FileState::Failed;
    if (Loaded(kind, path)) return FileState::Loaded;
    const int failures = countOf(Global::fileLoadError, path);
    if (failures >= kMaxFailures) {
        Fail(path, "it could not be read (" + std::to_string(failures) + " tries)");
        return FileState::Failed;
    }
    if (!isRequested(kind, path)) {
        const EmbeddedFile* file = embeddedCopy(kind, path);
        // After a failed read of the embedded copy, the same file is fetched by its relative path.
        if (file && failures == 0) {
            if (Global::loading_take_rest == 0) readEmbedded(kind, path, *file);
        } else {
            requestOnSlot(kind, path);
        }
        return FileState::Waiting;
    }
    // Requested and not answered: once the wait has passed the file is requested again.
    const int since = rt::getTimer() - countOf(Global::startLoadTime, path);
    // The random part of the wait is drawn only once the fixed part has passed, so waiting files do
    // not use up the runtime generator's numbers frame after frame.
    if (since > Global::reloadTimeSptLmi + Global::reloadTimeSptLmiAdd * countOf(Global::reloadTrial, path) &&
        since > FileWait(path)) {
        if (countOf(Global::reloadTrial, path) + 1 >= kMaxRequests) {
            Fail(path, "it was not answered (" + std::to_string(kMaxRequests) + " requests)");
            return FileState::Failed;
        }
        requestOnSlot(kind, path);
    }
    return FileState::Waiting;
}

void FileRequests::ReadGlobalDat() {
    const std::string path = Global::globalDat.path;
    if (!readAtOnce(path, Global::globalDat,
                    [](rt::ByteArray& bytes) { Global::LoadGlobalDatFromCompressedBytes(bytes); }))
        return;
    Global::globalDatLoaded = true;
}

void FileRequests::ReadStageFile() {
    const std::string path = "bgi_data/bg0.bgi";
    if (!readAtOnce(path, Global::bg0Bgi, [&path](rt::ByteArray& bytes) {
            BgInfoFile::RegisterRequiredClasses();
            BgInfoFile::LoadFromCompressedBytes(bytes, path);
        }))
        return;
    Global::allBgiLoaded = true;
}

void FileRequests::Fail(const std::string& path, const std::string& reason) {
    if (Global::loadFailedFile) return;
    Global::loadFailedFile = path;
    Global::loadFailedReason = reason;
    Global::loading = false;
    Global::runtimeloading = false;
    // What was read ahead for the stopped load is not kept waiting for a load that never comes.
    SptReadAhead::Clear();
    DataFileAhead::Clear();
    ClearPicturesAhead();
    G::logOrTrace("Loading stopped: " + path + ": " + reason + ".");
}

void ReadLimbFilesAhead() {
    for (const auto& path : Global::lmiFilesToLoad) {
        if (Global::fileLoadError.contains(path) || FileRequests::Loaded(FileKind::Limb, path) ||
            isRequested(FileKind::Limb, path))
            continue;
        if (const EmbeddedFile* file = embeddedCopy(FileKind::Limb, path))
            DataFileAhead::AddLimbFile(path, *file);
    }
}

void FileRequests::ForgetFailures() {
    for (auto it = Global::fileLoadError.begin(); it != Global::fileLoadError.end();) {
        const std::string& path = it->first;
        if (LoadedFiles::loaded(Global::spt, path) || LoadedFiles::loaded(Global::limbInfoFile, path)) {
            ++it;
            continue;
        }
        Global::reloadTrial.erase(path);
        it = Global::fileLoadError.erase(it);
    }
}

}  // namespace Data::loading
