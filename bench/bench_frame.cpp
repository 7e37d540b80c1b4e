// One frame of the executable's loop on the demo scene, as the headless runner does it: the clock step,
// a touch, the queued work, the frame event and the composition of the 960 x 640 stage.
#include <benchmark/benchmark.h>

#include "app/shell/DemoScene.h"
#include "rt/backend/InputRouter.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/media/SoundMixer.h"
#include "rt/system/Clock.h"
#include "rt/system/Scheduler.h"

namespace {

void BM_HeadlessDemoFrame(benchmark::State& state) {
    rt::Clock::setVirtual(true);
    rt::Stage stage;
    auto scene = DemoScene::build(stage);
    rt::InputRouter router(stage);
    rt::BitmapData frame(stage.stageWidth(), stage.stageHeight(), false, 0xFF000000);
    int n = 0;
    for (auto _ : state) {
        rt::Clock::advance(33);
        router.setFrame(++n);
        if (n % 30 == 0) router.touchBegin(0, n % 960, (n * 7) % 640);
        if (n % 30 == 1) router.touchEnd(0, n % 960, (n * 7) % 640);
        rt::Scheduler::runPending();
        rt::SoundMixer::update();
        rt::Event enterFrame(rt::Event::ENTER_FRAME);
        stage.dispatchEvent(enterFrame);
        stage.render(frame);
        benchmark::DoNotOptimize(frame.getPixel32(0, 0));
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    rt::Clock::setVirtual(false);
}
BENCHMARK(BM_HeadlessDemoFrame)->Unit(benchmark::kMillisecond);

}  // namespace
