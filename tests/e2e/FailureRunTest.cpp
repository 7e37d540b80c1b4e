// Runs of the real executable where the machine or the player's files get in the way: a file-size
// limit, links in the data folder that point elsewhere, a damaged save.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>

#include "RunBinary.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/storage/SharedObject.h"
#include "rt/value/Value.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class FailureRun : public ::testing::Test {
  protected:
    RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), tollvaneBin());
        return runProgram(args, dir.path());
    }
    fs::path storeFile() const {
        return dir / "data" / "stores" / rt::SharedObject::fileNameFor("tollvane", "");
    }
    TempDir dir{"e2e_failure"};
};

// A file-size limit makes the saves fail; the game says so and plays on to its last frame.
TEST_F(FailureRun, AFileSizeLimitIsAFailedSaveNotTheEnd) {
    struct rlimit was {};
    ::getrlimit(RLIMIT_FSIZE, &was);
    struct rlimit small = was;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto r = run({"--headless", "--frames", "30", "--data-dir", (dir / "data").string()});
    ::setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("tollvane: 30 frames"), std::string::npos) << r.out;
    // No partial store takes the place of a save: what is there is a whole one.
    if (fs::exists(storeFile())) {
        EXPECT_NO_THROW(rt::SharedObject::decode(TempDir::readBytes(storeFile())));
    }
    EXPECT_NE(TempDir::read(dir / "data" / "debug.log").find("File too large"), std::string::npos);
}

// debug.log, notifications.txt and stores/ linked out of the data folder: the files they point to
// are neither emptied nor written.
TEST_F(FailureRun, LinksInTheDataFolderAreNotFollowed) {
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "outside" / "stores");
    for (const char* name : {"debug.log", "notifications.txt"}) {
        TempDir::write(dir / "outside" / name, std::string("keep me\n"));
        fs::create_symlink(dir / "outside" / name, dir / "data" / name);
    }
    fs::create_directory_symlink(dir / "outside" / "stores", dir / "data" / "stores");
    auto r = run({"--headless", "--frames", "20", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"debug.log", "notifications.txt"}) {
        EXPECT_EQ(TempDir::read(dir / "outside" / name), "keep me\n") << name;
        EXPECT_TRUE(fs::is_symlink(dir / "data" / name)) << name;
    }
    EXPECT_TRUE(fs::is_empty(dir / "outside" / "stores"));
}

// A damaged save with a good one before it: the game starts from the earlier one and says so on the
// title, in the player's language; the damaged file is kept.
TEST_F(FailureRun, ADamagedSaveIsRestoredFromTheOneBeforeIt) {
    for (const char* lang : {"en", "zh-TW"}) {
        SCOPED_TRACE(lang);
        fs::remove_all(dir / "data");
        rt::Value earlier = rt::Value::newObject();
        earlier.set("total_win", 4);
        earlier.set("player_name", "Ada");
        TempDir::write(storeFile().string() + ".prev", rt::SharedObject::encode(earlier));
        TempDir::write(storeFile(), std::string("TVSO damaged"));
        const fs::path shots = dir / (std::string("shots-") + lang);
        auto r = run({"--headless", "--frames", "12", "--lang", lang, "--data-dir", (dir / "data").string(),
                      "--shot-at", "12", "--out", shots.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string log = TempDir::read(dir / "data" / "debug.log");
        EXPECT_NE(log.find("restored from the previous save"), std::string::npos) << log;
        EXPECT_EQ(TempDir::read(storeFile().string() + ".damaged-1"), "TVSO damaged");
        const rt::Value now = rt::SharedObject::decode(TempDir::readBytes(storeFile()));
        EXPECT_EQ(now.get("total_win").toInt(), 4);
        EXPECT_EQ(now.get("player_name").toString(), "Ada");
        EXPECT_TRUE(fs::exists(shots / "frame-00012.png"));
    }
}

// A folder where the save before the progress store is kept: the game does not save without it, the
// store keeps the last save, and the map tells the player, as for any save the way is blocked for.
TEST_F(FailureRun, AFolderWhereThePreviousSaveGoesIsAFailedSaveOnScreen) {
    TempDir::write(dir / "tap.txt", std::string("20 tap 480 530\n"));
    auto play = [&](const std::string& name, bool blocked) {
        fs::remove_all(dir / "data");
        fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
                 fs::copy_options::recursive);
        if (blocked) fs::create_directories(storeFile().string() + ".prev/x");
        const fs::path shots = dir / name;
        auto r = run({"--headless", "--frames", "90", "--data-dir", (dir / "data").string(), "--script",
                      (dir / "tap.txt").string(), "--shot-at", "90", "--out", shots.string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return rt::Png::readFile((shots / "frame-00090.png").string());
    };
    const auto clear = play("clear", false);
    const auto saved = TempDir::readBytes(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" /
                                          "after_three_duels" / "stores" / storeFile().filename());
    const auto blocked = play("blocked", true);
    EXPECT_EQ(TempDir::readBytes(storeFile()), saved);
    EXPECT_TRUE(fs::is_directory(storeFile().string() + ".prev/x"));
    const std::string log = TempDir::read(dir / "data" / "debug.log");
    EXPECT_NE(log.find("cannot keep the previous save: Is a directory"), std::string::npos) << log;
    ASSERT_TRUE(clear && blocked);
    // The alert over the map (the box alone is compared, the map around it being the map's own
    // tests' concern), where the same run with the way clear shows the map alone.
    const rt::Rectangle box(130, 190, 696, 196);
    auto alert = std::make_shared<rt::BitmapData>(static_cast<int>(box.width), static_cast<int>(box.height));
    alert->copyPixels(*blocked, box, rt::Point(0, 0));
    EXPECT_TRUE(golden::matches(*alert, "e2e", "save_blocked_by_previous_folder"));
    EXPECT_GT(golden::differentPixels(*clear, *blocked), 10000);
}

}  // namespace
