// Global: the saved profile. At start-up LoadGameSaveData copies every profile key of the save store
// into its mirror field and writes the starting value back for every key that is missing, so that
// from the second run on every key exists. After that the mirror is the working copy: each change
// goes through a setter that updates the field, writes the key and flushes at once.
//
// The store is outside input (a file on the player's disk that anything may have touched): a value
// of the wrong type or out of range is read as the key's starting value, with a debug-log line, and
// is never used as an index.
#include <sys/random.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Date.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"
#include "rt/value/Value.h"

namespace Data {

namespace {

rt::DateValue the1980() {
    return rt::Date(1980, 0, 1).toValue();
}

rt::Value intArray(const std::vector<int>& values) {
    rt::Value a = rt::Value::newArray();
    for (int v : values) a.array()->dense.emplace_back(v);
    return a;
}

void badValue(const std::string& key, const std::string& why) {
    rt::trace("Save store: \"" + key + "\" " + why + "; its starting value is used.");
}

// One pass over the store's profile keys: each reader takes the stored value when it is usable,
// otherwise keeps the mirror's starting value; a missing key gets that value written back.
class ProfileReader {
  public:
    explicit ProfileReader(rt::SharedObject& store) : store_(store) {
        if (!store_.data.isObject()) store_.data = rt::Value::newObject();
    }

    bool changed() const { return changed_; }

    // The stored value of key, or none when the key is missing (absent or null); a missing key is
    // written back with fallback.
    std::optional<rt::Value> take(const std::string& key, const rt::Value& fallback, bool marks = true) {
        rt::Value v = store_.data.get(key);
        if (!v.isNullish()) return v;
        store_.data.set(key, fallback);
        if (marks) changed_ = true;
        return std::nullopt;
    }

    void readInt(const std::string& key, int& field, int low, int high) {
        auto v = take(key, field);
        if (!v) return;
        if (v->isNumber()) {
            const double d = v->toNumber();
            if (std::isfinite(d) && d == std::floor(d) && d >= low && d <= high) {
                field = rt::toInt32(d);
                return;
            }
            badValue(key, "holds " + v->toString() + ", which is no whole number from " +
                              std::to_string(low) + " to " + std::to_string(high));
            return;
        }
        badValue(key, "holds no number");
    }

    void readNumber(const std::string& key, double& field, double low, double high) {
        auto v = take(key, field);
        if (!v) return;
        const double d = v->isNumber() ? v->toNumber() : std::numeric_limits<double>::quiet_NaN();
        if (std::isfinite(d) && d >= low && d <= high)
            field = d;
        else
            badValue(key,
                     "holds no number from " + rt::numberToString(low) + " to " + rt::numberToString(high));
    }

    void readBool(const std::string& key, bool& field) {
        auto v = take(key, field);
        if (!v) return;
        if (v->isBool())
            field = v->boolValue();
        else
            badValue(key, "holds no Boolean");
    }

    void readString(const std::string& key, std::string& field, bool marks = true) {
        auto v = take(key, field, marks);
        if (!v) return;
        if (v->isString())
            field = v->stringValue();
        else
            badValue(key, "holds no text");
    }

    void readDate(const std::string& key, rt::DateValue& field) {
        auto v = take(key, field);
        if (!v) return;
        if (v->isDate() && std::isfinite(v->dateValue().time))
            field = v->dateValue();
        else
            badValue(key, "holds no valid date");
    }

    rt::SharedObject& store() { return store_; }

