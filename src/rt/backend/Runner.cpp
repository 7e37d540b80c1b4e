#include "rt/backend/Runner.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

#include "rt/backend/FramePacing.h"
#include "rt/backend/InputRouter.h"
#include "rt/device/Capabilities.h"
#include "rt/device/UrlOpener.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/display/Stage.h"
#include "rt/display/StageText.h"
#include "rt/media/SoundMixer.h"
#include "rt/storage/Paths.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "rt/system/Scheduler.h"

namespace rt {

Runner::Runner(RunnerOptions options, std::unique_ptr<Backend> backend)
    : options_(std::move(options)), backend_(std::move(backend)) {}

Runner::~Runner() {
    SoundMixer::shutdown();
    if (backend_) backend_->close();
}

std::string Runner::outDir() const {
    return options_.outDir.empty() ? "screens" : options_.outDir;
}

bool Runner::start(std::string& error) {
    backend_->startClock();
    if (options_.seed)
        Random::seed(*options_.seed);
    else if (backend_->isHeadless())
        Random::seed(0);
    else
        Random::seedFromEntropy();
    if (!options_.dataDir.empty()) Paths::setDataDir(options_.dataDir);
    if (!options_.contentDir.empty()) Paths::setContentDir(options_.contentDir);
    if (!options_.lang.empty()) Capabilities::setLanguages({options_.lang});
    UrlOpener::setLaunching(false);  // the window backend turns it on once its window is open

    if (!options_.script.empty()) {
        try {
            script_ = InputScript::load(options_.script);
        } catch (const InputScriptError& e) {
            error = "input script " + options_.script + ": " + e.what();
            return false;
        }
    }
    if (!options_.logInput.empty()) {
        inputLog_.open(options_.logInput, std::ios::trunc);
        if (!inputLog_) {
            error = "cannot write the input log " + options_.logInput;
            return false;
        }
    }
    SoundMixer::setDevice(backend_->makeAudioDevice());
    return true;
}

bool Runner::writeShot(const BitmapData& frame, int frameNo, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(outDir(), ec);
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", frameNo);
    std::string path = (fs::path(outDir()) / name).string();
    if (!Png::writeFile(frame, path)) {
        error = "cannot write the screen " + path;
        return false;
    }
    ++shotsWritten_;
    return true;
}

int Runner::run(Stage& stage) {
    std::string error;
    if (!backend_->open(stage, error)) {
        std::cerr << "tollvane: " << error << "\n";
        return kExitFailure;
    }
    InputRouter router(stage, inputLog_.is_open() ? &inputLog_ : nullptr);
    BitmapData frame(stage.stageWidth(), stage.stageHeight(), false, 0xFF000000);
    int exitCode = kExitOk;

    for (int n = 1; options_.frames < 0 || n <= options_.frames; ++n) {
        try {
            backend_->waitForFrame(stage.frameRate);
            router.setFrame(n);
            for (const auto& command : script_.forFrame(n)) router.deliver(command);
            backend_->pollInput(router);
            if (backend_->quitRequested()) break;

            Scheduler::runPending();
            SoundMixer::update();
            Event enterFrame(Event::ENTER_FRAME);
            stage.dispatchEvent(enterFrame);

            stage.render(frame);
            StageText::drawOverlays(stage, frame);
            if (options_.isShot(n) && !writeShot(frame, n, error)) {
                std::cerr << "tollvane: " << error << "\n";
                exitCode = kExitFailure;
                break;
            }
            backend_->present(frame);
            framesRun_ = n;
        } catch (const std::exception& e) {
            trace("Frame " + std::to_string(n) + ": uncaught error: " + e.what());
            std::cerr << "tollvane: frame " << n << ": uncaught error: " << e.what() << "\n";
            exitCode = kExitFailure;
            break;
        } catch (...) {
            trace("Frame " + std::to_string(n) + ": uncaught error");
            std::cerr << "tollvane: frame " << n << ": uncaught error\n";
            exitCode = kExitFailure;
            break;
        }
    }
    SoundMixer::shutdown();
    backend_->close();
    if (backend_->isHeadless() && exitCode == kExitOk) {
        std::cout << "tollvane: " << framesRun_ << " frames";
        if (shotsWritten_ > 0) std::cout << ", " << shotsWritten_ << " screens in " << outDir();
        std::cout << "\n";
    }
    return exitCode;
}

}  // namespace rt
