#pragma once
// Work queued for the start of the next frame. Asynchronous completions (file loads, decoded
// pictures, server replies handed over by worker threads) are posted here so that they never fire
// inside the call that started them; the frame runner pumps the queue once per frame.
#include <cstddef>
#include <functional>

namespace rt {

class Scheduler {
  public:
    using Task = std::function<void()>;

    // Queues task for the next runPending. Safe to call from any thread.
    static void post(Task task);
    // Runs the tasks queued before this call, in order; tasks they post wait for the next call.
    // An exception thrown by a task is written to the debug log and the remaining tasks still run.
    // Returns the number of tasks run. Main thread only.
    static std::size_t runPending();
    static std::size_t pendingCount();
    // Drops every queued task (a test's clean start).
    static void clear();
};

}  // namespace rt
