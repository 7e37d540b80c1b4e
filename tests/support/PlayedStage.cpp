/*
 * Turns a stage, a save and a seed into one headless battle and gathers what came of it into a
 * single result. The request is put as command-line words and parsed, a test player and a stall
 * watcher are hooked into the battle driver, the driver runs to its end, and only then are the
 * figures copied out of all three. The hooks hold references to locals of the call, so everything
 * they touch has to live until the run returns.
 */
#include "PlayedStage.h"

#include <sstream>
#include <vector>

#include "BattleLoopDriver.h"
#include "BattleSimOptions.h"
#include "Data/GamePlay.h"
#include "Game/world/World.h"
#include "StallWatch.h"
#include "TestPlayer.h"

namespace testplay {

PlayedStage playStage(const StageToPlay& stage, const std::string& saveDir, std::uint32_t seed,
                      const std::string& contentDir, int maxTicks, const std::string& shotsDir,
                      int shotEvery) {
    // What is not set here keeps its default: the test player steers as the machine player, no
    // record is kept and no save is written back.
    PlayOptions options;
    options.maxTicks = maxTicks;
    options.shotsDir = shotsDir;
    options.shotEvery = shotEvery;
    return playStage(stage, saveDir, seed, contentDir, options);
}

PlayedStage playStage(const StageToPlay& stage, const std::string& saveDir, std::uint32_t seed,
                      const std::string& contentDir, const PlayOptions& play) {
    const int maxTicks = play.maxTicks;
    const std::string& shotsDir = play.shotsDir;
    const int shotEvery = play.shotEvery;
    PlayedStage played;
    battlesim::BattleSimOptions options;
    std::vector<std::string> args = {"--mode",
                                     stage.mode,
                                     "--act",
                                     std::to_string(stage.act),
                                     "--stage",
                                     std::to_string(stage.stage),
                                     "--seed",
                                     std::to_string(seed),
                                     "--save",
                                     saveDir,
                                     "--content-dir",
                                     contentDir,
                                     "--loop",
                                     "--ticks",
                                     std::to_string(maxTicks)};
    // Card 0 is a real card, so the test is against negative numbers and not against zero.
    if (stage.card >= 0) {
        args.push_back("--cards");
        args.push_back(std::to_string(stage.card));
    }
    // Pictures need both a folder and a positive interval; with either one missing neither flag is
    // passed.
    if (!shotsDir.empty() && shotEvery > 0) {
        args.insert(args.end(), {"--shots", shotsDir, "--shot-every", std::to_string(shotEvery)});
    }
    try {
        options = battlesim::BattleSimOptions::parse(args);
    } catch (const battlesim::BattleSimOptionsError& e) {
        // A refused option ends the call before any battle: setUp stays false, the counts stay 0
        // and the "from" ticks stay -1.
        played.error = e.what();
        return played;
    }
    // The same seed feeds the battle, the player's own choices and, for a person, the drawn
    // limits, so one number fixes all three.
    TestPlayer player(seed,
                      play.person ? PersonLimits::person(seed, play.personKind) : PersonLimits::machine());
    battlesim::BattleLoopDriver driver(options);
    // Recording has to be on before the run, since keys sent earlier would not be in the record.
    if (play.record) player.keepRecord();
    // Under computer control no player hook is set, so the attack, guard and other player counts
    // below stay at 0.
    if (!play.computer)
        driver.setPlayer([&player, &play](rt::InputRouter& input, const Tollvane_fla::MainTimeline& game) {
            if (play.beforeEachFrame) play.beforeEachFrame();
            player.play(input, game);
        });
    StallWatch stallWatch;
    driver.setWatcher([&stallWatch](const Tollvane_fla::MainTimeline&) {
        // The world is fetched anew on each call and may be null, in which case that frame is not
        // looked at.
        if (const Game::World* world = Data::GamePlay::world.get()) stallWatch.look(*world);
    });
    if (!play.keepSaveIn.empty()) driver.keepSaveIn(play.keepSaveIn);
    std::ostringstream out, err;
    const int code = driver.run(out, err);
    const auto& r = driver.result();
    // A zero exit code alone is not enough: the driver must also report that the setup was done.
    played.setUp = code == 0 && r.setupDone;
    played.error = err.str();
    played.winner = r.winner;
    played.ticks = r.ticks;
    played.frames = r.frames;
    const auto& c = player.counts();
    played.attacks = c.attacks;
    played.specials = c.specials;
    played.guards = c.guards;
    played.hires = c.hires;
    played.hired = c.hired;
    played.commands = c.commands;
    played.steered = c.steered;
    played.inReach = c.inReach;
    played.hurt = c.hurt;
    played.bars = c.bars;
    played.barsTotal = c.barsTotal;
    played.reaction = player.limits().reaction;
    played.heldBack = c.held;
    played.sent = player.sent();
    played.stalls = stallWatch.stalls();
    played.longestStill = stallWatch.longestTicks();
    played.stallFrom = stallWatch.firstStallFrom();
    played.stallScene = stallWatch.firstStallScene();
    played.objectiveStalls = stallWatch.objectiveStalls();
    played.objectiveLongest = stallWatch.longestObjectiveTicks();
    played.objectiveFrom = stallWatch.firstObjectiveStallFrom();
    played.objectiveScene = stallWatch.firstObjectiveStallScene();
    played.standOffs = stallWatch.standOffs();
    played.standOffLongest = stallWatch.longestStandOffTicks();
    played.standOffFrom = stallWatch.firstStandOffFrom();
    played.standOffScene = stallWatch.firstStandOffScene();
    return played;
}

}  // namespace testplay
