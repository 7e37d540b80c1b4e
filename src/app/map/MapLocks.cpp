/*
 * Decides which modes and stages the world map treats as locked, open or completed, by holding the
 * campaign table's entries against the stored progress numbers. The bounds-checked readers
 * Progress, StageCount and Entry turn a bad index into 0 or null, and the lock tests, messages and
 * choices build on them. A progress number p means that stages 0 to p - 1 are reached. The class
 * holds no data of its own; it works on the tables in Global. MendStoredProgress has to run before
 * OpenStartingStages, which skips modes without a stored row and still marks the act as handled.
 */
#include "app/map/MapLocks.h"

#include <algorithm>
#include <cstdio>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "app/text/LangText.h"

namespace Tollvane_fla {

using Data::Global;
using Data::StageEntry;

namespace {

// Replaces the first occurrence of what in text.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Rejects -1 and -2, the unlock_mode values that name no other mode, so what passes can be used as
// a slot number.
bool isMode(int m) {
    return m >= 0 && m < MapLocks::kSlots;
}

}  // namespace

// Negative indexes are refused before the casts to size_t, which would turn them into huge values.
// The row's own length is tested too, since rows can differ in length.
int MapLocks::Progress(int act, int mode) {
    if (act < 0 || mode < 0 || act >= static_cast<int>(Global::stages.size())) return 0;
    const auto& row = Global::stages[static_cast<std::size_t>(act)];
    if (mode >= static_cast<int>(row.size())) return 0;
    return row[static_cast<std::size_t>(mode)];
}

int MapLocks::StageCount(int act, int mode) {
    if (act < 0 || mode < 0 || act >= static_cast<int>(Global::stage_setting.size())) return 0;
    const auto& modes = Global::stage_setting[static_cast<std::size_t>(act)];
    if (mode >= static_cast<int>(modes.size())) return 0;
    return static_cast<int>(modes[static_cast<std::size_t>(mode)].size());
}

// StageCount gives 0 for a bad act or mode, so this one range test covers all three indexes. The
// pointer leads into Global::stage_setting and holds only while that table is left unchanged.
const StageEntry* MapLocks::Entry(int act, int mode, int stage) {
    if (stage < 0 || stage >= StageCount(act, mode)) return nullptr;
    const StageEntry& e = Global::stage_setting[static_cast<std::size_t>(act)][static_cast<std::size_t>(mode)]
                                               [static_cast<std::size_t>(stage)];
    return e.blank ? nullptr : &e;
}

bool MapLocks::IconLocked(int act, int mode) {
    return Progress(act, mode) == 0 || act > Global::act_reached;
}

// With 5 stages, progress 5 means the last stage is reached but not cleared; 6 means completed.
bool MapLocks::IconCompleted(int act, int mode) {
    return mode != Game::C::mode_tutorial && Progress(act, mode) > StageCount(act, mode);
}

// unlock_stage counts from 1, while stage counts from 0: an unlock_stage of 3 needs progress 4,
// which means stages 0 to 2 of the other mode are cleared.
bool MapLocks::StageGate(int act, int mode, int stage) {
    if (stage == -1) return true;
    const StageEntry* e = Entry(act, mode, stage);
    if (!e || e->unlock_mode == -1 || e->unlock_mode == -2) return true;
    return e->unlock_stage < Progress(act, e->unlock_mode);
}

// Tests the mode's progress against 0 only; whether the stage itself is reached is StageOpen's
// question.
bool MapLocks::FightOpen(int act, int mode, int stage, long long trainingSecondsLeft) {
    if (Progress(act, mode) <= 0) return false;
    if (!StageGate(act, mode, stage)) return false;
    return mode != Game::C::mode_training || trainingSecondsLeft <= 0;
}

// For a prerequisite in slots 0 to 14 this is the exact opposite of StageGate.
bool MapLocks::StageLockedByPrerequisite(int act, int mode, int stage) {
    if (stage == -1) return false;
    const StageEntry* e = Entry(act, mode, stage);
    if (!e || !isMode(e->unlock_mode)) return false;
    return Progress(act, e->unlock_mode) <= e->unlock_stage;
}

bool MapLocks::StageLooksLocked(int act, int mode, int stage) {
    return !StageOpen(act, mode, stage) || StageLockedByPrerequisite(act, mode, stage);
}

// Progress can exceed the stage count, hence the minimum: progress 6 with 4 stages starts the
// search at stage 3. A locked mode starts at -1, skips the loop and returns -1.
int MapLocks::NewestOpenStage(int act, int mode) {
    const int newest = std::min(Progress(act, mode), StageCount(act, mode)) - 1;
    for (int j = newest; j >= 0; --j)
        if (!StageLockedByPrerequisite(act, mode, j)) return j;
    return newest;
}

bool MapLocks::ModeLockedWithMessage(int act, int mode) {
    const StageEntry* e0 = Entry(act, mode, 0);
    return Progress(act, mode) == 0 && e0 && e0->unlock_mode != -1;
}

// Here n is the stage count of the mode to be cleared, not of the waiting one. With n = 5, an
// unlock_stage of 5 gives the "all stages" phrase and 3 gives "stage 3".
std::string MapLocks::RequirementPhrase(const LangText& text, int act, const StageEntry& e) {
    const int m = e.unlock_mode, s = e.unlock_stage, n = StageCount(act, m);
    const std::string name = text["playingmode" + std::to_string(m)];
    if (s == n && s == 1) return name;
    if (s == n) return replaceFirst(text["stage-all"], "<m>", name);
    return replaceFirst(replaceFirst(text["stage-"], "<m>", name), "<s>", std::to_string(s));
}

std::string MapLocks::ModeLockMessage(const LangText& text, int act, int mode) {
    if (!ModeLockedWithMessage(act, mode)) return {};
    // ModeLockedWithMessage has already found this entry, so the pointer is not null.
    const StageEntry& e0 = *Entry(act, mode, 0);
    if (e0.unlock_mode == -2)
        return text[act == 0 ? "storymodeislocked1" : act == 1 ? "storymodeislocked2" : "storymodeislocked3"];
    return text["playingmode" + std::to_string(mode)] + text["thismodeislocked1"] +
           RequirementPhrase(text, act, e0) + text["thismodeislocked2"];
}

// A waiting stage 0 blocks the whole mode, so it is worded as a mode lock, even when the mode's
// progress is above 0.
std::string MapLocks::StageLockMessage(const LangText& text, int act, int mode, int stage) {
    if (!StageLockedByPrerequisite(act, mode, stage)) return {};
    const StageEntry& e = *Entry(act, mode, stage);
    const std::string prefix = stage != 0
                                   ? text["thisstageislocked"]
                                   : text["playingmode" + std::to_string(mode)] + text["thismodeislocked1"];
    return prefix + RequirementPhrase(text, act, e) + text["thismodeislocked2"];
}

void MapLocks::OpenStartingStages(int act, int slots, const std::shared_ptr<rt::SharedObject>& so) {
    // An act not yet reached returns before its flag is set, so it is still handled once the
    // player gets there.
    if (act < 0 || act > Global::act_reached) return;
    if (act < static_cast<int>(Global::stage_start_check.size()) && Global::stage_start_check[act]) return;
    for (int j = 0; j < slots; ++j) {
        // An unlock_mode of -2 meets neither condition, so such a mode stays at 0 here.
        const StageEntry* e0 = Entry(act, j, 0);
        // A mode whose first stage waits on a stage already cleared opens too: a save made under an
        // older campaign table can hold one, and nothing else would open it.
        const bool conditionMet = e0 && (e0->unlock_mode == -1 ||
                                         (isMode(e0->unlock_mode) && !StageLockedByPrerequisite(act, j, 0)));
        if (Progress(act, j) == 0 && conditionMet && act < static_cast<int>(Global::stages.size()) &&
            j < static_cast<int>(Global::stages[static_cast<std::size_t>(act)].size())) {
            Global::stages[static_cast<std::size_t>(act)][static_cast<std::size_t>(j)] = 1;
            Global::SaveStages(so);
        }
    }
    if (Global::stage_start_check.size() <= static_cast<std::size_t>(act))
        Global::stage_start_check.resize(static_cast<std::size_t>(act) + 1, false);
    Global::stage_start_check[static_cast<std::size_t>(act)] = true;
}

// The suggestion only has to be reached; the stage returned is the newest open one. Progress 3
// reaches stages 0 to 2, so a suggested 2 passes and 3 gives none. A suggested -1 passes even for
// a locked mode, and the choice then carries stage -1.
std::optional<MapLocks::Choice> MapLocks::SuggestedStage() {
    const int mode = Global::mode_to_choose, act = Global::act_reached;
    if (mode == -1 || Progress(act, mode) - 1 < Global::stage_to_choose) return std::nullopt;
    return Choice{act, mode, NewestOpenStage(act, mode)};
}

// 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds.
std::string MapLocks::CountdownText(long long s) {
    char buf[48];
    const long long h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    if (s < 3600)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, sec);
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, sec);
    return buf;
}

