// The world map at 960 x 640: a frame with nothing moving (the frame handler's map step and the
// composition of the stage), and a frame while the strip of act pictures slides from one act to the
// next.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/storage/Paths.h"
#include "rt/system/Clock.h"

namespace {

using Data::Global;
using Game::C;

struct MapBench {
    Tollvane_fla::MainTimeline app;
    rt::BitmapData frame{960, 640, false, 0xFF000000};

    MapBench() {
        rt::Clock::setVirtual(true);
        rt::Paths::setContentDir((std::filesystem::path(TOLLVANE_BINARY_DIR) / "content").string());
        rt::SymbolLibrary::setArtDir(
            (std::filesystem::path(TOLLVANE_SOURCE_DIR) / "content" / "art").string());
        Data::G_Assets::init();
        Global::init();
        Data::G::init();
        app.stage = std::make_shared<rt::Stage>(960, 640);
        app.gamemap_border_h_r = 0.11;
        app.gamemap_box_w_r = 640 * (1 - 1.4 * 0.11) / 1.6 / 960;
        app.langtext.FillEn(false);
        app.page = app.c_gamemap;
        Global::intro_done = true;
        Global::stages.assign(40, std::vector<int>(16, 0));
        for (int act = 0; act <= 2; ++act)
            for (int mode = 0; mode < 8; ++mode) Global::stages[act][mode] = 3;
        Global::act_reached = 2;
        app.gamemap_i = 1;
        app.icon_chosen_map = 1;
        app.icon_chosen = C::mode_duel;
        app.icon_stage_chosen = 2;
        for (int i = 0; i < 10; ++i) step();
    }
    ~MapBench() {
        rt::Clock::setVirtual(false);
        // The benchmarks after this one draw with the pack's own art (the title's pictures among it).
        rt::SymbolLibrary::setArtDir("");
    }
    void step() {
        rt::Clock::advance(17);
        Global::GetNowTime();
        app.GameMapRun();
        app.stage->render(frame);
    }
};

void BM_MapFrameAtRest(benchmark::State& state) {
    MapBench b;
    for (auto _ : state) {
        b.step();
        benchmark::DoNotOptimize(b.frame.getPixel32(0, 0));
    }
}
BENCHMARK(BM_MapFrameAtRest)->Unit(benchmark::kMillisecond);

void BM_MapFrameWhilePaging(benchmark::State& state) {
    MapBench b;
    int direction = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A new page change whenever the strip has come to rest: 1 -> 2 -> 1 -> ...
        if (std::abs(b.app.gamemap_draged_x) < 1) {
            b.app.gamemap_draged_x += direction * b.app.gamemap_w;
            b.app.gamemap_i += direction;
            b.app.RemoveActText();
            direction = -direction;
        }
        state.ResumeTiming();
        b.step();
        benchmark::DoNotOptimize(b.frame.getPixel32(0, 0));
    }
}
BENCHMARK(BM_MapFrameWhilePaging)->Unit(benchmark::kMillisecond);

}  // namespace
