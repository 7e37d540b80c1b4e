// The press rule of toolkit buttons: which frame a button fires in for a scripted finger, in both
// looks, firing on the press or on the release, with a larger hit box, a label as extra area and
// disabled buttons.
#include <cstdio>
#include <sstream>
#include <vector>

#include "ToolkitFixture.h"

namespace screen_toolkit {
namespace {

// The test button is 160 x 64 centred at (480, 320): x from 400 to 560, y from 288 to 352.
constexpr int kCx = 480, kCy = 320;

// Drives slot 1 with a scripted finger by setting the touch state directly, without the touch
// handlers. Each test starts with a freshly made, centred button.
class Press : public ToolkitTest {
  protected:
    // One frame per token: "D:x,y" finger down at, "M:x,y" finger moves to, "U" finger up, "." nothing.
    // Returns the frames in which CheckPressButton returned true.
    std::vector<int> run(const std::string& script, bool by_scale, bool on_press, double hit_scale = 1,
                         bool enabled = true, const std::shared_ptr<rt::DisplayObject>& label = nullptr) {
        std::vector<int> fires;
        std::istringstream in(script);
        std::string step;
        // Frames are numbered from 0 by token, so in "D:500,330 . U" the release is seen in frame
        // 2.
        for (int frame = 0; in >> step; ++frame) {
            int x = 0, y = 0;
            // "U" and "." carry no coordinates. For the other tokens the numbers start after the
            // two characters "D:" or "M:".
            if (step.size() > 2) std::sscanf(step.c_str() + 2, "%d,%d", &x, &y);
            if (step[0] == 'D') down(x, y);
            if (step[0] == 'M') move(x, y);
            if (step[0] == 'U') up();
            // The finger changes before the edges are worked out and the button is checked last,
            // so a press is visible in the frame of its own token. Another order would shift the
            // expected frames.
            edges();
            if (app.CheckPressButton(1, by_scale, hit_scale, enabled, label, true, Data::G::_sfx_click2,
                                     on_press))
                fires.push_back(frame);
            // The check may have changed the button's scale, so it is put back on its centre
            // before the next frame.
            app.PosButton(1);
        }
        return fires;
    }

