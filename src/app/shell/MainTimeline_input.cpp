// Touch, mouse and keyboard input. The mouse channel (which the runtime also raises for the primary
// touch point) keeps one current touch for the screens' buttons; the touch channel keeps every touch
// point by id for the battle's game pad; the keyboard fills keyPressed for the screens and plays the
// battle keys into the world as the player's keyboard.
#include <cmath>

#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Stage.h"
#include "rt/display/StageOrientation.h"
#include "rt/display/StageOrientationEvent.h"
#include "rt/input/KeyboardEvent.h"
#include "rt/input/MouseEvent.h"
#include "rt/input/TouchEvent.h"
#include "rt/system/Clock.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::GamePlay;
using Data::Global;

namespace {

int floored(double v) {
    return rt::toInt32(std::floor(v));
}

unsigned now() {
    return static_cast<unsigned>(rt::getTimer());
}

// The world of a running battle that keyboard keys go to; null off the battle page, while it is set
// up, and while tutorial pages show over it (their keys are theirs).
Game::World* keyboardWorld(const MainTimeline& m) {
    if (m.page != MainTimeline::c_play || m.loading_state > 0 || m.tutorial_p > 0) return nullptr;
    return GamePlay::world.get();
}

bool isBattleKey(unsigned code) {
    return Global::keysP && Global::keysP->contains(static_cast<int>(code));
}

// The current touch point lifts: a release that no frame has seen the press of is applied over the
// next two frames, so a short tap is still seen once.
void liftTouchPoint(MainTimeline& m, double x, double y) {
    if (m.touchdownexperienced)
        m.touchcount = 0;
    else
        m.touch_to_be_up = 1;
    m.touchx = floored(x);
    m.touchy = floored(y);
}

}  // namespace

void MainTimeline::onDown(double x, double y) {
    touchdownexperienced = false;
    touch_to_be_up = 0;
    touchcount = 1;
    begin_touch_time = now();
    touchx = floored(x);
    touchy = floored(y);
}

void MainTimeline::onUp(double x, double y) {
    released = true;
    liftTouchPoint(*this, x, y);
}

void MainTimeline::onMove(double x, double y) {
    noNeedTouchMoveEvent = true;
    touchx = floored(x);
    touchy = floored(y);
}

void MainTimeline::onTouchBegin(int id, double x, double y) {
    // The touch that begins is the current touch point, as a mouse press is.
    onDown(x, y);
    if (static_cast<int>(tap_x.size()) <= tap_no) tap_x.resize(static_cast<std::size_t>(tap_no) + 1);
    if (static_cast<int>(tap_y.size()) <= tap_no) tap_y.resize(static_cast<std::size_t>(tap_no) + 1);
    tap_x[static_cast<std::size_t>(tap_no)] = touchx;
    tap_y[static_cast<std::size_t>(tap_no)] = touchy;
    ++tap_no;
    tx[id] = touchx;
    ty[id] = touchy;
    td[id] = 0;
    tt[id] = begin_touch_time;
    tdQuick.erase(id);
}

void MainTimeline::onTouchMove(int id, double x, double y) {
    // Touch moves count only once the mouse channel has shown it moves too.
    if (!noNeedTouchMoveEvent) return;
    touchcount = 1;
    touchx = floored(x);
    touchy = floored(y);
    tx[id] = touchx;
    ty[id] = touchy;
    tt[id] = now();
}

void MainTimeline::onTouchEnd(int id, double x, double y) {
    liftTouchPoint(*this, x, y);
    // The end of a point that never began adds nothing to the table.
    if (!tx.contains(id)) return;
    tx[id] = touchx;
    ty[id] = touchy;
    // Lifted before a battle update saw it: the update takes it for a whole tap.
    if (td.contains(id) && td[id] == 0) tdQuick[id] = true;
    td[id] = -1;
}

void MainTimeline::ClearTouch() {
    tx.clear();
    ty.clear();
    td.clear();
    tt.clear();
    tdQuick.clear();
    tap_no = 0;
}

void MainTimeline::OnKeyDown(unsigned code) {
    // A held key repeats its key-down; only the first is a press.
    if (keyDown[code]) return;
    keyDown[code] = true;
    keyHold[code] = true;
    keyUp[code] = false;
    keyPressed[code] = true;
    if (Game::World* world = keyboardWorld(*this); world && isBattleKey(code)) {
        world->OnKeyDownWithCode(code, false);
        // A keyboard press is the player at play as much as a touch on the pad: it keeps the activity
        // countdown, and with it the play time that experience is paid for, running.
        Game::World::player_c = 33;
    }
}

void MainTimeline::OnKeyUp(unsigned code) {
    const bool wasDown = keyDown[code];
    keyDown[code] = false;
    keyHold[code] = false;
    keyUp[code] = true;
    if (Game::World* world = keyboardWorld(*this); world && wasDown && isBattleKey(code))
        world->OnKeyUpWithCode(code);
}

