#pragma once
// A stage of the campaign played to its end by the test player, from a player's save, through the
// game's own frame handler and input (tollvane_battle's frame-driven form with the test player at the
// keys), headless on the virtual clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TestPlayer.h"

namespace testplay {

struct StageToPlay {
    std::string mode;  // as tollvane_battle names it: "mission", "story", "battle" ...
    int act = 0;
    int stage = 0;
    int card = -1;   // the save's card the player brings, -1 none
    int heroes = 1;  // the heroes the player fields there, as the stage table gives them
};

struct PlayedStage {
    bool setUp = false;  // the match was set up (otherwise error says why)
    std::string error;
    std::string winner;  // "0" for the player's side, else the winning side or "foes", "none"
    int ticks = 0;       // battle ticks played
    int frames = 0;
    int attacks = 0, specials = 0, guards = 0, hires = 0, commands = 0;
    int hired = 0;  // fighters kneeling for help who joined the player's side
    // Frames the test player steered its hero at a foe, and of those the ones with the foe in
    // reach and the ones in which the hero was hurt.
    int steered = 0, inReach = 0, hurt = 0;
    // Stretches of a story-driven stage with foes that the player got past, of how many.
    int bars = 0, barsTotal = 0;
    // Stretches of a minute of game time or longer in which nobody lost HP (see StallWatch): how
    // many, the longest (ticks), the tick the first began and where everyone stood then.
    int stalls = 0, longestStill = 0, stallFrom = -1;
    std::string stallScene;
    // Stretches of five minutes or longer in which the objective (an enemy castle, a foe at his last
    // HP) lost no HP, however the others fought: how many, the longest, where the first began.
    int objectiveStalls = 0, objectiveLongest = 0, objectiveFrom = -1;
    std::string objectiveScene;
    // Stand-offs: three minutes or longer in which no side's HP went down (see StallWatch).
    int standOffs = 0, standOffLongest = 0, standOffFrom = -1;
    std::string standOffScene;
    // The player's reaction in frames (0 for the machine player), and the key changes and taps the
    // gate of a person's rates held back.
    int reaction = 0, heldBack = 0;
    // Every key change and tap the player sent, when PlayOptions::record asked for them.
    std::vector<TestPlayer::Sent> sent;
    bool won() const { return winner == "0"; }
    // Game time of the battle at the battle's pace of 30.303 ticks a second.
    double seconds() const { return ticks / 30.303; }
};

// The tick limit of a battle in the win table and the campaign command, 50 minutes of game time. It
// only catches a battle that goes nowhere: the longest mission of the campaign (act 4's last, nine
// stretches and soldiers by the hundred) keeps even a good player half an hour and more.
constexpr int kCommandTickLimit = 90'000;

// Plays the stage from the save in saveDir (a data folder of tollvane) with the save's strongest heroes
// and the stage's card (if any), the battle's random table seeded with seed, for at most maxTicks ticks.
// With shotsDir and shotEvery it keeps a picture of the screen every shotEvery frames, to watch a run.
PlayedStage playStage(const StageToPlay& stage, const std::string& saveDir, std::uint32_t seed,
                      const std::string& contentDir, int maxTicks = 30'000, const std::string& shotsDir = "",
                      int shotEvery = 0);

// The same with more to ask for.
struct PlayOptions {
    int maxTicks = 30'000;
    std::string shotsDir;
    int shotEvery = 0;
    // When set, the save the battle reached (what its end booked) replaces the stores of this data
    // folder once it is over; the folder may be saveDir itself, as a player's own save goes on.
    std::string keepSaveIn;
    // Computer control plays the player's side as well, instead of the test player.
    bool computer = false;
    // The test player plays with a person's limits (PersonLimits::person, drawn from the seed);
    // otherwise it is the machine player, without limits.
    bool person = false;
    PersonKind personKind;  // and of this kind
    // Keep the record of what the player sent (PlayedStage::sent).
    bool record = false;
    // Called on each frame just before the test player looks at the battle.
    std::function<void()> beforeEachFrame;
};
PlayedStage playStage(const StageToPlay& stage, const std::string& saveDir, std::uint32_t seed,
                      const std::string& contentDir, const PlayOptions& options);

}  // namespace testplay
