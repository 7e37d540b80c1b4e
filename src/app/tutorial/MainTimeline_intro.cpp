// MainTimeline: the world-map intro, a three-step tour shown once over the world map. It needs the
// map's mode icons and detail box, which the world map provides; until they exist it shows nothing.
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

void MainTimeline::IntroRun() {}

}  // namespace Tollvane_fla
