// Global: the profile's one-key setters, the server's replies into the profile, the display name,
// the referral table and the daily check. Each setter changes its mirror field, writes the key of the
// same name and flushes before it returns, so the store on disk never lags behind the mirror by more
// than the change being made.
#include <cmath>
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

// Writes the keys into the store's data and flushes once; false when there is no store or the flush
// failed (FlushStore says which in the debug log).
bool write(const std::shared_ptr<rt::SharedObject>& store,
           std::initializer_list<std::pair<const char*, rt::Value>> keys, const std::string& what) {
    if (store) {
        if (!store->data.isObject()) store->data = rt::Value::newObject();
        for (const auto& [key, value] : keys) store->data.set(key, value);
    }
    return Global::FlushStore(store, what);
}

rt::Value referralValue(const rt::OrderedMap<std::string, Global::Referral>& table) {
    rt::Value a = rt::Value::newArray();
    for (const auto& [key, r] : table) {
        rt::Value e = rt::Value::newObject();
        e.set("n", r.n);
        e.set("a", r.a);
        e.set("c", r.c);
        e.set("u", r.u);
        a.array()->named.set(key, e);
    }
    return a;
}

}  // namespace

bool Global::SaveCardNum(const std::shared_ptr<rt::SharedObject>& store) {
    return write(store, {{"cards_num", intArray(cards_num)}}, "cards_num");
}

bool Global::SaveCrazy(const std::shared_ptr<rt::SharedObject>& store) {
    return write(store, {{"crazy", crazy}}, "crazy");
}

bool Global::SaveReferrals() {
    return write(so,
                 {{"referrals", referralValue(referrals)},
                  {"referral_num", referral_num},
                  {"referral_paid", KeepReferralSteps()}},
                 "referrals");
}

bool Global::SetIntro_done() {
    intro_done = true;
    return write(so, {{"intro_done", true}}, "intro_done");
}

bool Global::SetTutorial_done(int value) {
    tutorial_done = value;
    return write(so, {{"tutorial_done", value}}, "tutorial_done");
}

bool Global::SetUpdate_u(int value) {
    update_u = value;
    return write(so, {{"update_u", value}}, "update_u");
}

bool Global::SetInviteCode(const std::string& code) {
    invite_code = code;
    return write(so, {{"invite_code", code}}, "invite_code");
}

bool Global::NameReceivedByServer() {
    name_changed = false;
    return write(so, {{"name_changed", false}}, "name_changed");
}

bool Global::GainedHeroByEnterCode() {
    gained_3_star_by_entercode = true;
    return write(so, {{"gained_3_star_by_entercode", true}}, "gained_3_star_by_entercode");
}

bool Global::SetName(const std::string& name, const std::shared_ptr<rt::SharedObject>& store) {
    player_name = name;
    name_changed = true;
    const bool saved = write(store, {{"player_name", name}, {"name_changed", true}}, "player_name");
    // The name goes to the server at most once per 900 seconds from here; otherwise the frame
    // handler sends it with the next heartbeat while name_changed is set.
    const double now = now_date ? now_date->time : rt::Date().time();
    const double s = std::floor((now - last_namechange_time.time) / 1000);
    if (s > 900) {
        name_request_due = true;
        last_namechange_time = rt::Date().toValue();
    }
    return saved;
}

bool Global::ReferralCodeSubmitted(const std::string& code) {
    by_code_submitting.clear();
    by_code_failed_reason.clear();
    by_code = code;
    return write(so, {{"by_code", code}}, "by_code");
}

void Global::ReferralCodeSubmitFailed(const std::string& text) {
    by_code_submitting.clear();
    by_code_failed_reason = text;
}

bool Global::SetGlobalReferrals(const rt::OrderedMap<std::string, Referral>& table) {
    const rt::Value paid = KeepReferralSteps();  // the leaving friends' steps are kept
    referrals = table;
    referral_num = static_cast<int>(table.size());
    return write(
        so,
        {{"referrals", referralValue(referrals)}, {"referral_num", referral_num}, {"referral_paid", paid}},
        "referrals");
}

std::vector<Global::Referral> Global::GetReferralArray() {
    std::vector<Referral> list;
    for (const auto& [key, r] : referrals) list.push_back(r);
    return list;
}

bool Global::CheckIfThisIsAnotherDay(const std::shared_ptr<rt::SharedObject>& store) {
    GetNowTime();
    const rt::Date now(now_date->time);
    const rt::Date last(last_play_date.time);
    if (now.fullYear() == last.fullYear() && now.month() == last.month() && now.date() == last.date())
        return true;
    last_play_date = rt::Date().toValue();
    ++total_day;
    return write(store, {{"last_play_date", last_play_date}, {"total_day", total_day}}, "total_day");
}

}  // namespace Data
