#pragma once
// Background work for the loaders: decoding that touches no game table (inflating and decoding data
// files, decoding pictures) runs on a few worker threads while the frames go on. The frames stay in
// charge of the order and the results: whoever needs a piece of work waits for it at the very point
// where it would have done the work itself, so a game behaves the same whatever the threads' timing.
//
// The pool follows the hardware: one worker less than the cores this process may use (a core stays
// with the frames), at most kMaxWorkers, and none on a single core. On two cores there are two
// workers: while files load the frames mostly wait for their decoding, and one worker alone would
// leave a core idle. A job no worker has started yet is run by the thread that waits for it, so
// nothing ever waits on a worker that is not there.
#include <functional>
#include <memory>

namespace rt {

class WorkerPool {
  public:
    static constexpr unsigned kMaxWorkers = 6;

    class Job;
    using Handle = std::shared_ptr<Job>;

    // Queues work (first in, first started). The workers start at the first job.
    static Handle submit(std::function<void()> work);
    // Returns once the job has run: at once when it has, after the worker when one is running it,
    // else it runs it here.
    static void wait(const Handle& job);
    // Drops the job when no worker has started it (true); false when it is running or has run.
    static bool cancel(const Handle& job);
    // The number of worker threads the pool uses on this machine (0 on a single core).
    static unsigned workerCount();
    // The cores this process may run on: a container or taskset may allow fewer than the machine has.
    static unsigned usableCores();
};

}  // namespace rt
