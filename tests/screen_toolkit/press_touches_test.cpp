// The press rule through the real touch handlers and the frame's edge rule: press, drag out,
// release inside and outside, and a second finger while one is down.
#include <cstdio>
#include <sstream>
#include <vector>

#include "ToolkitFixture.h"

namespace screen_toolkit {
namespace {

// The test button is 160 x 64 centred at (480, 320).
class PressByTouch : public ToolkitTest {
  protected:
    // One frame per token; events before the frame: "B<id>:x,y" a finger begins, "M<id>:x,y" it moves,
    // "E<id>:x,y" it ends; several events of one frame are joined by "+"; "." is a frame without events.
    // Returns the frames in which the button fired.
    std::vector<int> run(const std::string& script, bool by_scale, bool on_press) {
        std::vector<int> fires;
        std::istringstream in(script);
        std::string frame;
        for (int f = 0; in >> frame; ++f) {
            std::istringstream events(frame);
            for (std::string e; std::getline(events, e, '+');) {
                if (e == ".") continue;
                int id = 0, x = 0, y = 0;
                EXPECT_EQ(std::sscanf(e.c_str() + 1, "%d:%d,%d", &id, &x, &y), 3) << e;
                if (e[0] == 'B') app.onTouchBegin(id, x, y);
                if (e[0] == 'M') app.onTouchMove(id, x, y);
                if (e[0] == 'E') app.onTouchEnd(id, x, y);
            }
            app.ApplyTouchEdges();
            if (app.CheckPressButton(1, by_scale, 1, true, nullptr, true, Data::G::_sfx_click2, on_press))
                fires.push_back(f);
            app.PosButton(1);
        }
        return fires;
    }
};

TEST_F(PressByTouch, FiringFramesFollowTheFingers) {
    struct Row {
        const char* what;
        const char* script;
        bool by_scale, on_press;
        std::vector<int> fires;
    };
    app.noNeedTouchMoveEvent = true;  // moves count, as once the first frames have passed
    const Row rows[] = {
        {"press and release inside, alpha", "B1:500,330 . E1:500,330 . .", false, false, {2}},
        {"press fires at once with on_press", "B1:500,330 . E1:500,330 . .", false, true, {0}},
        {"press, drag out, release outside", "B1:500,330 M1:700,330 E1:700,330 . .", false, false, {}},
        {"press outside, drag in, release inside", "B1:700,330 M1:500,330 E1:500,330 . .", false, false, {}},
        {"scale: press, release inside after the shrink",
         "B1:500,330 . . . . . E1:500,330 . .",
         true,
         false,
         {6}},
        {"scale: press, drag out and release outside",
         "B1:500,330 . M1:700,330 E1:700,330 . . . . .",
         true,
         false,
         {}},
        {"a tap between two frames is still seen", "B1:500,330+E1:500,330 . . .", false, true, {0}},
        {"a second finger on the button while one is down elsewhere",
         "B1:100,100 B2:500,330 . E2:500,330 . .",
         false,
         true,
         {}},
        {"a second finger elsewhere while one is down on the button",
         "B1:500,330 B2:100,100 . E2:100,100 . .",
         false,
         true,
         {0}},
        {"a new touch after both fingers are up presses again",
         "B1:100,100 B2:500,330 E2:500,330+E1:100,100 . B1:500,330 . E1:500,330 .",
         false,
         true,
         {4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        app.ButtonsClear();
        app.AddButton(1, "tk_button", 20, 10);
        place(1, 480, 320);
        app.ClearTouch();
        resetTouch();
        app.touchcount1 = 0;
        app.touch_to_be_up = 0;
        app.touchdownexperienced = false;
        EXPECT_EQ(run(r.script, r.by_scale, r.on_press), r.fires);
    }
}

}  // namespace
}  // namespace screen_toolkit
