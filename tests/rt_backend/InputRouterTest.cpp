/*
 * Checks how the input router turns fingers, pointer moves and script commands into touch, mouse,
 * key and activation events. A Recorder listens on the dispatcher before the router sends anything
 * and turns each event into a short line, so a test compares the whole sequence, order included.
 * The first test calls the router directly, the others deliver parsed script commands frame by
 * frame. A plain EventDispatcher serves as the stage until sizes matter; the resize test needs a
 * real Stage.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "rt/backend/InputRouter.h"
#include "rt/display/Stage.h"
#include "rt/input/InputScript.h"
#include "rt/input/KeyboardEvent.h"
#include "rt/input/MouseEvent.h"
#include "rt/input/TouchEvent.h"

namespace {

// Records every event the router sends, as a short line.
struct Recorder {
    // The listeners capture this, so the recorder must stay where it is for as long as the
    // dispatcher sends events.
    explicit Recorder(rt::EventDispatcher& d) {
        for (const char* type :
             {rt::TouchEvent::TOUCH_BEGIN, rt::TouchEvent::TOUCH_MOVE, rt::TouchEvent::TOUCH_END})
            d.addEventListener(type, [this](rt::Event& e) {
                auto& t = static_cast<rt::TouchEvent&>(e);
                // stageX is paired with localY here, and localX with stageY for the mouse below,
                // so the expected text matches only if both kinds of coordinates are filled in.
                seen.push_back(t.type + " " + std::to_string(t.touchPointID) + " " +
                               std::to_string(int(t.stageX)) + "," + std::to_string(int(t.localY)) +
                               (t.isPrimaryTouchPoint ? " p" : ""));
            });
        for (const char* type :
             {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_MOVE, rt::MouseEvent::MOUSE_UP})
            d.addEventListener(type, [this](rt::Event& e) {
                auto& m = static_cast<rt::MouseEvent&>(e);
                seen.push_back(m.type + " " + std::to_string(int(m.localX)) + "," +
                               std::to_string(int(m.stageY)));
            });
        for (const char* type : {rt::KeyboardEvent::KEY_DOWN, rt::KeyboardEvent::KEY_UP})
            d.addEventListener(type, [this](rt::Event& e) {
                seen.push_back(e.type + " " + std::to_string(static_cast<rt::KeyboardEvent&>(e).keyCode));
            });
        for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE, rt::Event::RESIZE})
            d.addEventListener(type, [this](rt::Event& e) { seen.push_back(e.type); });
    }
    std::vector<std::string> seen;
};

TEST(InputRouter, PrimaryTouchAlsoRaisesMouseEvents) {
    rt::EventDispatcher stage;
    Recorder rec(stage);
    rt::InputRouter router(stage);
    // Finger 0 lands while no other is down, which makes it primary: its begin, move and end are
    // each followed by the matching mouse event.
    router.touchBegin(0, 10, 20);
    router.touchBegin(5, 30, 40);  // a second finger: touch events only
    router.touchMove(5, 31, 41);
    router.touchMove(0, 11, 21);
    router.touchEnd(0, 12, 22);
    router.touchBegin(6, 50, 60);  // finger 5 is still down, so 6 is not primary either
    router.touchEnd(5, 32, 42);
    router.touchEnd(6, 50, 60);
    router.touchBegin(7, 70, 80);  // all up again: the next touch is primary
    // Hovering raises a mouseMove with no touch event, even though finger 7 is still down.
    router.hover(1, 2);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{
                            "touchBegin 0 10,20 p", "mouseDown 10,20", "touchBegin 5 30,40",
                            "touchMove 5 31,41", "touchMove 0 11,21 p", "mouseMove 11,21",
                            "touchEnd 0 12,22 p", "mouseUp 12,22", "touchBegin 6 50,60", "touchEnd 5 32,42",
                            "touchEnd 6 50,60", "touchBegin 7 70,80 p", "mouseDown 70,80", "mouseMove 1,2"}));
    EXPECT_EQ(router.touchesDown(), (std::set<int>{7}));
}

TEST(InputRouter, DeliversScriptsAndSendsActivationOnlyOnChange) {
    rt::EventDispatcher stage;
    Recorder rec(stage);
    std::ostringstream log;
    rt::InputRouter router(stage, &log);
    // The tap is released one frame after it lands, so its touchEnd is logged under frame 2, ahead
    // of the key from the later script line.
    auto script = rt::InputScript::parse(
        "1 tap 100 200\n"
        "2 key 37 down\n"
        "2 deactivate\n"
        "3 deactivate\n"
        "4 activate\n"
        "4 up 5 5 9\n");  // an end for a touch that never began still arrives
    for (int f = 1; f <= 4; ++f) {
        // Log lines begin with the frame set here, so it has to be set before that frame's
        // commands are delivered.
        router.setFrame(f);
        for (const auto& c : script.forFrame(f)) router.deliver(c);
    }
    // No new frame is set, so the resize is logged under frame 4.
    router.resize(1920, 1280);
    // Two deactivate commands give one event: the one on frame 3 finds the application inactive
    // already. The first one counts as a change because a new router starts out active.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"touchBegin 0 100,200 p", "mouseDown 100,200",
                                                  "touchEnd 0 100,200 p", "mouseUp 100,200", "keyDown 37",
                                                  "deactivate", "activate", "touchEnd 9 5,5", "resize"}));
    EXPECT_EQ(log.str(),
              "1 touchBegin id=0 x=100 y=200 primary=1\n"
              "1 mouseDown x=100 y=200\n"
              "2 touchEnd id=0 x=100 y=200 primary=1\n"
              "2 mouseUp x=100 y=200\n"
              "2 keyDown code=37\n"
              "2 deactivate\n"
              "4 activate\n"
              "4 touchEnd id=9 x=5 y=5 primary=0\n"
              "4 resize 1920x1280\n");
}

// A scripted resize sizes the stage as a resized window does (narrower than tall: a square stage)
// before the stage hears of it.
TEST(InputRouter, AScriptedResizeSizesTheStageFirst) {
    rt::Stage stage(960, 640);
    std::vector<std::string> seen;
    stage.addEventListener(rt::Event::RESIZE, [&](rt::Event&) {
        // The size is read while the event is being handled. If the router told the stage before
        // sizing it, each entry would show the size before the change, starting with 960x640.
        seen.push_back(std::to_string(stage.stageWidth()) + "x" + std::to_string(stage.stageHeight()));
    });
    rt::InputRouter router(stage);
    const auto script = rt::InputScript::parse("1 resize 1280 800\n2 resize 600 800\n3 resize 960 640\n");
    for (int f = 1; f <= 3; ++f)
        for (const auto& c : script.forFrame(f)) router.deliver(c);
    EXPECT_EQ(seen, (std::vector<std::string>{"1280x800", "600x600", "960x640"}));
    EXPECT_EQ(stage.fullScreenHeight, 640);
}

}  // namespace
