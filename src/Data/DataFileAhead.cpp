#include "Data/DataFileAhead.h"

#include <unordered_map>
#include <vector>

#include "Data/BgInfoFile.h"
#include "Data/DataFile.h"
#include "Data/EmbeddedFile.h"
#include "rt/net/URLStream.h"
#include "rt/storage/Paths.h"
#include "rt/system/WorkerPool.h"
#include "rt/value/ByteArray.h"

namespace Data {

namespace {

enum class Kind { Stage, Limb };

// One file read ahead. The worker fills it; the main thread reads it only after WorkerPool::wait.
struct Ahead {
    Kind kind = Kind::Limb;
    std::string contentDir;                   // the content folder when the file was queued
    std::string contentPath;                  // the embedded copy, relative to the content folder
    std::shared_ptr<rt::ByteArray> file;      // null when the copy could not be read
    std::shared_ptr<rt::ByteArray> inflated;  // a limb-picture file's, positioned at its tag
    std::shared_ptr<BgInfoFile> stage;
    rt::WorkerPool::Handle job;
};

// Runs on a worker and touches no game table. Whatever fails leaves the result empty, and the loader
// reads the file itself.
void readAhead(Ahead& ahead) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!rt::URLStream::readContentFile(ahead.contentDir, ahead.contentPath, bytes, error)) return;
    ahead.file = std::make_shared<rt::ByteArray>(std::move(bytes));
    try {
        auto inflated = DataFile::Inflate(*ahead.file);  // moves only this copy's position
        if (ahead.kind == Kind::Limb) {
            ahead.inflated = std::move(inflated);
            return;
        }
        // A file of another kind is left to the loader, which says so in the debug log.
        const std::string tag = inflated->readUTF();
        if (tag != "Bg" && tag != "BgO") return;
        inflated->setPosition(0);
        ahead.stage = BgInfoFile::DecodeFromBytes(*inflated);
    } catch (...) {
        ahead.inflated.reset();
        ahead.stage.reset();
    }
}

// The files read ahead and not yet taken, by path (main thread only).
std::unordered_map<std::string, std::shared_ptr<Ahead>>& pending() {
    static std::unordered_map<std::string, std::shared_ptr<Ahead>> table;
    return table;
}

void add(Kind kind, const std::string& path, const EmbeddedFile& file) {
    if (rt::WorkerPool::workerCount() == 0 || file.empty()) return;
    auto& table = pending();
    if (table.contains(path)) return;
    if (kind == Kind::Stage) BgInfoFile::RegisterRequiredClasses();
    auto ahead = std::make_shared<Ahead>();
    ahead->kind = kind;
    ahead->contentDir = rt::Paths::contentDir();
    ahead->contentPath = file.path;
    // The job holds its own reference: a file dropped by Clear while a worker reads it is freed when
    // the worker is done with it.
    ahead->job = rt::WorkerPool::submit([keep = std::weak_ptr<Ahead>(ahead)] {
        if (auto alive = keep.lock()) readAhead(*alive);
    });
    table.emplace(path, std::move(ahead));
}

// The finished file read ahead for path from exactly bytes, of the kind asked; null otherwise.
std::shared_ptr<Ahead> take(Kind kind, const std::string& path, const rt::ByteArray& bytes) {
    auto& table = pending();
    auto it = table.find(path);
    if (it == table.end() || it->second->kind != kind) return nullptr;
    const std::shared_ptr<Ahead> ahead = std::move(it->second);
    table.erase(it);
    // Not begun: the loader reads it now, as it would have.
    if (rt::WorkerPool::cancel(ahead->job)) return nullptr;
    rt::WorkerPool::wait(ahead->job);
    if (!ahead->file || bytes.position() != 0 || ahead->file->data() != bytes.data()) return nullptr;
    return ahead;
}

}  // namespace

void DataFileAhead::AddStageFile(const std::string& path, const EmbeddedFile& file) {
    add(Kind::Stage, path, file);
}

void DataFileAhead::AddLimbFile(const std::string& path, const EmbeddedFile& file) {
    add(Kind::Limb, path, file);
}

std::shared_ptr<BgInfoFile> DataFileAhead::TakeStageFile(const std::string& path,
                                                         const rt::ByteArray& bytes) {
    const auto ahead = take(Kind::Stage, path, bytes);
    return ahead ? ahead->stage : nullptr;
}

std::shared_ptr<rt::ByteArray> DataFileAhead::TakeLimbFile(const std::string& path,
                                                           const rt::ByteArray& bytes) {
    const auto ahead = take(Kind::Limb, path, bytes);
    return ahead ? ahead->inflated : nullptr;
}

void DataFileAhead::Clear() {
    auto& table = pending();
    for (auto& [path, ahead] : table) rt::WorkerPool::cancel(ahead->job);
    table.clear();  // a file a worker is reading is freed when it is done
}

std::size_t DataFileAhead::Count() {
    return pending().size();
}

}  // namespace Data
