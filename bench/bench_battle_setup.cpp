// Setting up an army battle through the game's loader, measured cold: a fresh process per
// iteration, its game started (tables, sounds, story list) but no battle file loaded yet, then the
// set-up steps from the loading screen to the first battle frame. The steps are counted (one per
// displayed frame in the game) but not waited for. The battle is the largest army battle of the
// pack: the army stage with the most distinct enemy sprites.
//   BM_BattleSetUpCold          the first battle: every file of the battle loaded
//   BM_BattleSetUpAgain         a second set-up of the same battle, its files already loaded
//   BM_BattleMemoryTwentyBattles twenty battles in a row, each played 300 ticks: resident memory
//                                after the first and after the last
//   BM_ColdSetUpToFirstLargestArmyBattleTick
//                                Fight to the first tick through the game's frame handler, frame by
//                                frame as the headless frame runner plays it (the loading screen's
//                                frames drawn, the set-up one step a frame, the first battle update
//                                with its HUD and its drawing): what a player waits for after Fight
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>

#include "ArmyCrowd.h"
#include "BattleSim.h"
#include "ColdProcess.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/backend/FramePacing.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/StageRedraw.h"
#include "rt/media/SoundMixer.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "rt/system/Scheduler.h"

namespace {

using Data::GamePlay;
using Data::Global;

constexpr int kMaxSteps = 10'000;
constexpr int kBattles = 20;
constexpr int kTicksPerBattle = 300;

battlesim::BattleSimOptions optionsFor(int act, int stage) {
    battlesim::BattleSimOptions o;
    o.mode = Game::C::mode_battle;
    o.act = act;
    o.stage = stage;
    o.loop = true;  // the set-up steps are run here
    o.contentDir = std::string(TOLLVANE_BINARY_DIR) + "/content";
    return o;
}

// The set-up steps of the chosen match, as the frame handler runs them (without its waits).
int runSteps(battlesim::BattleSim& sim, std::string& error) {
    auto& timeline = *sim.timeline();
    int steps = 0;
    while (timeline.loading_state > 0 && steps < kMaxSteps) {
        timeline.LoadGamePlay();
        rt::Scheduler::runPending();
        ++steps;
    }
    if (timeline.setup_failed || !GamePlay::world || timeline.loading_state > 0) {
        error = "the set-up stopped: " + timeline.setup_error;
        return -1;
    }
    return steps;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of this process in ms: on a busy machine the wall time also counts the waits for a core.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Starts the game for a match without running its set-up steps.
bool startGame(battlesim::BattleSim& sim, std::string& error) {
    int code = 0;
    return sim.setUp(error, code);
}

int fail(const std::string& error) {
    std::printf("error=%s\n", error.c_str());
    return 1;
}

// Prints the act and stage of the largest army battle.
int largestArmyBattleJob(const std::vector<std::string>&) {
    rt::Log::setSink([](const std::string&) {});
    battlesim::BattleSim sim(optionsFor(0, 0));
    std::string error;
    if (!startGame(sim, error)) return fail(error);
    int bestAct = -1, bestStage = -1;
    std::size_t best = 0;
    const int mode = Game::C::mode_battle;
    for (int act = 0; act < static_cast<int>(Global::stage_setting.size()); ++act) {
        const auto& modes = Global::stage_setting[static_cast<std::size_t>(act)];
        if (mode >= static_cast<int>(modes.size())) continue;
        for (int stage = 0; stage < static_cast<int>(modes[mode].size()); ++stage) {
            const Data::StageEntry* entry = Global::FindStageEntry(act, mode, stage);
            if (!entry) continue;
            const std::set<std::string> ids(entry->enemy_ids.begin(), entry->enemy_ids.end());
            if (ids.size() > best) {
                best = ids.size();
                bestAct = act;
                bestStage = stage;
            }
        }
    }
    if (bestAct < 0) return fail("the pack has no army battle");
    std::printf("act=%d\nstage=%d\nenemy_sprites=%zu\nms=0\n", bestAct, bestStage, best);
    return 0;
}
const bench::ColdJobRegistration kLargest("largest-army-battle", largestArmyBattleJob);

// args: act stage battles. Sets up the battle `battles` times in a row (300 ticks played after each
// but the last) and prints the last set-up's time and steps, and resident memory.
int setUpJob(const std::vector<std::string>& args) {
    if (args.size() != 3) return fail("setup needs act stage battles");
    rt::Log::setSink([](const std::string&) {});
    const int battles = std::stoi(args[2]);
    battlesim::BattleSim sim(optionsFor(std::stoi(args[0]), std::stoi(args[1])));
    std::string error;
    if (!startGame(sim, error)) return fail(error);
    double ms = 0, cpu = 0, firstMB = 0;
    int steps = 0;
    for (int b = 0; b < battles; ++b) {
        if (b > 0) sim.chooseMatchAgain();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuMs();
        steps = runSteps(sim, error);
        ms = msSince(start);
        cpu = cpuMs() - cpuStart;
        if (steps < 0) return fail(error);
        if (battles > 1) {
            sim.handEverySideToTheComputer();
            for (int t = 0; t < kTicksPerBattle && GamePlay::world; ++t) GamePlay::Run();
        }
        if (b == 0) firstMB = bench::ResidentMB();
    }
    const double lastMB = bench::ResidentMB();
    std::printf("ms=%.3f\ncpu_ms=%.3f\nsteps=%d\nrss_first_MB=%.1f\nrss_last_MB=%.1f\ngrowth_pct=%.2f\n", ms,
                cpu, steps, firstMB, lastMB, firstMB > 0 ? (lastMB - firstMB) / firstMB * 100.0 : 0.0);
    return 0;
}
const bench::ColdJobRegistration kSetUp("battle-setup", setUpJob);

// args: act stage. The game started for the match as the battle simulator's frame-driven form starts
// it (virtual clock, seed 0), then frames as the headless frame runner plays them, from Fight (the
// set-up's first step) to the end of the frame of the first tick; prints their time, their number,
// the ticks and what the first drawn battle frame held.
int firstTickJob(const std::vector<std::string>& args) {
    if (args.size() != 2) return fail("first-tick needs act stage");
    bench::DroppedPictureLog log;
    rt::Clock::setVirtual(true);
    rt::Random::seed(0);
    battlesim::BattleSim sim(optionsFor(std::stoi(args[0]), std::stoi(args[1])));
    std::string error;
    if (!startGame(sim, error)) return fail(error);
    auto& m = *sim.timeline();
    std::shared_ptr<rt::Stage> stage = m.stage;
    stage->frameRate = Tollvane_fla::MainTimeline::defaultFrameRate;
    m.page = Tollvane_fla::MainTimeline::c_play;
    m.t = rt::getTimer();
    m.ListenTo(stage);
    rt::BitmapData screen(stage->stageWidth(), stage->stageHeight(), false, 0xFF000000);
    rt::StageRedraw redraw;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMs();
    int frames = 0;
    while (frames < kMaxSteps && !m.setup_failed &&
           !(m.loading_state == 0 && GamePlay::world && GamePlay::world->clock > 0)) {
        rt::Clock::advance(rt::FramePacing::frameMs(stage->frameRate));
        rt::Scheduler::runPending();
        rt::SoundMixer::update();
        rt::Event enterFrame(rt::Event::ENTER_FRAME);
        stage->dispatchEvent(enterFrame);
        redraw.update(*stage, screen);
        ++frames;
    }
    const double ms = msSince(start), cpu = cpuMs() - cpuStart;
    m.StopListening();
    if (m.setup_failed || !GamePlay::world || GamePlay::world->clock == 0)
        return fail("the set-up stopped: " + m.setup_error);
    std::printf(
        "ms=%.3f\ncpu_ms=%.3f\nframes=%d\nticks=%d\nobjects=%zu\ncharacters=%d\nplaced_pictures=%d\n"
        "dropped_pictures=%d\npeak_MB=%.1f\n",
        ms, cpu, frames, GamePlay::world->clock, GamePlay::world->obj.size(), bench::CharactersInPlay(),
        Data::G::bm_i, log.take(), bench::PeakMB());
    return 0;
}
const bench::ColdJobRegistration kFirstTick("first-tick", firstTickJob);

// The largest army battle, found once per run of the benchmarks.
const std::vector<std::string>& largestBattle(std::string& error) {
    static std::vector<std::string> actStage;
    if (actStage.empty()) {
        auto r = bench::RunColdJob("largest-army-battle", {}, error);
        if (r.count("act") && r.count("stage"))
            actStage = {std::to_string(static_cast<int>(r["act"])),
                        std::to_string(static_cast<int>(r["stage"]))};
    }
    return actStage;
}

void runSetUp(benchmark::State& state, int battles) {
    std::string error;
    auto args = largestBattle(error);
    if (args.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetLabel("act " + args[0] + " stage " + args[1]);
    args.push_back(std::to_string(battles));
    std::map<std::string, double> totals;
    for (auto _ : state)
        if (!bench::ColdIteration(state, "battle-setup", args, totals)) return;
    if (battles < kBattles) {
        totals.erase("rss_first_MB");
        totals.erase("growth_pct");
    }
    bench::ReportAverages(state, totals);
}

void BM_BattleSetUpCold(benchmark::State& state) {
    runSetUp(state, 1);
}
BENCHMARK(BM_BattleSetUpCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BattleSetUpAgain(benchmark::State& state) {
    runSetUp(state, 2);
}
BENCHMARK(BM_BattleSetUpAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BattleMemoryTwentyBattles(benchmark::State& state) {
    runSetUp(state, kBattles);
}
BENCHMARK(BM_BattleMemoryTwentyBattles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ColdSetUpToFirstLargestArmyBattleTick(benchmark::State& state) {
    std::string error;
    const auto args = largestBattle(error);
    if (args.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetLabel("act " + args[0] + " stage " + args[1]);
    std::map<std::string, double> totals;
    for (auto _ : state)
        if (!bench::ColdIteration(state, "first-tick", args, totals)) return;
    bench::ReportAverages(state, totals);
}
BENCHMARK(BM_ColdSetUpToFirstLargestArmyBattleTick)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
