// G: text fields whose font size is fitted to a box.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "Data/G.h"
#include "rt/display/TextField.h"

namespace Data {

namespace {

// Sizes beyond this are of no use on any screen; the bound keeps a jump finite for degenerate boxes.
constexpr int kLargestSize = 100000;

void ApplySize(rt::TextField& field, rt::TextFormat& format, int size) {
    format.size = static_cast<double>(size);
    field.setDefaultTextFormat(format);
    field.setTextFormat(format);
}

}  // namespace

int G::FitTextSize(double boxW, double boxH,
                   const std::function<std::pair<double, double>(int size)>& measure) {
    // No line of text is shorter than its font size, so no size above the box's height can fit: the
    // growth stops there, also for a text whose measures say nothing (without a font to measure it
    // with, a text's extents are next to nothing at any size).
    const int largest =
        std::max(kSmallestTextSize,
                 static_cast<int>(std::clamp<double>(std::isnan(boxH) ? 0.0 : boxH, 0.0, kLargestSize)));
    int s = kSmallestTextSize;
    auto [w, h] = measure(s);
    // Grow: in jumps while both directions leave room for more than one point, then point by point.
    while (s < 1000 && s < largest && w <= boxW && h <= boxH) {
        const double rw = boxW / w, rh = boxH / h;
        if (s * (rw - 1) > 1 && s * (rh - 1) > 1) {
            const double jump = std::floor(s * (rw <= rh ? rw : rh));
            s = std::isfinite(jump) && jump < largest ? static_cast<int>(jump) : largest;
        } else {
            ++s;
        }
        std::tie(w, h) = measure(s);
    }
    // Shrink until it fits again; 5 is the smallest size, at which a text too large simply overflows.
    while (s > kSmallestTextSize && !(w <= boxW && h <= boxH)) {
        --s;
        std::tie(w, h) = measure(s);
    }
    return s;
}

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

    int applied = kSmallestTextSize;
    ApplySize(*field, format, applied);
    if (html)
        field->setHtmlText(text);
    else
        field->setText(text);
    FitTextSize(gtr, gts, [&](int size) {
        if (size != applied) ApplySize(*field, format, applied = size);
        return std::pair<double, double>(field->width(), field->height());
    });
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
