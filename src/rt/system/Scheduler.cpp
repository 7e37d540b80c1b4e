/*
 * Keeps one process-wide queue behind a mutex: post appends to it, and runPending swaps the whole
 * queue out and runs it with the lock released, so a running task may itself call post,
 * pendingCount or clear without a deadlock.
 */
#include "rt/system/Scheduler.h"

#include <exception>
#include <mutex>
#include <vector>

#include "rt/system/Log.h"

namespace rt {

namespace {

struct SchedulerState {
    std::mutex mutex;
    std::vector<Scheduler::Task> queue;
};

SchedulerState& state() {
    static SchedulerState s;
    return s;
}

}  // namespace

void Scheduler::post(Task task) {
    // An empty std::function would throw bad_function_call when run.
    if (!task) return;
    SchedulerState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.push_back(std::move(task));
}

std::size_t Scheduler::runPending() {
    SchedulerState& s = state();
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // With two tasks queued, the first of which posts a third, this call returns 2 and leaves
        // one pending.
        batch.swap(s.queue);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            trace(std::string("Error in a queued task: ") + e.what());
        } catch (...) {
            trace("Error in a queued task: unknown exception");
        }
    }
    return batch.size();
}

std::size_t Scheduler::pendingCount() {
    SchedulerState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.queue.size();
}

void Scheduler::clear() {
    SchedulerState& s = state();
    std::vector<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        dropped.swap(s.queue);
    }
    // Destroyed outside the lock: a task's captures may post from their destructors.
}

}  // namespace rt
