#pragma once
// Turns input, scripted or from the window, into the runtime's events on the stage, the way a phone
// runtime delivers them: every touch point raises touch events, and the primary touch point (the one
// that went down while no other was down; on desktop the mouse) also raises mouse events. Activation
// changes are sent only when the state really changes. Every event sent can be written to an input
// log, one line each, so tests can see what arrived.
#include <ostream>
#include <set>

#include "rt/input/InputCommand.h"
#include "rt/system/Event.h"

namespace rt {

class InputRouter {
  public:
    // target receives the events (the stage); log, when given, receives one line per event:
    //   <frame> touchBegin id=<id> x=<x> y=<y> primary=<0|1>    (touchMove, touchEnd alike)
    //   <frame> mouseDown x=<x> y=<y>                            (mouseUp, mouseMove alike)
    //   <frame> keyDown code=<code>                              (keyUp alike)
    //   <frame> activate | deactivate
    //   <frame> resize <width>x<height>
    InputRouter(EventDispatcher& target, std::ostream* log = nullptr);

    void setFrame(int frame) { frame_ = frame; }

    void touchBegin(int id, double x, double y);
    void touchMove(int id, double x, double y);
    void touchEnd(int id, double x, double y);
    // A mouse move with no button down (hover): mouse event only.
    void hover(double x, double y);
    void key(int keyCode, bool down, unsigned charCode = 0);
    void setActive(bool active);
    bool isActive() const { return active_; }
    void resize(int width, int height);

    // Delivers one scripted command.
    void deliver(const InputCommand& command);

    // Touch points currently down.
    const std::set<int>& touchesDown() const { return down_; }

  private:
    void send(Event& event, const std::string& line);

    EventDispatcher& target_;
    std::ostream* log_;
    int frame_ = 0;
    std::set<int> down_;
    int primary_ = -1;  // id of the primary touch point while it is down
    bool active_ = true;
};

}  // namespace rt
