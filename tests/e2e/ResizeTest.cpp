// A window resized while the game runs: the world map and a battle are laid out again for each new
// size, as the real executable shows them headless after a scripted resize.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "PlayScript.h"
#include "RunBinary.h"
#include "rt/display/Png.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class Resize : public ::testing::Test {
  protected:
    // Runs program with the script and --shot-at/--out for its shots, then compares each shot with its
    // golden picture.
    void playAndCompare(std::vector<std::string> args, const PlayScript& script, int frames) {
        const fs::path scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script.text();
        const fs::path out = dir / "out";
        args.insert(args.end(), {"--frames", std::to_string(frames), "--script", scriptFile.string()});
        const bool battleTool = args.front().ends_with("tollvane_battle");
        if (battleTool) {
            // The battle tool saves every K frames: one shot per frame asked for is enough to check.
            args.insert(args.end(), {"--shots", out.string(), "--shot-every", "10"});
        } else {
            args.insert(args.end(), {"--shot-at", script.shots(), "--out", out.string()});
        }
        auto r = runProgram(args, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const auto& [frame, golden] : script.goldens()) {
            SCOPED_TRACE(golden);
            char file[32];
            std::snprintf(file, sizeof file, "frame-%05d.png", frame);
            const fs::path path = out / file;
            auto shot = fs::exists(path) ? rt::Png::readFile(path.string()) : nullptr;
            if (!shot) {
                ADD_FAILURE() << "no screenshot of frame " << frame;
                continue;
            }
            EXPECT_TRUE(golden::matches(*shot, "e2e", golden));
        }
    }

    TempDir dir{"resize"};
};

TEST_F(Resize, TheMapIsLaidOutAgainForEachNewWindowSize) {
    // A player past the first three duels who has seen the map's intro.
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    rt::Paths::setDataDir((dir / "data").string());
    rt::SharedObject::resetCache();
    {
        auto store = rt::SharedObject::getLocal("tollvane");
        store->data.set("intro_done", true);
        ASSERT_TRUE(store->flush());
    }
    rt::SharedObject::resetCache();
    rt::Paths::setDataDir("");

    PlayScript s;
    s.tap(15, {480, 320});  // the title
    s.raw(40, "resize 1280 800");
    s.shot(60, "map_resized_1280x800");
    s.raw(70, "resize 600 800");
    s.shot(90, "map_resized_600x800");
    s.raw(100, "resize 640 360");
    s.shot(120, "map_resized_640x360");
    s.raw(130, "resize 960 640");
    s.shot(150, "map_resized_back_960x640");
    playAndCompare({tollvaneBin(), "--headless", "--data-dir", (dir / "data").string()}, s, 150);
}

TEST_F(Resize, ABattleIsLaidOutAgainWhenTheWindowGrowsAndShrinks) {
    PlayScript s;
    s.raw(1, "resize 1280 800");
    s.shot(90, "battle_resized_1280x800");
    s.raw(100, "resize 960 640");
    s.shot(190, "battle_resized_back_960x640");
    playAndCompare({std::string(TOLLVANE_BINARY_DIR) + "/tollvane_battle", "--loop", "--mode", "duel",
                    "--act", "0", "--stage", "1"},
                   s, 190);
}

}  // namespace
