// A window resized while the game runs: the world map and a battle are laid out again for each new
// size, as the real executable shows them headless after a scripted resize.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "PlayScript.h"
#include "RunBinary.h"
#include "rt/display/Png.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class Resize : public ::testing::Test {
  protected:
    // Runs program with the script and --shot-at/--out for its shots, then compares each shot with its
    // golden picture.
    void playAndCompare(std::vector<std::string> args, const PlayScript& script, int frames) {
        const fs::path scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script.text();
        const fs::path out = dir / "out";
        args.insert(args.end(), {"--frames", std::to_string(frames), "--script", scriptFile.string()});
        const bool battleTool = args.front().ends_with("tollvane_battle");
        if (battleTool) {
            // The battle tool saves every K frames: one shot per frame asked for is enough to check.
            args.insert(args.end(), {"--shots", out.string(), "--shot-every", "10"});
        } else {
            args.insert(args.end(), {"--shot-at", script.shots(), "--out", out.string()});
        }
        auto r = runProgram(args, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const auto& [frame, golden] : script.goldens()) {
            SCOPED_TRACE(golden);
            char file[32];
            std::snprintf(file, sizeof file, "frame-%05d.png", frame);
            const fs::path path = out / file;
            auto shot = fs::exists(path) ? rt::Png::readFile(path.string()) : nullptr;
            if (!shot) {
                ADD_FAILURE() << "no screenshot of frame " << frame;
                continue;
            }
            EXPECT_TRUE(golden::matches(*shot, "e2e", golden));
        }
    }

    TempDir dir{"resize"};
};

TEST_F(Resize, TheMapIsLaidOutAgainForEachNewWindowSize) {
    // A player past the first three duels who has seen the map's intro.
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    rt::Paths::setDataDir((dir / "data").string());
    rt::SharedObject::resetCache();
    {
        auto store = rt::SharedObject::getLocal("tollvane");
        store->data.set("intro_done", true);
        ASSERT_TRUE(store->flush());
    }
    rt::SharedObject::resetCache();
    rt::Paths::setDataDir("");

    PlayScript s;
    s.tap(15, {480, 320});  // the title
    s.raw(40, "resize 1280 800");
    s.shot(60, "map_resized_1280x800");
    s.raw(70, "resize 600 800");
    s.shot(90, "map_resized_600x800");
    s.raw(100, "resize 640 360");
    s.shot(120, "map_resized_640x360");
    s.raw(130, "resize 960 640");
    s.shot(150, "map_resized_back_960x640");
    playAndCompare({tollvaneBin(), "--headless", "--data-dir", (dir / "data").string()}, s, 150);
}

TEST_F(Resize, ABattleIsLaidOutAgainWhenTheWindowGrowsAndShrinks) {
    PlayScript s;
    s.raw(1, "resize 1280 800");
    s.shot(90, "battle_resized_1280x800");
    s.raw(100, "resize 960 640");
    s.shot(190, "battle_resized_back_960x640");
    playAndCompare({std::string(TOLLVANE_BINARY_DIR) + "/tollvane_battle", "--loop", "--mode", "duel",
                    "--act", "0", "--stage", "1"},
                   s, 190);
}

// Every size a window manager can give, from one pixel to far more than any screen, on the title, the
// world map and in a duel: the game runs on (exit 0), the stage keeps within its own smallest and
// largest size (a window outside them shows it scaled), and once the window is back at 960 x 640 the
// screen is the one of a run whose window went through ordinary sizes at the same frames. Each
// ordinary size changes the stage where the other does: every change lays the screen out again and
// starts the duel's set-up over, and the banner and the duel then draw their random numbers anew.
struct WindowSize {
    int windowW, windowH;      // the window
    int stageW, stageH;        // the stage it holds
    int ordinaryW, ordinaryH;  // the window of the run to compare with
};

const WindowSize kWindowSizes[] = {
    {1, 1, 480, 320, 1280, 800},
    {8, 8, 480, 320, 1280, 800},
    {960, 8, 960, 320, 1100, 700},
    {8, 640, 480, 320, 1280, 800},
    {4096, 4096, 2560, 2560, 1000, 1000},
    {8192, 1, 4096, 320, 1200, 600},
    {16384, 16384, 2560, 2560, 1000, 1000},
};

