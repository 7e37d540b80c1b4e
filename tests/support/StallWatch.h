#pragma once
// Watches a battle for standing still: a stretch of game time in which no character loses HP. A
// battle that stands still for a minute of game time (1,818 ticks at 30.303 ticks a second) is
// stalled. The slow refill of a character's HP (at low HP, or an enemy's regeneration rule) is no
// blow and does not end a still stretch; the scenes of a story and the wait after the result do not
// count as battle time.
//
// It also watches the battle's objective: the castles of the player's foes and every foe held at his
// last HP (at most 1 HP, or at most 1% of his most). A battle in which the objective loses no HP
// for five minutes of game time (9,091 ticks) has a stalled objective, even while the fighters
// around it still hurt each other: the castle that repairs itself while the hero stands at its gate,
// or the boss at 1 HP whom no blow reaches. The objective's clock runs only while there is one.
//
// And it watches for a stand-off: three minutes of game time (5,455 ticks) over which no side's HP
// went down, two sides or more on the stage, looked at once a second: the fighters of each team that
// stood three minutes ago have as much HP between them now (a hundredth of their most may come and
// go), and none of them fell. Blows may land all the while, on guards or against HP that comes back:
// the two duellists at an eighth of their HP, each guarding the other's blows for the rest of the
// battle.
#include <deque>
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
    // Five minutes of game time.
    static constexpr int kObjectiveStallTicks = 9091;
    // Three minutes of game time.
    static constexpr int kStandOffTicks = 5455;

    // One look at the world after a frame.
    void look(const Game::World& world);

    int stalls() const { return stalls_; }             // still stretches of a minute or longer
    int longestTicks() const { return longest_; }      // the longest still stretch, in ticks
    int firstStallFrom() const { return firstFrom_; }  // the tick the first stall began, or -1
    // Where the characters stood when the first stall reached a minute: each one's sprite, team,
    // place, facing, HP and what it was doing.
    const std::string& firstStallScene() const { return scene_; }

    // Stretches of five minutes or longer in which no objective lost HP, the longest such stretch,
    // the tick the first began (or -1) and the scene when it reached five minutes (as above, with
    // the objectives first).
    int objectiveStalls() const { return objectiveStalls_; }
    int longestObjectiveTicks() const { return objectiveLongest_; }
    int firstObjectiveStallFrom() const { return objectiveFirstFrom_; }
    const std::string& firstObjectiveStallScene() const { return objectiveScene_; }

    // Stretches in which no side's HP went down for three minutes or longer, the longest (ticks),
    // the tick the first began (or -1) and the scene when it reached three minutes.
    int standOffs() const { return standOffs_; }
    int longestStandOffTicks() const { return standOffLongest_; }
    int firstStandOffFrom() const { return standOffFirstFrom_; }
    const std::string& firstStandOffScene() const { return standOffScene_; }

  private:
    void lookForStandOff(const Game::World& world, bool fresh);
    static std::string describe(const Game::World& world);
    static bool isObjective(const Game::Obj& o, int playerTeam);
    static std::string describeObjectives(const Game::World& world, int playerTeam);
    void lookAtObjectives(const Game::World& world, bool fresh);

    std::unordered_map<const Game::Obj*, double> hp_;
    int stillFrom_ = -1;  // the tick the current still stretch began, -1 before the first look
    int lastClock_ = -1;
    bool counted_ = false;  // the current stretch has been counted as a stall
    int stalls_ = 0, longest_ = 0, firstFrom_ = -1;
    std::string scene_;

    std::unordered_map<const Game::Obj*, double> objectiveHp_;
    int objectiveFrom_ = -1;  // the tick the objective's current still stretch began, -1: none
    bool objectiveCounted_ = false;
    int objectiveStalls_ = 0, objectiveLongest_ = 0, objectiveFirstFrom_ = -1;
    std::string objectiveScene_;

    struct Fighter {
        int team = 0;
        double hp = 0, mHp = 0;
    };
    struct Sample {
        int clock = 0;
        std::unordered_map<const Game::Obj*, Fighter> fighters;
        std::unordered_map<int, int> fallen;  // per team, the fighters fallen so far
    };
    std::unordered_map<int, int> fallen_;
    std::deque<Sample> samples_;  // once a second, the last three minutes
    int standOffFrom_ = -1;       // the tick the current stand-off began, -1: none
    bool standOffCounted_ = false;
    int standOffs_ = 0, standOffLongest_ = 0, standOffFirstFrom_ = -1;
    std::string standOffScene_;
};

}  // namespace testplay
