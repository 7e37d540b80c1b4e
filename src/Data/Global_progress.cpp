// Global: the profile's counters and progress as the end of a battle books them. The static fields
// mirror keys of the save store; every change goes through a setter that writes its keys and flushes
// the store at once, so a crash right after a battle never loses what the battle earned. A flush
// that fails is reported as such (false and a debug line); the store's own flush keeps the file on
// disk at its last complete content, so the player's earlier save is never damaged by a failed one.
#include <memory>
#include <string>

#include "Data/Global.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Date.h"
#include "rt/system/Log.h"
#include "rt/value/Value.h"

namespace Data {

namespace {

rt::Value intArray(const std::vector<int>& values) {
    rt::Value a = rt::Value::newArray();
    for (int v : values) a.array()->dense.emplace_back(v);
    return a;
}

// Writes one key into the store's data; false when there is no store to write to.
bool put(const std::shared_ptr<rt::SharedObject>& store, const std::string& key, rt::Value value) {
    if (!store) return false;
    if (!store->data.isObject()) store->data = rt::Value::newObject();
    store->data.set(key, std::move(value));
    return true;
}

}  // namespace

void Global::InitProgress() {
    so.reset();
    training_date = rt::Date(1980, 0, 1).toValue();
    now_date.reset();
    total_min = 0;
    total_win = total_lose = total_training = 0;
    tutorial_done = 0;
    lv_last_adjust = 0;
    stage_lv.clear();
    summary.clear();
}

bool Global::FlushStore(const std::shared_ptr<rt::SharedObject>& store, const std::string& what) {
    if (store && store_batch_depth > 0) {
        // An open batch flushes once at its end.
        store_batch_pending = store;
        store_batch_what += (store_batch_what.empty() ? "" : ", ") + what;
        return true;
    }
    if (!store) {
        rt::trace("Save store: not open, \"" + what + "\" was not saved.");
        save_failed_unreported = true;
        save_failed_error = 0;
        save_failed_file.clear();
        return false;
    }
    if (store->flush()) return true;
    rt::trace("Save store: \"" + what + "\" could not be written; the store keeps its last saved content.");
    // The player is told on screen too: the shell turns this into an alert naming the cause.
    save_failed_unreported = true;
    save_failed_error = store->lastError();
    save_failed_file = store->lastFailedFile();
    return false;
}

bool Global::Add_Total_min(int ticks, const std::shared_ptr<rt::SharedObject>& store) {
    total_min += static_cast<double>(ticks) / 33 / 60;
    return put(store, "total_min", total_min) && FlushStore(store, "total_min");
}

bool Global::Lose_add_one(const std::shared_ptr<rt::SharedObject>& store) {
    ++total_lose;
    return put(store, "total_lose", total_lose) && FlushStore(store, "total_lose");
}

bool Global::Win_add_one(const std::shared_ptr<rt::SharedObject>& store) {
    ++total_win;
    return put(store, "total_win", total_win) && FlushStore(store, "total_win");
}

bool Global::Training_add_one(const std::shared_ptr<rt::SharedObject>& store) {
    ++total_training;
    return put(store, "total_training", total_training) && FlushStore(store, "total_training");
}

bool Global::SaveStageLevelAdjust(const std::shared_ptr<rt::SharedObject>& store) {
    return put(store, "lv_last_adjust", lv_last_adjust) && put(store, "lv_adjust", lv_adjust) &&
           FlushStore(store, "lv_adjust");
}

bool Global::SaveStageLevel(const std::shared_ptr<rt::SharedObject>& store) {
    rt::Value acts = rt::Value::newArray();
    for (const auto& modes : stage_lv) {
        rt::Value m = rt::Value::newArray();
        for (const auto& levels : modes) m.array()->dense.push_back(intArray(levels));
        acts.array()->dense.push_back(m);
    }
    return put(store, "stage_lv", acts) && put(store, "last_lv", last_lv) && FlushStore(store, "stage_lv");
}

bool Global::SaveStages(const std::shared_ptr<rt::SharedObject>& store) {
    rt::Value acts = rt::Value::newArray();
    for (const auto& modes : stages) acts.array()->dense.push_back(intArray(modes));
    return put(store, "stages", acts) && put(store, "act_reached", act_reached) &&
           FlushStore(store, "stages");
}

bool Global::SaveTrainingTime(const std::shared_ptr<rt::SharedObject>& store) {
    return put(store, "training_date", training_date) && FlushStore(store, "training_date");
}

rt::Value Global::PowCArray() {
    rt::Value a = rt::Value::newArray();
    auto& dense = a.array()->dense;
    for (const auto& [id, rec] : pow) {
        if (!rec || rec->i < 1 || rec->state != "a") continue;
        const auto at = static_cast<std::size_t>(rec->i - 1);
        if (dense.size() <= at) dense.resize(at + 1);  // locked heroes in between stay holes
        dense[at] = rt::Value(rec->c);
    }
    return a;
}

bool Global::SavePow_C(const std::shared_ptr<rt::SharedObject>& store) {
    return put(store, "pow_c", PowCArray()) && FlushStore(store, "pow_c");
}

bool Global::SetModeAndStage(int mode, int stage) {
    mode_to_choose = mode;
    stage_to_choose = stage;
    return put(so, "mode_to_choose", mode) && put(so, "stage_to_choose", stage) &&
           FlushStore(so, "mode_to_choose");
}

void Global::SetNextBeatTime(int seconds) {
    rt::Date due;
    due.setSeconds(due.seconds() + seconds);
    next_beat_time = due.toValue();
}

void Global::GetNowTime() {
    now_date = rt::Date().toValue();
}

}  // namespace Data
