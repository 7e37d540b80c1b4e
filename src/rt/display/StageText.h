#pragma once
// A one-line native text entry drawn over the stage (the display-name entry uses it). It is not on the
// display list: it has a view port rectangle in stage coordinates and is drawn after the stage, on top
// of everything, by drawOverlays().
//
// Contract with the backend (window and headless):
//   - each frame, after Stage::render(target, view), call StageText::drawOverlays(stage, target, view);
//   - StageText::focused() is the entry that takes typing (null when none); while it is non-null the
//     window backend turns on text input (SDL_StartTextInput, with viewPort() as the input rectangle)
//     and sends it the typed text with handleTextInput(utf8) and every key down and up with
//     handleKey(keyCode, down); those keys then do not go to the stage's own key listeners.
//
// Events sent (target: the entry): "change" after typing or deleting changed the text (not after
// setText), KeyboardEvent "keyDown" / "keyUp" for every key handed over, "complete" when Enter goes
// down, "focusIn" / "focusOut" when the entry gains or loses the focus.
//
// An entry must be owned by a std::shared_ptr to be drawn and focused (it registers itself on setStage).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"
#include "rt/system/Event.h"

namespace rt {

class BitmapData;
class SceneSignature;
class Stage;

class StageText : public EventDispatcher, public std::enable_shared_from_this<StageText> {
  public:
    static constexpr const char* CHANGE = "change";
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit StageText(bool multiline = false);
    ~StageText() override;
    StageText(const StageText&) = delete;
    StageText& operator=(const StageText&) = delete;

    const std::string& text() const { return text_; }
    // Replaces the text (made valid UTF-8, line breaks and other control characters removed); sends no
    // change event and is not limited by maxChars, as on the device.
    void setText(const std::string& text);

    double fontSize = 12;
    std::uint32_t color = 0x000000;
    std::string fontFamily;
    std::string fontWeight = "normal";  // "normal" or "bold"
    std::string textAlign = "start";    // "start", "left", "center", "right" or "end"
    std::string returnKeyLabel = "default";
    bool editable = true;
    bool visible = true;
    bool multiline() const { return multiline_; }

    // At most this many characters can be typed; 0 means no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }

    // Where the entry shows, in stage coordinates. Negative or non-finite sizes become 0.
    const Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(const Rectangle& r);

    // The stage the entry shows over (not owned; null takes it off any stage and drops the focus).
    Stage* stage() const { return stage_; }
    void setStage(Stage* stage);

    // Gives this entry the keyboard focus (the previous holder gets "focusOut").
    void assignFocus();
    bool hasFocus() const;
    // Takes the entry off its stage and drops the focus; the object stays usable.
    void dispose();

    // --- for the backend ---
    // The entry that takes typing: the focused one while it is on a stage, visible and editable.
    static std::shared_ptr<StageText> focused();
    // Drops the focus from whichever entry holds it.
    static void clearFocus();
    // Inserts typed text at the end (up to maxChars). Returns whether the text changed.
    bool handleTextInput(const std::string& utf8);
    // A key went down or up while this entry has the focus: Backspace deletes the last character,
    // Enter sends "complete"; every key is passed on as a KeyboardEvent. Returns true (the key was
    // the entry's).
    bool handleKey(int keyCode, bool down, unsigned charCode = 0);
    // Draws every visible entry of that stage onto target through view (stage coordinates to target
    // pixels), in the order they were put on the stage.
    static void drawOverlays(const Stage& stage, BitmapData& target, const Matrix& view = Matrix());
    // Adds what drawOverlays would draw for the stage to sig.
    static void addOverlaysTo(const Stage& stage, SceneSignature& sig);
    // Whether drawOverlays would draw anything for the stage.
    static bool hasOverlays(const Stage& stage);

  private:
    void draw(BitmapData& target, const Matrix& view, bool withCaret) const;
    void send(Event& e);

    std::string text_;
    bool multiline_;
    int maxChars_ = 0;
    Rectangle viewPort_;
    Stage* stage_ = nullptr;
};

}  // namespace rt
