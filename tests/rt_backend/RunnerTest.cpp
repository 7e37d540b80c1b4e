/*
 * Runs the frame loop without a real window and checks what happens in each frame, in what order,
 * and what is drawn, shown and saved. A test fills in RunnerOptions, gives the Runner a backend,
 * calls start, and on success calls run with a Stage whose listeners play the part of the game.
 * Backends derived from HeadlessBackend imitate a hidden window or a machine without a display and
 * note what the runner asks of them, while a counting square tells how often it was really
 * painted. Two tables check the decisions behind this on their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rt/backend/HeadlessBackend.h"
#include "rt/backend/Runner.h"
#include "rt/backend/WindowVisibility.h"
#include "rt/display/Shape.h"
#include "rt/display/RenderContext.h"
#include "rt/display/Stage.h"
#include "rt/input/TouchEvent.h"
#include "rt/media/Sound.h"
#include "rt/media/SoundChannel.h"
#include "rt/storage/Paths.h"
#include "rt/system/Clock.h"
#include "rt/system/Scheduler.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Fills in the options directly, so the checks of the command line parser do not apply and a test
// has to give a frame count that ends the run.
rt::RunnerOptions headless(int frames, const std::string& script = "") {
    rt::RunnerOptions o;
    o.headless = true;
    o.frames = frames;
    o.script = script;
    return o;
}

class HeadlessRunner : public ::testing::Test {
  protected:
    // The queue, the data folder and the clock belong to the process, not to a runner. A task left
    // in the queue could refer to locals of a finished test, so it is dropped before the next test
    // can run it.
    void TearDown() override {
        rt::Scheduler::clear();
        rt::Paths::setDataDir("");
        rt::Clock::setVirtual(false);
    }
    TempDir dir{"runner"};
};

TEST_F(HeadlessRunner, EachFrameRunsInputThenQueuedWorkThenSoundThenEnterFrame) {
    std::ofstream(dir / "s.txt") << "2 down 10 20\n";
    rt::Runner runner(headless(3, (dir / "s.txt").string()), std::make_unique<rt::HeadlessBackend>());
    std::string error;
    ASSERT_TRUE(runner.start(error)) << error;
    rt::Stage stage;
    stage.frameRate = 30.303;

    std::vector<std::string> seen;
    auto stamp = [&](const std::string& what) {
        seen.push_back(what + "@" + std::to_string(rt::getTimer()));
    };
    // The file does not exist. The test relies on play() still giving a channel and on that
    // channel reporting its end on the next frame.
    rt::Sound silence("no-such-file.ogg");
    // Held outside the listener, so the channel lives on after the frame that started it.
    std::shared_ptr<rt::SoundChannel> channel;
    int frame = 0;
    stage.addEventListener(rt::TouchEvent::TOUCH_BEGIN, [&](rt::Event&) { stamp("touch"); });
    stage.addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        ++frame;
        stamp("enter");
        // Both are requested from the enterFrame of frame 1, when that frame's turn for queued
        // work and sound is over. They therefore show up in frame 2, before its own enterFrame.
        if (frame == 1) {
            rt::Scheduler::post([&] { stamp("task"); });
            channel = silence.play();
            channel->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { stamp("sound"); });
        }
        // Takes effect with the wait before frame 3, which starts at 66 + 10000 = 10066 ms.
        if (frame == 2) stage.frameRate = 0.1;  // the game's background rate
    });
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitOk);
    EXPECT_EQ(runner.framesRun(), 3);
    // The virtual clock moves one frame's time before each frame: 33 ms at 30.303, 10 s at 0.1.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter@33", "touch@66", "task@66", "sound@66", "enter@66",
                                              "enter@10066"}));
}

TEST_F(HeadlessRunner, AnErrorEscapingAFrameEndsTheRunWithFailure) {
    rt::Runner runner(headless(10), std::make_unique<rt::HeadlessBackend>());
    std::string error;
    ASSERT_TRUE(runner.start(error));
    rt::Stage stage;
    int frame = 0;
    stage.addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        // Thrown from inside a listener, so it has to travel out through the stage's event sending
        // before the runner can catch it.
        if (++frame == 3) throw std::runtime_error("boom");
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitFailure);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("frame 3: uncaught error: boom"),
              std::string::npos);
    // Frame 3 broke off and is not counted as run, although the message names it.
    EXPECT_EQ(runner.framesRun(), 2);
}

TEST_F(HeadlessRunner, ABadScriptStopsBeforeTheFirstFrame) {
    // The first line is valid, which shows that start reads the whole script and does not wait for
    // frame 2 to come up.
    std::ofstream(dir / "bad.txt") << "1 tap 1 2\n2 wiggle 3 4\n";
    rt::Runner runner(headless(5, (dir / "bad.txt").string()), std::make_unique<rt::HeadlessBackend>());
    std::string error;
    EXPECT_FALSE(runner.start(error));
    EXPECT_NE(error.find("line 2: unknown command 'wiggle'"), std::string::npos) << error;
}

TEST_F(HeadlessRunner, ScreensAreWrittenForTheChosenFrames) {
    auto options = headless(4);
    options.shotAt = {1, 3};
    // The folder is not created here; the runner has to make it before the first picture.
    options.outDir = (dir / "out").string();
    rt::Runner runner(options, std::make_unique<rt::HeadlessBackend>());
    std::string error;
    ASSERT_TRUE(runner.start(error));
    rt::Stage stage;
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitOk);
    // Ends the capture begun above and drops the text, keeping it out of the test report.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(runner.shotsWritten(), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "frame-00001.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "frame-00002.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "frame-00003.png"));
}

// A headless backend whose window is out of sight on some frames; it counts what it is shown.
class HidingBackend : public rt::HeadlessBackend {
  public:
    // One entry for each frame, frame 1 first. A run with more frames than entries makes at()
    // throw.
    explicit HidingBackend(std::vector<bool> visibleOnFrame) : visibleOnFrame_(std::move(visibleOnFrame)) {}
    // The runner waits once before each frame, so counting the calls gives the number of the
    // current frame. Until the first wait the count is 0 and visible() has no entry to look up.
    void waitForFrame(double frameRate) override {
        rt::HeadlessBackend::waitForFrame(frameRate);
        ++frame_;
    }
    bool visible() const override { return visibleOnFrame_.at(static_cast<std::size_t>(frame_ - 1)); }
    // The call is noted and then passed on, so the base class goes on keeping its totals of frames
    // and pixels.
    void present(const rt::BitmapData& frame, const rt::Rectangle& changed) override {
        presented.push_back(frame_);
        areas.push_back(changed);
        rt::HeadlessBackend::present(frame, changed);
    }
    // Hides the function presented() for code that holds a HidingBackend. The totals are read
    // through runner.backend() instead.
    std::vector<int> presented;
    std::vector<rt::Rectangle> areas;

  private:
    std::vector<bool> visibleOnFrame_;
    int frame_ = 0;
};

// A square that counts how often it is drawn.
class CountedSquare : public rt::Shape {
  public:
    CountedSquare() {
        graphics().beginFill(0xFF0000);
        graphics().drawRect(0, 0, 10, 10);
        graphics().endFill();
    }
    // Goes up each time the square is painted, whether the picture is meant for the window, a file
    // or a check.
    void renderContent(rt::RenderContext& ctx) override {
        ++draws;
        rt::Shape::renderContent(ctx);
    }
    int draws = 0;
};

TEST_F(HeadlessRunner, FramesOutOfSightRunTheGameButAreNeitherDrawnNorShown) {
    auto options = headless(5);
    options.shotAt = {3};
    options.outDir = (dir / "out").string();
    auto backend = std::make_unique<HidingBackend>(std::vector<bool>{true, false, false, false, true});
    // Taken before ownership moves to the runner, and valid for as long as the runner lives.
    auto* hiding = backend.get();
    rt::Runner runner(options, std::move(backend));
    std::string error;
    ASSERT_TRUE(runner.start(error)) << error;
    rt::Stage stage;
    auto square = std::make_shared<CountedSquare>();
    stage.addChild(square);
    int enterFrames = 0;
    // The square moves on every frame: each frame that can be seen or is saved has something to draw.
    stage.addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { square->setX(++enterFrames); });
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitOk);
    testing::internal::GetCapturedStdout();
    // The game goes through all five frames, but only three are painted: 1 and 5 are seen and 3 is
    // saved, while 2 and 4 are neither.
    EXPECT_EQ(enterFrames, 5);
    EXPECT_EQ(hiding->presented, (std::vector<int>{1, 5}));
    // A screenshot frame is drawn and saved even out of sight.
    EXPECT_EQ(square->draws, 3);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "frame-00003.png"));
}

TEST_F(HeadlessRunner, AStillScreenIsDrawnAndShownOnceAndAChangeInPart) {
    // draws counts paintings of the square, framesDrawn the frames the runner reports as drawn.
    // Checks add to the first alone: 2 + 5 = 7 paintings against 2 frames. inPart counts the drawn
    // frames in which just the changed area was painted, here frame 4, and none when each frame is
    // redrawn whole.
    struct Case {
        const char* name;
        bool redrawAll, checkRest;
        int draws, framesDrawn, inPart;
        std::vector<int> presented;
    };
    // Frames 1-3 still, the square moves on frame 4, frames 5-6 still again. Checking draws each frame
    // whole besides (the square 5 more times), and finds no difference.
    const Case cases[] = {
        {"resting", false, false, 2, 2, 1, {1, 4}},
        {"checked", false, true, 7, 2, 1, {1, 4}},
        {"redrawing every frame", true, false, 6, 6, 0, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = headless(6);
        // Saving every frame must not force a still screen to be drawn again: in the resting case
        // six pictures come from two drawn frames.
        options.shotEvery = 1;
        // A folder for each case, so the pictures of one cannot be taken for those of another.
        options.outDir = (dir / c.name).string();
        options.redrawAll = c.redrawAll;
        options.checkRest = c.checkRest;
        auto backend = std::make_unique<HidingBackend>(std::vector<bool>(6, true));
        auto* shown = backend.get();
        rt::Runner runner(options, std::move(backend));
        std::string error;
        ASSERT_TRUE(runner.start(error)) << error;
        rt::Stage stage(200, 100);
        auto backdrop = std::make_shared<rt::Shape>();
        backdrop->graphics().beginFill(0x336699);
        backdrop->graphics().drawRect(0, 0, 200, 100);
        stage.addChild(backdrop);
        auto square = std::make_shared<CountedSquare>();
        stage.addChild(square);
        int frame = 0;
        stage.addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
            if (++frame == 4) square->setX(50);
        });
        testing::internal::CaptureStdout();
        EXPECT_EQ(runner.run(stage), rt::Runner::kExitOk);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(square->draws, c.draws);
        EXPECT_EQ(runner.framesDrawn(), c.framesDrawn);
        EXPECT_EQ(runner.framesDrawnInPart(), c.inPart);
        EXPECT_EQ(shown->presented, c.presented);
        // Every frame is saved all the same.
        EXPECT_EQ(runner.shotsWritten(), 6);
    }
}

// A drawing that changes without telling the stage (from its second drawing on it paints a blue
// corner over its square): the check of a frame at rest finds the difference, says which frame, and
// the run fails.
TEST_F(HeadlessRunner, ACheckedFrameAtRestThatDiffersFromTheWholeFrameFailsTheRun) {
    class Changing : public CountedSquare {
      public:
        void renderContent(rt::RenderContext& ctx) override {
            CountedSquare::renderContent(ctx);
            // The call above has already raised draws, so it is 1 during the first painting, which
            // stays plain. In frame 2 the kept picture has no corner while the whole drawing made
            // for the check has one, and the two differ.
            if (draws < 2) return;
            cairo_t* cr = ctx.cairo();
            cairo_set_source_rgb(cr, 0, 0, 1);
            cairo_rectangle(cr, 0, 0, 2, 2);
            cairo_fill(cr);
        }
    };
    auto options = headless(4);
    options.checkRest = true;
    rt::Runner runner(options, std::make_unique<HidingBackend>(std::vector<bool>(4, true)));
    std::string error;
    ASSERT_TRUE(runner.start(error)) << error;
    rt::Stage stage(200, 100);
    auto changing = std::make_shared<Changing>();
    changing->setX(30);
    stage.addChild(changing);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitFailure);
    testing::internal::GetCapturedStdout();
    // Compared in full, so the run may print this one line and nothing else, although four frames
    // were asked for.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tollvane: frame 2: a frame at rest differs from the frame drawn whole\n");
}

// A still backdrop with a small square; the square moves on the frames named.
struct SquareOverBackdrop {
    // The listener captures this, so the scene must not be moved and has to outlive the run. The
    // backdrop is added first, which puts the square in front of it.
    explicit SquareOverBackdrop(rt::Stage& stage, std::vector<int> movesOn) : moves(std::move(movesOn)) {
        backdrop->graphics().beginFill(0x336699);
        backdrop->graphics().drawRect(0, 0, 200, 100);
        stage.addChild(backdrop);
        square->setX(20);
        square->setY(30);
        stage.addChild(square);
        stage.addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) {
            ++frame;
            // The square moves 40 to the right for each matching entry; a frame named twice would
            // move it by 80.
            for (int m : moves)
                if (m == frame) square->setX(square->x() + 40);
        });
    }
    std::shared_ptr<rt::Shape> backdrop = std::make_shared<rt::Shape>();
    std::shared_ptr<CountedSquare> square = std::make_shared<CountedSquare>();
    std::vector<int> moves;
    int frame = 0;
};

TEST_F(HeadlessRunner, TheWindowIsSentTheWholeFrameFirstThenOnlyWhatChanged) {
    auto backend = std::make_unique<HidingBackend>(std::vector<bool>(6, true));
    auto* shown = backend.get();
    rt::Runner runner(headless(6), std::move(backend));
    std::string error;
    ASSERT_TRUE(runner.start(error)) << error;
    rt::Stage stage(200, 100);
    SquareOverBackdrop scene(stage, {4});
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitOk);
    testing::internal::GetCapturedStdout();
    // Frames 2, 3, 5 and 6 show what the window shows already: nothing is sent.
    ASSERT_EQ(shown->presented, (std::vector<int>{1, 4}));
    EXPECT_TRUE(shown->areas[0].equals(rt::Rectangle(0, 0, 200, 100)));
    // Frame 4 sends whole pixels around where the square was and where it is, a small part of the frame.
    const rt::Rectangle part = shown->areas[1];
    // The changed area may have fractions, but a window is updated in whole pixels.
    EXPECT_EQ(part.x, std::floor(part.x));
    EXPECT_EQ(part.width, std::floor(part.width));
    // The square is 10 wide and moves from x 20 to x 60, so the old and new places together reach
    // from 20 to 70.
    EXPECT_TRUE(part.containsRect(rt::Rectangle(20, 30, 50, 10)));
    // The limit is 2000 pixels. The area needed is 50 x 10 = 500, which leaves room for a margin
    // around it.
    EXPECT_LT(part.width * part.height, 200 * 100 / 10);
    const rt::Backend::Presented sent = runner.backend().presented();
    EXPECT_EQ(sent.frames, 2);
    // 20000 pixels for the first frame plus the area of the part. The frames at rest add nothing.
    EXPECT_EQ(sent.pixels, 200 * 100 + static_cast<std::int64_t>(part.width * part.height));
    EXPECT_TRUE(sent.last.equals(part));
}

TEST_F(HeadlessRunner, WhatWasDrawnOutOfSightIsSentWhenTheWindowIsSeenAgain) {
    // Frame 2 is saved out of sight with the square moved; frames 3 and 4 are out of sight and move it
    // again (not drawn); frame 5 is seen again with nothing new moved since frame 4.
    auto options = headless(6);
    options.shotAt = {2};
    options.outDir = (dir / "out").string();
    auto backend = std::make_unique<HidingBackend>(std::vector<bool>{true, false, false, false, true, true});
    auto* shown = backend.get();
    rt::Runner runner(options, std::move(backend));
    std::string error;
    ASSERT_TRUE(runner.start(error)) << error;
    rt::Stage stage(200, 100);
    // The square goes from x 20 to 60 on frame 2 and to 100 on frame 4.
    SquareOverBackdrop scene(stage, {2, 4});
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitOk);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(shown->presented, (std::vector<int>{1, 5}));
    // The square was at x 20 when last shown, and at x 100 now: the part sent holds all its travel.
    EXPECT_TRUE(shown->areas[1].containsRect(rt::Rectangle(20, 30, 90, 10)));
    EXPECT_LT(shown->areas[1].width * shown->areas[1].height, 200 * 100 / 2);
}

TEST_F(HeadlessRunner, RedrawingEveryFrameSendsTheWholeFrameEachFrame) {
    auto options = headless(5);
    // The square moves on frame 3 alone, so the other frames are sent only because of this option.
    options.redrawAll = true;
    rt::Runner runner(options, std::make_unique<rt::HeadlessBackend>());
    std::string error;
    ASSERT_TRUE(runner.start(error)) << error;
    rt::Stage stage(200, 100);
    SquareOverBackdrop scene(stage, {3});
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitOk);
    testing::internal::GetCapturedStdout();
    const rt::Backend::Presented sent = runner.backend().presented();
    EXPECT_EQ(sent.frames, 5);
    // The count comes from HeadlessBackend itself: 5 frames of 20000 pixels.
    EXPECT_EQ(sent.pixels, 5 * 200 * 100);
}

TEST(Runner, DrawsWhatCanBeSeenOrIsSaved) {
    struct Case {
        bool visible, shot, render, present;
    };
    // A frame is drawn when it is seen or saved, but presented only when it is seen. The last row
    // is the one that tells the two apart.
    const Case cases[] = {
        {true, false, true, true},
        {true, true, true, true},
        {false, false, false, false},
        {false, true, true, false},
    };
    for (const auto& c : cases) {
        auto work = rt::Runner::frameWork(c.visible, c.shot);
        EXPECT_EQ(work.render, c.render) << c.visible << c.shot;
        EXPECT_EQ(work.present, c.present) << c.visible << c.shot;
    }
}

TEST(WindowVisibility, FollowsTheWindowSystemsNotices) {
    using N = rt::WindowVisibility::Notice;
    struct Case {
        std::vector<N> notices;
        bool visible;
    };
    // A new tracker counts as visible until a notice says otherwise. Restored and Maximized end
    // being minimised, Shown ends being hidden, and neither ends the other state. Exposed ends
    // both at once.
    const Case cases[] = {
        {{}, true},
        {{N::Minimized}, false},
        {{N::Hidden}, false},
        {{N::Minimized, N::Restored}, true},
        {{N::Minimized, N::Maximized}, true},
        {{N::Hidden, N::Shown}, true},
        // Minimised and hidden are separate: both must end.
        {{N::Minimized, N::Hidden, N::Shown}, false},
        {{N::Hidden, N::Minimized, N::Restored}, false},
        {{N::Minimized, N::Hidden, N::Restored, N::Shown}, true},
        // A repaint request means part of the window is on screen.
        {{N::Minimized, N::Hidden, N::Exposed}, true},
    };
    for (const auto& c : cases) {
        rt::WindowVisibility v;
        for (N n : c.notices) v.note(n);
        EXPECT_EQ(v.visible(), c.visible) << c.notices.size();
    }
}

// A backend that cannot run on this machine, and notes whether a sound device was asked for.
class UnavailableBackend : public rt::HeadlessBackend {
  public:
    // The flag belongs to the test because the runner owns this backend. It must outlive the
    // runner.
    explicit UnavailableBackend(bool* audioAsked) : audioAsked_(audioAsked) {}
    bool available(std::string& why) const override {
        why = "no display";
        return false;
    }
    // Returning no device is enough here, as the flag records that the call was made.
    std::unique_ptr<rt::AudioDevice> makeAudioDevice(std::string&) override {
        *audioAsked_ = true;
        return nullptr;
    }

  private:
    bool* audioAsked_;
};

TEST_F(HeadlessRunner, StartRefusesWhatTheGameCannotRunWithAndSaysWhy) {
    // Three kinds of folder are needed: pack is complete, partial has one of the three entries and
    // a plain file in place of another, and the temporary folder itself has none.
    fs::create_directories(dir / "pack" / "spt_data");
    fs::create_directories(dir / "pack" / "lmi_data");
    std::ofstream(dir / "pack" / "global.dat") << "x";
    fs::create_directories(dir / "partial");
    std::ofstream(dir / "partial" / "global.dat") << "x";
    std::ofstream(dir / "partial" / "lmi_data") << "a file where a folder belongs";
    rt::RunnerNeeds needs;
    // A name that ends in a slash must be a folder. That is why the plain file lmi_data in partial
    // is reported as missing along with spt_data.
    needs.content = {"global.dat", "spt_data/", "lmi_data/"};
    // The language asked for is matched by its first part, ignoring case, with a hyphen or an
    // underscore after it: zh-TW finds zh and EN_gb finds en.
    needs.languages = {{"en", "English"}, {"zh", "Chinese"}};
    auto with = [&](const fs::path& content, const std::string& lang = "") {
        auto o = headless(1);
        o.contentDir = content.string();
        o.lang = lang;
        return o;
    };
    struct Case {
        rt::RunnerOptions options;
        int code;              // kExitOk: starts
        std::string mentions;  // in the reason
    };
    // An unknown language is a mistake in the command and gives the usage code; trouble with the
    // content folder gives the general failure code. Missing entries are listed in the order of
    // needs.content.
    const Case cases[] = {
        {with(dir / "pack"), rt::Runner::kExitOk, ""},
        {with(dir / "pack", "zh-TW"), rt::Runner::kExitOk, ""},
        {with(dir / "pack", "EN_gb"), rt::Runner::kExitOk, ""},
        {with(dir / "pack", "fr"), rt::Runner::kExitUsage,
         "--lang 'fr': no such language; the languages are en (English) and zh (Chinese)"},
        {with(dir / "nowhere"), rt::Runner::kExitFailure,
         "the content folder '" + (dir / "nowhere").string() + "' (--content-dir) does not exist"},
        {with(dir / "pack" / "global.dat"), rt::Runner::kExitFailure, "is not a folder"},
        {with(dir / "partial"), rt::Runner::kExitFailure,
         "has no content pack: spt_data/ and lmi_data/ are missing"},
        {with(dir.path()), rt::Runner::kExitFailure,
         "has no content pack: global.dat, spt_data/ and lmi_data/ are missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.contentDir + " " + c.options.lang);
        rt::Runner runner(c.options, std::make_unique<rt::HeadlessBackend>(), needs);
        std::string error;
        EXPECT_EQ(runner.start(error), c.code == rt::Runner::kExitOk) << error;
        // A start that succeeds has no failure code or reason to compare.
        if (c.code == rt::Runner::kExitOk) continue;
        EXPECT_EQ(runner.startFailureCode(), c.code);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // The content folder is shared state as well, and TearDown resets the data folder but not this
    // one.
    rt::Paths::setContentDir("");

    // A backend that cannot run stops the start before any device is opened.
    bool audioAsked = false;
    rt::Runner runner(headless(1), std::make_unique<UnavailableBackend>(&audioAsked));
    std::string error;
    // This runner is given no needs, so the backend's refusal is the one reason to stop, and its
    // text is passed on unchanged.
    EXPECT_FALSE(runner.start(error));
    EXPECT_EQ(error, "no display");
    EXPECT_EQ(runner.startFailureCode(), rt::Runner::kExitFailure);
    EXPECT_FALSE(audioAsked);
}

}  // namespace
