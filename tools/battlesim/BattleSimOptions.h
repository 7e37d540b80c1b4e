#pragma once
// Command-line options of the battle simulator, tollvane_battle.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace battlesim {

// A bad option: the message names it; the simulator prints it and exits with 2.
class BattleSimOptionsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct BattleSimOptions {
    int mode = -1;                    // a game-mode id (C::mode_tutorial .. C::mode_training)
    int act = -1;                     // counted from 0
    int stage = -1;                   // the stage's place in the act and mode, from 0
    std::vector<std::string> heroes;  // the player's heroes, the first the one the player steers
    std::vector<int> cards;           // the card the player brings (none or one)
    std::uint32_t seed = 1;
    std::string script;  // key script for player 1; empty: computer control plays every side
    int ticks = 20'000;  // tick limit
    int hashEvery = 0;   // print the state hash every K ticks (0: only on the last line)
    std::string shotsDir;
    int shotEvery = 0;
    std::string contentDir;
    // A player's data folder (the one tollvane's --data-dir names) whose save the match starts from: its
    // heroes, their levels, its cards and its stage levels, instead of the whole roster at level 1.
    std::string saveDir;
    std::string debugLog;     // where the debug log goes; empty: it is not kept
    std::string lang = "en";  // the screen language as the game names it: "en" or "b5" (traditional Chinese)
    bool help = false;
    // Frame-driven forms (BattleLoopOptions.cpp): the battle runs through the game's frame handler, in a
    // window or headless on the runtime's virtual clock; frames limits the run (0: by the tick limit).
    bool window = false;
    bool loop = false;
    int frames = 0;
    // Reads a frame-driven option at args[i] (moving i past its value); false when it is none of them.
    static bool parseFrameOption(BattleSimOptions& o, const std::vector<std::string>& args, std::size_t& i);
    static std::string frameUsage();

    // Throws BattleSimOptionsError naming the bad option.
    static BattleSimOptions parse(const std::vector<std::string>& args);
    static std::string usage();

    // A whole number of text for option, from lo to hi; throws naming the option (not a number, or out
    // of range).
    template <class T>
    static T number(const std::string& option, const std::string& text, T lo, T hi);
    // The game's language code ("en", "b5") for a language tag as tollvane takes it ("en", "zh-TW",
    // "zh_HK"; "b5" too), or "" for a language the game has no texts in.
    static std::string screenLanguage(const std::string& tag);

    // The mode's name on the command line ("duel", "versus" ...), or "" for an id out of range.
    static std::string modeName(int mode);
    // The id of a mode name, or -1.
    static int modeId(const std::string& name);
};

}  // namespace battlesim
