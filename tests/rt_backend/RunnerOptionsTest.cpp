/*
 * Checks the parts of the runner that are plain calculation: reading the command line, picking the
 * frames to save, the length of a frame, the size and place of the stage, and whether a display is
 * there. RunnerOptions::parse takes the arguments as a list of words and returns the filled-in
 * options or throws RunnerOptionsError. The pacing and window rules are static functions, each run
 * over a table of inputs and results. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rt/backend/FramePacing.h"
#include "rt/backend/RunnerOptions.h"
#include "rt/backend/SdlBackend.h"

namespace {

using rt::RunnerOptions;
using Args = std::vector<std::string>;

TEST(RunnerOptions, ReadsEveryOption) {
    // The seed is the largest unsigned 64-bit number, which a signed or floating-point reading
    // would not keep exactly.
    auto o = RunnerOptions::parse(Args{"--headless",  "--frames",    "40",
                                       "--script",    "s.txt",       "--shot-every",
                                       "5",           "--shot-at",   "30,10,7",
                                       "--heap-at",   "9,3",         "--out",
                                       "shots",       "--seed",      "18446744073709551615",
                                       "--data-dir",  "d",           "--content-dir",
                                       "c",           "--log-input", "in.log",
                                       "--lang",      "zh-TW",       "--redraw-all",
                                       "--check-rest"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 40);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.shotEvery, 5);
    // Frame lists come back in rising order, whatever order they were given in.
    EXPECT_EQ(o.shotAt, (std::vector<int>{7, 10, 30}));
    EXPECT_EQ(o.heapAt, (std::vector<int>{3, 9}));
    EXPECT_EQ(o.outDir, "shots");
    // Reading an empty optional is undefined, so the test stops here if no seed was set.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.logInput, "in.log");
    EXPECT_EQ(o.lang, "zh-TW");
    EXPECT_TRUE(o.redrawAll);
    EXPECT_TRUE(o.checkRest);

    // Without arguments the run has a window and no end: -1 stands for no frame limit, and the
    // seed is absent, not 0.
    auto window = RunnerOptions::parse(Args{});
    EXPECT_FALSE(window.headless);
    EXPECT_EQ(window.frames, -1);
    EXPECT_FALSE(window.seed.has_value());
    EXPECT_FALSE(window.redrawAll);
    EXPECT_FALSE(window.checkRest);
}

TEST(RunnerOptions, RefusesBadOptions) {
    // A number must be whole and fill its word, so 12x is refused. Frames to save count from 1, so
    // "3,0" fails on its second entry, and "3,,4" on the empty one between the commas.
    const Args cases[] = {
        {"--frames"},         {"--frames", "ten"},   {"--frames", "-1"},
        {"--frames", "12x"},  {"--shot-every", "0"}, {"--shot-at", "3,,4"},
        {"--shot-at", "3,0"}, {"--heap-at", "0"},    {"--seed", "-5"},
        {"--out", ""},        {"--fullscreen"},      {"--headless"},  // a headless run needs a frame count
    };
    for (const auto& args : cases) {
        // Needs at least one word in each case.
        SCOPED_TRACE(args[0]);
        EXPECT_THROW(RunnerOptions::parse(args), rt::RunnerOptionsError);
    }
}

TEST(RunnerOptions, ErrorsQuoteTheOffendingTextShortAndEscaped) {
    // The length is 1048576 + 2 = 1048578 bytes. The message shows the first 60 and the total, so
    // the two unprintable bytes at the end are not quoted.
    const std::string huge = std::string(1 << 20, 'x') + "\x01\xFF";
    struct Case {
        Args args;
        std::string message;
    };
    // Control bytes are quoted as \x and two capital hex digits, so an escape sequence is shown
    // and not obeyed by the terminal. The frame limit is compared with the shots once all words
    // are read: it is caught even where --shot-at comes before --frames.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--lang", ""}, "--lang: empty language tag"},
        {{"--bogus\x1b[2J"}, "unknown option '--bogus\\x1B[2J' (--help lists the options)"},
        {{"--frames", "1\n2"}, "--frames: expected a whole number from 0 to 100000000, got '1\\x0A2'"},
        // A shot the run never reaches: its last frame is before it.
        {{"--headless", "--frames", "5", "--shot-at", "3,50"},
         "--shot-at: frame 50 is past the last frame, 5 (--frames)"},
        {{"--shot-at", "9", "--frames", "0"}, "--shot-at: frame 9 is past the last frame, 0 (--frames)"},
        {{huge},
         "unknown option '" + std::string(60, 'x') + "'... (1048578 bytes) (--help lists the options)"},
    };
    for (const auto& c : cases) {
        try {
            RunnerOptions::parse(c.args);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const rt::RunnerOptionsError& e) {
            // The whole message is compared, so a change of wording in the parser has to be made
            // here too.
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(RunnerOptions, PicksScreenshotFrames) {
    auto every =
        RunnerOptions::parse(Args{"--headless", "--frames", "20", "--shot-every", "6", "--shot-at", "7"});
    std::vector<int> shots;
    for (int f = 1; f <= 20; ++f)
        if (every.isShot(f)) shots.push_back(f);
    // Both options add up: 6, 12 and 18 from --shot-every, and 7 from --shot-at. Frame 20 is not
    // among them, as the last frame is kept by default only when no shot option is given.
    EXPECT_EQ(shots, (std::vector<int>{6, 7, 12, 18}));

    // With a folder but no shot option, the last frame is kept.
    auto last = RunnerOptions::parse(Args{"--frames", "2", "--out", "d"});
    EXPECT_FALSE(last.isShot(1));
    EXPECT_TRUE(last.isShot(2));
    auto none = RunnerOptions::parse(Args{"--frames", "2"});
    EXPECT_FALSE(none.isShot(2));
    // The last frame itself can be shot; a window run without a frame count has no last frame.
    EXPECT_TRUE(RunnerOptions::parse(Args{"--frames", "5", "--shot-at", "5"}).isShot(5));
    EXPECT_TRUE(RunnerOptions::parse(Args{"--shot-at", "50"}).isShot(50));
}

TEST(FramePacing, FrameTimeFollowsTheStageRate) {
    struct Case {
        double rate;
        double ms;
    };
    // A frame lasts 1000 / rate ms, held between 1 and 100000: 1e-9 would ask for 1e12 ms and gets
    // the upper limit. Zero, negative and NaN rates fall back to 30.303. NaN needs care, because a
    // test such as rate <= 0 is false for it.
    const Case cases[] = {
        {30.303, 1000 / 30.303}, {58.83, 1000 / 58.83}, {0.1, 10000},  {0, 1000 / 30.303},
        {-4, 1000 / 30.303},     {NAN, 1000 / 30.303},  {INFINITY, 1}, {1e-9, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_DOUBLE_EQ(rt::FramePacing::frameMs(c.rate), c.ms);
    }
}

TEST(SdlBackend, StageIsFittedIntoTheWindowKeepingItsShape) {
    struct Case {
        int outW, outH;
        double x, y, scale;
    };
    // The scale is the smaller of the two ratios, and the space left over is split evenly. For
    // 1920 x 640 the ratios are 2 and 1, so the stage stays 960 wide and each bar gets (1920 -
    // 960) / 2 = 480. An empty window gives scale 1, not 0.
    const Case cases[] = {
        {960, 640, 0, 0, 1},     {1920, 1280, 0, 0, 2},
        {1920, 640, 480, 0, 1},   // wide window: bars left and right
        {480, 640, 0, 160, 0.5},  // tall window: bars above and below
        {0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        auto v = rt::SdlBackend::fitStage(960, 640, c.outW, c.outH);
        EXPECT_DOUBLE_EQ(v.offsetX, c.x);
        EXPECT_DOUBLE_EQ(v.offsetY, c.y);
        EXPECT_DOUBLE_EQ(v.scale, c.scale);
    }
}

// The stage a window of any size holds: the window's own size where it can, square when the window is
// narrower than tall, grown to the smallest stage on a short side, and shrunk keeping the window's
// shape (so that, scaled up, it still fills the window) past the largest.
TEST(SdlBackend, TheStageFollowsTheWindowWithinItsSmallestAndLargestSize) {
    struct Case {
        int outW, outH, stageW, stageH;
    };
    // The limits are 480 x 320 and 4096 x 2560. 5120 x 2880 shrinks by 0.8 to 4096 x 2304, while
    // 4096 x 4096 is stopped by its height and becomes 2560 x 2560. 8 x 640 is first cut to a
    // square of 8, then each side grows to its minimum. 32767 x 2000 shrinks to a height of 250,
    // which is raised to 320. With sides of 2147483647, a product of the two would overflow an
    // int.
    const Case cases[] = {
        {960, 640, 960, 640},     {600, 800, 600, 600},
        {1, 1, 480, 320},         {0, -5, 480, 320},
        {960, 8, 960, 320},       {8, 640, 480, 320},
        {300, 200, 480, 320},     {3840, 2160, 3840, 2160},
        {5120, 2880, 4096, 2304}, {4096, 4096, 2560, 2560},
        {8192, 1, 4096, 320},     {16384, 16384, 2560, 2560},
        {32767, 2000, 4096, 320}, {2147483647, 2147483647, 2560, 2560},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + " x " + std::to_string(c.outH));
        int w = 0, h = 0;
        rt::SdlBackend::followedStageSize(c.outW, c.outH, w, h);
        EXPECT_EQ(w, c.stageW);
        EXPECT_EQ(h, c.stageH);
    }
}

TEST(SdlBackend, NeedsADisplayUnlessADriverIsNamed) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        bool available;
    };
    // An empty string counts like a variable that is not set, and one of the three being set is
    // enough.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false}, {"", "", "", false},
        {":0", nullptr, nullptr, true},     {nullptr, "wayland-0", nullptr, true},
        {nullptr, nullptr, "kmsdrm", true},
    };
    for (const auto& c : cases) {
        std::string problem = rt::SdlBackend::displayProblem(c.display, c.wayland, c.driver);
        EXPECT_EQ(problem.empty(), c.available) << problem;
        // The reason has to name both the trouble and the way round it, and fit on one line.
        if (!c.available) {
            EXPECT_NE(problem.find("no display"), std::string::npos) << problem;
            EXPECT_NE(problem.find("--headless"), std::string::npos) << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        }
    }
}

}  // namespace
