// The simulator's command line: what it accepts, and a clear message for everything it does not.
#include <gtest/gtest.h>

#include "BattleSimOptions.h"

using battlesim::BattleSimOptions;
using battlesim::BattleSimOptionsError;

namespace {

// Returns the parsed options by value, so a test can read one field straight off the call, as in
// parse({"--help"}).help.
BattleSimOptions parse(std::vector<std::string> args) {
    return BattleSimOptions::parse(args);
}

}  // namespace

// The numbers differ between neighbouring options, so a value stored in the wrong field shows up.
// --shots and --shot-every are both given because one without the other is refused.
TEST(BattleSimOptions, ReadsEveryOption) {
    auto o = parse({"--mode",      "battle",        "--act",        "2",   "--stage",       "3",
                    "--heroes",    "hero01,hero05", "--cards",      "4",   "--seed",        "77",
                    "--script",    "keys.txt",      "--ticks",      "500", "--hash-every",  "100",
                    "--shots",     "out",           "--shot-every", "50",  "--content-dir", "pack",
                    "--debug-log", "debug.log"});
    EXPECT_EQ(o.mode, 4);
    EXPECT_EQ(o.act, 2);
    EXPECT_EQ(o.stage, 3);
    EXPECT_EQ(o.heroes, (std::vector<std::string>{"hero01", "hero05"}));
    // The field is a list although a match takes one card: "4" gives one entry, while "3,4" is
    // refused with an error.
    EXPECT_EQ(o.cards, (std::vector<int>{4}));
    EXPECT_EQ(o.seed, 77u);
    EXPECT_EQ(o.script, "keys.txt");
    EXPECT_EQ(o.ticks, 500);
    EXPECT_EQ(o.hashEvery, 100);
    EXPECT_EQ(o.shotsDir, "out");
    EXPECT_EQ(o.shotEvery, 50);
    EXPECT_EQ(o.contentDir, "pack");
    EXPECT_EQ(o.debugLog, "debug.log");
}

TEST(BattleSimOptions, ModeNamesMatchTheGameModeIds) {
    // Two names share id 6, so turning a name into its id loses which of the two was typed.
    const std::vector<std::pair<std::string, int>> names = {{"tutorial", 0}, {"duel", 1},   {"mission", 2},
                                                            {"story", 3},    {"battle", 4}, {"tournament", 5},
                                                            {"versus", 6},   {"vs", 6},     {"training", 7}};
    for (const auto& [name, id] : names) {
        EXPECT_EQ(BattleSimOptions::modeId(name), id) << name;
        // The round trip starts from the id, not the name: for 6, modeName may give either
        // "versus" or "vs", and both lead back to 6.
        EXPECT_EQ(BattleSimOptions::modeId(BattleSimOptions::modeName(id)), id) << name;
    }
    // Mode names are matched with their case, unlike language tags, where "EN" is accepted.
    EXPECT_EQ(BattleSimOptions::modeId("Duel"), -1);
    EXPECT_EQ(BattleSimOptions::modeName(8), "");
}

TEST(BattleSimOptions, RejectsBadArgumentsWithTheOptionNamed) {
    // Each entry pairs an argument list with a part of the expected message. Beyond the first
    // three, which each leave out one required option, a list holds mode, act and stage and goes
    // wrong in a single place, so no other error can hide the one under test.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--act", "0", "--stage", "0"}, "--mode is needed"},
        {{"--mode", "duel", "--stage", "0"}, "--act is needed"},
        {{"--mode", "duel", "--act", "0"}, "--stage is needed"},
        {{"--mode", "brawl", "--act", "0", "--stage", "0"}, "unknown mode"},
        {{"--mode", "duel", "--act", "-1", "--stage", "0"}, "--act: -1 is out of range (0 to 99)"},
        {{"--mode", "duel", "--act", "0", "--stage", "x"}, "--stage: 'x' is not a whole number"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--ticks", "0"}, "--ticks: 0 is out of range"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--seed", "99999999999"},
         "--seed: '99999999999' is out of range"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--ticks", "12x"}, "is not a whole number"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--cards", "20"},
         "--cards: 20 is out of range (0 to 19)"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--cards", "3,4"}, "a match takes one card"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--frames", "10"},
         "--frames goes with --loop or --window"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--lang", "fr"}, "no such language"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--seed"}, "--seed needs a value"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--heroes", "a,,b"}, "empty entry"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--script", ""}, "empty path"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--shots", "d"}, "go together"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--fast"}, "unknown option"},
    };
    for (const auto& [args, message] : cases) {
        try {
            BattleSimOptions::parse(args);
            // Reached only when parse returns without throwing. It records the failure and lets
            // the loop go on to the remaining cases.
            ADD_FAILURE() << "accepted: " << message;
        } catch (const BattleSimOptionsError& e) {
            // A substring is enough, so the wording around it may change without breaking the
            // test.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(BattleSimOptions, HelpNeedsNothingElse) {
    // Help lifts the need for --mode, --act and --stage, which parse otherwise insists on.
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_NE(BattleSimOptions::usage().find("winner=<team> ticks=<n> hash=<16 hex> ticks_per_s=<n>"),
              std::string::npos);
}

// The same language tags as the game executable takes, turned into the game's language codes.
TEST(BattleSimOptions, LanguageTagsAsTheGameTakesThem) {
    const std::vector<std::pair<std::string, std::string>> tags = {
        {"en", "en"},    {"en-GB", "en"}, {"EN", "en"}, {"zh", "b5"},
        {"zh-TW", "b5"}, {"zh_HK", "b5"}, {"b5", "b5"}};
    for (const auto& [tag, code] : tags) {
        EXPECT_EQ(BattleSimOptions::screenLanguage(tag), code) << tag;
        // Going through parse as well shows that lang holds the converted code, not the tag as
        // typed: "zh_HK" is stored as "b5".
        EXPECT_EQ(parse({"--mode", "duel", "--act", "0", "--stage", "0", "--lang", tag}).lang, code) << tag;
    }
    // An empty code marks an unknown tag; on the command line the same tag ends in the "no such
    // language" error.
    EXPECT_EQ(BattleSimOptions::screenLanguage("fr"), "");
    // The accepted counterpart of the refused case above: --frames is valid once --loop is
    // present.
    EXPECT_EQ(parse({"--mode", "duel", "--act", "0", "--stage", "0", "--loop", "--frames", "9"}).frames, 9);
}
