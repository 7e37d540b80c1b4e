#include "rt/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "rt/image/CairoHandles.h"
#include "rt/text/FontLibrary.h"

namespace rt {

namespace {

// Sizes outside what a text can sensibly be drawn at are held to this range.
constexpr double kMinSize = 1.0;
constexpr double kMaxSize = 4000.0;

double sanitizeSize(double s) {
    if (!std::isfinite(s)) return 12.0;
    return std::clamp(s, kMinSize, kMaxSize);
}

PangoContext* sharedContext() {
    // Shared by every layout for the whole run; each layout also holds a reference of its own.
    static PangoContext* ctx = FontLibrary::newContext().release();
    return ctx;
}

guint16 channel16(std::uint32_t c, int shift) {
    return static_cast<guint16>(((c >> shift) & 0xFF) * 257);
}

PangoFontDescriptionPtr describe(const TextFormat& f) {
    PangoFontDescriptionPtr owner(pango_font_description_new());
    PangoFontDescription* desc = owner.get();
    const std::string families = FontLibrary::familiesFor(f.font.value_or("_sans"));
    pango_font_description_set_family(desc, families.c_str());
    pango_font_description_set_absolute_size(desc, sanitizeSize(f.size.value_or(12.0)) * PANGO_SCALE);
    pango_font_description_set_weight(desc, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc,
                                     f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return owner;
}

void addAttributes(PangoAttrList* list, const TextFormat& f, guint start, guint end) {
    PangoAttribute* a = pango_attr_font_desc_new(describe(f).get());  // copies the description
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(list, a);

    const std::uint32_t c = f.color.value_or(0);
    a = pango_attr_foreground_new(channel16(c, 16), channel16(c, 8), channel16(c, 0));
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(list, a);

    if (f.underline.value_or(false)) {
        a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        a->start_index = start;
        a->end_index = end;
        pango_attr_list_insert(list, a);
    }
    const double spacing = f.letterSpacing.value_or(0.0);
    if (spacing != 0 && std::isfinite(spacing)) {
        a = pango_attr_letter_spacing_new(
            static_cast<int>(std::clamp(spacing, -1000.0, 1000.0) * PANGO_SCALE));
        a->start_index = start;
        a->end_index = end;
        pango_attr_list_insert(list, a);
    }
}

}  // namespace

TextLayout::TextLayout() : layout_(pango_layout_new(sharedContext())) {}

TextLayout::~TextLayout() = default;

void TextLayout::set(const std::vector<TextRun>& runs, double wrapWidth) {
    std::string text;
    PangoAttrListPtr attrs(pango_attr_list_new());
    TextFormat first = runs.empty() ? TextFormat::defaults() : runs.front().format;
    for (const TextRun& r : runs) {
        const auto start = static_cast<guint>(text.size());
        text += r.text;
        addAttributes(attrs.get(), r.format, start, static_cast<guint>(text.size()));
    }
    // The first run's font is also the layout's own, which gives an empty text its line height.
    pango_layout_set_font_description(layout_.get(), describe(first).get());  // copies the description
    pango_layout_set_text(layout_.get(), text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout_.get(), attrs.get());  // takes its own reference
    attrs.reset();

    align_ = first.align.value_or(TextFormatAlign::LEFT);
    wrapped_ = wrapWidth > 0 && std::isfinite(wrapWidth);
    if (wrapped_) {
        pango_layout_set_width(layout_.get(), static_cast<int>(std::min(wrapWidth, 1e6) * PANGO_SCALE));
        pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout_.get(), -1);
    }
    pango_layout_set_justify(layout_.get(), wrapped_ && align_ == TextFormatAlign::JUSTIFY);
    switch (align_) {
        case TextFormatAlign::CENTER:
            pango_layout_set_alignment(layout_.get(), PANGO_ALIGN_CENTER);
            break;
        case TextFormatAlign::RIGHT:
            pango_layout_set_alignment(layout_.get(), PANGO_ALIGN_RIGHT);
            break;
        default:
            pango_layout_set_alignment(layout_.get(), PANGO_ALIGN_LEFT);
            break;
    }
    const double leading = first.leading.value_or(0.0);
    pango_layout_set_spacing(
        layout_.get(),
        std::isfinite(leading) ? static_cast<int>(std::clamp(leading, -1000.0, 1000.0) * PANGO_SCALE) : 0);

    numLines_ = pango_layout_get_line_count(layout_.get());
    if (!FontLibrary::anyFont()) {
        // Without a face pango's extents carry no metrics: what it gives is any number, from run to
        // run, up to millions of pixels. A text that cannot be measured takes no room.
        textHeight_ = textWidth_ = 0;
        return;
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout_.get(), nullptr, &logical);
    textHeight_ = logical.height / double(PANGO_SCALE);
    int widest = 0;
    for (GSList* l = pango_layout_get_lines_readonly(layout_.get()); l; l = l->next) {
        PangoRectangle lineRect;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(l->data), nullptr, &lineRect);
        widest = std::max(widest, lineRect.width);
    }
    textWidth_ = widest / double(PANGO_SCALE);
}

double TextLayout::alignOffset(double innerWidth) const {
    if (wrapped_) return 0;  // pango places the lines inside the wrap width itself
    const double room = innerWidth - textWidth_;
    switch (align_) {
        case TextFormatAlign::CENTER:
            return room / 2;
        case TextFormatAlign::RIGHT:
            return room;
        default:
            return 0;
    }
}

void TextLayout::draw(cairo_t* cr, double x, double y) const {
    if (!FontLibrary::anyFont()) return;  // nothing to draw the text with
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_.get());
    cairo_restore(cr);
}

}  // namespace rt