struct SceneUnderResize {
    const char* name;
    bool battleTool;  // the duel through the battle tool's frame loop, else the game from its title
    bool mapSave;     // a player who has cleared the first three duels and seen the map's intro
    int tapTitleAt;   // 0: no tap
    int firstResize;  // the frame of the first size; each size is kept for kFramesPerSize frames
};

// gtest names a failing case by its scene.
void PrintTo(const SceneUnderResize& scene, std::ostream* os) {
    *os << scene.name;
}

// Each size is kept for three frames and shot on the last of them; the battle tool, which takes no list
// of frames to shoot, shoots every third frame (the first resize at a frame one past a multiple of 3).
constexpr int kFramesPerSize = 3;
// After the window is back: the screen, or the duel's set-up, is done (ends on a multiple of 3).
constexpr int kSettleFrames = 59;

class ResizeToAnySize : public ::testing::TestWithParam<SceneUnderResize> {
  protected:
    // Runs the scene with the window taking each size of the table (or its ordinary size) and then
    // 960 x 640 again; the shots of each size and of the settled screen.
    RunResult play(const fs::path& where, bool extreme) {
        const SceneUnderResize& scene = GetParam();
        fs::create_directories(where);
        const fs::path data = where / "data";
        if (scene.mapSave) {
            fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", data,
                     fs::copy_options::recursive);
            rt::Paths::setDataDir(data.string());
            rt::SharedObject::resetCache();
            auto store = rt::SharedObject::getLocal("tollvane");
            store->data.set("intro_done", true);
            EXPECT_TRUE(store->flush());
            rt::SharedObject::resetCache();
            rt::Paths::setDataDir("");
        }
        PlayScript s;
        if (scene.tapTitleAt > 0) s.tap(scene.tapTitleAt, {480, 320});
        std::string shots;
        int frame = scene.firstResize;
        for (const WindowSize& size : kWindowSizes) {
            const int w = extreme ? size.windowW : size.ordinaryW,
                      h = extreme ? size.windowH : size.ordinaryH;
            s.raw(frame, "resize " + std::to_string(w) + " " + std::to_string(h));
            shots += std::to_string(frame + kFramesPerSize - 1) + ",";
            frame += kFramesPerSize;
        }
        s.raw(frame, "resize 960 640");
        lastFrame = frame + kSettleFrames;
        shots += std::to_string(lastFrame);
        const fs::path scriptFile = where / "script.txt";
        std::ofstream(scriptFile) << s.text();
        const std::string out = (where / "out").string();
        std::vector<std::string> args{tollvaneBin(), "--headless", "--data-dir", data.string(), "--out", out};
        args.insert(args.end(), {"--shot-at", shots});
        if (scene.battleTool) {
            args = {std::string(TOLLVANE_BINARY_DIR) + "/tollvane_battle", "--loop", "--mode", "duel"};
            args.insert(args.end(), {"--act", "0", "--stage", "1"});
            args.insert(args.end(), {"--shots", out, "--shot-every", std::to_string(kFramesPerSize)});
        }
        args.insert(args.end(), {"--frames", std::to_string(lastFrame), "--script", scriptFile.string()});
        return runProgram(args, where);
    }

    static std::shared_ptr<rt::BitmapData> shotOf(const fs::path& where, int frame) {
        char file[32];
        std::snprintf(file, sizeof file, "frame-%05d.png", frame);
        const fs::path path = where / "out" / file;
        return fs::exists(path) ? rt::Png::readFile(path.string()) : nullptr;
    }

    TempDir dir{"resize_any"};
    int lastFrame = 0;
};

