#pragma once
// Reading sprite files ahead of the battle loader. The loader links one sprite file per displayed
// frame, in its queue's order; inflating and decoding a file is most of that work and touches no
// game table, so worker threads do it for the files further down the queue while the frames go on.
// The loader's steps, their order and their results stay as they are: a file read ahead is used
// only when its bytes are exactly the ones the loader reads, and a failure is raised where the
// loader would have met it. The work runs on the runtime's worker pool (rt::WorkerPool), which
// follows the hardware; on a single-core device nothing is read ahead.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class ByteArray;
}

namespace Data {

class Spt;

class SptReadAhead {
  public:
    struct Decoded {
        std::shared_ptr<Spt> sprite;
        std::string tag;
    };

    // Starts reading the embedded copies of the queued sprite files that are neither loaded nor
    // already being read (main thread).
    static void Add(const std::vector<std::string>& paths);
    // The decoded sprite of path when it was read ahead from exactly bytes (waiting for the worker
    // if it is busy with it); nullopt when it was not. A decode that failed throws its error here.
    static std::optional<Decoded> Take(const std::string& path, const rt::ByteArray& bytes);
    // Drops whatever was read ahead and not taken (a file not started is not read; one a worker is
    // decoding is freed once it is done). Each load starts with it, and a load that fails ends with it.
    static void Clear();
    // The number of files read ahead and not yet taken or dropped.
    static std::size_t Count();
};

}  // namespace Data
