#pragma once
// The battle simulator: sets up one match of the campaign table through the game's own set-up, the
// way the screens leave it for the battle page, then runs it headless one battle update at a time
// until the world has decided and waited out its result, or the tick limit.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "BattleSimOptions.h"
#include "rt/input/InputScript.h"

namespace Tollvane_fla {
class MainTimeline;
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

    static std::string hex16(std::uint64_t v);

  private:
    void chooseMatch();
    void giveEverySideToTheComputer();
    void deliverScript(int tick);
    void checkPlayerSideFallen();
    bool writeShot(int tick, std::ostream& err);

    BattleSimOptions options_;
    rt::InputScript script_;
    std::unique_ptr<Tollvane_fla::MainTimeline> timeline_;
    std::filesystem::path dataDir_;
    Result result_;
};

}  // namespace battlesim
