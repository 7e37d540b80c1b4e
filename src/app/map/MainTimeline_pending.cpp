// Stand-ins for clean-ups that belong to the world map, the banners and the battle HUD. The language
// switch calls them; each does only what its owner's fields, not yet present, allow. The work that
// builds those parts replaces these definitions (and removes this file).
#include "Data/G.h"
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

void MainTimeline::RemoveIcons() {}
void MainTimeline::RemoveBoxContent() {}
void MainTimeline::RemoveBoxContentText() {}
void MainTimeline::CleanReferralAd() {}
void MainTimeline::CleanRateAd() {}

}  // namespace Tollvane_fla
