// The referral bonus handed out on the world map, for a friend's code that the server accepted while
// the player was away from the code screen: a 3-star hero, or three cards with a notice when no
// 3-star hero is left to win. It is given once per save store.
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

using Data::Global;

void MainTimeline::MapReferralBonus() {
    if (Global::gained_3_star_by_entercode || Global::by_code.empty()) return;
    // The reward and the flag that records it reach the store in one write: a stop halfway can
    // neither lose the bonus nor give it twice.
    Global::StoreBatch batch;
    if (Global::CheckHeroLeft_star(3)) {
        gethero_hero_id = Global::GetHeroWithStar(3, so, true, Global::NewHeroLevel());
        gethero_reason = langtext["being_referred_bonus"];
    } else {
        AddAlert(langtext["get_all_3_star_hero_already"]);
        // Added after any cards still waiting for their pop-up, never over them.
        for (int n = 0; n < 3; ++n) getcard_card_id.push_back(Global::GetACard(so));
    }
    Global::GainedHeroByEnterCode();
    batch.commit();
}

}  // namespace Tollvane_fla
