#include "rt/backend/InputRouter.h"

#include <algorithm>

#include "rt/device/DeviceLog.h"
#include "rt/display/Stage.h"
#include "rt/display/StageText.h"
#include "rt/input/KeyboardEvent.h"
#include "rt/input/MouseEvent.h"
#include "rt/input/TouchEvent.h"

namespace rt {

namespace {

std::string at(double x, double y) {
    return "x=" + DeviceLog::number(x) + " y=" + DeviceLog::number(y);
}

}  // namespace

InputRouter::InputRouter(EventDispatcher& target, std::ostream* log) : target_(target), log_(log) {}

void InputRouter::send(Event& event, const std::string& line) {
    if (log_) {
        *log_ << frame_ << ' ' << line << '\n';
        log_->flush();
    }
    target_.dispatchEvent(event);
}

void InputRouter::touchBegin(int id, double x, double y) {
    bool primary = down_.empty() || primary_ == id;
    down_.insert(id);
    if (primary) primary_ = id;
    TouchEvent t(TouchEvent::TOUCH_BEGIN, id, x, y, primary);
    send(t, std::string("touchBegin id=") + std::to_string(id) + " " + at(x, y) +
                (primary ? " primary=1" : " primary=0"));
    if (primary) {
        MouseEvent m(MouseEvent::MOUSE_DOWN, x, y, true);
        send(m, "mouseDown " + at(x, y));
    }
}

void InputRouter::touchMove(int id, double x, double y) {
    bool primary = primary_ == id;
    TouchEvent t(TouchEvent::TOUCH_MOVE, id, x, y, primary);
    send(t, std::string("touchMove id=") + std::to_string(id) + " " + at(x, y) +
                (primary ? " primary=1" : " primary=0"));
    if (primary) {
        MouseEvent m(MouseEvent::MOUSE_MOVE, x, y, true);
        send(m, "mouseMove " + at(x, y));
    }
}

void InputRouter::touchEnd(int id, double x, double y) {
    bool primary = primary_ == id;
    down_.erase(id);
    if (primary) primary_ = -1;
    TouchEvent t(TouchEvent::TOUCH_END, id, x, y, primary);
    send(t, std::string("touchEnd id=") + std::to_string(id) + " " + at(x, y) +
                (primary ? " primary=1" : " primary=0"));
    if (primary) {
        MouseEvent m(MouseEvent::MOUSE_UP, x, y, false);
        send(m, "mouseUp " + at(x, y));
    }
}

void InputRouter::hover(double x, double y) {
    MouseEvent m(MouseEvent::MOUSE_MOVE, x, y, false);
    send(m, "mouseMove " + at(x, y));
}

void InputRouter::key(int keyCode, bool down, unsigned charCode) {
    std::string line = std::string(down ? "keyDown" : "keyUp") + " code=" + std::to_string(keyCode);
    // While a native text entry has the focus, keys are typing and go to it, not to the stage.
    if (auto entry = StageText::focused()) {
        if (log_) {
            *log_ << frame_ << ' ' << line << " to=text\n";
            log_->flush();
        }
        entry->handleKey(keyCode, down, charCode);
        return;
    }
    KeyboardEvent k(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode, charCode);
    send(k, line);
}

void InputRouter::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Event e(active ? Event::ACTIVATE : Event::DEACTIVATE);
    send(e, active ? "activate" : "deactivate");
}

void InputRouter::resize(int width, int height) {
    Event e(Event::RESIZE);
    send(e, "resize " + std::to_string(width) + "x" + std::to_string(height));
}

void InputRouter::deliver(const InputCommand& c) {
    switch (c.kind) {
        case InputCommand::Kind::Down:
            touchBegin(c.id, c.x, c.y);
            break;
        case InputCommand::Kind::Move:
            touchMove(c.id, c.x, c.y);
            break;
        case InputCommand::Kind::Up:
            touchEnd(c.id, c.x, c.y);
            break;
        case InputCommand::Kind::Key:
            key(c.keyCode, c.keyDown);
            break;
        case InputCommand::Kind::Activate:
            setActive(true);
            break;
        case InputCommand::Kind::Deactivate:
            setActive(false);
            break;
        case InputCommand::Kind::Resize:
            // The stage follows the window as a resizable desktop window's does: a window narrower
            // than tall gets a square stage, and the stage keeps within its own smallest and largest
            // size (the window then shows it scaled to fit).
            if (auto* stage = dynamic_cast<Stage*>(&target_)) {
                const Stage::Size size = Stage::sizeForWindow(c.width, c.height);
                stage->setStageSize(size.width, size.height);
                stage->fullScreenWidth = c.width;
                stage->fullScreenHeight = c.height;
            }
            resize(c.width, c.height);
            break;
    }
}

}  // namespace rt
