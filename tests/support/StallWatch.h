#pragma once
// Watches a battle for standing still: a stretch of game time in which no character loses HP. A
// battle that stands still for a minute of game time (1,818 ticks at 30.303 ticks a second) is
// stalled. The slow refill of a character's HP (at low HP, or an enemy's regeneration rule) is no
// blow and does not end a still stretch; the scenes of a story and the wait after the result do not
// count as battle time.
#include <string>
#include <unordered_map>

namespace Game {
class Obj;
class World;
}  // namespace Game

namespace testplay {

class StallWatch {
  public:
    // A minute of game time.
    static constexpr int kStallTicks = 1818;

    // One look at the world after a frame.
    void look(const Game::World& world);

    int stalls() const { return stalls_; }             // still stretches of a minute or longer
    int longestTicks() const { return longest_; }      // the longest still stretch, in ticks
    int firstStallFrom() const { return firstFrom_; }  // the tick the first stall began, or -1
    // Where the characters stood when the first stall reached a minute: each one's sprite, team,
    // place, facing, HP and what it was doing.
    const std::string& firstStallScene() const { return scene_; }

  private:
    static std::string describe(const Game::World& world);

    std::unordered_map<const Game::Obj*, double> hp_;
    int stillFrom_ = -1;  // the tick the current still stretch began, -1 before the first look
    int lastClock_ = -1;
    bool counted_ = false;  // the current stretch has been counted as a stall
    int stalls_ = 0, longest_ = 0, firstFrom_ = -1;
    std::string scene_;
};

}  // namespace testplay
