// Army battle ticks, set up by the game's own set-up as the battle simulator does, with computer
// control on every side:
// - a whole army battle of the first act, 10,000 ticks: ticks per second, objects in play at the end
//   and the process's peak memory;
// - one tick of a crowded army battle: the first act's battle hires (ArmyCrowd.h) until 200 objects
//   take part in the contact tests, and each tick after that is timed alone, the crowd held at 200
//   by hiring between the ticks; the counters report the objects and characters the
//   timed ticks held (fewest, mean, most), the ticks and the median and slowest tick, in processor
//   time of the thread; the same at 50, 100, 200 and 250 objects (BM_ArmyBattleTickObjects), to show
//   how the tick's cost grows with the crowd.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "ArmyCrowd.h"
#include "BattleSim.h"
#include "Data/GamePlay.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/system/Log.h"

namespace {

using Data::GamePlay;

battlesim::BattleSimOptions firstArmyBattle() {
    battlesim::BattleSimOptions options;
    options.mode = 4;  // battle
    options.act = 0;
    options.stage = 0;
    options.contentDir = std::string(TOLLVANE_BINARY_DIR) + "/content";
    return options;
}

void BM_ArmyBattleTenThousandTicks(benchmark::State& state) {
    battlesim::BattleSimOptions options = firstArmyBattle();
    options.ticks = 10'000;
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
        objects = GamePlay::world ? static_cast<double>(GamePlay::world->obj.size()) : 0;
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

constexpr int kMaxWarmUpTicks = 20'000;
// Ticks played once the crowd is there, so that the armies have met before the ticks are timed.
constexpr int kSettleTicks = 600;

// One battle update of the warm-up, the crowd topped up before it.
bool crowdedTick(bench::ArmyCrowd& crowd, int wanted) {
    if (!GamePlay::world) return false;
    crowd.hireUpTo(wanted, false);
    GamePlay::Run();
    return GamePlay::world != nullptr;
}

// The processor time of this thread: a tick is timed by what it costs, not by when the machine let
// it run.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One tick of the crowded battle, the crowd held at `wanted` objects.
void runCrowdedTicks(benchmark::State& state, int wanted) {
    auto previous = rt::Log::setSink([](const std::string&) {});
    {
        bench::ArmyCrowd crowd;
        battlesim::BattleSimOptions options = firstArmyBattle();
        options.loop = true;  // the set-up steps are run here
        battlesim::BattleSim sim(options);
        std::string error;
        int code = 0;
        if (!sim.setUp(error, code) || !sim.runSetUpSteps(error)) {
            rt::Log::setSink(previous);
            state.SkipWithError(error.c_str());
            return;
        }
        sim.handEverySideToTheComputer();
        sim.timeline()->page = Tollvane_fla::MainTimeline::c_play;
        for (int i = 0; i < kMaxWarmUpTicks && GamePlay::world && GamePlay::world->winWaitC == 0 &&
                        bench::ObjectsInPlay() < wanted;
             ++i)
            if (!crowdedTick(crowd, wanted)) break;
        for (int i = 0; i < kSettleTicks && GamePlay::world && GamePlay::world->winWaitC == 0; ++i)
            if (!crowdedTick(crowd, wanted)) break;
        const int reached = crowd.hireUpTo(wanted, false);
        if (reached < wanted) {
            rt::Log::setSink(previous);
            state.SkipWithError(("only " + std::to_string(reached) + " objects").c_str());
            return;
        }
        std::vector<double> ms;
        const int clockBefore = GamePlay::world->clock;
        for (auto _ : state) {
            crowd.note();
            const double start = threadSeconds();
            GamePlay::Run();
            const double seconds = threadSeconds() - start;
            state.SetIterationTime(seconds);
            ms.push_back(seconds * 1e3);
            if (!GamePlay::world || GamePlay::world->winWaitC != 0) {
                state.SkipWithError("the battle ended");
                break;
            }
            // The hiring between ticks is not part of a tick.
            crowd.hireUpTo(wanted, false);
        }
        if (!ms.empty()) {
            std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
            state.counters["median_ms"] = ms[ms.size() / 2];
            state.counters["slowest_ms"] = *std::max_element(ms.begin(), ms.end());
            crowd.report(state);
            state.counters["ticks"] = GamePlay::world ? GamePlay::world->clock - clockBefore : 0;
        }
    }
    rt::Log::setSink(previous);
}

void BM_ArmyBattleTick200Objects(benchmark::State& state) {
    runCrowdedTicks(state, 200);
}
BENCHMARK(BM_ArmyBattleTick200Objects)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same tick at other crowd sizes, to show how its cost grows with the number of objects.
void BM_ArmyBattleTickObjects(benchmark::State& state) {
    runCrowdedTicks(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ArmyBattleTickObjects)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(250)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace
