#pragma once
// The frame loop of the executable, the same for the window and headless backends. Each frame:
//   1. wait for the frame (real time, or one step of the virtual clock);
//   2. deliver the script's input for this frame, then the window's input;
//   3. run the work queued for this frame (rt::Scheduler), then sound completions;
//   4. send ENTER_FRAME to the stage;
//   5. render the stage (and native text entries) into the frame bitmap;
//   6. save it when it is a screenshot frame, and show it.
// Frames count from 1. An error escaping a frame ends the run with a message and exit code 1.
#include <fstream>
#include <memory>
#include <string>

#include "rt/backend/Backend.h"
#include "rt/backend/RunnerOptions.h"
#include "rt/input/InputScript.h"

namespace rt {

class Stage;

class Runner {
  public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;

    Runner(RunnerOptions options, std::unique_ptr<Backend> backend);
    ~Runner();

    // Sets up the runtime for this run before the game is built: clock mode, random seed, data and
    // content folders, device languages, audio device, and reads the input script. Returns false
    // with the reason (a bad script names its line).
    bool start(std::string& error);
    // Opens the window and runs the frames. Returns the exit code.
    int run(Stage& stage);

    const RunnerOptions& options() const { return options_; }
    Backend& backend() { return *backend_; }
    int framesRun() const { return framesRun_; }
    int shotsWritten() const { return shotsWritten_; }
    // Where screenshots go.
    std::string outDir() const;

  private:
    bool writeShot(const BitmapData& frame, int frame_no, std::string& error);

    RunnerOptions options_;
    std::unique_ptr<Backend> backend_;
    InputScript script_;
    std::ofstream inputLog_;
    int framesRun_ = 0;
    int shotsWritten_ = 0;
};

}  // namespace rt
