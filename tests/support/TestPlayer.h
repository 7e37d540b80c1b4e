#pragma once
// A player for tests: plays a battle with what a person has, the keyboard's keys and a finger on the
// battle page's buttons, sent through the runtime's input like a window's. Each frame it looks at the
// battle as a person looks at the screen (where its hero and the others stand, who is falling, the
// HP and MP bars, the buttons shown, a potion on the ground) and decides: walk to the nearest foe and
// run to one far off on its line, line up on its depth, face it, hit it with combos, use a special
// move when the MP bar allows, guard while being beaten, pick up a potion when hurt, skip the story's
// scenes with the guard key, and in army battles hire from the hire bar, send the army forward with
// the command button and, with no foe close by, strike the enemy castle.
// With a person's limits (PersonLimits) it acts on what happens only a reaction time later and its
// presses and key changes pass a gate of so many a second: every answer to what happens (the throw of
// a foe caught, a guard raised or let go, the jump at a rider, the step back, the moves on a boss at
// his last HP) reads the screen as it was a reaction ago, while its aim (where to walk, which way to
// face) reads the screen of now. Too slow then to guard a blow it sees start, it guards ahead of a foe
// who stands ready to strike, and strikes back in the pause after his combo. Without them it is the
// machine, which answers on the very frame and presses at will.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "PersonLimits.h"
#include "WayRound.h"

namespace rt {
class InputRouter;
}
namespace Tollvane_fla {
class MainTimeline;
}
namespace Game {
class Obj;
class ObjH;
class ObjI;
class World;
}  // namespace Game

namespace testplay {

class TestPlayer {
  public:
    // The seed varies the player's small choices (when to start a combo, how long to guard), so a
    // table over seeds sees more than one way through a battle.
    explicit TestPlayer(std::uint32_t seed = 1, PersonLimits limits = PersonLimits::machine())
        : rng_(seed * 2654435761u + 1),
          limits_(limits),
          pressGate_(limits.presses),
          changeGate_(limits.changes) {}

    const PersonLimits& limits() const { return limits_; }

    // One frame: reads the battle and sends this frame's key changes and taps.
    void play(rt::InputRouter& input, const Tollvane_fla::MainTimeline& game);

    // What it did, for the report of a run.
    struct Counts {
        int attacks = 0;    // attack key presses
        int specials = 0;   // taps on a special-move button
        int guards = 0;     // guard key presses
        int hires = 0;      // taps on the hire bar, or walks to a fighter kneeling for help
        int hired = 0;      // fighters kneeling for help who joined when it reached them
        int commands = 0;   // taps on the command button
        int steered = 0;    // frames with its hero on the stage and a foe to face
        int inReach = 0;    // of those, frames with the foe within a punch's reach
        int hurt = 0;       // of those, frames in which its hero lost HP
        int bars = 0;       // stretches of a story or mission with foes that the player got past
        int barsTotal = 0;  // and how many such stretches the stage has
        int held = 0;       // key changes and taps the gate of a person's rates held back a frame
    };
    const Counts& counts() const { return counts_; }

    // What it sent, frame by frame, when asked to keep a record (for the tests of its limits).
    struct Sent {
        int frame = 0;     // counted from 1, one per call of play()
        int key = -1;      // a Key, or -1 for a tap on the screen
        bool down = true;  // pressed (a tap is always down), or let go
    };
    void keepRecord() { recording_ = true; }
    const std::vector<Sent>& sent() const { return sent_; }
    static constexpr int kGuardKey = 6, kAttackKey = 4, kJumpKey = 5;  // Key values of those buttons
    static constexpr int kLeftKey = 2, kRightKey = 3;

  private:
    // The keys a player holds: up, down, left, right, attack, jump, guard.
    enum Key { kUp, kDown, kLeft, kRight, kAttack, kJump, kGuard, kKeys };
    using Held = std::array<bool, kKeys>;
    static_assert(kGuard == kGuardKey && kAttack == kAttackKey && kJump == kJumpKey && kLeft == kLeftKey &&
                  kRight == kRightKey);

