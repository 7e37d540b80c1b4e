#pragma once
// Lays out formatted text runs with pango and draws them with cairo. Text fields, the stage text
// entry and any other text of the runtime go through here, so they measure and look alike.
#include <memory>
#include <vector>

#include "rt/image/CairoHandles.h"
#include "rt/text/TextFormatAlign.h"
#include "rt/text/TextRun.h"

typedef struct _PangoLayout PangoLayout;

namespace rt {

class TextLayout {
  public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Lays the runs out. wrapWidth > 0 breaks lines at that width (between words, inside a word that
    // is longer than a line); otherwise only line breaks in the text start new lines. The alignment
    // and line spacing are those of the first run.
    void set(const std::vector<TextRun>& runs, double wrapWidth);

    // Width of the widest line and height of all lines, in pixels.
    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }
    int numLines() const { return numLines_; }
    TextFormatAlign align() const { return align_; }
    // Horizontal offset of the widest line inside a box of innerWidth, for the alignment; lets an
    // unwrapped layout sit in a field wider than its text.
    double alignOffset(double innerWidth) const;

    // Draws the layout with its top-left corner at (x, y) of the current user space, in the colours of
    // the runs.
    void draw(cairo_t* cr, double x, double y) const;

  private:
    GObjectPtr<PangoLayout> layout_;
    double textWidth_ = 0;
    double textHeight_ = 0;
    int numLines_ = 1;
    bool wrapped_ = false;
    TextFormatAlign align_ = TextFormatAlign::LEFT;
};

}  // namespace rt
