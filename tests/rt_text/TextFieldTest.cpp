// Text fields: auto-size with the 2-pixel gutter, the HTML subset, formats and line counts.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>

#include "rt/display/TextField.h"
#include "rt/symbols/SvgPicture.h"
#include "rt/text/FontLibrary.h"
#include "rt/text/HtmlText.h"

namespace {

// The default format is set while the field is empty, because it applies to text set afterwards.
// The box stays at its initial size until a test turns auto-size or wrapping on.
std::shared_ptr<rt::TextField> field(const std::string& font = "Arial", double size = 20) {
    auto tf = std::make_shared<rt::TextField>();
    tf->setDefaultTextFormat(rt::TextFormat(font, size, 0xFFFFFFu));
    return tf;
}

TEST(FontLibrary, UsesOnlyTheShippedFontsAndMapsTheGamesNames) {
    EXPECT_TRUE(rt::FontLibrary::usesPrivateFontSet());
    EXPECT_GT(rt::FontLibrary::fontFileCount(), 3);
    const std::string sans = rt::FontLibrary::familiesFor("Arial");
    // rfind with position 0 can only match at the start, so this checks which family comes first
    // in the list. The comma in the pattern keeps a longer name such as "DejaVu Sans Mono" from
    // matching.
    EXPECT_EQ(sans.rfind("DejaVu Sans,", 0), 0u) << sans;
    // An unknown name must bring the fallbacks too, or Chinese text in that font would show as
    // empty boxes.
    for (const char* name : {"Arial", "Arial Unicode MS", "_sans", "Times New Roman", "NoSuchFont"}) {
        const std::string list = rt::FontLibrary::familiesFor(name);
        EXPECT_NE(list.find("WenQuanYi Micro Hei"), std::string::npos) << name << ": CJK text must show";
        EXPECT_NE(list.find("Symbola"), std::string::npos) << name << ": signs must show";
    }
    // For the Chinese font names, the English and the native spelling alike, the CJK family leads
    // instead of being a fallback.
    EXPECT_EQ(rt::FontLibrary::familiesFor("Microsoft JhengHei").rfind("WenQuanYi Micro Hei,", 0), 0u);
    EXPECT_EQ(rt::FontLibrary::familiesFor("微軟正黑體").rfind("WenQuanYi Micro Hei,", 0), 0u);
}

// The fonts in use know which languages they draw, and which package brings one that is missing.
TEST(FontLibrary, TheShippedFontsDrawBothLanguagesOfTheGame) {
    EXPECT_TRUE(rt::FontLibrary::hasFontFor("en"));
    EXPECT_TRUE(rt::FontLibrary::hasFontFor("zh-TW"));
    // Language tags ignore case, so the lower-case form has to find its package as well.
    EXPECT_EQ(rt::FontLibrary::fontPackageFor("zh-tw"), "fonts-wqy-microhei");
    EXPECT_EQ(rt::FontLibrary::fontPackageFor("en"), "fonts-dejavu-core");
}

// librsvg lays out the texts of vector art on the thread's default pango map: that is the shipped set,
// not a second map over the system's fonts.
TEST(FontLibrary, VectorArtTextsUseTheShippedFonts) {
    // The baseline at y = 20 lies far outside the 1 x 1 view box; overflow="visible" lets the text
    // count as drawn, which the check for an empty picture relies on.
    auto pic = rt::SvgPicture::fromText(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"
viewBox="0 0 1 1" overflow="visible"><text x="0" y="20" font-family="DejaVu Sans" font-size="20">Ay</text></svg>)svg",
                                        "");
    ASSERT_TRUE(pic);
    EXPECT_FALSE(pic->empty());
    // Pango keeps this default per thread, so the comparison only means something on the thread
    // that laid the text out.
    EXPECT_EQ(pango_cairo_font_map_get_default(), rt::FontLibrary::fontMap());
}

// text must not be null: the test reads its first byte to tell whether it is empty.
struct AutoSizeCase {
    const char* text;
    const char* font;
    double size;
};