TEST_P(ResizeToAnySize, TheGameRunsOnAndIsLaidOutAsBeforeWhenTheSizeComesBack) {
    const auto extreme = play(dir / "extreme", true);
    ASSERT_EQ(extreme.exitCode, 0) << extreme.err;
    int frame = GetParam().firstResize;
    for (const WindowSize& size : kWindowSizes) {
        SCOPED_TRACE("window " + std::to_string(size.windowW) + " x " + std::to_string(size.windowH));
        auto shot = shotOf(dir / "extreme", frame + kFramesPerSize - 1);
        frame += kFramesPerSize;
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width(), size.stageW);
        EXPECT_EQ(shot->height(), size.stageH);
    }
    const auto ordinary = play(dir / "ordinary", false);
    ASSERT_EQ(ordinary.exitCode, 0) << ordinary.err;
    auto back = shotOf(dir / "extreme", lastFrame), expected = shotOf(dir / "ordinary", lastFrame);
    ASSERT_TRUE(back && expected);
    ASSERT_EQ(back->width(), 960);
    ASSERT_EQ(back->height(), 640);
    EXPECT_EQ(golden::differentPixels(*back, *expected), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ResizeToAnySize,
                         ::testing::Values(SceneUnderResize{"Title", false, false, 0, 19},
                                           SceneUnderResize{"Map", false, true, 15, 40},
                                           SceneUnderResize{"Duel", true, false, 0, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// An X server of the test's own, on a display number of its own choice (never one in use); stopped
// at the end.
class OwnXServer {
  public:
    explicit OwnXServer(const std::string& xvfb) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                    "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && ::poll(&wait, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number_ += c;
        ::close(fds[0]);
    }
    ~OwnXServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    // ":<n>", or "" when the server did not start.
    std::string display() const { return number_.empty() ? "" : ":" + number_; }

  private:
    pid_t pid_ = -1;
    std::string number_;
};

// The same in a real window: xdotool gives the game's window each size of the table that an X window
// can take while the title runs, then 960 x 640 again. The game sees every size, runs to its last
// frame and shows the title laid out as before.
TEST(WindowResize, AWindowOfAnySizeKeepsTheGameRunningAndTheTitleComesBackAsItWas) {
    const std::string xvfb = findOnPath("Xvfb"), xdotool = findOnPath("xdotool");
    if (xvfb.empty() || xdotool.empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    OwnXServer x(xvfb);
    ASSERT_FALSE(x.display().empty()) << "Xvfb gave no display number";
    TempDir dir("window_resize");
    std::string sizes;
    for (const WindowSize& size : kWindowSizes)
        if (size.windowW <= 8192 && size.windowH <= 8192)  // larger ones: the headless table
            sizes += std::to_string(size.windowW) + "x" + std::to_string(size.windowH) + " ";
    // The game runs in the background of a small shell that resizes its window once it is up, each
    // size once the game has seen the one before (a window system passes on only the last of the sizes
    // that come within one frame); the run ends after its frames (the window keeps the real clock:
    // 10 seconds, well after the last resize).
    const std::string shell =
        "\"$1\" --frames 300 --data-dir \"$2\" --out \"$3\" --log-input \"$4\" & pid=$!; "
        "wid=$(\"$5\" search --sync --name Tollvane | head -n 1); sleep 1; "
        "for size in " +
        sizes +
        "960x640; do \"$5\" windowsize $wid ${size%x*} ${size#*x}; n=0; "
        "until grep -q \" resize $size$\" \"$4\" || [ $n -ge 100 ]; do sleep 0.05; n=$((n+1)); done; done; "
        "wait $pid";
    const fs::path log = dir / "input.txt";
    auto r = runProgram({"sh", "-c", shell, "sh", tollvaneBin(), (dir / "data").string(),
                         (dir / "out").string(), log.string(), xdotool},
                        dir.path(), {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy"},
                        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Every size reached the game, as the window was given it, the last one 960 x 640 well before the end.
    std::ifstream in(log);
    std::string line, seen;
    int lastResizeFrame = 0;
    while (std::getline(in, line)) {
        const auto at = line.find(" resize ");
        if (at == std::string::npos) continue;
        seen += line.substr(at + 8) + " ";
        lastResizeFrame = std::stoi(line.substr(0, at));
    }
    EXPECT_EQ(seen, sizes + "960x640 ");
    EXPECT_LT(lastResizeFrame, 240);
    auto shot = rt::Png::readFile((dir / "out" / "frame-00300.png").string());
    auto title = rt::Png::readFile((fs::path(TOLLVANE_FIXTURES_DIR) / "e2e" / "title.png").string());
    ASSERT_TRUE(shot && title);
    ASSERT_EQ(shot->width(), 960);
    ASSERT_EQ(shot->height(), 640);
    // The window keeps the real clock: the title's blinking prompt may be caught in another phase.
    EXPECT_LT(golden::differentPixels(*shot, *title), 4000);
}

}  // namespace
