// What the frame handler does on every page but the battle besides running the screen: the server
// upkeep (account, friend's code, heartbeat and a pending name change) and the referral rewards that
// the world map hands out one at a time.
#include "Data/Global.h"
#include "Game/C.h"
#include "_common/HTTP.h"
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

using _common::HTTP;
using Data::Global;

bool MainTimeline::BannersEarned() {
    // The banners show once the first act's duels are well under way and the intro has been seen.
    return !Global::stages.empty() &&
           Global::stages[0].size() > static_cast<std::size_t>(Game::C::mode_duel) &&
           Global::stages[0][Game::C::mode_duel] >= 4 && Global::intro_done;
}

void MainTimeline::ServerUpkeep() {
    if (Global::invite_code.empty()) {
        // Nothing else goes to the server before the account exists.
        HTTP::Check_Resend(HTTP::request_invite_code);
        return;
    }
    if (Global::by_code.empty() && !Global::by_code_submitting.empty())
        HTTP::Check_Resend(HTTP::submit_by_code);
    if (Global::now_date && Global::now_date->time > Global::next_beat_time.time) {
        HTTP::Check_Resend(HTTP::heart_beat);
        // A new display name goes with the heartbeat. It follows the resend rule as the heartbeat does:
        // while the server cannot be reached it is sent again after a growing wait, not on every frame.
        if (Global::name_changed) {
            HTTP::Check_Resend(HTTP::request_name_change);
            Global::last_namechange_time = *Global::now_date;
        }
    }
    if (!Global::by_code_failed_reason.empty() && page != c_askcode) Global::by_code_failed_reason.clear();
}

void MainTimeline::ReferralRewards() {
    if (!getcard_card_id.empty() || !gethero_hero_id.empty() || !alertmsg.empty() ||
        !Global::referral_list_updated || Global::referral_num < 1)
        return;
    // The steps of a friend's progress that earn a hero, in order: below which handed-out step, from
    // which act cleared, of how many stars, the step it becomes, and the act's text.
    struct Step {
        int below, act, stars, u;
        const char* actKey;
    };
    static constexpr Step kSteps[] = {{1, 1, 3, 1, "act1"}, {3, 3, 4, 3, "act3"}, {5, 5, 5, 5, "act5"}};
    gethero_reason.clear();
    // The hero won and the friend's new step reach the store in one flush: a kill between two flushes
    // would either pay the reward again or lose it.
    Global::StoreBatch batch;
    for (auto& [key, friendEntry] : Global::referrals) {
        const Step* earned = nullptr;
        for (const Step& step : kSteps) {
            if (friendEntry.u < step.below && friendEntry.a >= step.act &&
                Global::CheckHeroLeft_star(step.stars)) {
                earned = &step;
                break;
            }
        }
        if (!earned) continue;
        friendEntry.u = earned->u;
        gethero_hero_id = Global::GetHeroWithStar(earned->stars, so, false, Global::NewHeroLevel());
        gethero_reason = langtext["referredCleared1"] + friendEntry.n + langtext["referredCleared2"] +
                         langtext[earned->actKey] + langtext["referredCleared3"];
        // One reward a frame: the hero pop-up shows it, and the scan goes on once it is closed.
        break;
    }
    Global::SaveReferrals();
    batch.commit();
    if (gethero_reason.empty()) Global::referral_list_updated = false;
}

}  // namespace Tollvane_fla
