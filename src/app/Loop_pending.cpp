// Stand-ins for the phases of a battle update that are built with the HUD, the HP-bar pictures, the
// special moves, the end of the battle and the pause: each does nothing until its own source arrives,
// and the work that builds the real phase removes it from here.
#include "app/MainTimeline.h"

namespace Tollvane_fla {

void MainTimeline::GamePlayHireBar() {}
void MainTimeline::GamePlayStatusTexts() {}
void MainTimeline::GamePlayLogPanel() {}
void MainTimeline::GamePlayTimersAndCards() {}

}  // namespace Tollvane_fla
