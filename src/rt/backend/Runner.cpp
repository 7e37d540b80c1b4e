#include "rt/backend/Runner.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "rt/backend/FramePacing.h"
#include "rt/backend/InputRouter.h"
#include "rt/device/Capabilities.h"
#include "rt/device/UrlOpener.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/display/Stage.h"
#include "rt/display/StageRedraw.h"
#include "rt/display/StageText.h"
#include "rt/image/PixelMath.h"
#include "rt/media/SoundMixer.h"
#include "rt/storage/Paths.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Quote.h"
#include "rt/system/Random.h"
#include "rt/system/Scheduler.h"
#include "rt/system/System.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

// Paths are shown longer than other quoted text: the folder part is what tells them apart.
constexpr std::size_t kPathShown = 200;

std::string quotePath(const std::string& path) {
    return quoteForMessage(path, kPathShown);
}

// Text from a library or an error kept to one line of at most max bytes (never cutting a UTF-8
// character in half): control bytes become spaces.
std::string shortLine(std::string_view text, std::size_t max) {
    std::size_t end = text.size();
    if (end > max) {
        end = max;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    }
    std::string out(text.substr(0, end));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (end < text.size()) out += "...";
    return out;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    return out;
}

// The whole pixels a part of the frame touches, within the frame: what drawing the part changed.
Rectangle wholePixels(const Rectangle& part, const BitmapData& frame) {
    if (part.isEmpty()) return {};
    const double x0 = std::floor(part.x), y0 = std::floor(part.y);
    return Rectangle(x0, y0, std::ceil(part.right()) - x0, std::ceil(part.bottom()) - y0)
        .intersection(frame.rect());
}

// Whether the two frames read the same at every pixel, as getPixel32 reads them: stored pixels that
// differ may still read alike (those of no opacity). Read row by row, the surfaces flushed once:
// through getPixel32 the check of a frame at rest took most of a checked run's time.
bool samePixels(const BitmapData& a, const BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    const std::uint32_t* pa = a.pixels();
    const std::uint32_t* pb = b.pixels();
    if (!pa || !pb) return pa == pb;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint32_t* ra = pa + static_cast<std::ptrdiff_t>(y) * (a.stride() / 4);
        const std::uint32_t* rb = pb + static_cast<std::ptrdiff_t>(y) * (b.stride() / 4);
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] != rb[x] && unpremultiply(ra[x]) != unpremultiply(rb[x])) return false;
    }
    return true;
}

// Why the folder dir could not be made, create_directories having failed with made: the first part of
// the path that stands in the way (a link to nothing, or something that is not a folder), else the
// system's reason.
std::string whyNotMade(const std::string& dir, const std::error_code& made) {
    fs::path part;
    for (const fs::path& name : fs::path(dir)) {
        part /= name;
        std::error_code ec;
        const fs::file_status own = fs::symlink_status(part, ec);
        if (ec || !fs::exists(own)) break;
        const fs::file_status seen = fs::status(part, ec);
        const std::string which = part == fs::path(dir) ? "it" : quotePath(part.string());
        if (fs::is_symlink(own) && seen.type() == fs::file_type::not_found) {
            const fs::path target = fs::read_symlink(part, ec);
            return which + " is a link to " + (ec ? "a path" : quotePath(target.string())) +
                   ", which does not exist";
        }
        if (ec) return shortLine(ec.message(), 160);
        if (!fs::is_directory(seen)) return which + " is not a folder";
    }
    return made ? shortLine(made.message(), 160) : "it is not there after making it";
}

}  // namespace

Runner::Runner(RunnerOptions options, std::unique_ptr<Backend> backend, RunnerNeeds needs)
    : options_(std::move(options)), backend_(std::move(backend)), needs_(std::move(needs)) {}

Runner::~Runner() {
    SoundMixer::shutdown();
    if (backend_) backend_->close();
}

std::string Runner::outDir() const {
    return options_.outDir.empty() ? "screens" : options_.outDir;
}

