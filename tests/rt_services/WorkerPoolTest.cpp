// The worker pool the loaders decode on: whoever waits for a job gets its result at that point,
// a job no worker has begun runs on the waiting thread, and a dropped job never runs.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "rt/system/WorkerPool.h"

namespace {

using rt::WorkerPool;

TEST(WorkerPool, FollowsTheCoresThisProcessMayUse) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const unsigned cores = static_cast<unsigned>(CPU_COUNT(&allowed));
    const unsigned n = WorkerPool::workerCount();
    if (cores < 2)
        EXPECT_EQ(n, 0u);
    else
        EXPECT_EQ(n, std::min(WorkerPool::kMaxWorkers, std::max(2u, cores - 1)));
}

TEST(WorkerPool, EveryResultIsThereOnceItsJobIsWaitedFor) {
    std::vector<int> results(200, -1);
    std::vector<WorkerPool::Handle> jobs;
    for (int k = 0; k < 200; ++k) jobs.push_back(WorkerPool::submit([&results, k] { results[k] = k * k; }));
    for (int k = 0; k < 200; ++k) {
        WorkerPool::wait(jobs[k]);
        EXPECT_EQ(results[k], k * k);
    }
    EXPECT_FALSE(WorkerPool::cancel(jobs[0])) << "a job that has run cannot be dropped";
}

// With every worker busy, a job waited for runs on the waiting thread; a dropped one never runs.
TEST(WorkerPool, AJobNoWorkerHasBegunRunsWhereItIsWaitedForOrNotAtAll) {
    const unsigned workers = WorkerPool::workerCount();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<unsigned> busy{0};
    std::vector<WorkerPool::Handle> blockers;
    for (unsigned k = 0; k < workers; ++k)
        blockers.push_back(WorkerPool::submit([&busy, released] {
            ++busy;
            released.wait();
        }));
    while (busy < workers) std::this_thread::yield();

    std::atomic<bool> droppedRan{false};
    auto dropped = WorkerPool::submit([&droppedRan] { droppedRan = true; });
    std::thread::id ranOn;
    auto waited = WorkerPool::submit([&ranOn] { ranOn = std::this_thread::get_id(); });
    EXPECT_TRUE(WorkerPool::cancel(dropped));
    WorkerPool::wait(waited);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    release.set_value();
    for (const auto& b : blockers) WorkerPool::wait(b);
    WorkerPool::wait(dropped);  // returns at once: it is gone
    EXPECT_FALSE(droppedRan);
}

// A job's failure stays inside it: the pool and the waiting thread go on.
TEST(WorkerPool, AJobThatThrowsEndsLikeAnyOther) {
    auto job = WorkerPool::submit([] { throw std::runtime_error("bad bytes"); });
    WorkerPool::wait(job);
    int after = 0;
    auto next = WorkerPool::submit([&after] { after = 1; });
    WorkerPool::wait(next);
    EXPECT_EQ(after, 1);
}

}  // namespace
