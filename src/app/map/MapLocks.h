#pragma once
// MapLocks: the world map's reading of the campaign table (Global::stage_setting) against the stored
// progress (Global::stages, Global::act_reached): which modes and stages are locked, open, cleared or
// completed, the fight gate, the requirement phrase of a lock message, and the safe reading of stored
// values that index those tables.
#include <memory>
#include <optional>
#include <string>

class LangText;

namespace rt {
class SharedObject;
}

namespace Data {
struct StageEntry;
}

namespace Tollvane_fla {

class MapLocks {
  public:
    // The number of act pages and of icon slots per act page.
    static constexpr int kActs = 8, kSlots = 15;

    // A mode's progress number on an act; 0 (locked) for an act or mode the stored rows do not hold.
    static int Progress(int act, int mode);
    // The number of stages of a mode on an act; 0 when the table has none.
    static int StageCount(int act, int mode);
    // The entry of a stage; null when the table has none (also for a blank entry).
    static const Data::StageEntry* Entry(int act, int mode, int stage);

    // The mode icon: locked when its progress is 0 or the act lies beyond the act reached; completed
    // when its progress passes its number of stages (never the tutorial).
    static bool IconLocked(int act, int mode);
    static bool IconCompleted(int act, int mode);

    // The stage buttons: a stage is open when the mode's progress reaches it, cleared when the
    // progress has passed it.
    static bool StageOpen(int act, int mode, int stage) { return stage + 1 <= Progress(act, mode); }
    static bool StageCleared(int act, int mode, int stage) { return stage + 1 < Progress(act, mode); }

    // The fight button's stage gate: passed with no stage chosen, without an entry, without a
    // prerequisite (-1 or -2), or when the prerequisite mode's progress exceeds the threshold.
    static bool StageGate(int act, int mode, int stage);
    // The mode is open for a fight: its progress is above 0, the stage gate is passed and, for the
    // training mode, the cool-down is over (secondsLeft <= 0).
    static bool FightOpen(int act, int mode, int stage, long long trainingSecondsLeft);

    // The stage lock of the stage box: a chosen stage whose entry waits for progress in another mode.
    static bool StageLockedByPrerequisite(int act, int mode, int stage);
    // A stage button shows the lock when its stage cannot be fought: not reached by the mode's
    // progress, or waiting for progress in another mode.
    static bool StageLooksLocked(int act, int mode, int stage);
    // The stage the box chooses for a mode: its newest stage that is open and waits for nothing
    // else; when every open stage waits for another mode, the newest open one (the box then says
    // what it waits for); -1 for a locked mode.
    static int NewestOpenStage(int act, int mode);
    // The mode lock of the stage box: progress 0 and a stage 0 entry that names a prerequisite.
    static bool ModeLockedWithMessage(int act, int mode);

    // "what must be cleared first" for an entry of the act: the mode's name alone for its only stage,
    // "all stages of <m>" for all of several, else "stage <s> of <m>".
    static std::string RequirementPhrase(const LangText& text, int act, const Data::StageEntry& e);
    // The whole lock message of the box: for a locked mode (stage -1 or 0, from its stage 0 entry),
    // or for a locked later stage. Empty when nothing is locked.
    static std::string ModeLockMessage(const LangText& text, int act, int mode);
    static std::string StageLockMessage(const LangText& text, int act, int mode, int stage);

    // The first time in a run that the map handles an act the player has reached, every mode whose
    // progress is 0 and whose first stage has no condition, or a condition already met, opens at its
    // first stage (saved at once); later calls for that act change nothing.
    static void OpenStartingStages(int act, int slots, const std::shared_ptr<rt::SharedObject>& so);

    // The stage the map chooses by itself when nothing is chosen: the mode the last battle suggested
    // (Global::mode_to_choose) on the act reached, at its newest open stage, when the suggested stage
    // (stage_to_choose) has been reached. None when nothing is suggested or the suggested stage has
    // not been reached.
    struct Choice {
        int act = 0, mode = 0, stage = 0;
    };
    static std::optional<Choice> SuggestedStage();

    // The training countdown: "1:02:05", "59:59", "00:09".
    static std::string CountdownText(long long seconds);

    // Stored values that index the tables are read as the first valid value when out of range, with
    // a line in the debug log: the act reached (0), the suggested mode (-1, none) and stage (0), and
    // negative progress numbers (0). Rows missing from the progress table are added as locked.
    // Returns true when something was mended.
    static bool MendStoredProgress();
};

}  // namespace Tollvane_fla
