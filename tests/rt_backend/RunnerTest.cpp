#include <gtest/gtest.h>

#include "rt/backend/HeadlessBackend.h"
#include "rt/backend/Runner.h"
#include "rt/display/Stage.h"
#include "rt/input/TouchEvent.h"
#include "rt/media/Sound.h"
#include "rt/media/SoundChannel.h"
#include "rt/storage/Paths.h"
#include "rt/system/Clock.h"
#include "rt/system/Scheduler.h"
#include "support/TempDir.h"

namespace {

rt::RunnerOptions headless(int frames, const std::string& script = "") {
    rt::RunnerOptions o;
    o.headless = true;
    o.frames = frames;
    o.script = script;
    return o;
}

class HeadlessRunner : public ::testing::Test {
  protected:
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
    rt::Sound silence("no-such-file.ogg");
    std::shared_ptr<rt::SoundChannel> channel;
    int frame = 0;
    stage.addEventListener(rt::TouchEvent::TOUCH_BEGIN, [&](rt::Event&) { stamp("touch"); });
    stage.addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        ++frame;
        stamp("enter");
        if (frame == 1) {
            rt::Scheduler::post([&] { stamp("task"); });
            channel = silence.play();
            channel->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { stamp("sound"); });
        }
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
        if (++frame == 3) throw std::runtime_error("boom");
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitFailure);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("frame 3: uncaught error: boom"),
              std::string::npos);
    EXPECT_EQ(runner.framesRun(), 2);
}

TEST_F(HeadlessRunner, ABadScriptStopsBeforeTheFirstFrame) {
    std::ofstream(dir / "bad.txt") << "1 tap 1 2\n2 wiggle 3 4\n";
    rt::Runner runner(headless(5, (dir / "bad.txt").string()), std::make_unique<rt::HeadlessBackend>());
    std::string error;
    EXPECT_FALSE(runner.start(error));
    EXPECT_NE(error.find("line 2: unknown command 'wiggle'"), std::string::npos) << error;
}

TEST_F(HeadlessRunner, ScreensAreWrittenForTheChosenFrames) {
    auto options = headless(4);
    options.shotAt = {1, 3};
    options.outDir = (dir / "out").string();
    rt::Runner runner(options, std::make_unique<rt::HeadlessBackend>());
    std::string error;
    ASSERT_TRUE(runner.start(error));
    rt::Stage stage;
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.run(stage), rt::Runner::kExitOk);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(runner.shotsWritten(), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "frame-00001.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "frame-00002.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "frame-00003.png"));
}

}  // namespace
