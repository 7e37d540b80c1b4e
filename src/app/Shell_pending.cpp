// Stand-ins for the key and touch bookkeeping and the battle loop until their own sources arrive:
// each does the least the callers need, and the work that builds the real operation removes it from
// here.
#include "app/MainTimeline.h"

namespace Tollvane_fla {

bool MainTimeline::TakeKey(unsigned code) {
    auto it = keyPressed.find(code);
    if (it == keyPressed.end() || !it->second) return false;
    it->second = false;
    return true;
}


void MainTimeline::GamePlayRun() {}

}  // namespace Tollvane_fla
