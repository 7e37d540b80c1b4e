#pragma once
// The frame-driven forms of the simulator: the match set up by the simulator is played through the
// game's own frame handler (MainTimeline::onEnterFrame: set-up steps one a frame, then the paced
// battle updates), by the runtime's frame runner, in the window or headless on the virtual clock.
// Input comes from the window (keyboard, mouse, touch) or from a frame script of the runtime, so a
// script can hold touches as well as keys; --shots saves the stage.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "BattleSimOptions.h"

namespace Tollvane_fla {
class MainTimeline;
}
namespace rt {
class InputRouter;
}

namespace battlesim {

class BattleLoopDriver {
  public:
    // Frames the window stays open after the battle is decided, so the result can be seen.
    static constexpr int kLingerFrames = 90;
    // Frames the summary page runs after the battle, enough for its table to build up completely.
    static constexpr int kSummaryFrames = 30;

    explicit BattleLoopDriver(BattleSimOptions options);

    // Someone at the keyboard and the screen instead of the computer: called once a frame, where the
    // window's input is read, with the game as it stands; it sends its keys and touches to the router.
    // Nothing is drawn for a player of this kind unless pictures are asked for.
    using Player = std::function<void(rt::InputRouter&, const Tollvane_fla::MainTimeline&)>;
    void setPlayer(Player player) { player_ = std::move(player); }
    // Someone who only looks: called after every frame of the game, whoever plays.
    using Watcher = std::function<void(const Tollvane_fla::MainTimeline&)>;
    void setWatcher(Watcher watcher) { watcher_ = std::move(watcher); }
    // The save the match reached (its stores, with what the end of the battle booked) is copied to
    // dir/stores once the run has ended, replacing what was there; a run that could not copy it says
    // so on err and ends as failed.
    void keepSaveIn(std::string dir) { keepSaveDir_ = std::move(dir); }

    // Runs the match; writes the last line to out and failures to err. Returns the exit code (those
    // of BattleSim).
    int run(std::ostream& out, std::ostream& err);

    struct Result {
        bool setupDone = false;
        bool summaryReached = false;  // the battle ended on the summary page
        int setupFrames = 0;          // the frame on which the set-up finished
        int frames = 0;
        int ticks = 0;
        std::string winner = "none";
        std::uint64_t hash = 0;
    };
    const Result& result() const { return result_; }

    // The 'booked: ...' line: what the end of the battle saved, read back from the save store's file,
    // or that nothing was saved when the file holds no result.
    static void printBooking(std::ostream& out, const std::string& storeFile);

  private:
    BattleSimOptions options_;
    Player player_;
    Watcher watcher_;
    std::string keepSaveDir_;
    Result result_;
};

}  // namespace battlesim
