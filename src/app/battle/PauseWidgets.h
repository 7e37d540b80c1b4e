#pragma once
// Small helpers the pause controls share: a widget shown or hidden when its slot holds one, and the
// keyboard presses of the application object.
#include <memory>
#include <string>
#include <unordered_map>

#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla::pause {

template <class Slots>
inline auto slotAt(Slots& slots, int slot) -> typename Slots::mapped_type {
    auto it = slots.find(slot);
    return it == slots.end() ? nullptr : it->second;
}

inline void setVisible(const std::shared_ptr<rt::Bitmap>& bm, bool visible) {
    if (bm) bm->setVisible(visible);
}

inline void showButton(MainTimeline& m, int slot, bool visible) {
    setVisible(slotAt(m.buttons_bm, slot), visible);
}

// Adds the widget to the stage when missing and raises it to the top; nothing for an empty slot.
inline void raise(MainTimeline& m, const std::shared_ptr<rt::DisplayObject>& object, int depth) {
    if (object) m.AddChildIfNotContains(object, depth);
}

// The toolkit's press test of a button that the slot holds (scale look off, pressed look on); an
// empty slot is never pressed.
inline bool pressed(MainTimeline& m, int slot, double hitScale, int sound, bool actOnPress) {
    return slotAt(m.buttons_bm, slot) &&
           m.CheckPressButton(slot, false, hitScale, true, nullptr, true, sound, actOnPress);
}

// A press not yet used.
inline bool keyWaiting(const MainTimeline& m, unsigned code) {
    auto it = m.keyPressed.find(code);
    return it != m.keyPressed.end() && it->second;
}

inline void clearKey(MainTimeline& m, unsigned code) {
    m.keyPressed.erase(code);
}

constexpr unsigned kEnter = 13, kEscape = 27, kP = 80;

// Widget slots of the battle screen that the pause controls use.
constexpr int kPauseButton = 1, kPlayButton = 2, kSkipButton = 3, kDramaPlayButton = 4;
constexpr int kResumeButton = 234, kQuitButton = 236, kSurrenderButton = 240;
constexpr int kConfirmTitle = 237, kCancelButton = 238, kConfirmButton = 239;
constexpr int kBackupsBacking = 97, kCardBacking = 98, kSheet = 99;  // picture slots

// Builds a pause button once, when its slot holds no bitmap: the symbol at its share of the stage, with
// its white label fitted to labelWidth of the picture's width and 0.9 of its height, centred across at
// labelX and set at 46 % of the height it leaves free, in both the normal and the pressed picture.
void MakeLabelledButton(MainTimeline& m, int slot, const std::string& symbol, double widthShare,
                        double heightShare, const std::string& labelKey, double labelWidth, double labelX);

// Takes the confirmation's title and buttons away and goes back to the pause menu; the next
// confirmation makes its title and labels afresh, for its own step.
inline void CloseConfirmation(MainTimeline& m) {
    m.RemoveChildIfContainsTextField(slotAt(m.ui_texts, kConfirmTitle));
    m.RemoveChildIfContainsBitmap(slotAt(m.buttons_bm, kCancelButton));
    m.RemoveChildIfContainsBitmap(slotAt(m.buttons_bm, kConfirmButton));
    m.ui_texts.erase(kConfirmTitle);
    m.buttons_bm.erase(kCancelButton);
    m.buttons_bm.erase(kConfirmButton);
    m.gamepaused_and_quit = 0;  // the pause menu
}

}  // namespace Tollvane_fla::pause
