// A screen laid out with the toolkit on a 960 x 640 stage: buttons fitted to their shares, one of them
// held down (shrunk, pressed picture), and texts placed left, centred and in the middle of their boxes.
#include "support/Golden.h"

#include "ToolkitFixture.h"

namespace screen_toolkit {
namespace {

class Layout : public ToolkitTest {};

TEST_F(Layout, ButtonsAndTexts) {
    app.stage->color = 0x34404c;
    const struct {
        int slot;
        const char* symbol;
        double w, h, x, y;
    } buttons[] = {{1, "tk_button", 20, 10, 240, 160},
                   {2, "tk_tall", 10, 30, 480, 320},
                   {3, "tk_button", 30, 15, 720, 480}};
    for (const auto& b : buttons) {
        app.AddButton(b.slot, b.symbol, b.w, b.h);
        place(b.slot, b.x, b.y);
    }
    // Button 3 held down for three frames.
    down(720, 480);
    for (int f = 0; f < 3; ++f) {
        edges();
        app.CheckPressButton(3);
        app.PosButton(3);
    }
    app.ShowUIText(10, "Left of its box", 0xffffff, 40, 40, 300, 40, "l");
    app.ShowUIText(11, "Centred\nin two lines", 0xffff00, 330, 480, 300, 100, "c");
    app.ShowUIText(12, "OK", 0x000000, 160, 128, 160, 64, "m");
    rt::BitmapData shot(960, 640, false, 0xFF000000);
    app.stage->render(shot);
    EXPECT_TRUE(golden::matches(shot, "screen_toolkit", "layout"));
}

}  // namespace
}  // namespace screen_toolkit
