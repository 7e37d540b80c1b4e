#include "BattleLoopDriver.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "BattleSim.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/world/World.h"
#include "Game/world/WorldHash.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "rt/backend/HeadlessBackend.h"
#include "rt/backend/Runner.h"
#include "rt/backend/RunnerOptions.h"
#include "rt/backend/SdlBackend.h"
#include "rt/display/Stage.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"
#include "rt/value/Value.h"

namespace battlesim {

// What the end of the battle booked into the save store, as read back from the store's file: the
// counters, the progress of the mode just played and the act reached; with the rows and experience
// the summary showed. When the file holds none of it, the line says that nothing was saved.
void BattleLoopDriver::printBooking(std::ostream& out, const std::string& storeFile) {
    using Data::Global;
    // Each hero of the player's side: its experience before the battle, its share of the playing time,
    // the experience it gained and its level as the summary shows it (a rise reads "3+1"). These are
    // the game's inner numbers: they go to the debug log.
    rt::trace("stage_exp=" + std::to_string(rt::toInt32(Global::playing_lv * 1000)) +
              " player_time=" + std::to_string(Game::World::player_time));
    for (int k = 0; k < Data::GamePlay::manlist_i && k < static_cast<int>(Global::manlist.size()); ++k) {
        const auto& slot = Global::manlist[static_cast<std::size_t>(k)];
        if (!slot || !slot->shownUp || slot->team != 0) continue;
        const auto* rec = Global::pow.find(slot->charid);
        if (!rec || !*rec) continue;
        std::string lv = std::to_string((*rec)->lv);
        for (const auto& row : Global::summary)
            if (row.id == slot->id_string.value_or("") && row.team == 0) lv = row.lv.toString();
        rt::trace("hero " + slot->charid + " before=" + std::to_string(rt::toInt32((*rec)->c - slot->exp)) +
                  " eff_time=" + std::to_string(slot->eff_time) + " exp=" + std::to_string(slot->exp) +
                  " lv=" + lv);
    }
    rt::Value saved;
    try {
        std::ifstream in(storeFile, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        if (in.good() || in.eof()) saved = rt::SharedObject::decode(bytes);
    } catch (const std::exception&) {
        saved = rt::Value();
    }
    auto number = [&](const char* key) -> std::optional<int> {
        if (!saved.isObject()) return std::nullopt;
        const rt::Value v = saved.get(key);
        return v.isNumber() ? std::optional<int>(v.toInt()) : std::nullopt;
    };
    const auto win = number("total_win"), lose = number("total_lose"), training = number("total_training");
    if (!win && !lose && !training) {
        out << "booked: nothing was saved (the save store " << storeFile << " was not written)\n";
        return;
    }
    int progress = 0;
    const rt::Value stages = saved.get("stages");
    if (stages.isArray()) {
        const rt::Value modes = stages.at(static_cast<std::size_t>(std::max(Global::playing_act, 0)));
        if (modes.isArray()) {
            const rt::Value p = modes.at(static_cast<std::size_t>(std::max(Global::playing_mode, 0)));
            if (p.isNumber()) progress = p.toInt();
        }
    }
    long exp = 0;
    int rows = 0;
    for (const auto& row : Global::summary) {
        ++rows;
        if (row.exp.isNumber()) exp += row.exp.toInt();
    }
    out << "booked: total_win=" << win.value_or(0) << " total_lose=" << lose.value_or(0)
        << " total_training=" << training.value_or(0) << " progress=" << progress
        << " act_reached=" << number("act_reached").value_or(0) << " summary_rows=" << rows << " exp=" << exp
        << "\n";
}

namespace {

using Data::GamePlay;
using Tollvane_fla::MainTimeline;

// The machine's backend, which also asks to stop once the run has reached its end: the frame runner
// ends a run when its backend reports the window closed.
class StoppingBackend : public rt::Backend {
  public:
    StoppingBackend(std::unique_ptr<rt::Backend> inner, std::function<bool()> done)
        : inner_(std::move(inner)), done_(std::move(done)) {}
    // Input of a player besides the machine's, read after it each frame; unseen: no frame is drawn.
    void addPlayer(std::function<void(rt::InputRouter&)> player, bool unseen) {
        player_ = std::move(player);
        unseen_ = unseen;
    }

    bool isHeadless() const override { return inner_->isHeadless(); }
    bool available(std::string& why) const override { return inner_->available(why); }
    void startClock() override { inner_->startClock(); }
    bool open(rt::Stage& stage, std::string& error) override { return inner_->open(stage, error); }
    std::unique_ptr<rt::AudioDevice> makeAudioDevice(std::string& why) override {
        return inner_->makeAudioDevice(why);
    }
    void waitForFrame(double frameRate) override { inner_->waitForFrame(frameRate); }
    void pollInput(rt::InputRouter& router) override {
        inner_->pollInput(router);
        if (player_) player_(router);
    }
    bool quitRequested() const override {
        return inner_->quitRequested() || done_() || StopSignals::received() != 0;
    }
    bool visible() const override { return !unseen_ && inner_->visible(); }
    void present(const rt::BitmapData& frame, const rt::Rectangle& changed) override {
        inner_->present(frame, changed);
    }
    Presented presented() const override { return inner_->presented(); }
    void close() override { inner_->close(); }

  private:
    std::unique_ptr<rt::Backend> inner_;
    std::function<bool()> done_;
    std::function<void(rt::InputRouter&)> player_;
    bool unseen_ = false;
};

}  // namespace

BattleLoopDriver::BattleLoopDriver(BattleSimOptions options) : options_(std::move(options)) {}

int BattleLoopDriver::run(std::ostream& out, std::ostream& err) {
    rt::RunnerOptions runnerOptions;
    runnerOptions.headless = !options_.window;
    // Headless, the tick limit bounds the frames too (one update a frame on the virtual clock, after
    // the set-up's frames).
    runnerOptions.frames = options_.frames > 0 ? options_.frames
                           : options_.window   ? -1
                                               : options_.ticks + 200;
    runnerOptions.script = options_.script;
    runnerOptions.shotEvery = options_.shotEvery;
    runnerOptions.outDir = options_.shotsDir;
    runnerOptions.seed = options_.seed;

    int frame = 0;
    int hashedUpTo = 0;  // the multiples of --hash-every printed so far
    int stopAt = -1;     // the frame after which the run ends, once known
    auto done = [&] { return stopAt >= 0 && frame >= stopAt; };
    std::unique_ptr<rt::Backend> machine;
    if (options_.window)
        machine = std::make_unique<rt::SdlBackend>();
    else
        machine = std::make_unique<rt::HeadlessBackend>();
    auto backend = std::make_unique<StoppingBackend>(std::move(machine), done);
    StoppingBackend& stopping = *backend;
    rt::Runner runner(runnerOptions, std::move(backend));
    std::string error;
    if (!runner.start(error)) {
        // The runtime suggests its own executable's headless form; this tool's is --loop.
        const auto hint = error.find("; run with --headless");
        if (hint != std::string::npos)
            error = error.substr(0, hint) + "; run with --loop to play the match headless";
        // The runtime's folder for the pictures is this tool's --shots.
        if (const auto out = error.find("(--out)"); out != std::string::npos)
            error.replace(out, 7, "(--shots)");
        err << "tollvane_battle: " << error << "\n";
        return runner.startFailureCode() == rt::Runner::kExitUsage ? BattleSim::kExitUsage
                                                                   : BattleSim::kExitFailed;
    }

    // The simulator chooses the match and leaves the set-up at its first step; the frame handler does
    // the rest. Its own script and pictures are the runner's here.
    BattleSimOptions simOptions = options_;
    simOptions.script.clear();
    simOptions.shotsDir.clear();
    simOptions.shotEvery = 0;
    BattleSim sim(simOptions);
    int code = BattleSim::kExitOk;
    if (!sim.setUp(error, code)) {
        err << "tollvane_battle: " << error << "\n";
        return code;
    }
    MainTimeline& timeline = *sim.timeline();
    if (player_)
        stopping.addPlayer([this, &timeline](rt::InputRouter& router) { player_(router, timeline); },
                           options_.shotEvery == 0);
    std::shared_ptr<rt::Stage> stage = timeline.stage;
    stage->frameRate = MainTimeline::defaultFrameRate;
    timeline.page = MainTimeline::c_play;
    timeline.t = rt::getTimer();
    timeline.ListenTo(stage);

    // After each frame of the game: note the set-up's end and the battle's, and decide when to stop.
    const bool computerPlays = options_.script.empty() && !options_.window && !player_;
    const int linger = options_.window ? kLingerFrames : 0;
    stage->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        ++frame;
        if (watcher_) watcher_(timeline);
        if (stopAt >= 0) return;
        if (timeline.setup_failed) {
            stopAt = frame;
            return;
        }
        if (!result_.setupDone) {
            if (timeline.loading_state > 0 || !GamePlay::world) return;
            result_.setupDone = true;
            result_.setupFrames = frame;
            if (computerPlays) sim.handEverySideToTheComputer();
        }
        if (computerPlays) sim.afterComputerFrame();
        const Game::World* world = GamePlay::world.get();
        if (world && options_.hashEvery > 0 && world->clock / options_.hashEvery > hashedUpTo) {
            // A late frame runs two updates: the hash is the one after both, under the tick it is of.
            hashedUpTo = world->clock / options_.hashEvery;
            out << "tick=" << world->clock << " hash=" << BattleSim::hex16(Game::WorldHash(*world)) << "\n";
        }
        const bool decided = !world || world->winWaitC >= 81 || timeline.page != MainTimeline::c_play;
        if (decided) {
            if (world && world->winWaitC > 0) result_.winner = BattleSim::winnerOf(*world);
            result_.summaryReached = timeline.page == MainTimeline::c_summary;
            // The summary page builds up over its first frames; a script given its own frame count may
            // go on to press the summary's buttons.
            if (!result_.summaryReached)
                stopAt = frame + linger;
            else if (!options_.script.empty() && options_.frames > 0)
                stopAt = options_.frames;
            else
                stopAt = frame + std::max(linger, kSummaryFrames);
        } else if (world->clock >= options_.ticks) {
            stopAt = frame;
        }
    });