  private:
    rt::SharedObject& store_;
    bool changed_ = false;
};

constexpr int kActs = 40;
constexpr int kModes = 16;
constexpr int kStages = 64;
// Levels are thousandths; no stage or hero level reaches a million levels.
constexpr int kMaxLevelCode = 1'000'000'000;

std::vector<std::vector<std::vector<int>>> checkedStageLevels(const rt::Value& stored) {
    std::vector<std::vector<std::vector<int>>> acts;
    if (!stored.isArray()) {
        badValue("stage_lv", "holds no list");
        return acts;
    }
    bool damaged = false;
    const std::size_t nActs = std::min<std::size_t>(stored.length(), kActs);
    acts.resize(nActs);
    for (std::size_t a = 0; a < nActs; ++a) {
        const rt::Value modes = stored.at(a);
        if (modes.isNullish()) continue;
        if (!modes.isArray()) {
            damaged = true;
            continue;
        }
        const std::size_t nModes = std::min<std::size_t>(modes.length(), kModes);
        acts[a].resize(nModes);
        for (std::size_t m = 0; m < nModes; ++m) {
            const rt::Value levels = modes.at(m);
            if (levels.isNullish()) continue;
            if (!levels.isArray()) {
                damaged = true;
                continue;
            }
            const std::size_t nStages = std::min<std::size_t>(levels.length(), kStages);
            auto& row = acts[a][m];
            row.assign(nStages, 0);
            for (std::size_t s = 0; s < nStages; ++s) {
                const rt::Value v = levels.at(s);
                if (v.isNullish()) continue;
                const double d = v.isNumber() ? v.toNumber() : -1;
                if (std::isfinite(d) && d >= 0 && d <= kMaxLevelCode)
                    row[s] = rt::toInt32(d);
                else
                    damaged = true;  // recomputed on the next look at the stage
            }
        }
    }
    if (damaged || stored.length() > kActs) badValue("stage_lv", "holds entries of the wrong kind");
    return acts;
}

// The referral table: "c" + code -> {n, a, c, u}.
rt::OrderedMap<std::string, Global::Referral> checkedReferrals(const rt::Value& stored) {
    rt::OrderedMap<std::string, Global::Referral> table;
    if (!stored.isArray() && !stored.isObject()) {
        badValue("referrals", "holds no table");
        return table;
    }
    const auto visit = [&](const std::string& key, const rt::Value& e) {
        if (!e.isObject()) {
            badValue("referrals", "entry " + key + " is no record");
            return;
        }
        Global::Referral r;
        r.n = e.get("n").isString() ? e.get("n").stringValue() : e.get("n").toString();
        const double a = e.get("a").toNumber(), u = e.get("u").toNumber();
        r.a = std::isfinite(a) ? rt::toInt32(a) : 0;
        r.u = std::isfinite(u) ? rt::toInt32(u) : 0;
        r.c = e.get("c").isString() ? e.get("c").stringValue() : key.substr(key.empty() ? 0 : 1);
        table.set(key, r);
    };
    if (stored.isArray()) {
        for (const auto& [key, e] : stored.array()->named) visit(key, e);
    } else {
        for (const auto& [key, e] : stored.object()->members) visit(key, e);
    }
    return table;
}

}  // namespace

int Global::LevelOfCode(int c) {
    return c > 0 ? (c % 1'000'000) / 1000 : 0;
}

void Global::InitProfile() {
    player_id.clear();
    crazy = false;
    invite_code.clear();
    by_code.clear();
    by_code_submitting.clear();
    by_code_failed_reason.clear();
    total_day = 0;
    player_name.clear();
    last_play_date = the1980();
    name_changed = false;
    gained_3_star_by_entercode = false;
    referral_num = 0;
    referrals.clear();
    referral_paid.clear();
    referral_list_updated = false;
    update_u = 0;
    intro_done = false;
    save_failed_unreported = false;
    save_failed_error = 0;
    save_failed_file.clear();
}

std::string Global::GenNewID_64() {
    // The player's identity on the server: drawn from the operating system's secure source, so two
    // installations never share an id by a shared seed or clock.
    std::uint8_t pool[64];
    std::size_t have = 0, used = 0;
    const auto refill = [&] {
        have = 0;
        used = 0;
        while (have < sizeof pool) {
            const ssize_t n = ::getrandom(pool + have, sizeof pool - have, 0);
            if (n > 0) {
                have += static_cast<std::size_t>(n);
            } else if (n < 0 && errno != EINTR) {
                std::ifstream urandom("/dev/urandom", std::ios::binary);
                urandom.read(reinterpret_cast<char*>(pool), sizeof pool);
                have = static_cast<std::size_t>(urandom.gcount());
                if (have == 0) throw std::runtime_error("no secure random source");
            }
        }
    };
    // A uniform digit below `limit` by rejection (no modulo bias).
    const auto digit = [&](int limit) {
        const int bound = 256 - 256 % limit;
        for (;;) {
            if (used == have) refill();
            const int b = pool[used++];
            if (b < bound) return b % limit;
        }
    };
    std::string id;
    id.push_back(static_cast<char>('1' + digit(8)));
    for (int k = 0; k < 18; ++k) id.push_back(static_cast<char>('0' + digit(10)));
    return id;
}

void Global::LoadGameSaveData(const std::shared_ptr<rt::SharedObject>& store) {
    so = store;
    if (!store) {
        rt::trace("Save store: not open; the profile keeps its starting values.");
        return;
    }
    ProfileReader r(*store);

    r.readDate("training_date", training_date);
    r.readInt("act_reached", act_reached, 0, kActs - 1);
    if (store->data.get("player_id").isNullish()) {
        rt::trace("generate player_id");
        player_id = GenNewID_64();
    }
    if (auto id = r.take("player_id", player_id)) {
        // The identity is text; one stored as a whole number (at most 19 digits) is the same identity
        // written as a number, and is read as its decimal text.
        if (id->isString()) {
            player_id = id->stringValue();
        } else if (const double d = id->isNumber() ? id->toNumber() : NAN;
                   std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e19) {
            player_id = id->isInt() ? std::to_string(id->toInt()) : rt::numberToString(d);
        } else {
            player_id.clear();
        }
        if (player_id.empty()) {
            // An unusable stored id would leave the player without identity: a new one replaces it.
            rt::trace("Save store: \"player_id\" holds " + id->toString() +
                      ", no identity; a new one is made.");
            player_id = GenNewID_64();
            store->data.set("player_id", player_id);
        }
    }

    // Hero level codes.
    const std::vector<int> startCodes = [] {
        std::vector<int> c(100, 0);
        c[0] = 1000;
        return c;
    }();
    if (auto powc = r.take("pow_c", intArray(startCodes))) {
        if (!powc->isArray()) badValue("pow_c", "holds no list");
        const auto slots = CheckedPowC(*powc);
        for (const auto& [id, rec] : pow) {
            if (!rec || rec->i < 1 || static_cast<std::size_t>(rec->i) > slots.size()) continue;
            const auto& slot = slots[static_cast<std::size_t>(rec->i - 1)];
            if (!slot) {
                const rt::Value raw = powc->at(static_cast<std::size_t>(rec->i - 1));
                if (!raw.isNullish())
                    badValue("pow_c", "entry " + std::to_string(rec->i - 1) + " is unusable");
                continue;
            }
            if (*slot > 0) {
                rec->c = *slot;
                rec->lv = LevelOfCode(*slot);
                rec->state = "a";
            } else {
                rec->c = 0;
                rec->lv = 0;
                rec->state = "l";
            }
        }
    }
    CountHeroNo();

    if (auto v = r.take("cards_num", intArray(cards_num))) {
        if (!v->isArray() || v->length() != cards_num.size())
            badValue("cards_num", "is not a list of 20 counts");
        cards_num = CheckedCardsNum(*v);
    }
    {
        rt::Value start = rt::Value::newArray();
        for (int a = 0; a < kActs; ++a) start.array()->dense.push_back(intArray(std::vector<int>(kModes, 0)));
        if (auto v = r.take("stages", start)) {
            if (!v->isArray()) badValue("stages", "holds no list");
            stages = CheckedStages(*v);
        } else
            stages.assign(kActs, std::vector<int>(kModes, 0));
    }
    if (auto v = r.take("stage_lv", rt::Value::newArray())) stage_lv = checkedStageLevels(*v);
    r.readNumber("lv_adjust", lv_adjust, -1e6, 1e6);
    r.readNumber("lv_last_adjust", lv_last_adjust, -1e6, 1e6);
    r.readInt("last_lv", last_lv, 0, kMaxLevelCode);
    r.readBool("crazy", crazy);

    if (store->data.get("invite_code").isNullish()) {
        store->data.set("invite_code", invite_code);
        FlushStore(store, "invite_code");
    } else {
        r.readString("invite_code", invite_code);
    }
    rt::trace("invite_code: " + invite_code);

    {
        const rt::Value v = store->data.get("get_card_sequence");
        if (v.isNullish()) {
            GenFirstTimeCardSequence(store);  // stores the new sequence itself
        } else {
            get_card_sequence = CheckedCardSequence(v);
            if (!get_card_sequence) {
                badValue("get_card_sequence", "holds no list");
                GenFirstTimeCardSequence(store);
            } else if (get_card_sequence->size() != v.length()) {
                badValue("get_card_sequence", "holds entries that are no card");
            }
        }
    }

    r.readString("by_code", by_code);
    r.readNumber("total_min", total_min, 0, 1e12);
    r.readInt("total_day", total_day, 0, std::numeric_limits<int>::max());
    r.readInt("total_training", total_training, 0, std::numeric_limits<int>::max());
    r.readInt("total_win", total_win, 0, std::numeric_limits<int>::max());
    r.readInt("total_lose", total_lose, 0, std::numeric_limits<int>::max());
    r.readString("player_name", player_name);
    r.readDate("last_play_date", last_play_date);
    r.readBool("name_changed", name_changed);
    r.readBool("gained_3_star_by_entercode", gained_3_star_by_entercode);
    r.readInt("referral_num", referral_num, 0, std::numeric_limits<int>::max());
    if (auto v = r.take("referrals", rt::Value::newArray())) referrals = checkedReferrals(*v);
    if (auto v = r.take("referral_paid", rt::Value::newObject())) LoadReferralPaid(*v);
    r.readInt("update_u", update_u, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    r.readBool("intro_done", intro_done);
    r.readInt("tutorial_done", tutorial_done, std::numeric_limits<int>::min(),
              std::numeric_limits<int>::max());
    r.readInt("mode_to_choose", mode_to_choose, -1, kModes - 1);
    const bool stageMissing = store->data.get("stage_to_choose").isNullish();
    r.readInt("stage_to_choose", stage_to_choose, -1, kStages - 1);

    // A save restored from the previous generation that could not be written back is written again
    // here, so that a failure reaches the player as any failed save does.
    const bool restoredUnsaved =
        store->recovery().kind == rt::SharedObject::Recovery::Kind::Restored && store->lastError() != 0;
    if (stageMissing || r.changed() || restoredUnsaved) FlushStore(store, "profile");
}

void Global::SaveGameSaveData(const std::shared_ptr<rt::SharedObject>& store) {
    if (!store) {
        FlushStore(store, "profile");
        return;
    }
    if (!store->data.isObject()) store->data = rt::Value::newObject();
    store->data.set("pow_c", PowCArray());
    store->data.set("training_date", training_date);
    store->data.set("player_id", player_id);
    store->data.set("act_reached", act_reached);
    store->data.set("cards_num", intArray(cards_num));
    rt::Value acts = rt::Value::newArray();
    for (const auto& modes : stages) acts.array()->dense.push_back(intArray(modes));
    store->data.set("stages", acts);
    store->data.set("invite_code", invite_code);
    FlushStore(store, "profile");
}

}  // namespace Data
