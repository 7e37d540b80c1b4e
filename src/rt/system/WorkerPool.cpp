#include "rt/system/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class WorkerPool::Job {
  public:
    explicit Job(std::function<void()> work) : work(std::move(work)) {}
    std::function<void()> work;
    enum class State { Queued, Running, Done, Cancelled } state = State::Queued;
};

namespace {

// Set once the pool is gone at the end of the run: a handle released later (from another static's
// destructor) has nothing left to cancel or wait for.
std::atomic<bool> poolClosed{false};

class Pool {
  public:
    explicit Pool(unsigned count) : count_(count) {}
    ~Pool() {
        poolClosed = true;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    void submit(const WorkerPool::Handle& job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(job);
            while (threads_.size() < count_) threads_.emplace_back([this] { work(); });
        }
        wake_.notify_one();
    }

    void wait(const WorkerPool::Handle& job) {
        using State = WorkerPool::Job::State;
        std::unique_lock lock(mutex_);
        if (job->state == State::Queued) {
            // No worker has it: it runs here rather than after the jobs queued before it.
            queue_.erase(std::find(queue_.begin(), queue_.end(), job));
            job->state = State::Running;
            lock.unlock();
            run(*job);
            lock.lock();
            job->state = State::Done;
            done_.notify_all();
            return;
        }
        done_.wait(lock, [&] { return job->state == State::Done || job->state == State::Cancelled; });
    }

    bool cancel(const WorkerPool::Handle& job) {
        std::lock_guard lock(mutex_);
        if (job->state != WorkerPool::Job::State::Queued) return false;
        queue_.erase(std::find(queue_.begin(), queue_.end(), job));
        job->state = WorkerPool::Job::State::Cancelled;
        job->work = nullptr;
        return true;
    }

  private:
    static void run(WorkerPool::Job& job) {
        // A job reports its own failures to its owner; nothing may escape a worker thread.
        try {
            job.work();
        } catch (...) {
        }
        job.work = nullptr;  // what the work captured is released as soon as it has run
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            WorkerPool::Handle job = std::move(queue_.front());
            queue_.pop_front();
            job->state = WorkerPool::Job::State::Running;
            lock.unlock();
            run(*job);
            lock.lock();
            job->state = WorkerPool::Job::State::Done;
            done_.notify_all();
        }
    }

    const unsigned count_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<WorkerPool::Handle> queue_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

Pool& pool() {
    static Pool p(WorkerPool::workerCount());
    return p;
}

}  // namespace

unsigned WorkerPool::usableCores() {
    unsigned cores = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        cores = static_cast<unsigned>(CPU_COUNT(&allowed));
    return std::max(1u, cores);
}

unsigned WorkerPool::workerCount() {
    static const unsigned count = [] {
        const unsigned cores = usableCores();
        return cores < 2 ? 0u : std::min(kMaxWorkers, std::max(2u, cores - 1));
    }();
    return count;
}

WorkerPool::Handle WorkerPool::submit(std::function<void()> work) {
    auto job = std::make_shared<Job>(std::move(work));
    // Without workers the job waits in the queue for the thread that needs it.
    pool().submit(job);
    return job;
}

void WorkerPool::wait(const Handle& job) {
    if (job && !poolClosed) pool().wait(job);
}

bool WorkerPool::cancel(const Handle& job) {
    return job && !poolClosed && pool().cancel(job);
}

}  // namespace rt
