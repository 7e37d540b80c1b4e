// The referral bonus handed out on the world map, for a friend's code that the server accepted while
// the player was away from the code screen: a 3-star hero, or three cards with a notice when no
// 3-star hero is left to win. It is given once per save store.
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

using Data::Global;

void MainTimeline::MapReferralBonus() {
    if (Global::gained_3_star_by_entercode || Global::by_code.empty()) return;
    GiveReferralBonus();  // the same bonus as the code page's
}

}  // namespace Tollvane_fla