bool Runner::stopWith(int code) {
    startFailureCode_ = code;
    return false;
}

bool Runner::checkLanguage(std::string& error) const {
    if (options_.lang.empty() || needs_.languages.empty()) return true;
    // The primary subtag decides: "zh-TW", "zh_HK" and "ZH" are all Chinese.
    std::string primary = options_.lang.substr(0, options_.lang.find_first_of("-_"));
    for (char& c : primary) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::string> known;
    for (const auto& language : needs_.languages) {
        if (primary == language.code) return true;
        known.push_back(language.code + " (" + language.name + ")");
    }
    error =
        "--lang " + quoteForMessage(options_.lang) + ": no such language; the languages are " + listed(known);
    return false;
}

bool Runner::checkContent(std::string& error) const {
    const bool named = !options_.contentDir.empty();
    if (!named && needs_.content.empty()) return true;
    const std::string dir = Paths::contentDir();
    const std::string which =
        named ? "the content folder " + quotePath(dir) + " (--content-dir)"
              : "the default content folder, 'content' beside the executable (" + quotePath(dir) + "),";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = which + (fs::exists(dir, ec) ? " is not a folder" : " does not exist");
        if (!named) error += "; build the content target, or name the folder with --content-dir";
        return false;
    }
    std::vector<std::string> missing;
    for (const std::string& entry : needs_.content) {
        const fs::path p = fs::path(dir) / entry;
        const bool folder = !entry.empty() && entry.back() == '/';
        if (!(folder ? fs::is_directory(p, ec) : fs::is_regular_file(p, ec))) missing.push_back(entry);
    }
    if (missing.empty()) return true;
    error = which + " has no content pack: " + listed(missing) + (missing.size() == 1 ? " is" : " are") +
            " missing";
    return false;
}

bool Runner::checkDataDir(std::string& error) const {
    if (options_.dataDir.empty()) return true;
    return usableFolder(options_.dataDir, "the data folder " + quotePath(options_.dataDir) + " (--data-dir)",
                        error);
}

bool Runner::checkOutDir(std::string& error) const {
    const bool shots = options_.shotEvery > 0 || !options_.shotAt.empty() || !options_.outDir.empty();
    if (!shots) return true;
    // Found before the first frame: a run that plays to its end (a battle fought, a save written) only
    // to fail on its first picture has done its work for nothing.
    return usableFolder(outDir(),
                        "the screens' folder " + quotePath(outDir()) +
                            (options_.outDir.empty() ? " (the default of --out)" : " (--out)"),
                        error);
}

