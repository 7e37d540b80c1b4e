// A whole display frame of an army battle of the first act, set up by the game's own set-up as the
// battle simulator does and played by computer control: one battle tick and the drawing of the
// battle into a 960 x 640 picture, the way a frame of the window does both; and the same frames
// through the game's frame handler (its set-up steps one a frame, then the paced battle update with
// its drawing and HUD) with the stage drawn as the frame runner draws it.
// The armies of the campaign's battles stay far below 200 objects, so the benchmark hires for the
// sides until 200 objects are in play and holds them there (ArmyCrowd.h). TOLLVANE_BENCH_ACT and
// TOLLVANE_BENCH_STAGE choose another army battle of the campaign table. The counters tell how many
// objects and characters the timed frames held, how many ticks they ran, how many pictures a frame
// placed on the mean and how many it could not place.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "ArmyCrowd.h"
#include "BattleSim.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Scheduler.h"

namespace {

using Data::G;
using Data::GamePlay;
using Tollvane_fla::MainTimeline;

constexpr int kObjectsWanted = 200;
constexpr int kMaxWarmUpTicks = 20000;
constexpr int kMaxSetUpFrames = 2000;
// Ticks played once the crowd is there, so that the armies have met before the frames are timed.
constexpr int kSettleTicks = 600;
constexpr int kFrameMs = 33;

battlesim::BattleSimOptions options() {
    battlesim::BattleSimOptions o;
    o.mode = 4;  // battle
    o.act = std::getenv("TOLLVANE_BENCH_ACT") ? std::atoi(std::getenv("TOLLVANE_BENCH_ACT")) : 0;
    o.stage = std::getenv("TOLLVANE_BENCH_STAGE") ? std::atoi(std::getenv("TOLLVANE_BENCH_STAGE")) : 0;
    o.loop = true;  // the set-up steps are run here
    o.contentDir = std::string(TOLLVANE_BINARY_DIR) + "/content";
    return o;
}

bool decided() {
    return !GamePlay::world || GamePlay::world->winWaitC != 0;
}

// What the timed frames placed and could not place, and the ticks they ran.
struct FrameCounts {
    double placed = 0, dropped = 0;
    long frames = 0;
    int clockBefore = 0;

    void start() { clockBefore = GamePlay::world ? GamePlay::world->clock : 0; }
    void frame(int placedNow, int droppedNow) {
        placed += placedNow;
        dropped += droppedNow;
        ++frames;
    }
    void report(benchmark::State& state) const {
        const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
        state.counters["placed_pictures"] = placed / n;
        state.counters["dropped_pictures"] = dropped;
        state.counters["ticks"] = GamePlay::world ? GamePlay::world->clock - clockBefore : 0;
    }
};

// The army battle set up, crowded with kObjectsWanted objects and played until its armies have met;
// not ready when it does not get there. Through the frame handler, the set-up and the warm-up run as
// frames of the game (the stage is drawn only in the timed frames).
struct ArmyBattle {
    bench::ArmyCrowd crowd;
    battlesim::BattleSim sim;
    bool throughTheFrameHandler;
    bool ready = false;
    std::string error;

    explicit ArmyBattle(bool viaFrameHandler) : sim(options()), throughTheFrameHandler(viaFrameHandler) {
        int code = 0;
        if (!sim.setUp(error, code)) return;
        MainTimeline& m = *sim.timeline();
        if (throughTheFrameHandler) {
            m.page = MainTimeline::c_play;
            m.fcount = 5;  // past the start-up frames
            m.t = rt::getTimer();
            for (int i = 0; i < kMaxSetUpFrames && !(m.loading_state == 0 && GamePlay::world); ++i) frame();
            if (m.setup_failed || m.loading_state > 0 || !GamePlay::world) {
                error = "the set-up through the frame handler stopped: " + m.setup_error;
                return;
            }
        } else if (!sim.runSetUpSteps(error)) {
            return;
        }
        sim.handEverySideToTheComputer();
        m.page = MainTimeline::c_play;
        for (int i = 0; i < kMaxWarmUpTicks && !decided() && bench::ObjectsInPlay() < kObjectsWanted; ++i)
            step();
        for (int i = 0; i < kSettleTicks && !decided(); ++i) step();
        const int reached = decided() ? 0 : crowd.hireUpTo(kObjectsWanted, false);
        if (reached < kObjectsWanted) {
            error = "the battle reached only " + std::to_string(reached) + " objects";
            return;
        }
        ready = true;
    }

    // One frame of the frame handler: the virtual clock's step, the work queued for the frame (decoded
    // pictures), then the frame event's handler.
    void frame() {
        rt::Clock::advance(kFrameMs);
        rt::Scheduler::runPending();
        sim.timeline()->onEnterFrame();
    }
    // One step of the warm-up: the crowd topped up, then a tick (a frame, through the frame handler).
    void step() {
        crowd.hireUpTo(kObjectsWanted, false);
        if (throughTheFrameHandler) {
            frame();
            sim.afterComputerFrame();
        } else {
            GamePlay::Run();
        }
    }
};

void BM_ArmyBattleFrameTickAndDraw960x640(benchmark::State& state) {
    bench::DroppedPictureLog log;
    ArmyBattle battle(false);
    if (!battle.ready) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    rt::BitmapData target(960, 640, false, 0xFF000000);
    FrameCounts counts;
    counts.start();
    for (auto _ : state) {
        battle.crowd.note();
        GamePlay::Run();
        // As drawInto does, which also reports the frame's dropped pictures and starts their count
        // again: the counts are read between the two.
        G::StartPictureFrame();
        GamePlay::Draw();
        counts.frame(G::bm_i, G::bm_dropped);
        G::ReportDroppedPictures();
        battle.sim.timeline()->stage->render(target);
        benchmark::DoNotOptimize(target.pixels());
        state.PauseTiming();
        if (decided()) {
            state.SkipWithError("the battle ended");
            break;
        }
        battle.crowd.hireUpTo(kObjectsWanted, false);
        state.ResumeTiming();
    }
    log.take();
    battle.crowd.report(state);
    counts.report(state);
}
BENCHMARK(BM_ArmyBattleFrameTickAndDraw960x640)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same battle set up and played through MainTimeline::onEnterFrame, 33 ms of the virtual clock
// per frame, and the stage drawn as the frame runner does: what a window frame costs once the battle
// loop runs.
void BM_ArmyBattleFrameThroughTheFrameHandler(benchmark::State& state) {
    bench::DroppedPictureLog log;
    rt::Clock::setVirtual(true);
    {
        ArmyBattle battle(true);
        if (!battle.ready) {
            rt::Clock::setVirtual(false);
            state.SkipWithError(battle.error.c_str());
            return;
        }
        auto& m = *battle.sim.timeline();
        rt::BitmapData target(960, 640, false, 0xFF000000);
        FrameCounts counts;
        counts.start();
        log.take();
        for (auto _ : state) {
            battle.crowd.note();
            battle.frame();
            m.stage->render(target);
            benchmark::DoNotOptimize(target.pixels());
            state.PauseTiming();
            counts.frame(G::bm_i, log.take());
            battle.sim.afterComputerFrame();
            if (decided() || m.page != MainTimeline::c_play) {
                state.SkipWithError("the battle ended");
                break;
            }
            battle.crowd.hireUpTo(kObjectsWanted, false);
            state.ResumeTiming();
        }
        battle.crowd.report(state);
        counts.report(state);
    }
    rt::Clock::setVirtual(false);
}
BENCHMARK(BM_ArmyBattleFrameThroughTheFrameHandler)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
