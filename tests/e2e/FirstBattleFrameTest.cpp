// The first frame of a battle, as the battle loop draws it after its set-up: every character that
// starts on the stage is drawn there with its label and health bar (a hero's start-up
// invincibility makes it blink afterwards, three ticks in six, but never from the first frame).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include "RunBinary.h"
#include "rt/display/Png.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class FirstBattleFrame : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstBattleFrame, ShowsTheBodiesOfItsCharacters) {
    const std::string mode = GetParam();
    TempDir dir{"first_frame"};
    const fs::path out = dir.path() / "out";
    auto r =
        runProgram({std::string(TOLLVANE_BINARY_DIR) + "/tollvane_battle", "--loop", "--mode", mode, "--act",
                    "0", "--stage", "0", "--frames", "100", "--shots", out.string(), "--shot-every", "1"},
                   dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("setup_frames=([0-9]+)"))) << r.out;
    // The frame that finishes the set-up runs the first battle update and draws it.
    const int first = std::stoi(m[1].str());
    char file[32];
    std::snprintf(file, sizeof file, "frame-%05d.png", first);
    auto shot = rt::Png::readFile((out / file).string());
    ASSERT_TRUE(shot) << "no picture of frame " << first;
    EXPECT_TRUE(golden::matches(*shot, "e2e", "first_battle_frame_" + mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstBattleFrame, ::testing::Values("duel", "mission", "battle"));

}  // namespace
