// Resident memory of a long battle: an army battle of the first act, computer control on every side
// (the simulator hires for the player's army), run 10,000 ticks and then on to 100,000 with the time
// limit lifted. The counters give the process's resident memory at both points and the growth in per
// cent; a battle that keeps what it no longer reads grows with every tick.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "BattleSim.h"
#include "ColdProcess.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/world/World.h"

namespace {

void BM_ArmyBattleMemoryTenThousandToHundredThousandTicks(benchmark::State& state) {
    constexpr int kFirst = 10'000;
    constexpr int kLast = 100'000;
    battlesim::BattleSimOptions options;
    options.mode = 4;  // battle
    options.act = 0;
    options.stage = 0;
    options.ticks = kFirst;
    options.contentDir = std::string(TOLLVANE_BINARY_DIR) + "/content";
    double at10k = 0, at100k = 0, ticks = 0, objects = 0;
    for (auto _ : state) {
        battlesim::BattleSim sim(options);
        std::string error;
        int code = 0;
        if (!sim.setUp(error, code)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Past the normal thirty minutes, so that the battle runs the whole way.
        Data::Global::bt_tl = 10 * kLast;
        std::ostringstream out, err;
        sim.run(out, err);
        ticks = sim.result().ticks;
        at10k = bench::ResidentMB();
        // Each run goes on from where the last stopped, kFirst ticks at most, until the battle is decided.
        while (ticks < kLast && sim.result().winner == "none") {
            sim.run(out, err);
            ticks += sim.result().ticks;
            if (sim.result().ticks == 0) break;
        }
        at100k = bench::ResidentMB();
        objects = Data::GamePlay::world ? static_cast<double>(Data::GamePlay::world->obj.size()) : 0;
    }
    state.counters["ticks"] = ticks;
    state.counters["objects_at_end"] = objects;
    state.counters["rss_10k_MB"] = at10k;
    state.counters["rss_end_MB"] = at100k;
    state.counters["growth_pct"] = at10k > 0 ? (at100k - at10k) / at10k * 100.0 : 0;
}
BENCHMARK(BM_ArmyBattleMemoryTenThousandToHundredThousandTicks)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
