#pragma once
// The simulator's own folder for the settings and the save store a match writes, so that a simulated
// match never touches the player's saves: made fresh and private (mkdtemp, mode 0700) under TMPDIR or
// /tmp, and removed with everything in it when the run ends, also when SIGINT or SIGTERM end it.
#include <csignal>
#include <optional>
#include <string>

namespace battlesim {

class ScratchFolder {
  public:
    // Makes the folder; on failure error says why (TMPDIR relative, missing, not a folder, not
    // writable) and the result is empty.
    static std::optional<ScratchFolder> make(std::string& error);
    ~ScratchFolder();
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&& other) noexcept;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    explicit ScratchFolder(std::string path) : path_(std::move(path)) {}
    void remove();
    std::string path_;
};

// SIGINT and SIGTERM ask the run to stop: the run loops look at stopSignal() and end as at their
// limit, so the scratch folder is removed on the way out. A second signal ends the process at once.
class StopSignals {
  public:
    static void install();
    // The signal that asked to stop, or 0.
    static int received();
    // The exit code for a run ended by signal (128 + its number, as a shell reports it).
    static int exitCode() { return 128 + received(); }
    // For tests: as if sig had arrived, or (0) as if none had.
    static void simulate(int sig);
};

}  // namespace battlesim
