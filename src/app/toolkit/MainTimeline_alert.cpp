// The alert queue: messages for the player wait here until a screen that hosts the alert pop-up
// shows them, one at a time and oldest first, so they survive page changes.
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

void MainTimeline::AddAlert(const std::string& msg) {
    alertmsg.push_back(msg);
}

void MainTimeline::AlertUnsavedProgress() {
    if (!Data::Global::save_failed_unreported) return;
    Data::Global::save_failed_unreported = false;
    // A warning: its own sound, and the "!" is not shown.
    AddAlert("!" + langtext["save_failed"]);
}

void MainTimeline::ClearAlert() {
    alertbut.reset();
    alertbox.reset();
    alerttext.reset();
}

}  // namespace Tollvane_fla
