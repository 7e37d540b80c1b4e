// Fitted text fields: the size chosen is the largest that fits the box, never below 5.
#include <cmath>
#include <functional>

#include "TextSoundFixture.h"
#include "rt/display/TextField.h"

using Data::G;

namespace {

class GenTextTest : public TextSoundTest {};

double SizeOf(const rt::TextField& field) {
    return field.defaultTextFormat().size.value_or(0);
}

bool Fits(const rt::TextField& field, int w, int h) {
    return field.width() <= w && field.height() <= h;
}

// The field at one point more than its size.
bool FitsOneLarger(rt::TextField& field, int w, int h) {
    rt::TextFormat bigger;
    bigger.size = SizeOf(field) + 1;
    field.setDefaultTextFormat(bigger);
    field.setTextFormat(bigger);
    return Fits(field, w, h);
}

TEST_F(GenTextTest, TheChosenSizeFitsAndOnePointMoreDoesNot) {
    struct Row {
        int w, h;
        const char* text;
        bool centred, html;
    };
    const Row rows[] = {
        {300, 40, "Stage Clear!", true, false},
        {120, 120, "Tap to\nchoose a hero", false, false},
        {500, 30, "Enemy heroes have double HP. ", false, false},
        {200, 60, "載入中... ", true, false},
        {400, 50, "<font color='#ff77ff'>[Herb]</font> is ready", false, true},
        {60, 300, "Go!", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        auto field = G::GenTextA(r.w, r.h, r.text, "Arial", 0xFFFFFF, std::nullopt, r.centred, r.html);
        const double size = SizeOf(*field);
        EXPECT_GT(size, 5);
        EXPECT_LT(size, 1000);
        EXPECT_TRUE(Fits(*field, r.w, r.h)) << field->width() << " x " << field->height() << " at " << size;
        EXPECT_FALSE(FitsOneLarger(*field, r.w, r.h));
        EXPECT_EQ(G::gtr, r.w);
        EXPECT_EQ(G::gts, r.h);
    }
}

TEST_F(GenTextTest, TooSmallABoxKeepsTheSmallestSize) {
    for (auto [w, h] : {std::pair{10, 4}, std::pair{0, 0}, std::pair{-5, 20}}) {
        auto field = G::GenTextA(w, h, "A long line that cannot fit", "Arial", 0xFFFFFF, std::nullopt);
        EXPECT_EQ(SizeOf(*field), 5) << w << " x " << h;
    }
}

TEST_F(GenTextTest, EmptyTextEndsWithAFiniteSize) {
    auto field = G::GenTextA(200, 50, "", "Arial", 0xFFFFFF, std::nullopt);
    EXPECT_GE(SizeOf(*field), 5);
    EXPECT_TRUE(std::isfinite(SizeOf(*field)));
    EXPECT_TRUE(Fits(*field, 200, 50));
}

// The fitting with measures of every kind: a text measured as a real font does lands on the largest
// size that fits, and measures that say nothing (none, or an absurd height) never take the size past
// the box, so that nothing made from the text is larger than the box allows.
TEST(FitTextSize, MeasuresThatSayNothingStayWithinTheBox) {
    using Measure = std::function<std::pair<double, double>(int)>;
    const double nan = std::nan("");
    struct Row {
        const char* what;
        double w, h;
        Measure measure;
        int size;  // the size expected
    };
    const Row rows[] = {
        // 0.5 x 1.2 of the size, 4 more for the gutters: 29 is the last height within 40.
        {"a line of a real font", 300, 40, [](int s) { return std::pair(0.5 * s * 6 + 4, 1.2 * s + 4); }, 30},
        {"no extents at all", 300, 40, [](int) { return std::pair(0.0, 0.0); }, 40},
        {"only the gutters", 30, 20, [](int) { return std::pair(4.0, 4.0); }, 20},
        {"a height out of all proportion", 300, 40,
         [](int s) { return std::pair(4.0, s <= 40 ? 1.0 : 14.0 * s); }, 40},
        {"measures that are no numbers", 300, 40, [nan](int) { return std::pair(nan, nan); }, 5},
        {"a box of no number", 300, nan, [](int) { return std::pair(0.0, 0.0); }, 5},
        {"a huge box", 1e9, 1e9, [](int) { return std::pair(0.0, 0.0); }, 100000},
        {"too small a box", 10, 4, [](int s) { return std::pair(3.0 * s, 1.2 * s + 4); }, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        int last = 0;
        const int size = G::FitTextSize(r.w, r.h, [&](int s) {
            last = s;
            return r.measure(s);
        });
        EXPECT_EQ(size, r.size);
        EXPECT_EQ(last, size) << "the text is left at another size than the one chosen";
    }
}

TEST_F(GenTextTest, FieldSettings) {
    auto plain = G::GenTextA(100, 30, "Back", "Arial", 0x123456, std::nullopt);
    EXPECT_FALSE(plain->embedFonts());
    EXPECT_FALSE(plain->mouseEnabled());
    EXPECT_EQ(plain->autoSize(), rt::TextFieldAutoSize::LEFT);
    EXPECT_EQ(plain->defaultTextFormat().color, 0x123456u);
    EXPECT_EQ(plain->defaultTextFormat().font, "Arial");
    EXPECT_EQ(plain->defaultTextFormat().align, rt::TextFormatAlign::LEFT);

    auto other = G::GenTextA(100, 30, "Back", "Arial Unicode MS", 0xFFFFFF, std::nullopt, true);
    EXPECT_TRUE(other->embedFonts());
    EXPECT_EQ(other->defaultTextFormat().align, rt::TextFormatAlign::CENTER);

    // An HTML text keeps its own colours: the format leaves the colour alone.
    auto html = G::GenTextA(100, 30, "<font color='#ff0000'>Red</font>", "Arial", 0xFFFFFF, std::nullopt,
                            false, true);
    EXPECT_EQ(html->text(), "Red");
    EXPECT_EQ(html->getTextFormat(0, 3).color, 0xFF0000u);
}

}  // namespace
