#pragma once
// A crowded army battle for the benchmarks: the armies of the campaign's battles stay far below 200
// characters, so the benchmark hires for the sides (money without end, up to thirty soldiers a hire)
// and then holds the crowd where it is while the timed ticks or frames run: every hired troop keeps
// a reserve that does not run out and its fallen come back one a tick, whenever the count falls short
// the sides hire again between two timed steps, and the game's own hires (the computer's, the
// automatic hiring, the waves) are held off so that they do not grow it; the castles are kept
// standing, so that the battle does not end under the crowd. The counts a benchmark
// reached are reported beside its time.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>

namespace Game {
class World;
}

namespace bench {

// Characters (of every side) with hit points left.
int CharactersInPlay();
// Objects of the world: characters, their mounts and the items in flight.
int ObjectsInPlay();

// While it lives, hires are large and troops are never used up (the game's own settings are put back
// after).
class ArmyCrowd {
  public:
    static constexpr int kSoldiersPerHire = 30;

    ArmyCrowd();
    ~ArmyCrowd();
    ArmyCrowd(const ArmyCrowd&) = delete;
    ArmyCrowd& operator=(const ArmyCrowd&) = delete;

    // Money for every side, and hires until the count is reached: objects (characters false) or
    // characters in play. Returns the count after.
    int hireUpTo(int wanted, bool characters);

    // Notes the counts of a timed step (objects and characters in play now).
    void note();
    // The counts noted: fewest, mean and most of the objects and of the characters, and the hires.
    void report(benchmark::State& state) const;

  private:
    static void holdOffOtherHires();

    int soldiersBefore_ = 0, reserveBefore_ = 0;
    bool autoHireBefore_ = true;
    int hires_ = 0;
    long steps_ = 0;
    double objectsSum_ = 0, charactersSum_ = 0;
    int objectsFewest_ = std::numeric_limits<int>::max(), objectsMost_ = 0;
    int charactersFewest_ = std::numeric_limits<int>::max(), charactersMost_ = 0;
};

// The game's log while a benchmark runs: nothing is kept but the pictures the frames could not
// place, which the frame handler reports in its log (once per set-up, unless take() is called after
// each frame).
class DroppedPictureLog {
  public:
    DroppedPictureLog();
    ~DroppedPictureLog();
    DroppedPictureLog(const DroppedPictureLog&) = delete;
    DroppedPictureLog& operator=(const DroppedPictureLog&) = delete;

    // The pictures reported since the last call; the next frame that drops pictures is reported too.
    int take();

  private:
    int count_ = 0;
    std::function<void(const std::string&)> previous_;
};

}  // namespace bench
