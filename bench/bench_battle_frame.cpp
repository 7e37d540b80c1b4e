// A whole display frame of an army battle of the first act, set up by the game's own set-up as the
// battle simulator does and played by computer control until its armies are out: one battle tick
// and the drawing of the battle into a 960 x 640 picture, the way a frame of the window does both;
// and the same frame through the game's frame handler (pacing, then the battle update).
// TOLLVANE_BENCH_ACT and TOLLVANE_BENCH_STAGE choose another army battle of the campaign table; the
// counters tell how many objects the battle held and how many pictures a frame placed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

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

namespace {

using Data::G;
using Data::GamePlay;

constexpr int kObjectsWanted = 200;
constexpr int kMaxWarmUpTicks = 20000;

// The army battle set up and run until kObjectsWanted objects are in play (or the warm-up limit).
struct ArmyBattle {
    battlesim::BattleSim sim;
    bool ready = false;
    std::string error;

    ArmyBattle() : sim(options()) {
        int code = 0;
        if (!sim.setUp(error, code) || !sim.runSetUpSteps(error)) return;
        sim.handEverySideToTheComputer();
        sim.timeline()->page = Tollvane_fla::MainTimeline::c_play;
        for (int i = 0; i < kMaxWarmUpTicks && GamePlay::world->obj.size() < kObjectsWanted; ++i)
            GamePlay::Run();
        ready = true;
    }
    static battlesim::BattleSimOptions options() {
        battlesim::BattleSimOptions o;
        o.mode = 4;  // battle
        o.act = std::getenv("TOLLVANE_BENCH_ACT") ? std::atoi(std::getenv("TOLLVANE_BENCH_ACT")) : 0;
        o.stage = std::getenv("TOLLVANE_BENCH_STAGE") ? std::atoi(std::getenv("TOLLVANE_BENCH_STAGE")) : 0;
        o.loop = true;  // the set-up steps are run here
        o.contentDir = std::string(TOLLVANE_BINARY_DIR) + "/content";
        return o;
    }
};

void BM_ArmyBattleFrameTickAndDraw960x640(benchmark::State& state) {
    auto previous = rt::Log::setSink([](const std::string&) {});
    {
        ArmyBattle battle;
        if (!battle.ready) {
            rt::Log::setSink(previous);
            state.SkipWithError(battle.error.c_str());
            return;
        }
        rt::BitmapData target(960, 640, false, 0xFF000000);
        for (auto _ : state) {
            GamePlay::Run();
            battle.sim.drawInto(target);
            benchmark::DoNotOptimize(target.pixels());
        }
        state.counters["objects"] = static_cast<double>(GamePlay::world->obj.size());
        state.counters["placed_pictures"] = G::bm_i;
    }
    rt::Log::setSink(previous);
}
BENCHMARK(BM_ArmyBattleFrameTickAndDraw960x640)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same battle through MainTimeline::onEnterFrame, 33 ms of the virtual clock per frame, and the
// stage drawn as the frame runner does: what a window frame costs once the battle loop runs.
void BM_ArmyBattleFrameThroughTheFrameHandler(benchmark::State& state) {
    auto previous = rt::Log::setSink([](const std::string&) {});
    rt::Clock::setVirtual(true);
    {
        ArmyBattle battle;
        if (!battle.ready) {
            rt::Log::setSink(previous);
            rt::Clock::setVirtual(false);
            state.SkipWithError(battle.error.c_str());
            return;
        }
        auto& m = *battle.sim.timeline();
        m.fcount = 5;
        m.t = rt::getTimer();
        rt::BitmapData target(960, 640, false, 0xFF000000);
        for (auto _ : state) {
            rt::Clock::advance(33);
            m.onEnterFrame();
            m.stage->render(target);
            benchmark::DoNotOptimize(target.pixels());
        }
        state.counters["objects"] = static_cast<double>(GamePlay::world->obj.size());
        state.counters["ticks"] = GamePlay::world->clock;
    }
    rt::Clock::setVirtual(false);
    rt::Log::setSink(previous);
}
BENCHMARK(BM_ArmyBattleFrameThroughTheFrameHandler)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
