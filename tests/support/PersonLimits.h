#pragma once
// A person's limits on the test player. A person at the keys answers what happens on the screen (a
// foe's swing starting, a foe coming into reach, a blow taken) only some 200 ms later, and fingers
// press a button at most some 8 times a second and change the keys they hold at most some 10 times.
// The player with these limits still sees the whole screen at once (where everyone stands, a foe's
// state, a boss at his last HP): it only acts late on what happens, and its key changes pass a gate.
// The machine's limits are none: it answers on the frame a thing happens and presses at will.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace testplay {

// The kind of person: the range the reaction is drawn from per battle, and the rates of the fingers.
// The default is a quick person; a slower one is played with the commands' --reaction, --presses
// and --changes.
struct PersonKind {
    int fastest = 5, slowest = 8;  // reaction in frames, both ends drawn
    int presses = 8, changes = 10;
    // "person (acts on what happens 5 to 8 frames late, at most 8 presses and 10 changes of held
    // keys a second)", the player's name in the commands' reports.
    std::string describe() const;
    // The commands' options that ask for this person ("--reaction 8-11 --presses 6 --changes 8"),
    // each only where it is not the default; nothing for the default person.
    std::string arguments() const;
    // "MIN-MAX" frames, or one number for both; nothing when the text is no such range (at most 60
    // frames, MIN at most MAX).
    static std::optional<PersonKind> withReaction(PersonKind kind, const std::string& text);
};

struct PersonLimits {
    // Frames from a thing happening to the player acting on it; 0 acts on the same frame.
    int reaction = 0;
    // Presses of a button (attack, jump, guard) or taps on the screen in any second, a press and its
    // release counted once; 0 for no limit.
    int presses = 0;
    // Changes of the direction keys held (a key pressed or let go) in any second; 0 for no limit.
    int changes = 0;

    // A quick person's by default: 5 to 8 frames (165 to 265 ms) drawn from the battle's seed, at
    // most 8 presses and 10 changes of held keys a second. Holding a key is free.
    static PersonLimits person(std::uint32_t seed, const PersonKind& kind = {});
    // None at all: today's machine player.
    static PersonLimits machine() { return {}; }
    bool none() const { return reaction == 0 && presses == 0 && changes == 0; }
};

// The frames in a second at the game's pace of 30.303 frames a second: a window of this many frames
// holds every frame of any second.
constexpr int kFramesInASecond = 31;

// At most perSecond events in any kFramesInASecond frames in a row; 0 lets all through.
class KeyGate {
  public:
    explicit KeyGate(int perSecond = 0) : perSecond_(perSecond) {}
    // Whether an event may happen on this frame (frames counted up); when it may, it is counted.
    bool pass(int frame);

  private:
    int perSecond_;
    std::deque<int> frames_;  // the frames of the events passed in the last second
};

// A thing seen happening (a condition that became true), noticed only once it has held for the
// reaction: what a person acts on, given that it takes them that long to see it.
class Noticed {
  public:
    // Whether the condition, true or false on this frame, is noticed as true. A new subject (another
    // foe) starts the count again.
    bool look(bool now, int frame, int reaction, const void* subject = nullptr);

  private:
    int since_ = -1;  // the frame the condition became true, -1 while false
    const void* subject_ = nullptr;
};

}  // namespace testplay
