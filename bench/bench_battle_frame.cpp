// A whole display frame of an army battle of the first act, set up by the game's own set-up as the
// battle simulator does and played by computer control until its armies are out: one battle tick
// and the drawing of the battle into a 960 x 640 picture, the way a frame of the window does both;
// and the same frame through the game's frame handler (pacing, then the battle update).
// The armies of the campaign's battles stay far below 200 objects, so the sides are given money and
// seventy soldiers a hire instead of four until 200 objects are in play. TOLLVANE_BENCH_ACT and
// TOLLVANE_BENCH_STAGE choose another army battle of the campaign table; the counters tell how many
// objects the battle held, how many characters were in play, how many pictures a frame placed and
// how many it could not place.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BattleSim.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Spt.h"
#include "Game/objects/Obj.h"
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

int charactersInPlay() {
    int n = 0;
    if (GamePlay::world)
        for (Game::Obj* o : GamePlay::world->obj)
            if (o && o->type == Data::Spt::HUMAN && o->hp > 0) ++n;
    return n;
}

// The army battle set up and run until kObjectsWanted objects are in play (or the warm-up limit);
// not ready when it does not get there.
struct ArmyBattle {
    battlesim::BattleSim sim;
    bool ready = false;
    std::string error;

    ArmyBattle() : sim(options()) {
        int code = 0;
        if (!sim.setUp(error, code) || !sim.runSetUpSteps(error)) return;
        sim.handEverySideToTheComputer();
        sim.timeline()->page = Tollvane_fla::MainTimeline::c_play;
        Game::World::bt_soldier_onfield_num = 70;
        for (int i = 0;
             i < kMaxWarmUpTicks && GamePlay::world && GamePlay::world->obj.size() < kObjectsWanted; ++i) {
            for (double& money : Game::World::bt_money) money = 1e6;
            GamePlay::Run();
        }
        Game::World::bt_soldier_onfield_num = 4;
        if (!GamePlay::world || GamePlay::world->obj.size() < kObjectsWanted) {
            error = "the battle reached only " +
                    std::to_string(GamePlay::world ? GamePlay::world->obj.size() : 0) + " objects";
            return;
        }
        ready = true;
    }
    // What a benchmark reached, at its end.
    static void report(benchmark::State& state) {
        state.counters["objects"] = static_cast<double>(GamePlay::world ? GamePlay::world->obj.size() : 0);
        state.counters["characters"] = charactersInPlay();
        state.counters["placed_pictures"] = G::bm_i;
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
        double dropped = 0;
        for (auto _ : state) {
            GamePlay::Run();
            // drawInto reports the frame's dropped pictures and starts their count again.
            for (auto* pool : {&G::bm, &G::obm})
                for (auto& b : *pool)
                    if (b) b->setVisible(false);
            G::bm_i = 0;
            G::obm_i = 0;
            GamePlay::Draw();
            dropped += G::bm_dropped;
            G::ReportDroppedPictures();
            battle.sim.timeline()->stage->render(target);
            benchmark::DoNotOptimize(target.pixels());
        }
        ArmyBattle::report(state);
        state.counters["dropped_pictures"] = dropped;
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
        // The frame handler reports the first frame that could not place all its pictures.
        G::bm_dropReported = false;
        for (auto _ : state) {
            rt::Clock::advance(33);
            m.onEnterFrame();
            m.stage->render(target);
            benchmark::DoNotOptimize(target.pixels());
        }
        ArmyBattle::report(state);
        state.counters["ticks"] = GamePlay::world ? GamePlay::world->clock : 0;
        state.counters["dropped_pictures_seen"] = G::bm_dropReported ? 1 : 0;
    }
    rt::Clock::setVirtual(false);
    rt::Log::setSink(previous);
}
BENCHMARK(BM_ArmyBattleFrameThroughTheFrameHandler)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
