#include "Data/SptReadAhead.h"

#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "Data/DataFile.h"
#include "Data/Global.h"
#include "Data/LoadedFiles.h"
#include "Data/Spt.h"
#include "rt/net/URLStream.h"
#include "rt/storage/Paths.h"
#include "rt/system/WorkerPool.h"
#include "rt/value/ByteArray.h"

namespace Data {

namespace {

// One file read ahead. The worker fills it; the main thread reads it only after WorkerPool::wait.
struct Ahead {
    std::string contentDir;               // the content folder when the file was queued
    std::string contentPath;              // the embedded copy, relative to the content folder
    std::shared_ptr<rt::ByteArray> file;  // null when the copy could not be read
    std::shared_ptr<Spt> sprite;
    std::string tag;
    std::exception_ptr error;
    rt::WorkerPool::Handle job;
};

// Runs on a worker: reads, inflates and decodes, touching no game table. A file that cannot be
// read is left to the loader, which reports it.
void decode(Ahead& ahead) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!rt::URLStream::readContentFile(ahead.contentDir, ahead.contentPath, bytes, error)) return;
    ahead.file = std::make_shared<rt::ByteArray>(std::move(bytes));
    try {
        rt::ByteArray reading(ahead.file->data());
        auto inflated = DataFile::Inflate(reading);
        ahead.sprite = Spt::DecodeFromBytes(*inflated, ahead.tag);
    } catch (...) {
        ahead.error = std::current_exception();
    }
}

// The files read ahead and not yet taken, by path (main thread only).
std::unordered_map<std::string, std::shared_ptr<Ahead>>& pending() {
    static std::unordered_map<std::string, std::shared_ptr<Ahead>> table;
    return table;
}

// The queued paths with the sprite files each one refers to placed before it (those the loader
// queues once it finds them missing), each once. The loader links a sprite only after the sprites
// it refers to, and nearly every sprite refers to the model sprite: read last, it would hold up
// every link while the workers decode files that cannot be linked before it.
std::vector<std::string> withReferencesFirst(const std::vector<std::string>& paths) {
    std::vector<std::string> ordered;
    std::unordered_set<std::string> seen;
    const auto place = [&](const auto& self, const std::string& path, int depth) -> void {
        if (seen.contains(path)) return;
        seen.insert(path);
        const auto* refs = Global::SptRefList.find(path);
        if (refs && *refs && depth < 8)
            for (const auto& id : **refs) self(self, "spt_data/" + id + Global::exte, depth + 1);
        ordered.push_back(path);
    };
    for (const auto& path : paths) place(place, path, 0);
    return ordered;
}

}  // namespace

void SptReadAhead::Add(const std::vector<std::string>& paths) {
    // On a single core the loader decodes each file itself, as it reads it.
    if (rt::WorkerPool::workerCount() == 0) return;
    Spt::RegisterRequiredClasses();
    auto& table = pending();
    for (const auto& path : withReferencesFirst(paths)) {
        if (table.contains(path) || LoadedFiles::loaded(Global::spt, path) ||
            LoadedFiles::isLoading(Global::spt, path) || Global::fileLoadError.contains(path))
            continue;
        const EmbeddedFile* file = Global::sptFilesEmbedded.find(path);
        if (!file || file->empty()) continue;
        auto ahead = std::make_shared<Ahead>();
        ahead->contentDir = rt::Paths::contentDir();
        ahead->contentPath = file->path;
        // The job holds its own reference: a file dropped by Clear while a worker decodes it is
        // freed when the worker is done with it.
        ahead->job = rt::WorkerPool::submit([keep = std::weak_ptr<Ahead>(ahead)] {
            if (auto alive = keep.lock()) decode(*alive);
        });
        table.emplace(path, std::move(ahead));
    }
}

std::optional<SptReadAhead::Decoded> SptReadAhead::Take(const std::string& path, const rt::ByteArray& bytes) {
    auto& table = pending();
    auto it = table.find(path);
    if (it == table.end()) return std::nullopt;
    const std::shared_ptr<Ahead> ahead = std::move(it->second);
    table.erase(it);
    // Not begun: the loader decodes it now, from its own bytes, as it would have.
    if (rt::WorkerPool::cancel(ahead->job)) return std::nullopt;
    rt::WorkerPool::wait(ahead->job);
    if (!ahead->file || bytes.position() != 0 || ahead->file->data() != bytes.data()) return std::nullopt;
    if (ahead->error) std::rethrow_exception(ahead->error);
    return SptReadAhead::Decoded{ahead->sprite, ahead->tag};
}

void SptReadAhead::Clear() {
    auto& table = pending();
    for (auto& [path, ahead] : table) rt::WorkerPool::cancel(ahead->job);
    table.clear();  // a file a worker is decoding is freed when it is done
}

std::size_t SptReadAhead::Count() {
    return pending().size();
}

}  // namespace Data
