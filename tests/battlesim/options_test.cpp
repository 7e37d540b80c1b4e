// The simulator's command line: what it accepts, and a clear message for everything it does not.
#include <gtest/gtest.h>

#include "BattleSimOptions.h"

using battlesim::BattleSimOptions;
using battlesim::BattleSimOptionsError;

namespace {

BattleSimOptions parse(std::vector<std::string> args) {
    return BattleSimOptions::parse(args);
}

}  // namespace

TEST(BattleSimOptions, ReadsEveryOption) {
    auto o = parse({"--mode",   "battle",        "--act",        "2",   "--stage",       "3",
                    "--heroes", "hero01,hero05", "--cards",      "4,0", "--seed",        "77",
                    "--script", "keys.txt",      "--ticks",      "500", "--hash-every",  "100",
                    "--shots",  "out",           "--shot-every", "50",  "--content-dir", "pack"});
    EXPECT_EQ(o.mode, 4);
    EXPECT_EQ(o.act, 2);
    EXPECT_EQ(o.stage, 3);
    EXPECT_EQ(o.heroes, (std::vector<std::string>{"hero01", "hero05"}));
    EXPECT_EQ(o.cards, (std::vector<int>{4, 0}));
    EXPECT_EQ(o.seed, 77u);
    EXPECT_EQ(o.script, "keys.txt");
    EXPECT_EQ(o.ticks, 500);
    EXPECT_EQ(o.hashEvery, 100);
    EXPECT_EQ(o.shotsDir, "out");
    EXPECT_EQ(o.shotEvery, 50);
    EXPECT_EQ(o.contentDir, "pack");
}

TEST(BattleSimOptions, ModeNamesMatchTheGameModeIds) {
    const std::vector<std::pair<std::string, int>> names = {{"tutorial", 0}, {"duel", 1},   {"mission", 2},
                                                            {"story", 3},    {"battle", 4}, {"tournament", 5},
                                                            {"versus", 6},   {"vs", 6},     {"training", 7}};
    for (const auto& [name, id] : names) {
        EXPECT_EQ(BattleSimOptions::modeId(name), id) << name;
        EXPECT_EQ(BattleSimOptions::modeId(BattleSimOptions::modeName(id)), id) << name;
    }
    EXPECT_EQ(BattleSimOptions::modeId("Duel"), -1);
    EXPECT_EQ(BattleSimOptions::modeName(8), "");
}

TEST(BattleSimOptions, RejectsBadArgumentsWithTheOptionNamed) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--act", "0", "--stage", "0"}, "--mode is needed"},
        {{"--mode", "duel", "--stage", "0"}, "--act is needed"},
        {{"--mode", "duel", "--act", "0"}, "--stage is needed"},
        {{"--mode", "brawl", "--act", "0", "--stage", "0"}, "unknown mode"},
        {{"--mode", "duel", "--act", "-1", "--stage", "0"}, "--act: expected"},
        {{"--mode", "duel", "--act", "0", "--stage", "x"}, "--stage: expected"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--ticks", "0"}, "--ticks: expected"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--seed"}, "--seed needs a value"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--heroes", "a,,b"}, "empty entry"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--script", ""}, "empty path"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--shots", "d"}, "go together"},
        {{"--mode", "duel", "--act", "0", "--stage", "0", "--fast"}, "unknown option"},
    };
    for (const auto& [args, message] : cases) {
        try {
            BattleSimOptions::parse(args);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const BattleSimOptionsError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(BattleSimOptions, HelpNeedsNothingElse) {
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_NE(BattleSimOptions::usage().find("winner=<team> ticks=<n> hash=<16 hex> ticks_per_s=<n>"),
              std::string::npos);
}
