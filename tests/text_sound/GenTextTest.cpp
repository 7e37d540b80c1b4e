// Fitted text fields: the size chosen is the largest that fits the box, never below 5.
#include <cmath>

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
