// The friend's-code page after the player confirmed a code: waiting for the server (state 3), the
// outcome shown as pop-ups (state 5), or the server not reached in time (state 4). An accepted code
// pays the referral bonus once per save store: a 3-star hero, or three cards when every 3-star hero
// is owned.
#include "Data/G.h"
#include "Data/Global.h"
#include "_common/HTTP.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"
#include "rt/system/Clock.h"

namespace Tollvane_fla {

using _common::HTTP;
using Data::G;
using Data::Global;

namespace {

constexpr int kPanel = 110, kMessage = 2000, kBusy = 777;
constexpr int kOfflinePanel = 3, kOfflineMessage = 4, kOfflineBack = 5;
constexpr double kGiveUpMs = 200000;

template <class Map>
typename Map::mapped_type valueOr0(const Map& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

void MainTimeline::GiveReferralBonus() {
    // The gift and the mark that it was given reach the store in one flush: a stop between two
    // flushes would either pay it again or lose it.
    Global::StoreBatch batch;
    if (Global::CheckHeroLeft_star(3)) {
        gethero_hero_id = Global::GetHeroWithStar(3, so, true, Global::NewHeroLevel());
        gethero_reason = langtext["being_referred_bonus"];
    } else {
        AddAlert(langtext["get_all_3_star_hero_already"]);
        // The notice promises three cards: they join any cards still waiting for their pop-up, never
        // replace them, so no card the player was owed goes unshown or undrawn.
        for (int n = 0; n < 3; ++n) getcard_card_id.push_back(Global::GetACard(so));
    }
    Global::GainedHeroByEnterCode();
    batch.commit();
}

void MainTimeline::AskCodeReward() {
    if (Global::gained_3_star_by_entercode) {
        // Handed out already (here or on the world map): only back to the map.
        SetPage(c_gamemap);
        askcode_state = 5;
        return;
    }
    GiveReferralBonus();
    askcode_state = 5;
}

void MainTimeline::AskCodeWaiting() {
    AskCodeTitle();
    AskCodePanel(kPanel);
    ShowUIText(kMessage, langtext["connectserver"], 0x000000, stageW * 0.1, tempy + temph * 0.3, stageW * 0.8,
               temph * 0.09, "c");
    ShowRotateCircle(kBusy, 50, 55);
    if (askcode_state == 3 && !Global::by_code.empty()) AskCodeReward();
    // A refusal empties the code being submitted without accepting one. Its reason is the server's
    // text, cleaned for the screen; when nothing of it is left to show (an empty refusal, or one of
    // characters that cannot be shown) the player gets the general refusal, so the screen goes on as
    // for any refusal rather than wait for an answer that has come.
    const bool refusedWithoutReason = askcode_state == 3 && Global::by_code.empty() &&
                                      Global::by_code_submitting.empty() &&
                                      Global::by_code_failed_reason.empty();
    if (!Global::by_code_failed_reason.empty() || refusedWithoutReason) {
        AddAlert(refusedWithoutReason ? langtext["code_refused"] : Global::by_code_failed_reason);
        Global::by_code_failed_reason.clear();
        askcode_state = 5;
    }
    // No answer: given up once the request has gone out again, or long after its send.
    if (Global::by_code.empty() && !Global::by_code_submitting.empty()) {
        if (valueOr0(HTTP::trial, HTTP::submit_by_code) > 1)
            askcode_state = 4;
        else if (valueOr0(HTTP::send_time, HTTP::submit_by_code) + kGiveUpMs < rt::getTimer())
            askcode_state = 4;
    }
    if (!alertmsg.empty()) AlertRun();
    if (alertmsg.empty() && !gethero_hero_id.empty()) GetHeroRun();
    if (alertmsg.empty() && gethero_hero_id.empty() && !getcard_card_id.empty()) GetCardRun();
    if (askcode_state == 5 && alertmsg.empty() && gethero_hero_id.empty() && getcard_card_id.empty())
        SetPage(c_gamemap);
    AskCodeClearRule(3);
}

void MainTimeline::AskCodeOffline() {
    AskCodeTitle();
    AskCodePanel(kOfflinePanel);
    if (!SlotOf(ui_texts, kOfflineMessage)) G::PlaySfx(G::_sfx_chicken_head, 1.0);
    ShowUIText(kOfflineMessage, langtext["notconnect"], 0x000000, stageW * 0.15, tempy + temph * 0.235,
               stageW * 0.7, temph * 0.17, "c");
    AskCodeButton(kOfflineBack, "box_orange_button", "back", stageW * 0.5, 0, tempy + temph * 0.5,
                  temph * 0.09 * 100 / stageH, 0.5);
    if (AskCodeButtonFired(kOfflineBack)) SetPage(c_gamemap);
    AskCodeClearRule(4);
}

}  // namespace Tollvane_fla