    const int exitCode = runner.run(*stage);
    timeline.StopListening();
    stage->removeEventListeners(rt::Event::ENTER_FRAME);
    result_.frames = runner.framesRun();
    if (const Game::World* world = GamePlay::world.get()) {
        result_.ticks = world->clock;
        result_.hash = Game::WorldHash(*world);
    }
    if (timeline.setup_failed) {
        err << "tollvane_battle: " << BattleSim::setUpStopped(timeline) << "\n";
        return BattleSim::kExitFailed;
    }
    if (StopSignals::received()) {
        err << "tollvane_battle: stopped by signal " << StopSignals::received() << " at frame "
            << result_.frames << "\n";
        return StopSignals::exitCode();
    }
    if (exitCode != rt::Runner::kExitOk) return BattleSim::kExitFailed;
    if (!keepSaveDir_.empty() && !sim.keepSave(keepSaveDir_, error)) {
        err << "tollvane_battle: " << error << "\n";
        return BattleSim::kExitFailed;
    }
    if (result_.summaryReached) printBooking(out, sim.storeFile());
    out << "page=" << timeline.page << "\n";
    out << "winner=" << result_.winner << " ticks=" << result_.ticks << " frames=" << result_.frames
        << " setup_frames=" << (result_.setupDone ? std::to_string(result_.setupFrames) : std::string("none"))
        << " hash=" << BattleSim::hex16(result_.hash) << "\n";
    return BattleSim::kExitOk;
}

}  // namespace battlesim
