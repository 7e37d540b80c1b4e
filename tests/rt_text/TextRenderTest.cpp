// Texts as the player sees them: drawn into bitmaps the way the game rasterises its labels.
#include <gtest/gtest.h>

#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/filters/DropShadowFilter.h"
#include "support/Golden.h"

namespace {

// Autosizes to the left, so the field takes its width from the text. Size and colour go in as the
// default format before the text is assigned, so the markup has to name only the words that
// differ.
std::shared_ptr<rt::TextField> label(const std::string& html, double size, std::uint32_t color = 0xFFFFFF) {
    auto tf = std::make_shared<rt::TextField>();
    tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
    tf->setDefaultTextFormat(rt::TextFormat(std::string("Arial"), size, color));
    tf->setHtmlText(html);
    return tf;
}

// The position travels in the matrix, so the field's own x and y stay untouched.
void drawAt(rt::BitmapData& target, rt::TextField& tf, double x, double y) {
    rt::Matrix m;
    m.translate(x, y);
    target.draw(tf, &m);
}

TEST(TextRender, EnglishAndChineseWithHtmlColours) {
    // An opaque backdrop fixes the colour behind the smoothed glyph edges, which the
    // channel-by-channel comparison also sees.
    rt::BitmapData target(360, 150, true, 0xFF202838);
    auto en = label(
        "Team <font color='#4f9bff'>Blue</font> beats <font color='#FF7777'>Red</font><br/>"
        "<b>Victory!</b> 1 &lt; 2",
        20);
    auto zh = label(
        "<font color='#99FF99'>綠軍</font>擊敗了<font color='#FFDD99'>橙軍</font><br/><b>勝利！</b>", 24);
    drawAt(target, *en, 10, 6);
    drawAt(target, *zh, 10, 70);
    // Autosized fields hug their text: nothing is cut at the right edge.
    EXPECT_DOUBLE_EQ(en->width(), en->textWidth() + 4);
    EXPECT_TRUE(golden::matches(target, "text", "html_en_zh", 24, 0.01));
}

TEST(TextRender, OutlinedLabelAsTheGameDrawsNames) {
    // A label with a zero-distance drop shadow, the outline the game puts on names and captions.
    rt::BitmapData target(220, 50, true, 0x00000000);
    auto tf = label("Guan Yu 關羽", 22, 0xEBB03E);
    // With distance 0 the angle of 45 has no effect and the shadow lies right under the glyphs.
    // The 4 x 4 blur spreads it outwards on all sides, and strength 7 hardens that soft rim into
    // an outline.
    tf->setFilters({std::make_shared<rt::DropShadowFilter>(0, 45, 0x4E0000, 1, 4, 4, 7, 1)});
    drawAt(target, *tf, 8, 8);
    EXPECT_TRUE(golden::matches(target, "text", "outlined_label", 24, 0.01));
}

// The bitmap starts fully transparent, so the alpha that inkPixels counts comes from the text
// alone. The fixed 48 x 48 size matters too: differentPixels needs both pictures to be equal in
// size.
std::shared_ptr<rt::BitmapData> glyph(const std::string& text) {
    auto bd = std::make_shared<rt::BitmapData>(48, 48, true, 0);
    auto tf = label(text, 32, 0x000000);
    drawAt(*bd, *tf, 4, 2);
    return bd;
}

TEST(TextRender, SymbolGlyphsShowAndAreNoMissingGlyphBoxes) {
    const std::vector<std::string> signs = {"⚑", "⚔", "×", "➞", "⬇", "◼", "▶", "◀"};
    // A code point no font has: pango draws its missing-glyph box.
    auto missing = glyph("\xF3\xBF\xBF\xBD");  // U+FFFFD, a private-use plane character
    // Holds the signs already checked, so each new one is compared with those before it: 0 + 1 +
    // ... + 7 = 28 pairs for eight signs.
    std::vector<std::shared_ptr<rt::BitmapData>> drawn;
    for (const std::string& s : signs) {
        auto g = glyph(s);
        EXPECT_GT(golden::inkPixels(*g), 20) << s << " draws nothing";
        EXPECT_GT(golden::differentPixels(*g, *missing), 20) << s << " is drawn as a missing glyph";
        for (std::size_t k = 0; k < drawn.size(); ++k)
            EXPECT_GT(golden::differentPixels(*g, *drawn[k]), 10) << s << " looks like " << signs[k];
        // Added after the comparisons, otherwise the sign would be compared with itself and differ
        // in 0 pixels.
        drawn.push_back(g);
    }
    // The 8 must match the number of signs: a ninth would be placed at x = 384, just past the
    // right edge. White makes the black glyphs visible, and the final true in copyPixels blends
    // them over it instead of copying their transparent background.
    rt::BitmapData row(48 * 8, 48, true, 0xFFFFFFFF);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        row.copyPixels(*drawn[i], drawn[i]->rect(), {double(48 * i), 0}, nullptr, {}, true);
    EXPECT_TRUE(golden::matches(row, "text", "symbol_glyphs", 24, 0.01));
}

TEST(TextRender, FixedBoxCutsTextAndAlignsLines) {
    rt::BitmapData target(200, 80, true, 0xFF000000);
    auto tf = std::make_shared<rt::TextField>();
    // No autosize is set here, so the box keeps its 180 x 50. Drawn at (10, 10) it ends at y = 60,
    // which is why row 70 must still be black.
    tf->setWidth(180);
    tf->setHeight(50);
    tf->setBorder(true);
    tf->setBorderColor(0x808080);
    rt::TextFormat f(std::string("Arial"), 16.0, 0xFFFFFFu);
    f.align = rt::TextFormatAlign::CENTER;
    tf->setDefaultTextFormat(f);
    tf->setText("centred\nsecond line\nthird line is cut off");
    drawAt(target, *tf, 10, 10);
    EXPECT_TRUE(golden::matches(target, "text", "centred_box", 24, 0.01));
    // Nothing is drawn below the box.
    for (int x = 0; x < 200; ++x) EXPECT_EQ(target.getPixel32(x, 70) & 0xFFFFFF, 0u) << x;
}

}  // namespace
