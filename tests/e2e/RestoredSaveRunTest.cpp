// A save store set right at a start of the real executable, and the starts after it. From the save of a
// player who has won the three tutorial duels: with the store damaged or missing beside its previous
// generation, the first start restores that progress and says so on the title; the next start, a
// battle and the start after it all go on from it. With both the store and its previous generation
// damaged, the game starts anew and both damaged files stay aside, whatever the new player saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "PlayScript.h"
#include "RunBinary.h"
#include "ScreenPlaces.h"
#include "rt/display/Png.h"
#include "rt/storage/SharedObject.h"
#include "rt/value/Value.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e_places;

// Places on the 960 x 640 screen, as the screens lay them out.
constexpr int kTitleFrame = 10;

class RestoredSaveRun : public ::testing::Test {
  protected:
    fs::path data() const { return dir / "data"; }
    fs::path storeFile() const { return data() / "stores" / rt::SharedObject::fileNameFor("tollvane", ""); }
    // The store file's content; an empty one, with a failure, when it is not a whole store.
    static rt::Value onDisk(const fs::path& file) {
        try {
            return rt::SharedObject::decode(TempDir::readBytes(file));
        } catch (const std::exception& e) {
            ADD_FAILURE() << file.filename() << ": " << e.what();
            return rt::Value::newObject();
        }
    }

