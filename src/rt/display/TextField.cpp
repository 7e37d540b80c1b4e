/*
 * Keeps a field's text as a list of formatted runs and turns it into a pango layout, a box size
 * and cairo drawing. Each change of content builds a new run list and hands it to setRuns(), which
 * merges it and calls relayout(); changes of size, wrapping or autosize call relayout() directly.
 * relayout() remakes the layout only when its stamp changes, then fits the box to the text if
 * autosize asks for it. Drawing and the scene signature read the results and change none of them,
 * so a new setter that affects layout must end in relayout().
 */
#include "rt/display/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "rt/display/RenderContext.h"
#include "rt/display/SceneSignature.h"
#include "rt/text/HtmlText.h"
#include "rt/text/TextLayout.h"
#include "rt/text/Utf8.h"

namespace rt {

namespace {

// Counted on both sides: the wrapping width and the space for alignment are the box less 4, and
// autosize adds the same 4 back.
constexpr double kGutter = 2;

// Plain text as the field keeps it: valid UTF-8, every line break a single "\n".
std::string normaliseText(const std::string& in) {
    // Repairs the bytes first, so that the later counting and cutting by code point work on valid
    // UTF-8.
    std::string s = Utf8::sanitize(in);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            // Skips the "\n" of a pair, so "a\r\nb" gives one break, while "a\n\rb" gives two.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Drops empty runs and joins neighbours of equal format. An empty text is therefore an empty list,
// and repeated setTextFormat() calls don't leave the text in ever smaller pieces.
void mergeRuns(std::vector<TextRun>& runs) {
    std::vector<TextRun> out;
    for (TextRun& r : runs) {
        if (r.text.empty()) continue;
        if (!out.empty() && out.back().format == r.format)
            out.back().text += r.text;
        else
            out.push_back(std::move(r));
    }
    runs = std::move(out);
}

void setRgb(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Characters [begin, end) of the runs, as code point indices held to the text.
void clampRange(int length, int& begin, int& end) {
    // A negative begin selects the whole text, whatever end was. With length 5, (2, -1) becomes
    // [2, 3), and (7, -1) becomes the empty range [5, 5).
    if (begin < 0) {
        begin = 0;
        end = length;
    } else if (end < 0) {
        end = begin + 1;
    }
    begin = std::clamp(begin, 0, length);
    end = std::clamp(end, begin, length);
}

}  // namespace

// Lays out the empty text at once, so the size getters have a layout to read before any text is
// set.
TextField::TextField() : layout_(std::make_unique<TextLayout>()) {
    relayout();
}

// Defined here because the header only declares TextLayout, and unique_ptr needs the complete type
// to delete it.
TextField::~TextField() = default;

std::string TextField::text() const {
    std::string s;
    for (const TextRun& r : runs_) s += r.text;
    return s;
}

void TextField::setText(const std::string& text) {
    std::vector<TextRun> runs;
    std::string t = normaliseText(text);
    // The run takes a copy of the default format as it is now; changing the default later leaves
    // this text as it was.
    if (!t.empty()) runs.push_back({std::move(t), resolvedDefault()});
    setRuns(std::move(runs));
}

void TextField::appendText(const std::string& text) {
    std::vector<TextRun> runs = runs_;
    std::string t = normaliseText(text);
    if (!t.empty()) runs.push_back({std::move(t), resolvedDefault()});
    setRuns(std::move(runs));
}

std::string TextField::htmlText() const {
    return HtmlText::toHtml(runs_, resolvedDefault());
}

void TextField::setHtmlText(const std::string& html) {
    setRuns(HtmlText::parse(html, resolvedDefault()));
}

int TextField::length() const {
    std::size_t n = 0;
    for (const TextRun& r : runs_) n += Utf8::length(r.text);
    return static_cast<int>(std::min<std::size_t>(n, 0x7FFFFFFF));
}

// Cuts each run into up to three pieces: before, inside and after the range. For "Hello" and
// "World" with range [3, 7) the pieces are "Hel", "lo", "Wo" and "rld", and the middle two get the
// format.
void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
    const int len = length();
    if (len == 0) return;
    clampRange(len, beginIndex, endIndex);
    if (beginIndex == endIndex) return;
    std::vector<TextRun> out;
    int pos = 0;
    for (const TextRun& r : runs_) {
        const int n = static_cast<int>(Utf8::length(r.text));
        // Range ends relative to this run. A run wholly before the range gets a = b = n and is
        // kept by the first push; one wholly after gets a = b = 0 and is kept by the last.
        const int a = std::clamp(beginIndex - pos, 0, n);
        const int b = std::clamp(endIndex - pos, 0, n);
        // Characters become byte offsets here, since substr() counts bytes.
        const std::size_t ba = Utf8::offsetOf(r.text, a);
        const std::size_t bb = Utf8::offsetOf(r.text, b);
        if (a > 0) out.push_back({r.text.substr(0, ba), r.format});
        if (b > a) {
            TextFormat f = r.format;
            f.apply(format);
            out.push_back({r.text.substr(ba, bb - ba), f});
        }
        if (b < n) out.push_back({r.text.substr(bb), r.format});
        pos += n;
    }
    setRuns(std::move(out));
}

TextFormat TextField::getTextFormat(int beginIndex, int endIndex) const {
    const int len = length();
    if (len == 0) return resolvedDefault();
    clampRange(len, beginIndex, endIndex);
    if (beginIndex == endIndex) return resolvedDefault();
    std::optional<TextFormat> shared;
    int pos = 0;
    for (const TextRun& r : runs_) {
        const int n = static_cast<int>(Utf8::length(r.text));
        // Strict comparisons leave out runs that merely touch the range at one end.
        if (pos < endIndex && pos + n > beginIndex) {
            if (!shared) {
                shared = r.format;
            } else {
                TextFormat& s = *shared;
                // An attribute that was reset stays unset: a later run either differs from it
                // again or is unset too.
                if (s.font != r.format.font) s.font.reset();
                if (s.size != r.format.size) s.size.reset();
                if (s.color != r.format.color) s.color.reset();
                if (s.bold != r.format.bold) s.bold.reset();
                if (s.italic != r.format.italic) s.italic.reset();
                if (s.underline != r.format.underline) s.underline.reset();
                if (s.align != r.format.align) s.align.reset();
                if (s.leading != r.format.leading) s.leading.reset();
                if (s.letterSpacing != r.format.letterSpacing) s.letterSpacing.reset();
            }
        }
        pos += n;
    }
    return shared.value_or(resolvedDefault());
}

void TextField::setAutoSize(TextFieldAutoSize v) {
    autoSize_ = v;
    relayout();
}

void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    relayout();
}

void TextField::setWidth(double w) {
    if (!std::isfinite(w)) return;
    // The sign is dropped so that a mirrored field still gets a positive box. At scale 2 a width
    // of 200 makes a box of 100; at scale 0 the value is taken as the box width itself.
    const double s = std::fabs(scaleX());
    boxWidth_ = std::max(0.0, s > 0 ? w / s : w);
    relayout();
}

void TextField::setHeight(double h) {
    if (!std::isfinite(h)) return;
    const double s = std::fabs(scaleY());
    boxHeight_ = std::max(0.0, s > 0 ? h / s : h);
    relayout();
}

double TextField::textWidth() const {
    return layout_->textWidth();
}
double TextField::textHeight() const {
    return layout_->textHeight();
}
int TextField::numLines() const {
    return layout_->numLines();
}

void TextField::setRuns(std::vector<TextRun> runs) {
    mergeRuns(runs);
    runs_ = std::move(runs);
    relayout();
}

void TextField::relayout() {
    std::vector<TextRun> runs = runs_;
    if (runs.empty()) runs.push_back({"", resolvedDefault()});  // an empty field is one line high
    // Held to at least 1 when wrapping, so a narrow box can't produce the 0 that stands for no
    // wrapping.
    const double wrap = wordWrap_ ? std::max(1.0, boxWidth_ - 2 * kGutter) : 0.0;
    // The layout is made of the runs and the wrapping width alone: the same text set again keeps its
    // stamp, so a screen that sets its texts each frame is not drawn again for it.
    SceneSignature sig;
    sig.add(wrap);
    for (const TextRun& r : runs) {
        sig.add(std::string_view(r.text));
        const TextFormat& f = r.format;
        sig.add(std::string_view(f.font.value_or("")));
        for (const auto& v : {f.size, f.leading, f.letterSpacing}) sig.add(v.value_or(-1.0));
        // One above the largest 24-bit colour, so an unset colour differs from white and every
        // other one.
        sig.add(f.color.value_or(0x1000000u));
        for (const auto& v : {f.bold, f.italic, f.underline}) sig.add(v ? (*v ? 1 : 0) : 2);
        sig.add(f.align ? static_cast<int>(*f.align) : -1);
    }
    // The same text set again (a loading screen sets its line every frame) keeps the layout it has.
    const std::uint64_t stamp = sig.value();
    // laidOut_ forces the first layout even if the sum should happen to equal the initial stamp of
    // 0.
    if (!laidOut_ || stamp != layoutStamp_) layout_->set(runs, wrap);
    layoutStamp_ = stamp;
    laidOut_ = true;
    if (autoSize_ == TextFieldAutoSize::NONE) return;
    if (!wordWrap_) {
        const double oldWidth = boxWidth_;
        boxWidth_ = layout_->textWidth() + 2 * kGutter;
        // The anchored edge stays where it was in the parent's space.
        const double grow = (boxWidth_ - oldWidth) * scaleX();
        if (autoSize_ == TextFieldAutoSize::CENTER) setX(x() - grow / 2);
        if (autoSize_ == TextFieldAutoSize::RIGHT) setX(x() - grow);
    }
    boxHeight_ = layout_->textHeight() + 2 * kGutter;
}

// Wrapping, autosize and formats aren't added themselves, as they show only through the stamp and
// the box size. A new property that changes the drawing must be added here.
void TextField::addContentTo(SceneSignature& sig) const {
    sig.add(layoutStamp_);
    for (double v : {boxWidth_, boxHeight_}) sig.add(v);
    sig.add(border_);
    sig.add(borderColor_);
    sig.add(background_);
    sig.add(backgroundColor_);
}

void TextField::renderContent(RenderContext& ctx) {
    const Rectangle box = contentBounds();
    if (!ctx.mayShow(box)) return;
    cairo_t* cr = ctx.cairo();
    ctx.paintGroup([&] {
        cairo_save(cr);
        if (background_) {
            cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
            setRgb(cr, backgroundColor_);
            cairo_fill(cr);
        }
        // The clip comes after the background and is undone by the restore, so it cuts the text
        // alone and not the border.
        cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
        cairo_clip(cr);
        layout_->draw(cr, kGutter + layout_->alignOffset(boxWidth_ - 2 * kGutter), kGutter);
        cairo_restore(cr);
        if (border_) {
            cairo_save(cr);
            // Half a pixel in, the 1-wide line fills whole pixels at scale 1 and stays inside the
            // box: for width 100 it runs from 0.5 to 99.5 and covers 0 to 100.
            cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, boxWidth_ - 1), std::max(0.0, boxHeight_ - 1));
            cairo_set_line_width(cr, 1);
            setRgb(cr, borderColor_);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    });
}

}  // namespace rt