bool MapLocks::MendStoredProgress() {
    bool mended = false;
    auto note = [&mended](const std::string& what) {
        Data::G::log("World map: stored " + what);
        mended = true;
    };
    // The act and mode are mended first because the stage check below looks up its limit with
    // both.
    if (Global::act_reached < 0 || Global::act_reached >= kActs) {
        note("act reached " + std::to_string(Global::act_reached) + " is out of range; read as 0");
        Global::act_reached = 0;
    }
    if (Global::mode_to_choose < -1 || Global::mode_to_choose > Game::C::mode_training) {
        note("next mode " + std::to_string(Global::mode_to_choose) + " is out of range; read as none");
        Global::mode_to_choose = -1;
    }
    // Stage 0 is exempt from the upper limit: for a mode without stages it would otherwise be
    // reported as mended on every call.
    if (Global::stage_to_choose < -1 ||
        (Global::mode_to_choose >= 0 &&
         Global::stage_to_choose >= StageCount(Global::act_reached, Global::mode_to_choose) &&
         Global::stage_to_choose > 0)) {
        note("next stage " + std::to_string(Global::stage_to_choose) + " is out of range; read as 0");
        Global::stage_to_choose = 0;
    }
    if (static_cast<int>(Global::stages.size()) < kActs) {
        note("progress holds " + std::to_string(Global::stages.size()) +
             " acts; the missing ones are locked");
        Global::stages.resize(kActs);
    }
    for (std::size_t a = 0; a < Global::stages.size(); ++a) {
        auto& row = Global::stages[a];
        // Rows just added are empty and are filled without a second log line.
        if (a < static_cast<std::size_t>(kActs) && row.size() < static_cast<std::size_t>(kSlots)) {
            if (!row.empty())
                note("progress of act " + std::to_string(a) + " is short; the missing modes are locked");
            row.resize(kSlots, 0);
        }
        for (std::size_t m = 0; m < row.size(); ++m)
            if (row[m] < 0) {
                note("progress " + std::to_string(row[m]) + " of act " + std::to_string(a) + " mode " +
                     std::to_string(m) + " is out of range; read as 0");
                row[m] = 0;
            }
    }
    return mended;
}

}  // namespace Tollvane_fla