bool Runner::usableFolder(const std::string& dir, const std::string& which, std::string& error) {
    std::error_code made, ec;
    fs::create_directories(dir, made);
    if (!fs::is_directory(dir, ec)) {
        error =
            which + (fs::exists(dir, ec) ? " is not a folder" : " cannot be made: " + whyNotMade(dir, made));
        return false;
    }
    // A folder that takes no new file (a read-only mount, /proc, /sys) would keep nothing written there.
    const std::string probe = (fs::path(dir) / (".tollvane-probe-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = which + " cannot be written: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool Runner::start(std::string& error) {
    if (!checkLanguage(error)) return stopWith(kExitUsage);
    if (!checkDataDir(error)) return stopWith(kExitFailure);
    if (!options_.dataDir.empty()) Paths::setDataDir(options_.dataDir);
    if (!options_.contentDir.empty()) Paths::setContentDir(options_.contentDir);
    if (!checkContent(error)) return stopWith(kExitFailure);
    // A write past the file-size limit fails with EFBIG instead of ending the process: a save that
    // cannot be written is a failed save, reported, and the game goes on.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!options_.script.empty()) {
        try {
            script_ = InputScript::load(options_.script);
        } catch (const InputScriptError& e) {
            // A fault in a line is named with the script; a script that cannot be read names itself.
            error = e.line > 0 ? "input script " + quotePath(options_.script) + ": " + e.what()
                               : std::string(e.what());
            return stopWith(kExitUsage);
        }
    }
    if (!options_.logInput.empty()) {
        inputLog_.open(options_.logInput, std::ios::trunc);
        if (!inputLog_) {
            error = "cannot write the input log " + quotePath(options_.logInput);
            return stopWith(kExitFailure);
        }
    }
    if (!checkOutDir(error)) return stopWith(kExitUsage);
    if (!backend_->available(error)) return stopWith(kExitFailure);

    backend_->startClock();
    if (options_.seed)
        Random::seed(*options_.seed);
    else if (backend_->isHeadless())
        Random::seed(0);
    else
        Random::seedFromEntropy();
    if (!options_.lang.empty()) Capabilities::setLanguages({options_.lang});
    UrlOpener::setLaunching(false);  // the window backend turns it on once its window is open

    std::string noAudio;
    SoundMixer::setDevice(backend_->makeAudioDevice(noAudio));
    if (!noAudio.empty())
        std::cerr << "tollvane: no audio device, playing without sound (" << shortLine(noAudio, 160) << ")\n";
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
        error = "cannot write the screen " + quotePath(path);
        return false;
    }
    ++shotsWritten_;
    return true;
}

int Runner::run(Stage& stage, const std::function<void()>& beforeFirstFrame) {
    std::string error;
    if (!backend_->open(stage, error)) {
        std::cerr << "tollvane: " << error << "\n";
        return kExitFailure;
    }
    const Backend::Display screen = backend_->display();
    if (screen.dpi > 0) Capabilities::setScreenDPI(screen.dpi);
    if (screen.width > 0 && screen.height > 0) {
        stage.fullScreenWidth = screen.width;
        stage.fullScreenHeight = screen.height;
    }
    if (beforeFirstFrame) {
        try {
            beforeFirstFrame();
        } catch (const std::exception& e) {
            const std::string what = shortLine(e.what(), 300);
            trace("Start-up: uncaught error: " + what);
            std::cerr << "tollvane: start-up: uncaught error: " << what << "\n";
            backend_->close();
            return kExitFailure;
        }
    }
    InputRouter router(stage, inputLog_.is_open() ? &inputLog_ : nullptr);
    auto frame = std::make_unique<BitmapData>(stage.stageWidth(), stage.stageHeight(), false, 0xFF000000);
    // Signatures of the screen in the frame bitmap and of the one the window shows.
    std::optional<std::uint64_t> drawn, shown;
    // The part of the frame bitmap drawn since the window was last shown a frame.
    Rectangle unshown;
    StageRedraw redraw;
    int exitCode = kExitOk;
    // The least heap in use over each tenth of a headless run, looked at every few frames. What the
    // program holds swings with the screen it is on (a battle's world, a page's pictures), but the
    // least of a stretch is what it comes back to between those: flat when nothing leaks, rising
    // from tenth to tenth with what a leak keeps.
    constexpr int kHeapParts = 10, kHeapEvery = 4;
    std::vector<std::uint64_t> leastHeap;
    if (backend_->isHeadless() && options_.frames >= kHeapParts * kHeapEvery && System::heapInUse() > 0)
        leastHeap.assign(kHeapParts, UINT64_MAX);
    // The heap in use after the frames asked for, at the same place of each of a run's rounds; room
    // for all of them from the start, so that recording them does not itself grow the heap between
    // two of them.
    std::vector<std::uint64_t> heapAt;
    heapAt.reserve(options_.heapAt.size());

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

            const bool shot = options_.isShot(n);
            const FrameWork work = frameWork(backend_->visible(), shot);
            if (work.render) {
                // The stage may have been resized (a window whose stage follows its size).
                if (frame->width() != stage.stageWidth() || frame->height() != stage.stageHeight())
                    frame = std::make_unique<BitmapData>(stage.stageWidth(), stage.stageHeight(), false,
                                                         0xFF000000);
                if (options_.redrawAll) redraw.forget();
                const StageRedraw::Drawn drew = redraw.update(stage, *frame);
                unshown =
                    unshown.intersection(frame->rect()).unionWith(wholePixels(redraw.drawnArea(), *frame));
                if (drew != StageRedraw::Drawn::Nothing) ++framesDrawn_;
                if (drew == StageRedraw::Drawn::Part) ++framesDrawnInPart_;
                if (options_.checkRest && drew != StageRedraw::Drawn::Whole) {
                    // What drawing the whole frame gives must be what resting or drawing a part gave.
                    BitmapData whole(frame->width(), frame->height(), false, 0xFF000000);
                    stage.render(whole);
                    StageText::drawOverlays(stage, whole);
                    if (!samePixels(whole, *frame)) {
                        std::cerr << "tollvane: frame " << n << ": "
                                  << (drew == StageRedraw::Drawn::Nothing ? "a frame at rest"
                                                                          : "a frame drawn in part")
                                  << " differs from the frame drawn whole\n";
                        exitCode = kExitFailure;
                        break;
                    }
                }
                drawn = redraw.signature();
            }
            if (shot && !writeShot(*frame, n, error)) {
                std::cerr << "tollvane: " << error << "\n";
                exitCode = kExitFailure;
                break;
            }
            if (work.present) {
                // The window is sent only what it does not show yet (the whole frame when redrawing
                // everything); a screen back to what the window shows needs nothing sent.
                if (options_.redrawAll) unshown = frame->rect();
                if (!shown || *shown != *drawn || options_.redrawAll) {
                    backend_->present(*frame, unshown);
                    shown = drawn;
                }
                unshown = Rectangle();
            }
            framesRun_ = n;
            if (!leastHeap.empty() && n % kHeapEvery == 0) {
                auto& least = leastHeap[static_cast<std::size_t>((static_cast<long long>(n) - 1) *
                                                                 kHeapParts / options_.frames)];
                least = std::min(least, System::heapInUse());
            }
            if (backend_->isHeadless() &&
                std::binary_search(options_.heapAt.begin(), options_.heapAt.end(), n))
                heapAt.push_back(System::heapInUse());
            if (inputLog_.is_open() && !inputLog_) {
                std::cerr << "tollvane: cannot write the input log " << quotePath(options_.logInput) << "\n";
                exitCode = kExitFailure;
                break;
            }
        } catch (const std::exception& e) {
            const std::string what = shortLine(e.what(), 300);
            trace("Frame " + std::to_string(n) + ": uncaught error: " + what);
            std::cerr << "tollvane: frame " << n << ": uncaught error: " << what << "\n";
            exitCode = kExitFailure;
            break;
        } catch (...) {
            trace("Frame " + std::to_string(n) + ": uncaught error");
            std::cerr << "tollvane: frame " << n << ": uncaught error\n";
            exitCode = kExitFailure;
            break;
        }
    }
    // What the run holds after its last frame, before anything is torn down.
    const std::uint64_t resident = System::privateMemory();
    SoundMixer::shutdown();
    backend_->close();
    if (backend_->isHeadless() && exitCode == kExitOk) {
        std::cout << "tollvane: " << framesRun_ << " frames";
        if (shotsWritten_ > 0) std::cout << ", " << shotsWritten_ << " screens in " << quotePath(outDir());
        std::cout << "\n";
        if (resident > 0)
            std::cout << "tollvane: resident memory after the last frame: " << resident / 1024 << " KiB\n";
        if (!leastHeap.empty() && framesRun_ == options_.frames) {
            std::cout << "tollvane: least heap in use in each tenth of the run:";
            for (const std::uint64_t least : leastHeap) std::cout << " " << least / 1024;
            std::cout << " KiB\n";
        }
        if (!heapAt.empty()) {
            std::cout << "tollvane: heap in use after the frames asked for:";
            for (const std::uint64_t bytes : heapAt) std::cout << " " << bytes;
            std::cout << " bytes\n";
        }
    }
    return exitCode;
}

}  // namespace rt