    // One start of the game on the data folder, with a script of frames (none: the title alone); gives
    // the run's debug log. The title's screen goes to out/<name>.
    std::string start(const std::string& name, const PlayScript& script = {}, int frames = 30) {
        const fs::path scriptFile = dir / (name + ".txt");
        std::ofstream(scriptFile) << script.text();
        auto r = runProgram({tollvaneBin(), "--headless", "--frames", std::to_string(frames), "--script",
                             scriptFile.string(), "--shot-at", std::to_string(kTitleFrame), "--out",
                             (dir / "out" / name).string(), "--data-dir", data().string()},
                            dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return TempDir::read(data() / "debug.log");
    }
    std::shared_ptr<rt::BitmapData> title(const std::string& name) const {
        char file[32];
        std::snprintf(file, sizeof file, "frame-%05d.png", kTitleFrame);
        return rt::Png::readFile((dir / "out" / name / file).string());
    }

    TempDir dir{"e2e_restored_save"};
};

// A battle from the map: the first mission's heroes chosen, its tutorial pages read, fought a while and
// left by the pause menu (its level, the pages and the map's intro are saved on the way).
PlayScript missionBattle() {
    PlayScript s;
    s.tap(15, kAnywhere);
    s.tap(40, kIntroNext);
    s.tap(60, kIntroNext);
    s.tap(80, kMapFight);
    s.tap(130, kPlayerSlot);
    s.tap(160, kRosterFirst);
    s.tap(180, kChooseThisHero);
    s.tap(220, kRosterSecond);
    s.tap(240, kChooseThisHero);
    s.tap(290, kFight);
    s.tap(330, kTutorialButton);
    s.tap(350, kTutorialButton);
    s.fightOnBothSides(360, 440);
    s.press(460, kEscape, 2);
    s.tap(480, kPauseQuit);
    s.tap(520, kQuitConfirm);
    return s;
}

// A new player's first duel, behind its tutorial pages.
PlayScript firstDuel() {
    PlayScript s;
    s.tap(15, kAnywhere);
    s.tap(30, kTutorialButton);
    s.tap(45, kTutorialButton);
    s.fightOnBothSides(50, 500);
    return s;
}

TEST_F(RestoredSaveRun, TheRestoredProgressIsThereAtEveryStartAndDamagedFilesStayAside) {
    struct Case {
        const char* what;
        bool storeMissing;     // else cut short
        bool previousDamaged;  // cut short too: nothing can be restored
    };
    const Case cases[] = {
        {"damaged store", false, false},
        {"missing store", true, false},
        {"both damaged", false, true},
    };
    const auto plainTitle =
        rt::Png::readFile((fs::path(TOLLVANE_FIXTURES_DIR) / "e2e" / "title.png").string());
    ASSERT_TRUE(plainTitle);
    std::map<std::string, std::shared_ptr<rt::BitmapData>> firstTitles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data());
        fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", data(),
                 fs::copy_options::recursive);
        const fs::path store = storeFile(), previous = store.string() + ".prev";
        const rt::Value saved = onDisk(store);
        const int wins = saved.get("total_win").toInt();
        ASSERT_GT(wins, 0);
        fs::copy_file(store, previous);
        if (c.storeMissing)
            fs::remove(store);
        else
            fs::resize_file(store, 100);
        if (c.previousDamaged) fs::resize_file(previous, 100);
        const auto damagedStore = TempDir::readBytes(store), damagedPrevious = TempDir::readBytes(previous);
        const bool restored = !c.previousDamaged;

        // The first start: restored and written back at once, or anew with both damaged files aside.
        std::string log = start(c.what + std::string("-1"));
        if (restored) {
            EXPECT_NE(log.find("restored from the previous save"), std::string::npos) << log;
            EXPECT_EQ(log.find("generate player_id"), std::string::npos) << log;
            EXPECT_EQ(onDisk(store).get("player_id").toString(), saved.get("player_id").toString());
            EXPECT_EQ(onDisk(store).get("total_win").toInt(), wins);
        } else {
            EXPECT_NE(log.find("generate player_id"), std::string::npos) << log;
            EXPECT_EQ(onDisk(store).get("total_win").toInt(), 0);
        }
        EXPECT_EQ(fs::exists(store.string() + ".damaged-1"), !c.storeMissing);
        const std::string player = onDisk(store).get("player_id").toString();
        ASSERT_FALSE(player.empty());

        // The next start shows the plain title, and the same player.
        log = start(c.what + std::string("-2"));
        EXPECT_EQ(log.find("restored"), std::string::npos) << log;
        EXPECT_EQ(log.find("generate player_id"), std::string::npos) << log;
        EXPECT_EQ(onDisk(store).get("player_id").toString(), player);
        const auto first = title(c.what + std::string("-1")), second = title(c.what + std::string("-2"));
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(golden::matches(*second, "e2e", "title"));
        EXPECT_GT(golden::differentPixels(*first, *second), 20000)
            << "the first start's title tells of the save";
        firstTitles[c.what] = first;

        // A battle, then one more start: the progress of before and what the battle saved are there, in
        // the store and in its previous generation.
        const std::string tutorialBefore = onDisk(store).get("tutorial_done").toString();
        log = start(c.what + std::string("-3"), restored ? missionBattle() : firstDuel(), 560);
        EXPECT_NE(onDisk(store).get("tutorial_done").toString(), tutorialBefore)
            << "the battle saved nothing";
        log = start(c.what + std::string("-4"));
        EXPECT_EQ(log.find("generate player_id"), std::string::npos) << log;
        EXPECT_EQ(log.find("SharedObject \"tollvane\""), std::string::npos) << log;
        for (const fs::path& file : {store, previous}) {
            SCOPED_TRACE(file.filename().string());
            EXPECT_EQ(onDisk(file).get("player_id").toString(), player);
            EXPECT_EQ(onDisk(file).get("total_win").toInt(), restored ? wins : 0);
        }

        // The damaged files are as they were, each kept once.
        if (!c.storeMissing) {
            EXPECT_EQ(TempDir::readBytes(store.string() + ".damaged-1"), damagedStore);
        }
        if (c.previousDamaged) {
            EXPECT_EQ(TempDir::readBytes(previous.string() + ".damaged-1"), damagedPrevious);
        }
        for (const auto& e : fs::directory_iterator(store.parent_path()))
            EXPECT_EQ(e.path().string().find(".damaged-2"), std::string::npos) << e.path();
    }
    // A missing store is told on the title as a damaged one is.
    ASSERT_TRUE(firstTitles["damaged store"] && firstTitles["missing store"]);
    EXPECT_EQ(golden::differentPixels(*firstTitles["damaged store"], *firstTitles["missing store"]), 0);
}

// A start that ends right after the restore, its write-back done, before the title has shown the
// message (a run of one frame here, as a kill a fraction of a second after the start): the next start
// tells it on its title, and the start after that shows the plain title.
TEST_F(RestoredSaveRun, ARestoreTheTitleDidNotShowIsToldAtTheNextStart) {
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", data(),
             fs::copy_options::recursive);
    const fs::path store = storeFile();
    const int wins = onDisk(store).get("total_win").toInt();
    fs::copy_file(store, store.string() + ".prev");
    fs::resize_file(store, 100);
    auto r =
        runProgram({tollvaneBin(), "--headless", "--frames", "1", "--data-dir", data().string()}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(onDisk(store).get("total_win").toInt(), wins) << "restored and written back";

    start("next");
    EXPECT_EQ(onDisk(store).get("total_win").toInt(), wins);
    start("after");
    const auto next = title("next"), after = title("after");
    ASSERT_TRUE(next && after);
    EXPECT_GT(golden::differentPixels(*next, *after), 20000) << "the next start's title tells of the save";
    EXPECT_TRUE(golden::matches(*after, "e2e", "title"));
}

}  // namespace
