// Stand-ins for the banners' press checks and frames that the frame handler calls; the banner work
// replaces these definitions (and removes this file). Until then no banner shows, so none is pressed
// or drawn.
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

void MainTimeline::ReferralAdCheckPress() {}
void MainTimeline::RateAdCheckPress() {}
void MainTimeline::ReferralAdRun() {}
void MainTimeline::RateAdRun() {}

}  // namespace Tollvane_fla