class AutoSizeLeft : public ::testing::TestWithParam<AutoSizeCase> {};

// The gutter is 2 pixels on each side, so 4 in each direction. The lower bounds catch a font that
// measures as nothing: at size 20 "Confirm" must be taller than 18 and wider than 8. An empty text
// skips only the width check, as it still has the height of a line.
TEST_P(AutoSizeLeft, BoxIsTextPlusTwoPixelGutterOnEachSide) {
    auto tf = field(GetParam().font, GetParam().size);
    tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
    tf->setText(GetParam().text);
    EXPECT_DOUBLE_EQ(tf->width(), tf->textWidth() + 4);
    EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4);
    EXPECT_GT(tf->textHeight(), GetParam().size * 0.9);
    if (*GetParam().text) {
        EXPECT_GT(tf->textWidth(), GetParam().size * 0.4);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, AutoSizeLeft,
                         ::testing::Values(AutoSizeCase{"Confirm", "Arial", 20},
                                           AutoSizeCase{"確認 名稱", "Arial", 24},
                                           AutoSizeCase{"two\nlines", "Arial Unicode MS", 11},
                                           AutoSizeCase{"", "Arial", 15},
                                           AutoSizeCase{"⚑ ⚔ ×", "_sans", 30}));

// The height must be the same for "" and "x", so that a field does not jump when its first
// character arrives; its width is the gutter alone, 0 + 4.
TEST(TextField, EmptyTextIsOneLineHigh) {
    auto tf = field("Arial", 20);
    tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
    EXPECT_EQ(tf->numLines(), 1);
    EXPECT_DOUBLE_EQ(tf->textWidth(), 0);
    EXPECT_DOUBLE_EQ(tf->width(), 4);
    tf->setText("x");
    const double oneLine = tf->textHeight();
    tf->setText("");
    EXPECT_NEAR(tf->textHeight(), oneLine, 0.01);
}

TEST(TextField, AutoSizeCenterAndRightKeepTheirAnchor) {
    auto centre = field();
    centre->setX(100);
    centre->setAutoSize(rt::TextFieldAutoSize::CENTER);
    centre->setText("a");
    // The anchor is measured after the first text, so the test pins what must hold from one text
    // to the next: x moves left by half of the added width here, and by all of it for RIGHT below.
    const double mid = centre->x() + centre->width() / 2;
    centre->setText("a much longer text");
    EXPECT_NEAR(centre->x() + centre->width() / 2, mid, 1e-9);

    auto right = field();
    right->setX(300);
    right->setAutoSize(rt::TextFieldAutoSize::RIGHT);
    right->setText("a");
    const double edge = right->x() + right->width();
    right->setText("a much longer text");
    EXPECT_NEAR(right->x() + right->width(), edge, 1e-9);

    // Without auto-size the box keeps its initial 100 x 100, however far the text runs past it.
    auto none = field();
    none->setText("a much longer text than one hundred pixels");
    EXPECT_DOUBLE_EQ(none->width(), 100);
    EXPECT_DOUBLE_EQ(none->height(), 100);
}

TEST(TextField, WordWrapKeepsTheWidthAndCountsLines) {
    auto tf = field("Arial", 16);
    tf->setMultiline(true);
    tf->setWordWrap(true);
    tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
    // With word wrap on, auto-size changes only the height; the width stays as set, since it
    // decides where lines break.
    tf->setWidth(400);
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps on running far away";
    tf->setText(text);
    EXPECT_DOUBLE_EQ(tf->width(), 400);
    const int wide = tf->numLines();
    // Changing the width alone must lay the same text out again; no setText follows before the
    // lines are counted.
    tf->setWidth(120);
    EXPECT_DOUBLE_EQ(tf->width(), 120);
    EXPECT_GT(tf->numLines(), wide);
    // The gutter comes off the wrapping width: 120 - 4 = 116.
    EXPECT_LE(tf->textWidth(), 116 + 0.01);
    EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4);
    // Chinese has no spaces and still wraps.
    tf->setText("這是一段沒有空格的很長的中文句子需要自動換行才能放進框裡");
    EXPECT_GT(tf->numLines(), 2);
    // Without word wrap only line breaks make lines.
    tf->setWordWrap(false);
    tf->setText(text);
    EXPECT_EQ(tf->numLines(), 1);
    // "\r\n" counts as one break, so this gives four lines, not five, and text() returns each kind
    // of break as "\n".
    tf->setText("a\nb\r\nc\rd");
    EXPECT_EQ(tf->numLines(), 4);
    EXPECT_EQ(tf->text(), "a\nb\nc\nd");
}

