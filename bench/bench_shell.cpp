// The application shell headless, on the content pack the build wrote: the start-up of the game up to
// its first drawn title frame, a page switch with the first frame of the new page, and one frame of
// the title standing idle, each with the composition of the 960 x 640 stage a frame of the window does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Scheduler.h"

namespace {

using Tollvane_fla::MainTimeline;
namespace fs = std::filesystem;

// The runtime as the headless runner sets it up, with a data folder of its own.
struct Runtime {
    fs::path data = fs::temp_directory_path() / "tollvane_bench_shell";
    Runtime() {
        fs::remove_all(data);
        fs::create_directories(data);
        rt::Paths::setDataDir(data.string());
        rt::Paths::setContentDir((fs::path(TOLLVANE_BINARY_DIR) / "content").string());
        rt::Clock::setVirtual(true);
    }
    ~Runtime() {
        rt::Clock::setVirtual(false);
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
        rt::Paths::setContentDir("");
        fs::remove_all(data);
    }
};

// The game as main() starts it: the static tables, the stage and the start-up script.
struct Game {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(960, 640);
    std::unique_ptr<MainTimeline> timeline = std::make_unique<MainTimeline>();
    rt::BitmapData frame{960, 640, false, 0xFF000000};
    Game() {
        rt::SharedObject::resetCache();
        Data::Global::init();
        Data::G::init();
        timeline->stage = stage;
        timeline->frame1();
    }
    // One frame as the runner does it: the clock step, the queued work, the frame event, the drawing.
    void runFrame() {
        rt::Clock::advance(33);
        rt::Scheduler::runPending();
        rt::Event enterFrame(rt::Event::ENTER_FRAME);
        stage->dispatchEvent(enterFrame);
        stage->render(frame);
    }
};

void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) {
        Game game;
        // The start-up frames that only count, then the title's first frame.
        while (game.timeline->fcount <= 4) game.runFrame();
        game.runFrame();
        benchmark::DoNotOptimize(game.frame.getPixel32(0, 0));
    }
}
BENCHMARK(BM_StartUpToFirstTitleFrame)->Unit(benchmark::kMillisecond);

void BM_PageSwitch(benchmark::State& state) {
    Runtime runtime;
    Game game;
    for (int i = 0; i < 8; ++i) game.runFrame();
    const int pages[] = {MainTimeline::c_gamemap, MainTimeline::c_herolist, MainTimeline::c_cardlist,
                         MainTimeline::c_options, MainTimeline::c_cover};
    int n = 0;
    for (auto _ : state) {
        game.timeline->SetPage(pages[n++ % 5]);
        game.runFrame();
        benchmark::DoNotOptimize(game.frame.getPixel32(0, 0));
    }
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMillisecond);

void BM_IdleTitleFrame(benchmark::State& state) {
    Runtime runtime;
    Game game;
    for (int i = 0; i < 30; ++i) game.runFrame();
    for (auto _ : state) {
        game.runFrame();
        benchmark::DoNotOptimize(game.frame.getPixel32(0, 0));
    }
}
BENCHMARK(BM_IdleTitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
