// Global: buttons kept as records in named groups, drawn into a bitmap and hit-tested against a tap.
#include <numbers>

#include "Data/Global.h"
#include "rt/display/BitmapData.h"

namespace Data {

namespace {

// Buttons wait in per-group lists that AddButton fills in order. RunUI and DrawUI walk a group's
// list with the same hit test, so a tap lands exactly where the hover look shows. The test is
// half-open: x = 10 and w = 5 cover 10 to 14, so buttons set edge to edge do not both match. The
// two walks meet in each record's counter: RunUI sets and lowers it, and DrawUI shows the pressed
// look while it is above zero.
bool within(const Global::UIButton& b, int px, int py) {
    return b.x <= px && px < b.x + b.w && b.y <= py && py < b.y + b.h;
}

}  // namespace

void Global::AddButton(const std::string& group, int x, int y, int w, int h, const std::string& caption,
                       std::function<void()> func, int fontSize) {
    UIButton b;
    b.x = x;
    b.y = y;
    b.w = w;
    b.h = h;
    b.caption = caption;
    b.func = std::move(func);
    b.fontSize = fontSize;
    uiArray[group].push_back(std::move(b));
}

void Global::DrawUI(const std::string& group, rt::BitmapData& target, int pointerX, int pointerY, int, int) {
    auto it = uiArray.find(group);
    if (it == uiArray.end()) return;
    for (const UIButton& b : it->second)
        if (b.type == "Button")
            DrawButton(target, b.x, b.y, b.w, b.h, b.caption, within(b, pointerX, pointerY), b.counter > 0);
}

// Gives back -1 when a button took the tap and the given tapX otherwise, so the result can be
// handed to another group without the tap firing twice. A tapX of -1 means no tap: the call then
// only counts down.
int Global::RunUI(const std::string& group, rt::BitmapData*, int, int, int tapX, int tapY) {
    auto it = uiArray.find(group);
    if (it == uiArray.end()) return tapX;
    // By index, and the function copied before the call: a function may add buttons to the group.
    for (std::size_t i = 0; i < uiArray[group].size(); ++i) {
        UIButton& b = uiArray[group][i];
        // A tap leaves 4 here and the next four calls take it to 3, 2, 1 and 0, which ends the
        // pressed look.
        if (b.counter > 0) --b.counter;
        if (b.type != "Button" || tapX == -1 || !within(b, tapX, tapY)) continue;
        // One tap fires the first button it hits; the counters of the rest still count down.
        b.counter = 4;
        tapX = -1;
        // A button without a function still uses up the tap and shows as pressed.
        if (auto f = b.func) f();
    }
    return tapX;
}

void Global::ClearUICounter(const std::string& group) {
    auto it = uiArray.find(group);
    if (it == uiArray.end()) return;
    for (UIButton& b : it->second) b.counter = 0;
}

void Global::DrawButton(rt::BitmapData& target, int x, int y, int w, int h, const std::string& caption,
                        bool hover, bool pressed) {
    struct Look {
        std::vector<double> alphas, ratios;
        double lineAlpha;
        std::uint32_t captionColour;
        int glowBlur;
        std::uint32_t glowColour;
        int glowStrength;
    };
    static const Look kNormal{{0.3, 0.6, 0, 0.3}, {0, 68, 160, 255}, 0.2, 0xEBB03E, 4, 0x4E0000, 7};
    static const Look kHover{{0.4, 0, 0.15, 0.4}, {0, 51, 204, 255}, 0.5, 0xFFEEAA, 9, 0xCC9921, 2};
    static const Look kPressed{{0.7, 0.3, 0.45, 0.7}, {0, 51, 204, 255}, 0.7, 0xFFFFFF, 9, 0xFF9900, 2};
    // Four entries to match the four alphas and ratios of each look; DrawRoundedRectangle skips
    // the gradient when the lengths differ.
    static const std::vector<std::uint32_t> kWhite(4, 0xFFFFFF);
    const Look& look = pressed ? kPressed : hover ? kHover : kNormal;
    DrawRoundedRectangle(target, x, y, w, h, 5, 2, 0xFFFFFF, look.lineAlpha, &kWhite, &look.alphas,
                         &look.ratios, std::numbers::pi / 2);
    // The caption is a key for GetWord, not the text itself; a key without a word draws as empty
    // text.
    if (!caption.empty())
        DrawText(target, x, y, w, h, GetWord(caption).value_or(""), "c", "c", look.captionColour, 15,
                 look.glowBlur, look.glowColour, look.glowStrength, true, false);
}

}  // namespace Data
