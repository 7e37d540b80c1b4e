#include "Data/SptReadAhead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Data/DataFile.h"
#include "Data/Global.h"
#include "Data/LoadedFiles.h"
#include "Data/Spt.h"
#include "rt/net/URLStream.h"
#include "rt/value/ByteArray.h"

namespace Data {

namespace {

struct Job {
    std::string contentPath;  // the embedded copy, relative to the content folder
    bool started = false;
    bool done = false;
    std::shared_ptr<rt::ByteArray> file;  // null when the copy could not be read
    std::shared_ptr<Spt> sprite;
    std::string tag;
    std::exception_ptr error;
};

// Runs on a worker: reads, inflates and decodes, touching no game table. A file that cannot be
// read is left to the loader, which reports it.
void decode(Job& job) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!rt::URLStream::readContentFile(job.contentPath, bytes, error)) return;
    job.file = std::make_shared<rt::ByteArray>(std::move(bytes));
    try {
        rt::ByteArray reading(job.file->data());
        auto inflated = DataFile::Inflate(reading);
        job.sprite = Spt::DecodeFromBytes(*inflated, job.tag);
    } catch (...) {
        job.error = std::current_exception();
    }
}

class Workers {
  public:
    explicit Workers(unsigned count) : count_(count) {}
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void add(const std::vector<std::string>& paths) {
        std::lock_guard lock(mutex_);
        bool added = false;
        for (const auto& path : paths) {
            if (jobs_.contains(path) || LoadedFiles::loaded(Global::spt, path) ||
                LoadedFiles::isLoading(Global::spt, path) || Global::fileLoadError.contains(path))
                continue;
            const EmbeddedFile* file = Global::sptFilesEmbedded.find(path);
            if (!file || file->empty()) continue;
            auto job = std::make_shared<Job>();
            job->contentPath = file->path;
            jobs_[path] = job;
            pending_.push_back(job);
            added = true;
        }
        if (!added) return;
        while (threads_.size() < count_) threads_.emplace_back([this] { work(); });
        wake_.notify_all();
    }

    std::optional<SptReadAhead::Decoded> take(const std::string& path, const rt::ByteArray& bytes) {
        std::unique_lock lock(mutex_);
        auto it = jobs_.find(path);
        if (it == jobs_.end()) return std::nullopt;
        const std::shared_ptr<Job> job = it->second;
        jobs_.erase(it);
        if (!job->started) {  // not begun: the loader decodes it now, as it would have
            pending_.erase(std::find(pending_.begin(), pending_.end(), job));
            return std::nullopt;
        }
        done_.wait(lock, [&] { return job->done; });
        lock.unlock();
        if (!job->file || bytes.position() != 0 || job->file->data() != bytes.data()) return std::nullopt;
        if (job->error) std::rethrow_exception(job->error);
        return SptReadAhead::Decoded{job->sprite, job->tag};
    }

    void clear() {
        std::lock_guard lock(mutex_);
        pending_.clear();
        jobs_.clear();  // a worker busy with a file finishes it and drops it
    }

  private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
            if (stop_) return;
            const std::shared_ptr<Job> job = pending_.front();
            pending_.pop_front();
            job->started = true;
            lock.unlock();
            decode(*job);
            lock.lock();
            job->done = true;
            done_.notify_all();
        }
    }

    const unsigned count_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<Job>> pending_;  // in the loader's order
    std::unordered_map<std::string, std::shared_ptr<Job>> jobs_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

// Up to three workers, leaving a core to the frames; none on a single core.
unsigned workerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores < 2 ? 0 : std::min(3u, cores - 1);
}

// The workers of the run, made at the first read-ahead (after the record classes they use).
Workers* workers(bool make) {
    static std::unique_ptr<Workers> holder;
    if (!holder && make && workerCount() > 0) holder = std::make_unique<Workers>(workerCount());
    return holder.get();
}

}  // namespace

void SptReadAhead::Add(const std::vector<std::string>& paths) {
    if (workerCount() == 0) return;
    Spt::RegisterRequiredClasses();
    workers(true)->add(paths);
}

std::optional<SptReadAhead::Decoded> SptReadAhead::Take(const std::string& path, const rt::ByteArray& bytes) {
    Workers* w = workers(false);
    return w ? w->take(path, bytes) : std::nullopt;
}

void SptReadAhead::Clear() {
    if (Workers* w = workers(false)) w->clear();
}

}  // namespace Data
