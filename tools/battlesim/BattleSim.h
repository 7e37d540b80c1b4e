#pragma once
// The battle simulator: sets up one match of the campaign table through the game's own set-up, the
// way the screens leave it for the battle page, then runs it headless one battle update at a time
// until the world has decided and waited out its result, or the tick limit.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleSimOptions.h"
#include "ScratchFolder.h"
#include "rt/input/InputScript.h"

namespace Tollvane_fla {
class MainTimeline;
}
namespace rt {
class BitmapData;
}
namespace Game {
class World;
}

namespace battlesim {

class BattleSim {
  public:
    // Exit codes: a finished run (whatever the result), a set-up that failed, a bad argument.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;

    explicit BattleSim(BattleSimOptions options);
    ~BattleSim();
    BattleSim(const BattleSim&) = delete;
    BattleSim& operator=(const BattleSim&) = delete;

    // Loads the game's tables and the content pack and runs the set-up sequence to its end. On
    // failure error says why and exitCode is kExitUsage (unknown stage, unreadable script) or
    // kExitFailed (the set-up stopped).
    bool setUp(std::string& error, int& exitCode);
    // Runs the match; writes the hash lines and the last line to out. Returns the exit code.
    int run(std::ostream& out, std::ostream& err);

    // The last line's fields, for callers that run the simulator in-process.
    struct Result {
        std::string winner;  // the winning team, or "none" when the tick limit ended the match
        int ticks = 0;
        std::uint64_t hash = 0;
    };
    const Result& result() const { return result_; }
    // The application object the match is set up on, and the hand-over of every side to the computer
    // (for the frame-driven forms, which finish the set-up themselves).
    Tollvane_fla::MainTimeline* timeline() const { return timeline_.get(); }
    void handEverySideToTheComputer() { giveEverySideToTheComputer(); }
    // After a displayed frame of a match the computer plays on every side: what the tick-by-tick
    // run does between its ticks (the scenes of a story skipped, the story defeat raised once the
    // player's side has fallen). The hire bar of the battle page hires for the player by itself.
    void afterComputerFrame();
    // The set-up steps run to their end (what setUp does when no frame handler runs them); on
    // failure error says why.
    bool runSetUpSteps(std::string& error);
    // The same match chosen again on the running game, as the summary's way back to the same stage
    // leads to it: the files earlier matches loaded stay loaded. The set-up steps are the caller's.
    void chooseMatchAgain() { chooseMatch(); }
    // Draws the battle as a displayed frame does (the pools taken from the start) and renders the
    // stage into picture.
    void drawInto(rt::BitmapData& picture);

    static std::string hex16(std::uint64_t v);
    // Why the set-up on timeline stopped, as a line for the terminal: the file of the pack it could not
    // load (the loading screen's own words, which send a player back with a tap, are not for a terminal),
    // else the reason it gave.
    static std::string setUpStopped(const Tollvane_fla::MainTimeline& timeline);

    // The winner field of the last line for a decided match: the winning team, kStoryDefeat when the
    // player's side has fallen in a story-type match, kNobodyLeft when every side fell at once.
    static constexpr const char* kStoryDefeat = "foes";
    static constexpr const char* kNobodyLeft = "nobody";
    static std::string winnerOf(const Game::World& world);
    // For messages: the stages a mode has in the campaign table, and the heroes of the roster.
    static std::string stagesOfMode(int mode);
    static std::string rosterList();
    // The save store file the match writes its result into.
    std::string storeFile() const;
    // Copies the stores of the match's own data folder to dir/stores, replacing that folder whole
    // (through a folder beside it, so a failed copy leaves the old one); false with error on failure.
    bool keepSave(const std::string& dir, std::string& error) const;

  private:
    void chooseMatch();
    static void ownTheRoster();
    bool copySave(std::string& error) const;
    // The store of the --save folder (its path there) that was damaged with nothing to restore it
    // from, once the stores are open; "" when each opened whole or was restored.
    std::string damagedStoreOf() const;
    static bool isOwned(const std::string& id);
    static std::string ownedList();
    static std::vector<std::string> ownedByLevel();
    int heroSlots() const;
    void giveEverySideToTheComputer();
    void deliverScript(int tick);
    static void skipTheSceneNobodyWatches();
    void checkPlayerSideFallen();
    void hireForThePlayer(Game::World& world);
    static int stageCount(int act, int mode);
    static int playerSlots();
    bool writeShot(int tick, std::ostream& err);

    BattleSimOptions options_;
    rt::InputScript script_;
    std::unique_ptr<Tollvane_fla::MainTimeline> timeline_;
    std::optional<ScratchFolder> scratch_;
    Result result_;
};

}  // namespace battlesim