    void SetUp() override {
        ToolkitTest::SetUp();
        app.AddButton(1, "tk_button", 20, 10);
        place(1, kCx, kCy);
    }
};

// The scale look delays a quick tap: pressed in frame 0 and released in frame 1, it fires in frame
// 4, when the shrink reaches its smallest size. A longer hold fires in the release frame. A press
// that began outside never fires, even if the finger slides in before the release.
TEST_F(Press, FiringFramesFollowTheFinger) {
    struct Row {
        const char* what;
        const char* script;
        bool by_scale, on_press;
        double hit_scale;
        bool enabled, label;
        // Frame numbers in which the check must return true. The length of the list is also the
        // number of click sounds expected.
        std::vector<int> fires;
        // How often _sfx_brick_burst must play, the sound of a press on a disabled button.
        std::size_t refusals;
    };
    // For the hit box rows, x = 576 is 96 right of the centre. Half the width is 80 at hit scale 1
    // and 104 at 1.3, so only the larger box reaches it. The right and bottom edges themselves, x
    // = 560 and y = 352, count as outside.
    const Row rows[] = {
        {"scale: held ten frames, fires on the frame that sees the release",
         "D:500,330 . . . . . . . . . U . . . . . .",
         true,
         false,
         1,
         true,
         false,
         {10},
         0},
        {"scale: a quick tap fires once the shrink is done",
         "D:500,330 U . . . . . .",
         true,
         false,
         1,
         true,
         false,
         {4},
         0},
        {"scale: slides off before the release",
         "D:500,330 . . M:700,330 U . . .",
         true,
         false,
         1,
         true,
         false,
         {},
         0},
        {"scale: slides on while down",
         "D:700,330 M:500,330 . . . . U . . . . .",
         true,
         false,
         1,
         true,
         false,
         {},
         0},
        {"scale: leaves and comes back before it has regrown",
         "D:500,330 . M:700,330 M:500,330 . . . U . .",
         true,
         false,
         1,
         true,
         false,
         {7},
         0},
        {"scale: on press fires at the press edge only",
         "D:500,330 . U . . . . . .",
         true,
         true,
         1,
         true,
         false,
         {0},
         0},
        {"alpha: on press fires in the touch-down frame",
         "D:500,330 . U . .",
         false,
         true,
         1,
         true,
         false,
         {0},
         0},
        {"alpha: on release fires in the frame that sees the release",
         "D:500,330 . U . .",
         false,
         false,
         1,
         true,
         false,
         {2},
         0},
        {"alpha: released outside", "D:500,330 M:700,330 U . .", false, false, 1, true, false, {}, 0},
        {"alpha: hit scale 1.3 reaches 0.6 widths right of the centre",
         "D:576,320 U .",
         false,
         true,
         1.3,
         true,
         false,
         {0},
         0},
        {"alpha: hit scale 1 does not", "D:576,320 U .", false, true, 1, true, false, {}, 0},
        {"alpha: the right edge of the hit box is outside",
         "D:560,320 U .",
         false,
         true,
         1,
         true,
         false,
         {},
         0},
        {"alpha: the bottom edge of the hit box is outside",
         "D:480,352 U .",
         false,
         true,
         1,
         true,
         false,
         {},
         0},
        {"scale: the right edge of the hit box is outside",
         "D:560,320 U . . . . .",
         true,
         false,
         1,
         true,
         false,
         {},
         0},
        {"alpha: the label's box counts as inside", "D:650,320 U .", false, true, 1, true, true, {0}, 0},
        {"scale: the label's box counts as inside",
         "D:650,320 U . . . .",
         true,
         false,
         1,
         true,
         true,
         {4},
         0},
        {"alpha: outside the picture without a label", "D:650,320 U .", false, true, 1, true, false, {}, 0},
        {"disabled, on press: refuses once", "D:500,330 . U . .", false, true, 1, false, false, {}, 1},
        {"disabled, on release: refuses once", "D:500,330 U . . . . .", true, false, 1, false, false, {}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // AddButton keeps a slot that is already made, so the slot is cleared first; otherwise a
        // scale or press left by one row would carry into the next. The recorded sounds are
        // cleared too, because they are counted per row.
        app.ButtonsClear();
        app.AddButton(1, "tk_button", 20, 10);
        place(1, kCx, kCy);
        resetTouch();
        audio.plays.clear();
        std::shared_ptr<rt::TextField> label;
        // The label covers x from 600 to 700 and y from 300 to 340, clear of the button, so a
        // touch at (650, 320) can count only through the label.
        if (r.label) {
            label = std::make_shared<rt::TextField>();
            label->setWidth(100);
            label->setHeight(40);
            label->setX(600);
            label->setY(300);
        }
        EXPECT_EQ(run(r.script, r.by_scale, r.on_press, r.hit_scale, r.enabled, label), r.fires);
        // The click belongs to the firing, not to the touch: a press that slides off or is refused
        // makes no click.
        EXPECT_EQ(plays(Data::G::_sfx_click2), r.fires.size());
        EXPECT_EQ(plays(Data::G::_sfx_brick_burst), r.refusals);
    }
}

TEST_F(Press, ScaleLookShrinksWhilePressedAndRegrowsInFiveFrames) {
    const auto& bm = app.buttons_bm[1];
    std::vector<double> scales;
    down(500, 330);
    for (int f = 0; f < 12; ++f) {
        // The finger is up from frame 1 on, yet the shrink must still run to its end before the
        // button grows back.
        if (f == 1) up();
        edges();
        app.CheckPressButton(1);
        scales.push_back(bm->scaleX());
        EXPECT_DOUBLE_EQ(bm->scaleX(), bm->scaleY());
    }
    // The first step takes 0.025 and the next four 0.02 each, down to 0.895 in frame 4. Growing
    // back mirrors this: four steps of 0.02 to 0.975, then a last one that lands on exactly 1 and
    // stays there.
    const double expected[] = {0.975, 0.955, 0.935, 0.915, 0.895, 0.915, 0.935, 0.955, 0.975, 1, 1, 1};
    for (int f = 0; f < 12; ++f) EXPECT_NEAR(scales[f], expected[f], 1e-9) << "frame " << f;
    // The press moved the touch point away.
    EXPECT_EQ(app.touchx, 0);
    EXPECT_EQ(app.touchy, 0);
    // Placing keeps a shrunk button on its centre.
    app.buttons_bm[1]->setScaleX(0.9);
    app.buttons_bm[1]->setScaleY(0.9);
    // At scale 0.9 the 160 x 64 picture measures 144 x 57.6, so its corner has to move to (408,
    // 291.2) for the centre to stay at (480, 320).
    app.PosButton(1);
    EXPECT_NEAR(bm->x() + bm->width() / 2, kCx, 1e-9);
    EXPECT_NEAR(bm->y() + bm->height() / 2, kCy, 1e-9);
}

TEST_F(Press, PressedPictureShowsOnlyWhilePressedAndWhenWanted) {
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        app.ButtonsClear();
        app.AddButton(1, "tk_button", 20, 10);
        place(1, kCx, kCy);
        resetTouch();
        const auto normal = app.buttons_bmp[1], pressed = app.buttons_on_bmp[1];
        // This refers to the slot itself, not to a copy, so it is bound only after the slot has
        // been cleared and made again.
        const auto& bm = app.buttons_bm[1];
        down(500, 330);
        edges();
        app.CheckPressButton(1, true, 1, true, nullptr, show);
        EXPECT_EQ(bm->bitmapData(), normal);  // the press edge frame still shows it at rest
        edges();
        app.CheckPressButton(1, true, 1, true, nullptr, show);
        EXPECT_EQ(bm->bitmapData(), show ? pressed : normal);
        // The finger is still down but has left the button, and the normal picture must be back in
        // that same frame.
        move(700, 330);
        edges();
        app.CheckPressButton(1, true, 1, true, nullptr, show);
        EXPECT_EQ(bm->bitmapData(), normal);
    }
}

// Both buttons lie on the same spot, so the order of the checks decides which one gets the press.
TEST_F(Press, AButtonThatFiresOnThePressConsumesItForTheButtonsAfterIt) {
    app.AddButton(2, "tk_button", 20, 10);
    place(2, kCx, kCy);
    down(500, 330);
    edges();
    EXPECT_TRUE(app.CheckPressButton(1, false, 1.3, true, nullptr, true, Data::G::_sfx_click, true));
    // Firing sets touchcount0 equal to touchcount, which marks the press as used. That is why the
    // second button, checked in the same frame, sees no new press.
    EXPECT_EQ(app.touchcount0, app.touchcount);
    EXPECT_FALSE(app.CheckPressButton(2, false, 1.3, true, nullptr, true, Data::G::_sfx_click, true));
    EXPECT_EQ(plays(Data::G::_sfx_click), 1u);
    // The release completes the press without firing and moves the touch point off both buttons.
    up();
    edges();
    EXPECT_FALSE(app.CheckPressButton(1, false, 1.3, true, nullptr, true, Data::G::_sfx_click, true));
    EXPECT_EQ(app.touchx, 0);
    EXPECT_EQ(app.touchy, 0);
    // The look is checked one frame after the release, when the button must be fully opaque again.
    edges();
    app.CheckPressButton(1, false, 1.3, true, nullptr, true, Data::G::_sfx_click, true);
    EXPECT_EQ(app.buttons_bm[1]->alpha(), 1);
}

TEST_F(Press, EmptySlotNeverFiresAndInsideTestHasNoEffect) {
    down(500, 330);
    edges();
    EXPECT_FALSE(app.CheckPressButton(9, false, 1, true, nullptr, true, 31, true));
    EXPECT_FALSE(app.CheckInsideButton(9));
    app.PosButton(9);  // nothing to place
    // Checking an empty slot must not use up the press, which stays available to other buttons.
    EXPECT_EQ(app.touchcount0, 0);

    EXPECT_TRUE(app.CheckInsideButton(1));
    // A factor of 0.2 leaves a hit box reaching 16 to each side of the centre. The touch is 20 to
    // the right of it, so it falls outside.
    EXPECT_FALSE(app.CheckInsideButton(1, true, 0.2));
    // Unlike CheckPressButton, the inside test only answers: it does not shrink the button, use up
    // the press or play a sound.
    EXPECT_EQ(app.buttons_bm[1]->scaleX(), 1);
    EXPECT_EQ(app.touchcount0, 0);
    EXPECT_TRUE(audio.plays.empty());
}

}  // namespace
}  // namespace screen_toolkit
