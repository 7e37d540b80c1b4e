// The alert queue: messages for the player wait here until a screen that hosts the alert pop-up
// shows them, one at a time and oldest first, so they survive page changes.
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

void MainTimeline::AddAlert(const std::string& msg) {
    alertmsg.push_back(msg);
}

void MainTimeline::ClearAlert() {
    alertbut.reset();
    alertbox.reset();
    alerttext.reset();
}

}  // namespace Tollvane_fla
