// Runs of the real executable on a content pack with a file that cannot be read: the battle's load
// stops on the screen that names the file, in lines that fit the screen, and a tap leads where the
// player can go on: the world map, or the title for a new player, whom the map would send straight
// into the same duel again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "LinkedPack.h"
#include "PlayScript.h"
#include "RunBinary.h"
#include "ScreenPlaces.h"
#include "rt/display/Png.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e_places;

constexpr Spot kAlertOk{480, 343};  // OK of a one-line message

class LoadFailureRun : public ::testing::Test {
  protected:
    void run(const PlayScript& script, int frames) {
        std::ofstream(dir / "script.txt") << script.text();
        auto r = runProgram(
            {tollvaneBin(), "--headless", "--frames", std::to_string(frames), "--script",
             (dir / "script.txt").string(), "--shot-at", script.shots(), "--out", (dir / "out").string(),
             "--data-dir", (dir / "data").string(), "--content-dir", (dir / "pack").string()},
            dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    std::shared_ptr<rt::BitmapData> screen(int frame) {
        char file[32];
        std::snprintf(file, sizeof file, "frame-%05d.png", frame);
        const fs::path path = dir / "out" / file;
        return fs::exists(path) ? rt::Png::readFile(path.string()) : nullptr;
    }

    // The save of a player who has cleared the first three duels, with the rest of the first act but
    // its story cleared too, so that the story is open on the map.
    void storyOpenSave() {
        fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
                 fs::copy_options::recursive);
        ClearTheFirstActButItsStory(dir / "data");
        rt::Paths::setDataDir("");
    }

    TempDir dir{"load_failure"};
};

TEST_F(LoadFailureRun, AFileThatCannotBeReadIsNamedAndATapLeadsWhereThePlayerCanGoOn) {
    struct Case {
        const char* what;
        bool storyOpen;          // the save of a player past the first duels, else a new player
        std::string damaged;     // the file of the pack that cannot be read
        std::vector<Spot> taps;  // from the title to the battle's load, 30 frames apart from frame 15
        int messageAt;           // a frame that shows the message
        std::string messageGolden, backGolden;
        std::string logged;         // the debug log's line for the stop
        std::optional<Spot> close;  // a message to close after the way back
    };
    const Case cases[] = {
        {"a new player's first duel, with a damaged sprite of its hero",
         false,
         "spt_data/aldric.spt",
         {kAnywhere},
         30,
         "load_failed_first_duel",
         "load_failed_first_duel_title",
         "Loading stopped: spt_data/aldric.spt",
         kAlertOk},
        {"the first story, with a damaged story file",
         true,
         "story/story01.xml",
         {kAnywhere, kMapStory, kMapFight, kPlayerSlot, kRosterFirst, kChooseThisHero, kRosterSecond,
          kChooseThisHero, kFight},
         330,
         "load_failed_story",
         "load_failed_story_map",
         "Loading stopped: story/story01.xml",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "data");
        fs::remove_all(dir / "out");
        fs::remove_all(dir / "pack");
        if (c.storyOpen) storyOpenSave();
        linkedPack(dir / "pack", {{c.damaged, std::string("damaged")}});
        PlayScript script;
        int frame = 15;
        for (const Spot& at : c.taps) {
            script.tap(frame, at);
            frame += 30;
        }
        script.shot(c.messageAt, c.messageGolden);
        script.tap(c.messageAt + 10, kAnywhere);  // back
        script.shot(c.messageAt + 40, c.backGolden);
        // Closing the title's message leaves the player on the title: the duel is not loaded again.
        if (c.close) script.tap(c.messageAt + 50, *c.close);
        run(script, c.messageAt + 80);
        for (const auto& [at, golden] : script.goldens()) {
            SCOPED_TRACE(golden);
            auto shot = screen(at);
            ASSERT_TRUE(shot) << "no screenshot of frame " << at;
            EXPECT_TRUE(golden::matches(*shot, "e2e", golden));
        }
        const std::string log = TempDir::read(dir / "data" / "debug.log");
        const auto first = log.find(c.logged);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find("Loading stopped", first + 1), std::string::npos) << "loaded again:\n" << log;
    }
}

}  // namespace
