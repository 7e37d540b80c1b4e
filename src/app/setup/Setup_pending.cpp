// Stand-ins for operations that the display-name entry provides; the title,
// options and set-up screens call them. Each does the least those screens need; the work that builds
// the real ones removes this file.
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

void MainTimeline::ResetDisplayName() {}
void MainTimeline::EnterDisplayName() {}

}  // namespace Tollvane_fla
