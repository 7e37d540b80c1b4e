// G: text fields whose font size is fitted to a box.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "rt/display/TextField.h"

namespace Data {

namespace {

// Sizes beyond this are of no use on any screen; the bound keeps a jump finite for degenerate texts.
constexpr int kLargestSize = 100000;

void ApplySize(rt::TextField& field, rt::TextFormat& format, int size) {
    format.size = static_cast<double>(size);
    field.setDefaultTextFormat(format);
    field.setTextFormat(format);
}

}  // namespace

std::shared_ptr<rt::TextField> G::GenTextA(int width, int height, const std::string& text,
                                           const std::string& font, unsigned colour,
                                           const std::optional<std::string>& bold, bool centred, bool html) {
    gtr = width;
    gts = height;

    rt::TextFormat format;
    format.font = font;
    format.size = 5.0;
    if (!html) format.color = colour & 0xFFFFFFu;  // an HTML text brings its own colours
    if (bold) format.bold = !bold->empty();

    auto field = std::make_shared<rt::TextField>();
    field->setEmbedFonts(font != "Arial");
    field->setAutoSize(rt::TextFieldAutoSize::LEFT);
    field->setMouseEnabled(false);
    if (centred) format.align = rt::TextFormatAlign::CENTER;

    int s = kSmallestTextSize;
    ApplySize(*field, format, s);
    if (html)
        field->setHtmlText(text);
    else
        field->setText(text);

    // Grow: in jumps while both directions leave room for more than one point, then point by point.
    while (s < 1000 && field->width() <= gtr && field->height() <= gts) {
        const double w = field->width(), h = field->height();
        const double rw = gtr / w, rh = gts / h;
        if (s * (rw - 1) > 1 && s * (rh - 1) > 1) {
            const double jump = std::floor(s * (rw <= rh ? rw : rh));
            s = std::isfinite(jump) && jump < kLargestSize ? static_cast<int>(jump) : kLargestSize;
        } else {
            ++s;
        }
        ApplySize(*field, format, s);
    }
    // Shrink until it fits again; 5 is the smallest size, at which a text too large simply overflows.
    while (s > kSmallestTextSize && (field->width() > gtr || field->height() > gts)) {
        --s;
        ApplySize(*field, format, s);
    }
    return field;
}

int G::ShrinkToHeight(rt::TextField& field, rt::TextFormat& format, int size, double maxHeight, int step) {
    while (field.height() > maxHeight) {
        const int next = std::max(size - std::max(step, 1), kSmallestTextSize);
        if (next >= size) break;  // at the smallest size the text overflows its box
        size = next;
        ApplySize(field, format, size);
    }
    return size;
}

}  // namespace Data
