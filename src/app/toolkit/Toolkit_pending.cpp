// Stand-ins for the banner strip that a page switch settles; the banner work replaces these
// definitions (and removes this file). Until then no page shows a banner, so the stage keeps its
// full height for every page.
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

bool MainTimeline::PageHasAd(int /*p*/) {
    return false;
}

void MainTimeline::destroyBannerAd() {
    showing_referral_ad = false;
    showing_rate_ad = false;
}

void MainTimeline::showBannerAdBottom() {}

void MainTimeline::AdSize() {}

// The banners' pictures, which the language switch drops: there are none yet.
void MainTimeline::CleanReferralAd() {}
void MainTimeline::CleanRateAd() {}

}  // namespace Tollvane_fla

namespace Tollvane_fla {

// Stand-in for the friend's-code page's reset, which the top bar calls before it opens that page; the
// referral-code work replaces it with the full reset of the page.
void MainTimeline::ResetAskCode() {
    askcode_state = 0;
}

}  // namespace Tollvane_fla