void MainTimeline::ListenTo(const std::shared_ptr<rt::Stage>& target) {
    StopListening();
    if (!target) return;
    listened_stage = target;
    rt::Stage& s = *target;
    auto add = [&](const char* type, rt::EventDispatcher::Listener fn) {
        listener_ids.push_back(s.addEventListener(type, std::move(fn)));
    };
    add(rt::Event::ENTER_FRAME, [this](rt::Event&) { onEnterFrame(); });
    add(rt::Event::ACTIVATE, [this](rt::Event&) { Activate(); });
    add(rt::Event::DEACTIVATE, [this](rt::Event&) { Deactivate(); });
    add(rt::TouchEvent::TOUCH_BEGIN, [this](rt::Event& e) {
        auto& t = static_cast<rt::TouchEvent&>(e);
        onTouchBegin(t.touchPointID, t.localX, t.localY);
    });
    add(rt::TouchEvent::TOUCH_MOVE, [this](rt::Event& e) {
        auto& t = static_cast<rt::TouchEvent&>(e);
        onTouchMove(t.touchPointID, t.stageX, t.stageY);
    });
    add(rt::TouchEvent::TOUCH_END, [this](rt::Event& e) {
        auto& t = static_cast<rt::TouchEvent&>(e);
        onTouchEnd(t.touchPointID, t.localX, t.localY);
    });
    add(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
        auto& m = static_cast<rt::MouseEvent&>(e);
        onDown(m.localX, m.localY);
    });
    add(rt::MouseEvent::MOUSE_UP, [this](rt::Event& e) {
        auto& m = static_cast<rt::MouseEvent&>(e);
        onUp(m.localX, m.localY);
    });
    add(rt::MouseEvent::MOUSE_MOVE, [this](rt::Event& e) {
        auto& m = static_cast<rt::MouseEvent&>(e);
        onMove(m.localX, m.localY);
    });
    add(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) {
        const int code = static_cast<rt::KeyboardEvent&>(e).keyCode;
        if (code > 0) OnKeyDown(static_cast<unsigned>(code));
    });
    add(rt::KeyboardEvent::KEY_UP, [this](rt::Event& e) {
        const int code = static_cast<rt::KeyboardEvent&>(e).keyCode;
        if (code > 0) OnKeyUp(static_cast<unsigned>(code));
    });
}

void MainTimeline::StopListening() {
    if (listened_stage)
        for (int id : listener_ids) listened_stage->removeEventListener(id);
    listener_ids.clear();
    listened_stage.reset();
}

bool MainTimeline::TakeKey(unsigned code) {
    auto it = keyPressed.find(code);
    if (it == keyPressed.end() || !it->second) return false;
    it->second = false;
    return true;
}

}  // namespace Tollvane_fla

// ---- Orientation --------------------------------------------------------------------------------

namespace Tollvane_fla {

namespace {

bool upright(const std::string& o) {
    return o == rt::StageOrientation::DEFAULT || o == rt::StageOrientation::UPSIDE_DOWN;
}

bool sideways(const std::string& o) {
    return o == rt::StageOrientation::ROTATED_RIGHT || o == rt::StageOrientation::ROTATED_LEFT;
}

}  // namespace

void MainTimeline::Init() {
    if (!stage) return;
    defaultWidth = stage->stageWidth();
    defaultHeight = stage->stageHeight();
    const std::string o = stage->orientation();
    // Whether the device is portrait when held upright, from the screen's shape as it is held now.
    verticalScreen = upright(o) ? stage->fullScreenHeight >= stage->fullScreenWidth
                                : stage->fullScreenHeight < stage->fullScreenWidth;
    // This game is played in landscape, whichever way the device is made.
    if (verticalScreen && upright(o))
        stage->setOrientation(rt::StageOrientation::ROTATED_RIGHT);
    else if (!verticalScreen && sideways(o))
        stage->setOrientation(rt::StageOrientation::DEFAULT);
    else
        stage->setOrientation(o);
    StopOrientationListener();
    orientation_stage = stage;
    orientation_listener = stage->addEventListener(rt::StageOrientationEvent::ORIENTATION_CHANGING,
                                                   [this](rt::Event& e) { orientationChangeListener(e); });
}

void MainTimeline::orientationChangeListener(rt::Event& event) {
    const auto* change = dynamic_cast<const rt::StageOrientationEvent*>(&event);
    if (!change) return;
    // Both landscape sides of the device stay allowed; turning it upright is refused.
    if (verticalScreen ? upright(change->afterOrientation) : sideways(change->afterOrientation))
        event.preventDefault();
}

void MainTimeline::StopOrientationListener() {
    if (orientation_stage && orientation_listener >= 0)
        orientation_stage->removeEventListener(orientation_listener);
    orientation_stage.reset();
    orientation_listener = -1;
}

double MainTimeline::GetLength(double x, double y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace Tollvane_fla
