// The sample script that the README gives a new player (scripts/first-duel.txt) plays as it says: past
// the title and the tutorial pages into the first duel, which the keyboard lines play.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunBinary.h"
#include "rt/display/Png.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(SampleScript, TheReadmesFirstDuelScriptPlaysIntoTheDuel) {
    TempDir dir{"sample_script"};
    const fs::path out = dir.path() / "screens";
    const std::string script = std::string(TOLLVANE_SOURCE_DIR) + "/scripts/first-duel.txt";
    auto r = runProgram({tollvaneBin(), "--headless", "--frames", "600", "--script", script, "--shot-at",
                         "10,300,600", "--out", out.string(), "--data-dir", (dir.path() / "data").string()},
                        dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto title = rt::Png::readFile((out / "frame-00010.png").string());
    auto duel = rt::Png::readFile((out / "frame-00300.png").string());
    auto last = rt::Png::readFile((out / "frame-00600.png").string());
    ASSERT_TRUE(title && duel && last);
    EXPECT_TRUE(golden::matches(*title, "e2e", "title"));
    EXPECT_TRUE(golden::matches(*duel, "e2e", "sample_script_duel"));
    EXPECT_GT(golden::differentPixels(*last, *title), 100000) << "the run never left the title";
}

}  // namespace