    void fight(const Game::World& world, const Game::ObjH& hero, const Tollvane_fla::MainTimeline& game,
               Held& want, rt::InputRouter& input);
    // What the screen showed of a fighter: the player answers the screen of a reaction ago.
    struct Shown {
        double x = 0, y = 0, z = 0, hp = 0;
        int facing = 0, ati = -1, ai = -1, lastGuard = 0, team = 0;
        bool standing = false, catching = false, riding = false, lastHpBoss = false;
    };
    struct Screen {
        int clock = 0;
        std::unordered_map<const Game::ObjH*, Shown> fighters;
    };
    // Keeps this frame's screen, and the last reaction's worth before it.
    void lookAtScreen(const Game::World& world);
    // A fighter as the screen showed him a reaction ago; nullptr when he was not on it then (or the
    // battle is younger than a reaction).
    const Shown* then(const Game::ObjH& h) const;
    int clockThen() const { return shown_.empty() ? 0 : shown_.front().clock; }
    bool threatened(const Game::World& world, const Game::ObjH& hero) const;
    // Guards against a foe's swing from close by when the hero is free to: true when it does.
    bool guardAgainstSwings(const Game::World& world, const Game::ObjH& hero, Held& want);
    // Strikes back in the pause after a foe's combo, seen ending a reaction ago: true when it does.
    bool strikeBack(const Game::ObjH& hero, const Game::ObjH& foe, double dx, double dz, Held& want);
    // A player too slow to guard on sight guards ahead of a foe ready to swing: true when it does.
    bool guardAhead(const Game::ObjH& hero, const Game::ObjH& foe, Held& want);
    // Looks at the nearest foe (none: nullptr) on every frame: what the player has noticed of him.
    void lookAtFoe(const Game::ObjH& hero, const Game::ObjH* foe);
    // The guard key held, and let go for a moment now and then when no blow lands on it.
    bool holdGuard(Held& want);
    const Game::ObjH* nearestFoe(const Game::World& world, const Game::ObjH& hero) const;
    const Game::ObjH* nearestHireable(const Game::World& world, const Game::ObjH& hero) const;
    const Game::ObjI* enemyCastle(const Game::ObjH& hero) const;
    void siege(const Game::ObjI& castle, const Game::ObjH& hero, Held& want);
    const Game::Obj* nearestPotion(const Game::World& world, const Game::ObjH& hero) const;
    bool tapSpecial(const Game::ObjH& hero, const Tollvane_fla::MainTimeline& game, rt::InputRouter& input);
    void armyTaps(const Game::World& world, const Tollvane_fla::MainTimeline& game, rt::InputRouter& input);
    // A tap on the screen; false when the gate of presses holds it back.
    bool tap(rt::InputRouter& input, double x, double y);
    // The swings of the foes about the hero: the frame each began.
    void watchSwings(const Game::World& world, const Game::ObjH& hero);
    void send(rt::InputRouter& input, Held want);
    std::uint32_t next();

    std::uint32_t rng_;
    PersonLimits limits_;
    std::deque<Screen> shown_;                      // the screens of the last reaction, the oldest first
    KeyGate pressGate_;                             // presses of a button, taps
    KeyGate changeGate_;                            // changes of the direction keys held
    std::map<const Game::ObjH*, int> swingFrom_;    // foes swinging, and the frame each swing began
    std::map<const Game::ObjH*, int> comboEnded_;   // foes whose combo ended, and the frame it did
    std::map<const Game::ObjH*, int> lastSwing_;    // foes who swung lately, and the last frame they did
    std::map<const Game::ObjH*, int> lastHpSince_;  // bosses at their last HP, since which frame
    std::deque<int> hitsAt_;                        // frames the hero was hit, not yet acted on
    Noticed reachNoticed_;                          // the foe within a punch's reach
    Noticed nearbyNoticed_;                         // the foe close enough for a special move
    struct {
        bool inReach = false, nearby = false, ready = false;
    } seen_;                                           // what was noticed of the nearest foe this frame
    const Game::ObjH* seenFoe_ = nullptr;              // the foe it walks in on
    std::deque<std::pair<double, double>> seenApart_;  // and how far off he was, frame by frame
    int frame_ = 0;
    Held held_{};
    int tapLift_ = -1;  // the frame a tap's finger lifts, or -1 with no finger down
    double tapX_ = 0, tapY_ = 0;
    double lastHp_ = -1;
    int attackPause_ = 0;         // frames before the next attack press
    int specialWait_ = 0;         // frames before another special move is tried
    int armyWait_ = 0;            // frames before the next look at the hire bar
    int commandAgain_ = 0;        // the frame from which the army's order is given again
    int stuckFrames_ = 0;         // frames the hero has pushed against the same spot
    int detourUntil_ = 0;         // the frame up to which it walks round what held it up, in depth
    int detourDir_ = 0;           // kUp or kDown, the way round
    int detours_ = 0;             // detours so far: each goes the other way round, and farther
    int guardIdle_ = 0;           // frames guarded since a blow last landed
    int guardRestUntil_ = 0;      // the frame before which it does not guard again
    int guardRun_ = 0;            // frames guarded in a row
    int guardLast_ = -2;          // the last frame it guarded
    std::string hiring_;          // the world id of the fighter kneeling for help it walks to
    int sieging_ = 0;             // frames it has struck the enemy castle's wall
    int potionsFrom_ = 0;         // the frame from which it goes for potions again
    int edgeAside_ = -1;          // the way an edge of the stage turned its last step to the side, or -1
    int inWallFrames_ = 0;        // frames its hero has stood inside a wall of the stage
    int castleSide_ = 0;          // the side of the enemy castle's middle it strikes from: -1 left, 1 right
    bool leavingMiddle_ = false;  // on its way out of the enemy castle's middle to that side
    bool detourBack_ = false;     // held up on a detour too: the rest of it walks back, away from the foe

    // A wall of the stage (a stream, a house, a tall rock) between the hero and (x, z): the keys take
    // it round, to the next point of the way.
    void roundWalls(const Game::World& world, const Game::ObjH& hero, double x, double z, Held& want);
    // Held up on the way (an edge, a rock, a crate): round it in depth.
    void detour(Held& want);

    bool runTap_ = false;  // the held direction is let go and pressed again: a run
    int runWait_ = 0;      // the frame before which no run is tried again
    double lastX_ = 0, lastZ_ = 0;
    // Frames it has stayed on one small patch, around (heldX_, heldZ_), with its foe out of reach.
    int heldFrames_ = 0;
    double heldX_ = 0, heldZ_ = 0;
    WayRound way_;
    Counts counts_;
    bool recording_ = false;
    std::vector<Sent> sent_;
};

}  // namespace testplay
