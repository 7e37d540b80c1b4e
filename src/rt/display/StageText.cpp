/*
 * Edits, signs and paints one-line text entries from a single list shared by the whole program.
 * The list holds weak pointers, so it never keeps an entry alive, and one more weak pointer marks
 * the focus. setStage puts an entry on the list, and the list order is the painting order. Typing
 * changes the text at its end and then sends events. addOverlaysTo and drawOverlays pick the same
 * visible entries, so a new field that draw reads must be added to the signature too.
 */
#include "rt/display/StageText.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "rt/display/BitmapData.h"
#include "rt/display/SceneSignature.h"
#include "rt/image/CairoHandles.h"
#include "rt/input/Keyboard.h"
#include "rt/input/KeyboardEvent.h"
#include "rt/text/TextLayout.h"
#include "rt/text/Utf8.h"

namespace rt {

namespace {

// The entries on stages, in the order they were put there, and the one with the focus.
struct Registry {
    std::vector<std::weak_ptr<StageText>> entries;
    std::weak_ptr<StageText> focus;

    void prune() {
        std::erase_if(entries, [](const std::weak_ptr<StageText>& w) { return w.expired(); });
    }
};

Registry& registry() {
    // Built at the first call, so it is ready however early an entry is made.
    static Registry r;
    return r;
}

// Only printable characters go into a one-line entry.
std::string printable(const std::string& in) {
    std::string s = Utf8::sanitize(in);
    std::string out;
    out.reserve(s.size());
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so dropping single bytes here
    // cannot split one: "a", line feed, "b" becomes "ab".
    for (unsigned char c : s)
        if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
    return out;
}

}  // namespace

StageText::StageText(bool multiline) : multiline_(multiline) {}

StageText::~StageText() {
    // For an entry owned by a shared_ptr the weak pointers have expired by now, so pruning takes
    // it off the list.
    registry().prune();
}

void StageText::setText(const std::string& text) {
    text_ = printable(text);
}

void StageText::setViewPort(const Rectangle& r) {
    auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
    viewPort_ =
        Rectangle(finite(r.x), finite(r.y), std::max(0.0, finite(r.width)), std::max(0.0, finite(r.height)));
}

void StageText::setStage(Stage* stage) {
    Registry& reg = registry();
    reg.prune();
    // Taken off before it is added again, so an entry is listed once; setting the same stage again
    // moves it to the end, on top of the others.
    std::erase_if(reg.entries, [this](const std::weak_ptr<StageText>& w) { return w.lock().get() == this; });
    stage_ = stage;
    if (stage_) {
        // Empty while no shared_ptr owns the entry; stage_ is then set, but the entry is not
        // listed.
        std::weak_ptr<StageText> self = weak_from_this();
        if (!self.expired()) reg.entries.push_back(self);
    } else if (hasFocus()) {
        clearFocus();
    }
}

// Works without a stage too: the entry then holds the focus, but focused() returns null until it
// is put on one.
void StageText::assignFocus() {
    Registry& reg = registry();
    std::shared_ptr<StageText> self = weak_from_this().lock();
    if (!self) return;
    std::shared_ptr<StageText> previous = reg.focus.lock();
    if (previous == self) return;
    // Stored before the events go out, so a "focusOut" listener already finds the new holder.
    reg.focus = self;
    if (previous) {
        Event out(FOCUS_OUT);
        previous->send(out);
    }
    Event in(FOCUS_IN);
    send(in);
}

bool StageText::hasFocus() const {
    return registry().focus.lock().get() == this;
}

void StageText::dispose() {
    setStage(nullptr);
}

std::shared_ptr<StageText> StageText::focused() {
    std::shared_ptr<StageText> f = registry().focus.lock();
    // Hiding the entry or making it read-only stops the typing but keeps the focus, so typing
    // resumes when the flag is set back.
    if (!f || !f->stage_ || !f->visible || !f->editable) return nullptr;
    return f;
}

void StageText::clearFocus() {
    std::shared_ptr<StageText> previous = registry().focus.lock();
    // Reset before sending: a listener that calls clearFocus again finds no holder, and no second
    // "focusOut" follows.
    registry().focus.reset();
    if (previous) {
        Event out(FOCUS_OUT);
        previous->send(out);
    }
}

bool StageText::handleTextInput(const std::string& utf8) {
    if (!editable) return false;
    std::string add = printable(utf8);
    if (add.empty()) return false;
    if (maxChars_ > 0) {
        const std::size_t have = Utf8::length(text_);
        // setText may have stored more than maxChars_, and the unsigned subtraction would then
        // wrap round. With a limit of 5, the text "abc" and "wxyz" typed, room is 2 and "wx" is
        // added.
        const std::size_t room = have >= std::size_t(maxChars_) ? 0 : std::size_t(maxChars_) - have;
        // The room counts characters while resize counts bytes, hence the conversion.
        add.resize(Utf8::offsetOf(add, room));
    }
    if (add.empty()) return false;
    text_ += add;
    Event change(CHANGE);
    send(change);
    return true;
}

bool StageText::handleKey(int keyCode, bool down, unsigned charCode) {
    if (down && editable && keyCode == Keyboard::BACKSPACE && !text_.empty()) {
        Utf8::popBack(text_);
        Event change(CHANGE);
        send(change);
    }
    if (down && (keyCode == Keyboard::ENTER || keyCode == Keyboard::NUMPAD_ENTER)) {
        Event complete(Event::COMPLETE);
        send(complete);
    }
    // Sent last, so a "keyDown" listener for Backspace sees the text already shortened. Enter and
    // this event do not depend on editable.
    KeyboardEvent key(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode, charCode);
    send(key);
    return true;
}

void StageText::send(Event& e) {
    // A listener may drop the last reference to this entry; keep it alive until dispatch ends.
    std::shared_ptr<StageText> keep = weak_from_this().lock();
    dispatchEvent(e);
}

void StageText::drawOverlays(const Stage& stage, BitmapData& target, const Matrix& view) {
    Registry& reg = registry();
    reg.prune();
    std::shared_ptr<StageText> focus = focused();
    std::vector<std::shared_ptr<StageText>> entries;
    for (const auto& w : reg.entries)
        if (auto e = w.lock()) entries.push_back(e);
    for (const auto& e : entries)
        if (e->stage_ == &stage && e->visible) e->draw(target, view, e == focus);
}

bool StageText::hasOverlays(const Stage& stage) {
    Registry& reg = registry();
    reg.prune();
    for (const auto& w : reg.entries)
        if (auto e = w.lock(); e && e->stage_ == &stage && e->visible) return true;
    return false;
}

void StageText::addOverlaysTo(const Stage& stage, SceneSignature& sig) {
    Registry& reg = registry();
    reg.prune();
    std::shared_ptr<StageText> focus = focused();
    for (const auto& w : reg.entries) {
        auto e = w.lock();
        if (!e || e->stage_ != &stage || !e->visible) continue;
        // The focus counts because it decides whether the caret is drawn.
        sig.add(e == focus);
        sig.add(std::string_view(e->text_));
        sig.add(e->fontSize);
        sig.add(e->color);
        sig.add(std::string_view(e->fontFamily));
        sig.add(std::string_view(e->fontWeight));
        sig.add(std::string_view(e->textAlign));
        for (double v : {e->viewPort_.x, e->viewPort_.y, e->viewPort_.width, e->viewPort_.height}) sig.add(v);
    }
}

void StageText::draw(BitmapData& target, const Matrix& view, bool withCaret) const {
    if (target.disposed() || viewPort_.isEmpty()) return;
    // A size that is not finite or not above zero becomes 12, and a larger one stops at 1000.
    const double size = std::isfinite(fontSize) && fontSize > 0 ? std::min(fontSize, 1000.0) : 12.0;
    TextFormat f = TextFormat::defaults();
    f.font = fontFamily.empty() ? std::string("_sans") : fontFamily;
    f.size = size;
    f.color = color & 0xFFFFFF;
    f.bold = fontWeight == "bold";
    TextLayout layout;
    layout.set({TextRun{text_, f}}, 0);

    const double caretWidth = std::max(1.0, size / 14);
    // The caret's width is set aside even when no caret is drawn, so gaining the focus does not
    // shift the text.
    const double room = viewPort_.width - caretWidth;
    double x = 0;
    // With a view port 100 wide and size 12, the caret is 1 wide and room is 99. A text 40 wide
    // starts at 29.5 when centred and at 59 when right-aligned; one 130 wide starts at -31 and the
    // clip hides its beginning. Other alignments start at 0.
    if (textAlign == "center")
        x = (room - layout.textWidth()) / 2;
    else if (textAlign == "right" || textAlign == "end")
        x = room - layout.textWidth();
    // A text longer than the view port shows its end, where typing happens.
    if (layout.textWidth() > room) x = room - layout.textWidth();
    const double y = (viewPort_.height - layout.textHeight()) / 2;

    CairoPtr owner(cairo_create(target.surface()));
    cairo_t* cr = owner.get();
    cairo_matrix_t m{view.a, view.b, view.c, view.d, view.tx, view.ty};
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, viewPort_.x, viewPort_.y, viewPort_.width, viewPort_.height);
    cairo_clip(cr);
    // The clip is set in stage coordinates first; from here on, positions count from the view
    // port's corner.
    cairo_translate(cr, viewPort_.x, viewPort_.y);
    layout.draw(cr, x, y);
    if (withCaret) {
        const std::uint32_t c = color & 0xFFFFFF;
        cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
        const double lineH = std::min(viewPort_.height, layout.textHeight());
        cairo_rectangle(cr, x + layout.textWidth(), (viewPort_.height - lineH) / 2, caretWidth, lineH);
        cairo_fill(cr);
    }
    // The context is released first, so drawing has ended when the bitmap is marked as changed.
    owner.reset();
    target.markDirty();
}

}  // namespace rt