TEST(TextField, HtmlSubsetColoursBreaksAndBold) {
    auto tf = field();
    // The line break written after <br/> adds no second one. The text is therefore "Blue" at 0 to
    // 4, " and " to 9, "red" to 12, the break at 12 and "bold" from 13 to 17, with each end
    // exclusive, as the ranges below use them.
    tf->setHtmlText(
        "<font color='#4f9bff'>Blue</font> and <font color=\"#FF7777\" size='30'>red</font><br/>\n"
        "<b>bold</b>");
    EXPECT_EQ(tf->text(), "Blue and red\nbold");
    EXPECT_EQ(tf->numLines(), 2);
    EXPECT_EQ(tf->getTextFormat(0, 4).color, 0x4f9bffu);
    EXPECT_EQ(tf->getTextFormat(4, 9).color, 0xFFFFFFu);  // the default format's colour
    EXPECT_EQ(tf->getTextFormat(9, 12).color, 0xFF7777u);
    EXPECT_EQ(tf->getTextFormat(9, 12).size, 30.0);
    EXPECT_EQ(tf->getTextFormat(13, 17).bold, true);
    EXPECT_EQ(tf->getTextFormat(0, 4).bold, false);
    // A property that differs within the range comes back unset, not as the value of the first
    // character.
    EXPECT_FALSE(tf->getTextFormat(0, 12).color.has_value());  // mixed colours
}

TEST(TextField, HtmlOutsideTheSubsetShowsAsWritten) {
    struct Case {
        const char* html;
        const char* shown;
    };
    // A tag outside the subset, or one that never ends, stays as text, while a known closing tag
    // with nothing to close vanishes. Both meet in the case with the unclosed quote: its opening
    // tag is shown and its </font> is dropped. The span is Pango's own markup and must not reach
    // Pango as such. 1114112 is 0x110000, one past the last Unicode character, so that reference
    // stays as written, while 0 becomes U+FFFD.
    const Case cases[] = {
        {"a<i>b</i>c", "a<i>b</i>c"},
        {"1 < 2 && 3 > 2", "1 < 2 && 3 > 2"},
        {"&lt;b&gt; &amp; &#26481; &#x4E2D; &nope; &", "<b> & 東 中 &nope; &"},
        {"<font color='#ff0000'", "<font color='#ff0000'"},
        {"<font color='#ff0000>x</font>", "<font color='#ff0000>x"},
        {"<script>alert(1)</script>", "<script>alert(1)</script>"},
        {"<span foreground='red'>x</span>", "<span foreground='red'>x</span>"},
        {"</font></b>unopened", "unopened"},
        {"<br/><br>x<br />", "\n\nx\n"},
        {"<b>never closed", "never closed"},
        {"&#0;&#1114112;", "\xEF\xBF\xBD&#1114112;"},
    };
    for (const Case& c : cases) {
        auto tf = field();
        tf->setHtmlText(c.html);
        EXPECT_EQ(tf->text(), c.shown) << c.html;
    }
    // The plain-text setter never reads markup.
    auto tf = field();
    tf->setText("<b>not bold</b> &amp;");
    EXPECT_EQ(tf->text(), "<b>not bold</b> &amp;");
    EXPECT_EQ(tf->getTextFormat().bold, false);
}

