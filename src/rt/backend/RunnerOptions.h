#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

class RunnerOptionsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct RunnerOptions {
    bool headless = false;
    int frames = -1;          // -1: until the window is closed (a headless run needs --frames)
    std::string script;       // input script file
    int shotEvery = 0;        // save every K-th frame
    std::vector<int> shotAt;  // save these frames
    std::vector<int> heapAt;  // headless: report the heap in use after these frames
    std::string outDir;       // where screens go; with no shot option, the last frame is saved there
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string contentDir;
    std::string logInput;  // input log file
    std::string lang;      // replaces the device languages
    // A frame whose screen is the one drawn last is neither drawn nor shown again. redrawAll draws
    // every frame (to measure what resting saves); checkRest also compares each frame that would have
    // rested with the one drawn before it, and a difference ends the run as an error.
    bool redrawAll = false;
    bool checkRest = false;
    bool help = false;

    // Throws RunnerOptionsError naming the bad option.
    static RunnerOptions parse(const std::vector<std::string>& args);
    static RunnerOptions parse(int argc, char** argv);
    static std::string usage();

    // Whether frame n (counted from 1) is to be saved.
    bool isShot(int frame) const;
};

}  // namespace rt
