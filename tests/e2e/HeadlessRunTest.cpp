// End-to-end runs of the real executable: headless with scripted input, and the window backend
// under a virtual X server.
#include <gtest/gtest.h>

#include <algorithm>

#include "LinkedPack.h"
#include "RunBinary.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "support/DemoScene.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<rt::BitmapData> readScreen(const fs::path& path) {
    if (!fs::exists(path)) return nullptr;
    return rt::Png::readFile(path.string());
}

class HeadlessRun : public ::testing::Test {
  protected:
    RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), tollvaneBin());
        return runProgram(args, dir.path());
    }
    TempDir dir{"e2e"};
};

TEST_F(HeadlessRun, OpensOnTheTitleATapLeadsOnAndEveryEventArrives) {
    std::ofstream(dir / "script.txt") << "# a tap, an arrow key, a trip to the background and a drag\n"
                                         "15 tap 600 500\n"
                                         "20 key 37 down\n"
                                         "21 key 37 up\n"
                                         "22 deactivate\n"
                                         "23 activate\n"
                                         "24 down 100 560 2\n"
                                         "25 move 140 560 2\n"
                                         "26 up 140 560 2\n";
    auto r = run({"--headless", "--frames", "40", "--script", (dir / "script.txt").string(), "--shot-at",
                  "10,20,30", "--out", (dir / "out").string(), "--data-dir", (dir / "data").string(),
                  "--log-input", (dir / "input.log").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    auto title = readScreen(dir / "out" / "frame-00010.png");
    auto next = readScreen(dir / "out" / "frame-00020.png");
    auto back = readScreen(dir / "out" / "frame-00030.png");
    ASSERT_TRUE(title && next && back);
    for (const auto& shot : {title, next, back}) {
        EXPECT_EQ(shot->width(), 960);
        EXPECT_EQ(shot->height(), 640);
    }
    // The tap leaves the title for the next page (a new player's first tutorial pages); the keys, the
    // trip to the background and the drag after it do not bring the title back.
    EXPECT_NE(TempDir::read(dir / "out" / "frame-00010.png"), TempDir::read(dir / "out" / "frame-00020.png"));
    EXPECT_NE(TempDir::read(dir / "out" / "frame-00010.png"), TempDir::read(dir / "out" / "frame-00030.png"));

    std::string log = TempDir::read(dir / "input.log");
    for (const char* line :
         {"15 touchBegin id=0 x=600 y=500 primary=1\n", "15 mouseDown x=600 y=500\n",
          "16 touchEnd id=0 x=600 y=500 primary=1\n", "20 keyDown code=37\n", "21 keyUp code=37\n",
          "22 deactivate\n", "23 activate\n", "24 touchBegin id=2 x=100 y=560 primary=1\n",
          "25 touchMove id=2 x=140 y=560 primary=1\n", "26 touchEnd id=2 x=140 y=560 primary=1\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "in\n" << log;
}

TEST_F(HeadlessRun, SameRunGivesTheSameScreens) {
    std::ofstream(dir / "script.txt") << "9 tap 200 200\n";
    for (const char* out : {"a", "b"}) {
        auto r =
            run({"--headless", "--frames", "12", "--script", (dir / "script.txt").string(), "--shot-every",
                 "4", "--out", (dir / out).string(), "--data-dir", (dir / "data").string(), "--seed", "7"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    for (const char* name : {"frame-00004.png", "frame-00008.png", "frame-00012.png"}) {
        std::string a = TempDir::read(dir / "a" / name);
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, TempDir::read(dir / "b" / name)) << name;
    }
    // Frames move on: the start-up frames, the title, and the page the tap led to.
    EXPECT_NE(TempDir::read(dir / "a" / "frame-00004.png"), TempDir::read(dir / "a" / "frame-00008.png"));
    EXPECT_NE(TempDir::read(dir / "a" / "frame-00008.png"), TempDir::read(dir / "a" / "frame-00012.png"));
}

TEST_F(HeadlessRun, BadInputIsRefusedWithTheReasonInOneShortLine) {
    std::ofstream(dir / "bad.txt") << "1 tap 10 10\n2 down 10\n";
    std::ofstream(dir / "tap.txt") << "1 tap 10 10\n";
    std::ofstream(dir / "afile") << "x";
    fs::create_directories(dir / "empty");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    // A pack whose global data file is empty, and packs without their art or their stories, the rest
    // as built.
    linkedPack(dir / "pack", {{"DataFiles/global.dat", ""}});
    linkedPack(dir / "no_art", {{"art", std::nullopt}});
    linkedPack(dir / "no_story", {{"story", std::nullopt}});
    // As long as one argument may be (128 KiB at most on Linux).
    const std::string huge = std::string(100000, 'x') + "\x01\xFF";
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
        int code = 0;  // the exit code, where the case pins it (else any but 0)
    };
    const Case cases[] = {
        {{"--headless", "--frames", "5", "--script", (dir / "bad.txt").string(), "--out",
          (dir / "out").string()},
         "line 2"},
        {{"--headless", "--frames", "5", "--script", (dir / "missing.txt").string()}, "cannot read"},
        {{"--headless", "--frames", "5", "--script", "/dev/zero"}, "'/dev/zero' is not a regular file"},
        {{"--headless", "--frames", "5", "--script", dir.str()}, "is a folder, not a file"},
        {{"--headless", "--frames", "five"}, "--frames"},
        {{"--headless", "--frames", "5", "--shot-at", "50"},
         "--shot-at: frame 50 is past the last frame, 5",
         2},
        {{"--headless"}, "--frames"},
        // A folder for the screens that cannot take them is found before the first frame, not after
        // the run has played to its last.
        {{"--headless", "--frames", "700", "--out", (dir / "afile").string(), "--data-dir",
          (dir / "data").string()},
         "the screens' folder '" + (dir / "afile").string() + "' (--out) is not a folder",
         2},
        {{"--headless", "--frames", "5", "--shot-every", "1", "--out", (dir / "afile" / "shots").string()},
         "(--out) cannot be made: '" + (dir / "afile").string() + "' is not a folder",
         2},
        {{"--headless", "--frames", "5", "--shot-at", "5", "--out", "/proc/self"},
         "the screens' folder '/proc/self' (--out) cannot be written",
         2},
        {{"--frames", "3", "--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--frames", "3", huge}, "unknown option 'xxxxxxxxxx"},
        {{"--headless", "--frames", "3", "--content-dir", (dir / "nowhere").string()},
         "the content folder '" + (dir / "nowhere").string() + "' (--content-dir) does not exist"},
        {{"--headless", "--frames", "3", "--content-dir", (dir / "empty").string()},
         "has no content pack: DataFiles/global.dat, spt_data/, lmi_data/, bgi_data/bg0.bgi, art/ and story/ "
         "are missing"},
        {{"--headless", "--frames", "3", "--content-dir", (dir / "no_art").string()},
         "(--content-dir) has no content pack: art/ is missing"},
        {{"--headless", "--frames", "3", "--content-dir", (dir / "no_story").string()},
         "(--content-dir) has no content pack: story/ is missing"},
        {{"--headless", "--frames", "3", "--data-dir", (dir / "afile").string()},
         "the data folder '" + (dir / "afile").string() + "' (--data-dir) is not a folder"},
        {{"--headless", "--frames", "3", "--data-dir", (dir / "afile" / "saves").string()},
         "(--data-dir) cannot be made: '" + (dir / "afile").string() + "' is not a folder"},
        {{"--headless", "--frames", "3", "--data-dir", (dir / "dangling").string()},
         "(--data-dir) cannot be made: it is a link to '" + (dir / "nowhere").string() +
             "', which does not exist"},
        {{"--headless", "--frames", "3", "--data-dir", (dir / "dangling" / "saves").string()},
         "(--data-dir) cannot be made: '" + (dir / "dangling").string() + "' is a link to '" +
             (dir / "nowhere").string() + "', which does not exist"},
        {{"--headless", "--frames", "3", "--data-dir", "/dev/null"},
         "'/dev/null' (--data-dir) is not a folder"},
        {{"--headless", "--frames", "3", "--data-dir", "/dev/full"},
         "'/dev/full' (--data-dir) is not a folder"},
        {{"--headless", "--frames", "3", "--data-dir", "/proc/self"}, "'/proc/self' (--data-dir) cannot be"},
        {{"--headless", "--frames", "3", "--data-dir", "/sys/kernel"},
         "'/sys/kernel' (--data-dir) cannot be"},
        {{"--headless", "--frames", "5", "--script", (dir / "tap.txt").string(), "--log-input", "/dev/full",
          "--data-dir", (dir / "data").string()},
         "cannot write the input log '/dev/full'"},
        {{"--headless", "--frames", "3", "--content-dir", (dir / "pack").string(), "--data-dir",
          (dir / "data").string()},
         "cannot give DataFiles/global.dat"},
        {{"--headless", "--frames", "3", "--lang", "fr"},
         "--lang 'fr': no such language; the languages are en (English) and zh (Chinese"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mentions);
        auto r = run(c.args);
        EXPECT_NE(r.exitCode, 0);
        if (c.code != 0) {
            EXPECT_EQ(r.exitCode, c.code);
        }
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err.substr(0, 500);
        // One line, not the usage text again, and not the whole of a long argument.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 500);
        EXPECT_LT(r.err.size(), 400u);
        EXPECT_EQ(r.err.find('\xFF'), std::string::npos);
        EXPECT_EQ(r.out.find(" frames"), std::string::npos) << "no frame was played: " << r.out;
    }
    EXPECT_FALSE(fs::exists(dir / "out"));
}

// A font configuration that finds no font at all: the start says so in one line, with the packages
// that bring the fonts, and stops before the title (headless and in a window alike), the data folder
// untouched.
TEST_F(HeadlessRun, WithoutAnyFontTheStartSaysWhichPackagesGiveThem) {
    fs::create_directories(dir / "no_fonts");
    std::ofstream(dir / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
        << "<fontconfig><dir>" << (dir / "no_fonts").string() << "</dir><cachedir>"
        << (dir / "font_cache").string() << "</cachedir></fontconfig>\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--frames", "30"},
                                                 std::vector<std::string>{"--frames", "30"}}) {
        std::vector<std::string> command = args;
        command.insert(command.end(),
                       {"--data-dir", (dir / "data").string(), "--out", (dir / "out").string()});
        command.insert(command.begin(), tollvaneBin());
        auto r = runProgram(command, dir.path(),
                            {"FONTCONFIG_FILE=" + (dir / "fonts.conf").string(), "DISPLAY=:7919"});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(
            r.err,
            "tollvane: no font was found, neither the game's own nor any other in the font configuration; "
            "install the game's fonts, Debian's packages fonts-dejavu-core, fonts-wqy-microhei, "
            "fonts-noto-core and fonts-symbola\n");
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir / "data" / "stores"));
}

// Fonts there, but none that draws Chinese, with the game in Chinese: its characters are boxes, and
// the debug log says once which package brings the font, as does the options' language line.
TEST_F(HeadlessRun, WithFontsButNoneForChineseTheLogAndTheOptionsNameThePackage) {
    const fs::path latin = "/usr/share/fonts/truetype/dejavu";
    if (!fs::is_directory(latin)) GTEST_SKIP() << "no DejaVu fonts in " << latin;
    std::ofstream(dir / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
        << "<fontconfig><dir>" << latin.string() << "</dir><cachedir>" << (dir / "font_cache").string()
        << "</cachedir></fontconfig>\n";
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    {
        // The player chose Chinese on the title of an earlier run.
        rt::Paths::setDataDir((dir / "data").string());
        rt::SharedObject::resetCache();
        auto store = rt::SharedObject::getLocal("tollvane");
        store->data.set("current_lang", rt::Value("b5"));
        store->data.set("intro_done", true);  // no pointing hand on the map to hold the top bar
        ASSERT_TRUE(store->flush());
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
    }
    // The title, then the map's options button.
    std::ofstream(dir / "script.txt") << "15 tap 480 320\n60 tap 735 31\n";
    auto r = runProgram(
        {tollvaneBin(), "--headless", "--frames", "100", "--script", (dir / "script.txt").string(),
         "--shot-at", "100", "--out", (dir / "out").string(), "--data-dir", (dir / "data").string()},
        dir.path(), {"FONTCONFIG_FILE=" + (dir / "fonts.conf").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = TempDir::read(dir / "data" / "debug.log");
    const std::string line = "install Debian's package fonts-wqy-microhei";
    const auto first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "said once\n" << log;
    auto options = readScreen(dir / "out" / "frame-00100.png");
    ASSERT_TRUE(options);
    EXPECT_TRUE(golden::matches(*options, "e2e", "options_without_a_chinese_font"));
}

TEST_F(HeadlessRun, HelpListsEveryWayToRunIt) {
    auto r = run({"--help"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* text :
         {"--headless", "--log-input FILE", "--lang CODE", "  en                   English\n",
          "  zh                   Chinese",
          "--render-frame SPRITE ACTION FRAME [--app APP] [--mirror] --out file.png",
          "close it (or press Ctrl+C in the terminal) to quit", "--redraw-all", "--check-rest"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// From the title through the map, a mission's set-up and its loading into the battle: every frame
// that rested or was drawn in part holds what drawing it whole gives.
TEST_F(HeadlessRun, FramesAtRestOrDrawnInPartEqualFramesDrawnWhole) {
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    std::ofstream(dir / "script.txt") << "15 tap 480 320\n40 tap 787 436\n60 tap 787 436\n80 tap 784 460\n"
                                         "130 tap 192 400\n160 tap 93 145\n180 tap 810 410\n"
                                         "220 tap 183 145\n240 tap 810 410\n290 tap 485 587\n"
                                         "330 tap 480 587\n350 tap 480 587\n";
    auto r = run({"--headless", "--frames", "420", "--script", (dir / "script.txt").string(), "--data-dir",
                  (dir / "data").string(), "--check-rest"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(HeadlessRun, AKnownLanguageRuns) {
    auto r = run({"--headless", "--frames", "2", "--lang", "zh-TW", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(HeadlessRun, ShowsAnArtSymbolOfTheContentPack) {
    // A symbol of our own as the whole art library, drawn by the runtime's scene.
    fs::create_directories(dir / "content" / "art");
    std::ofstream(dir / "content" / "art" / "demo_symbol.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-60 -40 120 80'>"
           "<g data-label='only'><rect x='-50' y='-30' width='100' height='60' fill='#12c8a0'/></g></svg>";
    rt::SymbolLibrary::setArtDir((dir / "content" / "art").string());
    rt::Stage stage(960, 640);
    auto scene = DemoScene::build(stage);
    rt::BitmapData shot(960, 640, false, 0xFF000000);
    stage.render(shot);
    rt::SymbolLibrary::setArtDir("");
    // The symbol is fitted into the framed spot at the lower right, centred above its label.
    EXPECT_EQ(shot.getPixel32(800, 465), 0xFF12C8A0u);
}

TEST(WindowRun, StartsUnderAVirtualDisplayAndDrawsAFrame) {
    std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("window");
    // SDL's software renderer: the virtual display's OpenGL driver is unloaded at exit with allocations
    // the leak checker of the sanitizer build cannot attribute, and drawing on the CPU is what a
    // virtual display does anyway.
    // An audio device that no machine has: the run says so in one line of its own and plays silently.
    auto r = runProgram({xvfb, "-a", tollvaneBin(), "--frames", "2", "--out", (dir / "out").string(),
                         "--data-dir", (dir / "data").string()},
                        dir.path(),
                        {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                         "SDL_AUDIODRIVER=alsa", "AUDIODEV=tollvane_no_such_device"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.rfind("tollvane: no audio device, playing without sound (", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    auto shot = readScreen(dir / "out" / "frame-00002.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 960);
    EXPECT_EQ(shot->height(), 640);
}

TEST(WindowRun, WithoutADisplaySaysSoInOneLineAndStops) {
    TempDir dir("no_display");
    auto r = runProgram({tollvaneBin(), "--frames", "3", "--data-dir", (dir / "data").string()}, dir.path(),
                        {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err,
              "tollvane: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); run with "
              "--headless --frames N to play without one\n");
}

TEST(WindowRun, AnUnreachableDisplayIsAnErrorNotAnInvisibleWindow) {
    TempDir dir("dead_display");
    auto r = runProgram({tollvaneBin(), "--frames", "3", "--data-dir", (dir / "data").string()}, dir.path(),
                        {"DISPLAY=:7919"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("':7919'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
