// A whole army battle of the first act, 10,000 ticks with computer control on every side, set up by
// the game's own set-up as the battle simulator does: ticks per second, objects in play at the end
// and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>
#include <string>

#include "BattleSim.h"
#include "Data/GamePlay.h"
#include "Game/world/World.h"

namespace {

void BM_ArmyBattleTenThousandTicks(benchmark::State& state) {
    battlesim::BattleSimOptions options;
    options.mode = 4;  // battle
    options.act = 0;
    options.stage = 0;
    options.ticks = 10'000;
    options.contentDir = std::string(TOLLVANE_BINARY_DIR) + "/content";
    double objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battlesim::BattleSim sim(options);
        std::string error;
        int code = 0;
        if (!sim.setUp(error, code)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::ostringstream out, err;
        state.ResumeTiming();
        sim.run(out, err);
        state.PauseTiming();
        objects = Data::GamePlay::world ? static_cast<double>(Data::GamePlay::world->obj.size()) : 0;
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["ticks_per_s"] =
        benchmark::Counter(10'000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects_at_end"] = objects;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ArmyBattleTenThousandTicks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
