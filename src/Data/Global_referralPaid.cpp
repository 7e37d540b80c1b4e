// Global: the reward steps already handed out to friends who entered the player's code, kept beyond
// the server's list. The server's list drops a friend who left; when that friend comes back the
// table would start again from step 0 and pay the same rewards twice.
#include <algorithm>

#include "Data/Global.h"
#include "rt/system/Log.h"

namespace Data {

int Global::ReferralRewardStep(const std::string& key) {
    int step = 0;
    if (const Referral* r = referrals.find(key)) step = r->u;
    if (const int* kept = referral_paid.find(key)) step = std::max(step, *kept);
    return step;
}

rt::Value Global::KeepReferralSteps() {
    for (const auto& [key, r] : referrals) {
        if (r.u <= 0) continue;
        int& kept = referral_paid[key];
        kept = std::max(kept, r.u);
    }
    rt::Value stored = rt::Value::newObject();
    for (const auto& [key, step] : referral_paid) stored.set(key, step);
    return stored;
}

void Global::LoadReferralPaid(const rt::Value& stored) {
    referral_paid.clear();
    if (!stored.isObject()) {
        rt::trace("Save store: referral_paid holds no table; read as empty");
        return;
    }
    for (const auto& [key, value] : stored.object()->members) {
        const int step = value.toInt();
        if (key.size() < 2 || key[0] != 'c' || !value.isNumber() || step < 0 || step > 5) {
            rt::trace("Save store: referral_paid entry dropped (not a reward step)");
            continue;
        }
        referral_paid[key] = step;
    }
}

}  // namespace Data
