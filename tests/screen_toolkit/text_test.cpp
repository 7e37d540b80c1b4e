// Screen texts: fitted fields take the largest size that fits their box, and ShowUIText places a
// slot's field in its box once, keeping it until the slot is cleared.
#include "ToolkitFixture.h"

namespace screen_toolkit {
namespace {

// Judges text by the measured size of its field and by object identity, not by fixed font sizes,
// so the checks do not depend on exact glyph widths. Fitting is tested on fields straight from the
// generator; placement, reuse and stacking are tested through the calls that put a field on the
// stage.
class Texts : public ToolkitTest {};

// A format without a size reads as 0, which fails the check for more than 5.
double sizeOf(const rt::TextField& field) {
    return field.defaultTextFormat().size.value_or(0);
}

bool fits(const rt::TextField& field, double w, double h) {
    return field.width() <= w && field.height() <= h;
}

TEST_F(Texts, FittedTextTakesTheLargestSizeThatFits) {
    struct Row {
        int w, h;
        const char* text;
        bool centred;
    };
    const Row rows[] = {{300, 40, "OK", true},
                        {600, 60, "Tap a hero to see his moves", false},
                        {90, 200, "Later", false},
                        {400, 100, "Two\nlines", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        auto field = app.GenTextA(r.w, r.h, r.text, app.langtext["font"], 0xffffff, std::nullopt, r.centred);
        EXPECT_EQ(app.gtr, r.w);
        EXPECT_EQ(app.gts, r.h);
        // Size 5 is kept even when the text overflows, so only a larger one shows that the fit was
        // found by measuring.
        EXPECT_GT(sizeOf(*field), 5);
        EXPECT_TRUE(fits(*field, r.w, r.h));
        rt::TextFormat bigger;
        // One size up must break the box in width or height; otherwise the chosen size was not the
        // largest.
        bigger.size = sizeOf(*field) + 1;
        field->setDefaultTextFormat(bigger);
        field->setTextFormat(bigger);
        EXPECT_FALSE(fits(*field, r.w, r.h));
        EXPECT_EQ(field->text(), r.text);
        EXPECT_FALSE(field->mouseEnabled());
    }
    // Too small a box keeps the smallest size and lets the text overflow.
    EXPECT_EQ(sizeOf(*app.GenTextA(12, 4, "A line far too long", "Arial", 0, std::nullopt)), 5);
    // Shares of the stage: 50 % x 10 % of 960 x 640.
    app.GenText(50, 10, "Loading", "Arial", 0, std::nullopt, false);
    // The shares become pixels: 960 * 50 / 100 = 480 and 640 * 10 / 100 = 64.
    EXPECT_EQ(app.gtr, 480);
    EXPECT_EQ(app.gts, 64);
}

TEST_F(Texts, ShowUITextPlacesByAlignment) {
    struct Row {
        const char* align;
        bool leftEdge, centredLines;
    };
    const double x = 100, y = 200, w = 400, h = 60;
    int slot = 1;
    // Only "l" starts at the left edge of the box. Both "c" and "r" centre the field on x = 100 +
    // 400 / 2 = 300, and "c" also centres its lines.
    for (const Row& r : {Row{"l", true, false}, Row{"c", false, true}, Row{"r", false, false}}) {
        SCOPED_TRACE(r.align);
        app.ShowUIText(slot, "Stage Clear!\nNext", 0x00ff00, x, y, w, h, r.align);
        const auto& field = app.ui_texts[slot];
        ASSERT_TRUE(field);
        if (r.leftEdge)
            EXPECT_DOUBLE_EQ(field->x(), x);
        else
            EXPECT_NEAR(field->x() + field->width() / 2, x + w / 2, 1e-9);
        EXPECT_NEAR(field->y() + field->height() / 2, y + h / 2, 1e-9);
        EXPECT_TRUE(fits(*field, w, h));
        const auto align = field->defaultTextFormat().align;
        EXPECT_EQ(align && *align == rt::TextFormatAlign::CENTER, r.centredLines);
        EXPECT_EQ(field->defaultTextFormat().color.value_or(0), 0x00ff00u);
        EXPECT_TRUE(onTop(field));
        // A slot in use would keep the field of the previous row, so each alignment needs a fresh
        // one.
        ++slot;
    }
}

TEST_F(Texts, SlotKeepsItsTextUntilCleared) {
    app.ShowUIText(5, "First", 0xffffff, 0, 0, 200, 40, "c");
    const auto first = app.ui_texts[5];
    // Covers the first text, so that the later check for the top proves a raise.
    app.ShowUIText(6, "Other", 0xffffff, 0, 50, 200, 40, "c");
    EXPECT_FALSE(onTop(first));
    app.ShowUIText(5, "Second", 0xff0000, 300, 300, 100, 20, "l");
    // Text, colour and box of the second call are all ignored while the slot is filled.
    EXPECT_EQ(app.ui_texts[5], first);
    EXPECT_EQ(first->text(), "First");
    EXPECT_TRUE(onTop(first));  // shown again: on top

    // The local pointer keeps the field alive after its slot is emptied, and slot 6 lies outside
    // the range.
    app.UITextClear(5, 5);
    EXPECT_FALSE(onStage(first));
    app.ShowUIText(5, "Second", 0xff0000, 300, 300, 100, 20, "l");
    EXPECT_EQ(app.ui_texts[5]->text(), "Second");
    EXPECT_DOUBLE_EQ(app.ui_texts[5]->x(), 300);
    EXPECT_TRUE(onStage(app.ui_texts[6]));
}

TEST_F(Texts, LoadingTextIsCentredAndKept) {
    app.ShowLoading();
    const auto field = app.loadingtext;
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), app.langtext["loading"]);
    EXPECT_NEAR(field->x() + field->width() / 2, 480, 1e-9);
    EXPECT_NEAR(field->y() + field->height() / 2, 320, 1e-9);
    // Hidden by hand, so the second call has to show the same field again rather than build
    // another.
    field->setVisible(false);
    app.ShowLoading();
    EXPECT_EQ(app.loadingtext, field);
    EXPECT_TRUE(field->visible());
    EXPECT_TRUE(onTop(field));
}

}  // namespace
}  // namespace screen_toolkit
