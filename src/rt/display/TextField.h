#pragma once
// A box of formatted text on the display list, laid out and drawn with pango.
//
// The text sits 2 pixels inside the box on every side (the gutter). With autoSize other than NONE the
// box follows the text: its height is always textHeight + 4, and without word wrap its width is
// textWidth + 4, growing from the left edge (LEFT), about the centre (CENTER) or from the right edge
// (RIGHT). Text that does not fit the box is cut off at the box.
//
// Content is kept as runs of text with their formats. Setting text or htmlText replaces everything,
// taking unset attributes from defaultTextFormat; setTextFormat changes attributes of a range of
// characters and leaves the default format alone. Character positions count Unicode characters.
// Line breaks: "\n", "\r" and "\r\n" in text, <br/> in htmlText; they break the line whether or not
// the field is multiline (which only matters for typing, not for showing text).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/DisplayObject.h"
#include "rt/display/TextFieldAutoSize.h"
#include "rt/text/TextFormat.h"
#include "rt/text/TextRun.h"

namespace rt {

class TextLayout;

class TextField : public DisplayObject {
  public:
    TextField();
    ~TextField() override;

    // The characters shown, with "\n" for each line break.
    std::string text() const;
    void setText(const std::string& text);
    void appendText(const std::string& text);
    // The text in the HTML subset described in rt/text/HtmlText.h. Reading gives the current runs
    // written in that subset.
    std::string htmlText() const;
    void setHtmlText(const std::string& html);
    // Number of characters.
    int length() const;

    TextFormat defaultTextFormat() const { return defaultFormat_; }
    // Attributes that format leaves unset keep their current default.
    void setDefaultTextFormat(const TextFormat& format) { defaultFormat_.apply(format); }
    // Applies the attributes that format sets to characters beginIndex .. endIndex - 1. beginIndex -1
    // means the whole text; endIndex -1 means the one character at beginIndex. Indices are held to the
    // text. Does nothing on an empty text.
    void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);
    // The attributes shared by every character of the range (others unset); the default format for an
    // empty text or range.
    TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;

    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    // Kept for the game's sake: every font name maps to the runtime's own fonts (see FontLibrary),
    // so device and embedded fonts draw alike.
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { embedFonts_ = v; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }

    bool border() const { return border_; }
    void setBorder(bool v) { border_ = v; }
    std::uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t rgb) { borderColor_ = rgb & 0xFFFFFF; }
    bool background() const { return background_; }
    void setBackground(bool v) { background_ = v; }
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t rgb) { backgroundColor_ = rgb & 0xFFFFFF; }

    // The box size as the parent sees it (after scale). Setting one resizes the box itself, keeping the
    // scale; with autoSize the text may size it again.
    double width() const { return DisplayObject::width(); }
    void setWidth(double w);
    double height() const { return DisplayObject::height(); }
    void setHeight(double h);

    // Size of the laid-out text without the gutter: the widest line and the height of all lines.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    void renderContent(RenderContext& ctx) override;
    void addContentTo(SceneSignature& sig) const override;
    Rectangle contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }

  private:
    void relayout();
    void setRuns(std::vector<TextRun> runs);
    TextFormat resolvedDefault() const { return defaultFormat_.over(TextFormat::defaults()); }

    std::vector<TextRun> runs_;
    TextFormat defaultFormat_ = TextFormat::defaults();
    std::unique_ptr<TextLayout> layout_;
    std::uint64_t layoutStamp_ = 0;  // sums up what the layout was made of
    bool laidOut_ = false;           // layout_ has been made (of what layoutStamp_ sums up)
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool embedFonts_ = false;
    bool selectable_ = true;
    bool border_ = false;
    bool background_ = false;
    std::uint32_t borderColor_ = 0x000000;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
};

}  // namespace rt
