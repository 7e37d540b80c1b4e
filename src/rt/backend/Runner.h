#pragma once
// The frame loop of the executable, the same for the window and headless backends. Each frame:
//   1. wait for the frame (real time, or one step of the virtual clock);
//   2. deliver the script's input for this frame, then the window's input;
//   3. run the work queued for this frame (rt::Scheduler), then sound completions;
//   4. send ENTER_FRAME to the stage;
//   5. bring the frame bitmap up to the stage (and native text entries): nothing is drawn when nothing
//      changed, only the changed part when that is small (StageRedraw);
//   6. save it when it is a screenshot frame, and show it when the window does not show it yet (the
//      window is sent only the part drawn since it was last shown a frame).
// Steps 5 and 6 are left out while nothing of the window can be seen (minimised or hidden), except
// for a screenshot frame, which is drawn and saved but not shown.
// Frames count from 1. An error escaping a frame ends the run with a message and exit code 1.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/backend/Backend.h"
#include "rt/backend/RunnerOptions.h"
#include "rt/input/InputScript.h"

namespace rt {

class Stage;

// What the game expects to find, checked before the first frame so that a wrong folder or language
// is named at once instead of showing as missing pictures or a silent fallback. The runtime does
// not know the game's files or languages; the executable names them.
struct RunnerNeeds {
    // Entries the content folder must hold, relative to it; a name ending in '/' is a folder.
    std::vector<std::string> content;
    // The languages --lang may name, by their primary language subtag ("zh" for "zh-TW"), each with
    // a few words for messages ("Chinese, traditional characters"). Empty: any tag is taken.
    struct Language {
        std::string code;
        std::string name;
    };
    std::vector<Language> languages;
};

class Runner {
  public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;

    Runner(RunnerOptions options, std::unique_ptr<Backend> backend, RunnerNeeds needs = {});
    ~Runner();

    // Sets up the runtime for this run before the game is built: clock mode, random seed, data and
    // content folders, device languages, audio device, and reads the input script. Returns false
    // with a one-line reason (a bad script names its line) and the exit code to end with: kExitUsage
    // for a bad option value (a screens' folder that cannot take the screens among them),
    // kExitFailure when the machine or its files do not allow the run.
    bool start(std::string& error);
    int startFailureCode() const { return startFailureCode_; }
    // Opens the window, tells the runtime about the screen (its density, and the stage its full size),
    // calls beforeFirstFrame (the game's start-up) and runs the frames. Returns the exit code; an error
    // escaping the start-up ends the run as one escaping a frame does.
    int run(Stage& stage, const std::function<void()>& beforeFirstFrame = {});

    const RunnerOptions& options() const { return options_; }
    Backend& backend() { return *backend_; }
    int framesRun() const { return framesRun_; }
    int shotsWritten() const { return shotsWritten_; }
    // Frames drawn; the others rested (nothing changed, or nothing could be seen).
    int framesDrawn() const { return framesDrawn_; }
    // Of those, the frames drawn in part (the changed part only).
    int framesDrawnInPart() const { return framesDrawnInPart_; }
    // Where screenshots go.
    std::string outDir() const;

    // What one frame does past the game's own work.
    struct FrameWork {
        bool render = false;   // draw the stage into the frame bitmap
        bool present = false;  // show it in the window
    };
    static FrameWork frameWork(bool visible, bool shot) { return {visible || shot, visible}; }

  private:
    bool checkLanguage(std::string& error) const;
    bool checkContent(std::string& error) const;
    // A named data folder must be a folder the game can write in (made when missing).
    bool checkDataDir(std::string& error) const;
    // So must the folder the screens go to, when the run saves any (kExitUsage when it is not).
    bool checkOutDir(std::string& error) const;
    // Whether dir is (or is made) a folder that takes new files; which names it in the error.
    static bool usableFolder(const std::string& dir, const std::string& which, std::string& error);
    bool stopWith(int code);  // a failed start: notes the exit code, returns false
    bool writeShot(const BitmapData& frame, int frame_no, std::string& error);

    RunnerOptions options_;
    std::unique_ptr<Backend> backend_;
    RunnerNeeds needs_;
    int startFailureCode_ = kExitFailure;
    InputScript script_;
    std::ofstream inputLog_;
    int framesRun_ = 0;
    int shotsWritten_ = 0;
    int framesDrawn_ = 0;
    int framesDrawnInPart_ = 0;
};

}  // namespace rt
