#pragma once
// The troop notation of the stage table. A mission stage's one string becomes the story of the
// match: bars of the stage with the soldiers, hireable soldiers and heroes each brings in. An army
// battle's strings, one per army, are read by GamePlay::Init_BattleMode.
#include <memory>
#include <string>
#include <vector>

namespace Storys {
class Story;
}

namespace Data {

// What the mission reader needs besides the string.
struct MissionFormationInput {
    std::string formation;            // the stage's formation string
    std::vector<std::string> heroes;  // the stage's hero list, ids possibly with a look suffix
    int round = 0;                    // stage number within the mode: picks the first bar's music
    std::string bg;                   // the stage id of the match
    double level = 0;                 // the match level
    int act = 0;                      // the act played: picks random hero mounts
};

// Reads a mission formation string into a story. Every sprite id placed is appended to genChar in
// reading order. Random hero mounts and the music picks draw the platform's uniform random number.
std::shared_ptr<Storys::Story> ReadMissionFormation(const MissionFormationInput& in,
                                                    std::vector<std::string>& genChar);

// The story of the mission stage being set up (Global::playing_act, playing_mode, playing_round),
// stored in Global::storyChosen with Global::storyLevel, its sprite ids appended to
// Global::story_gen_char. A stage that is missing from the table or holds no formation string is
// rejected: the debug log names the stage, nothing is stored, and the result is false.
bool LoadMissionStory(int mapAct);

}  // namespace Data
