// The page switch: every change of screen goes through SetPage.
#include <cmath>

#include "app/shell/MainTimeline.h"
#include "rt/display/Stage.h"

namespace Tollvane_fla {

void MainTimeline::SetPage(int p) {
    // A touch that ended on the old page must not land on the new one's widgets.
    touchx = 0;
    touchy = 0;

    // The options page shows the rate banner and every other page the referral banner, so a banner
    // goes when the new page has no strip or when the switch crosses the options page.
    if (showing_referral_ad || showing_rate_ad) {
        if (!PageHasAd(p) || ((p == c_options) != (page == c_options))) destroyBannerAd();
    }
    show_rate_ad = p == c_options;
    show_referral_ad = p != c_options;
    if (PageHasAd(p)) showBannerAdBottom();

    System_gc();

    // A release that ended on the previous screen must not act on the title screen.
    if (p == c_cover) released = false;
    if (p == c_gamemap) {
        Training_story_restart.reset();
        if (stage && stage->color != 0) stage->color = 0;
    }
    if (p != page) previous_page = page;
    page = p;
    OnPageChange();
}

void MainTimeline::OnPageChange() {
    AdSize();
    System_gc();
    // The top bar follows the height that the new page's banner strip leaves.
    gamemap_border_h = std::ceil(stageH * gamemap_border_h_r);
}

}  // namespace Tollvane_fla