TEST(TextField, HtmlTextReadsBackAsTheSameRuns) {
    auto tf = field();
    tf->setHtmlText("x <font color='#112233'>a<b>b</b></font><br/>1 &lt; 2");
    auto copy = field();
    // The markup read back need not match the original letter for letter; only the text and its
    // formats must. In "x ab", a is at 2 and b at 3, where b must keep the bold of the inner tag.
    copy->setHtmlText(tf->htmlText());
    EXPECT_EQ(copy->text(), tf->text());
    EXPECT_EQ(copy->getTextFormat(2, 3).color, 0x112233u);
    EXPECT_EQ(copy->getTextFormat(3, 4).bold, true);
}

TEST(TextField, SetTextFormatAppliesOnlyWhatItSets) {
    auto tf = field("Arial", 10);
    tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
    tf->setHtmlText("<font color='#ff0000'>red</font> white");
    const double small = tf->textWidth();
    // Only size is set; the fields left without a value must not overwrite what the runs already
    // have.
    rt::TextFormat bigger;
    bigger.size = 20;
    tf->setTextFormat(bigger);
    // Rounding of glyph widths keeps the result from being exactly double, so 15 percent of the
    // small width is allowed either way.
    EXPECT_NEAR(tf->textWidth(), small * 2, small * 0.15);
    EXPECT_EQ(tf->getTextFormat(0, 3).color, 0xFF0000u);  // colour untouched
    EXPECT_EQ(tf->defaultTextFormat().size, 10.0);        // the default stays

    rt::TextFormat green;
    green.color = 0x00FF00;
    // In "red white" this range covers "wh", so the run is split and "ite", from 6 to 9, stays
    // white.
    tf->setTextFormat(green, 4, 6);
    EXPECT_EQ(tf->getTextFormat(4, 6).color, 0x00FF00u);
    EXPECT_EQ(tf->getTextFormat(6, 9).color, 0xFFFFFFu);
    tf->setTextFormat(green, 100, 200);  // past the end: nothing
    EXPECT_EQ(tf->getTextFormat(8, 9).color, 0xFFFFFFu);
    tf->setText("new");  // new text takes the default format again
    EXPECT_EQ(tf->getTextFormat().size, 10.0);
}

TEST(TextField, FitToBoxGrowsWithSize) {
    // The toolkit fits texts to boxes by raising the size until the field no longer fits; that
    // needs the measured width to grow steadily with the size.
    auto tf = field("Arial", 5);
    tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
    tf->setText("01234567890123456789");
    double last = tf->width();
    for (double s = 6; s <= 60; s += 1) {
        rt::TextFormat f;
        f.size = s;
        tf->setTextFormat(f);
        // The comparison is strict: if widths were rounded so that two neighbouring sizes measured
        // the same, the growth would stall. Twenty digits add up even small steps.
        EXPECT_GT(tf->width(), last) << s;
        last = tf->width();
    }
    rt::TextFormat huge;
    // Pango counts in 1024ths in an int, which a size of 1e9 would overflow if it were passed on
    // unlimited.
    huge.size = 1e9;
    tf->setTextFormat(huge);
    EXPECT_TRUE(std::isfinite(tf->width()));
}

TEST(TextField, DamagedTextIsShownSafely) {
    auto tf = field();
    // The first part is exactly 11 bytes, 4 of them bad, and the NUL is added as a counted string,
    // since a plain C string would end there. So 11 + 1 + 3 = 15, as no bad byte is dropped or
    // merged with its neighbour.
    tf->setText(std::string("ok\xFF\xFE bad \xE6\x9D", 11) + std::string(1, '\0') + "end");
    EXPECT_EQ(tf->length(), 15);  // each bad byte and the NUL became one replacement character
    EXPECT_NE(tf->text().find("end"), std::string::npos);
    // Each "<" opens a tag that never ends, so all 10000 must come out as plain characters.
    tf->setHtmlText(std::string(10000, '<'));
    EXPECT_EQ(tf->length(), 10000);
}

}  // namespace
