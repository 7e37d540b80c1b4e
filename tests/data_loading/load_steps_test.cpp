// The battle load, one step per frame: the phases a battle of each mode passes through, a second
// battle that finds its files loaded, files that fail and are tried again, and a file that never
// loads, which stops the load with its name instead of hanging. Also the two other loaders on the
// same tables: the whole pack at once, and a sprite loaded during play without a loading screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Bt_troop.h"
#include "Data/DataFile.h"
#include "Data/DataFileAhead.h"
#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Data/LimbInfoFile.h"
#include "Data/LoadedFiles.h"
#include "Data/Spt.h"
#include "Data/SptReadAhead.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "Game/loading/FileRequests.h"
#include "Game/world/World.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "rt/system/Scheduler.h"
#include "rt/system/WorkerPool.h"
#include "support/LoadedData.h"
#include "support/TempDir.h"

namespace data_loading {
namespace {

namespace fs = std::filesystem;
using Data::Global;
using Game::C;

const fs::path kPack = fs::path(TOLLVANE_BINARY_DIR) / "content";

std::string phase() {
    if (!Global::loading) return Global::loadFailedFile ? "stopped" : "done";
    if (!Global::globalDatLoaded) return "global data";
    if (!Global::allBgiLoaded) return "stage file";
    if (!Global::demandSptLoaded) return "sprites";
    if (!Global::demandLmiLoaded) return "limb pictures";
    return "pictures";
}

// One row per frame: the phase the step worked in and the progress it left.
struct Row {
    int step;
    std::string phase;
    int percent;
};

class LoadStepsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Paths::setDataDir(data.str());
        rt::Paths::setContentDir(kPack.string());
        rt::SharedObject::resetCache();
        rt::Scheduler::clear();
        rt::Clock::setVirtual(true);
        rt::Random::seed(5);
        Data::G_Assets::init();
        testsupport::resetLoadedData();
        Global::init();
        Data::G::init();
        Game::World::region.clear();
        for (auto& [id, rec] : Global::pow) {
            rec->state = "a";
            rec->c = 1000;
        }
    }
    void TearDown() override {
        rt::Scheduler::clear();
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
        rt::Paths::setContentDir("");
        rt::Clock::setVirtual(false);
        testsupport::resetLoadedData();
    }

    // Sets up the match as the set-up screen leaves it and starts the load.
    void start(int mode, int act, int stage) {
        Global::playing_act = act;
        Global::playing_mode = mode;
        Global::playing_round = stage;
        const Data::StageEntry* e = Global::FindStageEntry(act, mode, stage);
        ASSERT_NE(e, nullptr);
        Global::playing_bg = e->firstBg().value_or("");
        Global::ClearRuleParameters();
        Global::SetRuleParameters(act, mode, stage);
        Global::gamesetup_hero = {Data::GameContent::heroId(1), Data::GameContent::heroId(2)};
        Global::story_gen_char.clear();
        Global::StartLoad();
        if (mode == C::mode_mission || mode == C::mode_training) {
            if (!Global::bgToLoad_hash[Global::playing_bg]) {
                Global::bgToLoad.push_back(Global::playing_bg);
                Global::bgToLoad_hash[Global::playing_bg] = true;
            }
        }
    }
    // Frames until the load ends (or the limit); the runtime's completions run between frames,
    // and each frame moves the clock on by 33 ms.
    std::vector<Row> run(int limit = 2000) {
        std::vector<Row> rows;
        for (int step = 1; Global::loading && step <= limit; ++step) {
            const std::string p = phase();
            Global::Loading();
            rows.push_back({step, p, Global::loadpercent});
            rt::Clock::advance(33);
            rt::Scheduler::runPending();
        }
        return rows;
    }
    // Folds the rows into "phase: frames" runs, the table the report shows.
    static std::string table(const std::vector<Row>& rows) {
        std::ostringstream s;
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i;
            while (j < rows.size() && rows[j].phase == rows[i].phase) ++j;
            s << rows[i].phase << ": frames " << rows[i].step << "-" << rows[j - 1].step << ", "
              << rows[i].percent << "% -> " << rows[j - 1].percent << "%\n";
            i = j;
        }
        return s.str();
    }

    TempDir data{"data_loading"};
};

struct ModeCase {
    const char* name;
    int mode, act, stage;
};

class EveryMode : public LoadStepsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EveryMode, LoadsInBoundedStepsAndASecondBattleReusesTheFiles) {
    const ModeCase c = GetParam();
    start(c.mode, c.act, c.stage);
    const auto first = run();
    ASSERT_FALSE(Global::loading) << table(first);
    ASSERT_FALSE(Global::loadFailedFile) << *Global::loadFailedFile;
    EXPECT_EQ(first[0].phase, "global data");
    EXPECT_EQ(first[0].percent, 1);
    EXPECT_EQ(first[1].phase, "stage file");
    EXPECT_EQ(first[1].percent, 2);
    // Every sprite the match names is loaded with its pictures.
    for (const auto& path : Global::sptFilesToLoad)
        EXPECT_TRUE(Global::spt.count(path) && Global::spt[path]) << path;
    for (const auto& [path, unused] : Global::bmpFilesToLoad)
        EXPECT_TRUE(Global::bitmapData.count(path) && Global::bitmapData[path]) << path;
    // The pack carries no shadow pictures: characters are drawn without them, and nothing waits.
    EXPECT_FALSE(Global::pngByteArray.count("png_global/shadow.png") && !Global::shadowBmH);
    RecordProperty("steps", table(first));
    std::cout << c.name << " (first battle)\n" << table(first);

    start(c.mode, c.act, c.stage);
    const auto second = run();
    ASSERT_FALSE(Global::loading);
    std::cout << c.name << " (second battle)\n" << table(second);
    // The sprites and limb pictures are in memory: one frame each; only stage pictures decode anew.
    int spriteFrames = 0, limbFrames = 0;
    for (const auto& r : second) {
        spriteFrames += r.phase == "sprites";
        limbFrames += r.phase == "limb pictures";
    }
    EXPECT_EQ(spriteFrames, 1);
    EXPECT_EQ(limbFrames, 1);
    EXPECT_LT(second.size(), first.size());
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryMode,
                         ::testing::Values(ModeCase{"tutorial", C::mode_tutorial, 0, 0},
                                           ModeCase{"duel", C::mode_duel, 0, 0},
                                           ModeCase{"mission", C::mode_mission, 0, 0},
                                           ModeCase{"story", C::mode_story, 0, 0},
                                           ModeCase{"battle", C::mode_battle, 0, 0},
                                           ModeCase{"tournament", C::mode_tournament, 1, 0},
                                           ModeCase{"training", C::mode_training, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every army battle of the campaign: each troop its formation strings name (to hire, to field at the
// start or to spring from an ambush) has its sprite among the files the load asks for, and so is
// raised on the field.
TEST_F(LoadStepsTest, EveryArmyBattleLoadsTheSpriteOfEveryTroopItNames) {
    int battles = 0;
    std::set<std::string> named;
    for (int act = 0; act < static_cast<int>(Global::stage_setting.size()); ++act) {
        const auto& modes = Global::stage_setting[static_cast<std::size_t>(act)];
        if (C::mode_battle >= static_cast<int>(modes.size())) continue;
        for (int stage = 0; stage < static_cast<int>(modes[C::mode_battle].size()); ++stage) {
            const Data::StageEntry* e = Global::FindStageEntry(act, C::mode_battle, stage);
            if (!e || !e->troops) continue;
            start(C::mode_battle, act, stage);
            ++battles;
            const std::set<std::string> asked(Global::sptFilesToLoad.begin(), Global::sptFilesToLoad.end());
            for (const std::string& formation : *e->troops)
                for (const char c : formation) {
                    if (!Data::IsTroopChar(c)) continue;
                    const std::string id = Data::TroopKindOf(c).spt_id;
                    named.insert(id);
                    EXPECT_TRUE(asked.count("spt_data/" + id + Global::exte))
                        << "act " << act << " stage " << stage << ": troop " << id << " is not loaded";
                }
        }
    }
    EXPECT_GT(battles, 40);
    // The table's battles field every kind of soldier, the rarer ones included.
    for (const char* id : {"z_woman01", "z_iceman", "z_skull"}) EXPECT_TRUE(named.count(id)) << id;
}

// Sprite files read ahead on worker threads stand in for the loader's own decode only when they
// come from the very bytes the loader read: other bytes are decoded by the loader as before.
TEST_F(LoadStepsTest, ASpriteReadAheadServesOnlyTheSameBytes) {
    if (rt::WorkerPool::workerCount() == 0) GTEST_SKIP() << "nothing is read ahead on a single core";
    const std::string same = "spt_data/horse.spt", changed = "spt_data/horse_monster.spt";
    Data::SptReadAhead::Add({same, changed});
    const auto bytesOf = [](const std::string& path) {
        const Data::EmbeddedFile* file = Global::sptFilesEmbedded.find(path);
        return file ? file->newInstance() : nullptr;
    };
    auto sameBytes = bytesOf(same);
    auto changedBytes = bytesOf(changed);
    ASSERT_TRUE(sameBytes && changedBytes);
    changedBytes->data().back() ^= 1;
    EXPECT_FALSE(Data::SptReadAhead::Take(changed, *changedBytes));
    // Taken before a worker began it, a file is not read ahead at all; once begun, it is the decode
    // the loader would have made.
    if (auto ahead = Data::SptReadAhead::Take(same, *sameBytes)) {
        ASSERT_TRUE(ahead->sprite);
        EXPECT_EQ(ahead->tag, "Spt");
        rt::ByteArray again(sameBytes->data());
        auto inflated = Data::DataFile::Inflate(again);
        std::string tag;
        auto direct = Data::Spt::DecodeFromBytes(*inflated, tag);
        EXPECT_EQ(ahead->sprite->id, direct->id);
        EXPECT_EQ(ahead->sprite->frame.size(), direct->frame.size());
        EXPECT_EQ(Data::Spt::SaveBytes(ahead->sprite).data(), Data::Spt::SaveBytes(direct).data());
    }
    // Taken once: a second take finds nothing.
    EXPECT_FALSE(Data::SptReadAhead::Take(same, *sameBytes));
}

// The stage file and limb-picture files read ahead on worker threads stand in for the loader's own
// reading only when they come from the very bytes the loader read: the same stages, the same
// inflated bytes; other bytes are read by the loader as before.
TEST_F(LoadStepsTest, AStageOrLimbFileReadAheadServesOnlyTheSameBytes) {
    if (rt::WorkerPool::workerCount() == 0) GTEST_SKIP() << "nothing is read ahead on a single core";
    const std::string stagePath = "bgi_data/bg0.bgi", same = "lmi_data/bg.lmi", changed = "lmi_data/item.lmi";
    const Data::EmbeddedFile* sameFile = Global::lmiFilesEmbedded.find(same);
    const Data::EmbeddedFile* changedFile = Global::lmiFilesEmbedded.find(changed);
    ASSERT_TRUE(sameFile && changedFile);
    Data::DataFileAhead::AddStageFile(stagePath, Global::bg0Bgi);
    Data::DataFileAhead::AddLimbFile(same, *sameFile);
    Data::DataFileAhead::AddLimbFile(changed, *changedFile);
    EXPECT_EQ(Data::DataFileAhead::Count(), 3u);
    auto stageBytes = Global::bg0Bgi.newInstance();
    auto sameBytes = sameFile->newInstance();
    auto changedBytes = changedFile->newInstance();
    ASSERT_TRUE(stageBytes && sameBytes && changedBytes);
    changedBytes->data().back() ^= 1;
    EXPECT_FALSE(Data::DataFileAhead::TakeLimbFile(changed, *changedBytes));
    // Asked as the other kind, a file is not served.
    EXPECT_FALSE(Data::DataFileAhead::TakeStageFile(same, *sameBytes));
    Data::DataFileAhead::AddLimbFile(same, *sameFile);
    // Taken before a worker began it, a file is not read ahead at all; once begun, it is what the
    // loader would have read.
    if (auto inflated = Data::DataFileAhead::TakeLimbFile(same, *sameBytes)) {
        rt::ByteArray again(sameBytes->data());
        EXPECT_EQ(inflated->data(), Data::DataFile::Inflate(again)->data());
        EXPECT_EQ(inflated->position(), 0u);
    }
    if (auto stage = Data::DataFileAhead::TakeStageFile(stagePath, *stageBytes)) {
        rt::ByteArray again(stageBytes->data());
        auto direct = Data::BgInfoFile::DecodeFromBytes(*Data::DataFile::Inflate(again));
        EXPECT_EQ(stage->bg.size(), direct->bg.size());
        EXPECT_EQ(Data::BgInfoFile::SaveBytes(stage).data(), Data::BgInfoFile::SaveBytes(direct).data());
    }
    // Taken once: a second take finds nothing, and nothing is left.
    EXPECT_FALSE(Data::DataFileAhead::TakeLimbFile(same, *sameBytes));
    EXPECT_FALSE(Data::DataFileAhead::TakeStageFile(stagePath, *stageBytes));
    EXPECT_EQ(Data::DataFileAhead::Count(), 0u);
}

// A content pack whose file is missing or damaged: the embedded copy fails, two fetches by relative
// path fail, and the load stops naming the file; the debug log has one line saying so.
struct BadFile {
    const char* name;
    const char* path;
    bool damage;  // false: the file is missing
};

class BadPack : public LoadStepsTest, public ::testing::WithParamInterface<BadFile> {
  protected:
    void SetUp() override {
        LoadStepsTest::SetUp();
        fs::copy(kPack, pack.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        rt::Paths::setContentDir(pack.str());
    }
    TempDir pack{"bad_pack"};
};

TEST_P(BadPack, StopsWithTheFileNamedAfterItsTries) {
    const BadFile b = GetParam();
    const fs::path file = pack.path() / b.path;
    if (b.damage) {
        auto bytes = TempDir::readBytes(file);
        ASSERT_GT(bytes.size(), 64u);
        for (std::size_t k = 16; k < bytes.size(); k += 7) bytes[k] ^= 0x5A;
        TempDir::write(file, bytes);
    } else {
        fs::remove(file);
    }
    rt::Log::Capture capture;
    start(C::mode_duel, 0, 0);
    Global::gamesetup_hero = {Data::GameContent::heroId(3)};
    const auto rows = run();
    std::cout << b.name << "\n" << table(rows);
    ASSERT_TRUE(Global::loadFailedFile);
    EXPECT_EQ(*Global::loadFailedFile, b.path);
    EXPECT_FALSE(Global::loading);
    EXPECT_EQ(Global::fileLoadError[b.path], 3);
    int stopLines = 0;
    for (const auto& line : capture.lines())
        stopLines += line.find("Loading stopped: " + std::string(b.path)) != std::string::npos;
    EXPECT_EQ(stopLines, 1);
    EXPECT_FALSE(fs::exists(rt::SharedObject::getLocal("tollvane")->filePath())) << "nothing was saved";
    // Nothing decoded ahead for the stopped load is kept.
    EXPECT_EQ(Data::SptReadAhead::Count(), 0u);
    EXPECT_EQ(Data::DataFileAhead::Count(), 0u);
    EXPECT_EQ(Data::loading::PicturesAheadCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadPack,
                         ::testing::Values(BadFile{"MissingSprite", "spt_data/horse.spt", false},
                                           BadFile{"DamagedSprite", "spt_data/item.spt", true},
                                           BadFile{"MissingLimbFile", "lmi_data/item.lmi", false},
                                           BadFile{"DamagedLimbFile", "lmi_data/bg.lmi", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every picture the loaded limb-picture files carry is decoded.
void expectEveryPictureDecoded() {
    for (const auto& [name, bytes] : Global::pngByteArray) {
        const auto it = Global::bitmapData.find(name);
        EXPECT_TRUE(it != Global::bitmapData.end() && it->second) << name;
    }
}

// The whole pack in one sweep, a call a frame: sprites (0-45 %), limb pictures (45-70 %), the stage
// file, then every picture (70-100 %); the progress text shows while it works and is gone at the end.
TEST_F(LoadStepsTest, TheAllAtOnceLoaderLoadsTheWholePackInBoundedCalls) {
    Global::beginloading = true;
    std::vector<int> percents;
    bool textShown = false;
    for (int call = 0; Global::beginloading && call < 3000; ++call) {
        Global::LoadAllData();
        percents.push_back(Global::loadpercent);
        textShown = textShown || Global::loadingText.find("Loading Data.. Please Wait..") == 0;
        rt::Clock::advance(33);
        rt::Scheduler::runPending();
    }
    ASSERT_FALSE(Global::beginloading) << percents.size() << " calls, at " << percents.back() << "%";
    EXPECT_TRUE(Global::globalDatLoaded && Global::allSptLoaded && Global::allLmiLoaded &&
                Global::allBgiLoaded);
    for (const auto& path : Global::sptFiles)
        EXPECT_TRUE(Data::LoadedFiles::loaded(Global::spt, path)) << path;
    for (const auto& path : Global::lmiFiles)
        EXPECT_TRUE(Data::LoadedFiles::loaded(Global::limbInfoFile, path)) << path;
    expectEveryPictureDecoded();
    // Each limb-picture file is listed once, however many sprites name it.
    std::set<std::string> lmi(Global::lmiFiles.begin(), Global::lmiFiles.end());
    EXPECT_EQ(lmi.size(), Global::lmiFiles.size());
    EXPECT_EQ(percents.front(), 0);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << ::testing::PrintToString(percents);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(textShown);
    EXPECT_EQ(Global::loadingText, "");
}

// A sprite found to be needed during play, outside the start-up list: it is loaded with its limb
// pictures and their pictures, a step a call, and joins the lists of what is loaded.
TEST_F(LoadStepsTest, ASpriteNeededDuringPlayLoadsWithItsLimbPicturesAndPictures) {
    const std::string id = Data::GameContent::heroId(5);
    const std::string path = "spt_data/" + id + ".spt";
    std::erase(Global::sptFiles, path);
    Global::SeeIfNeedToLoadSpt(id);
    ASSERT_TRUE(Global::runtimeloading);
    Global::SeeIfNeedToLoadSpt(id);
    EXPECT_EQ(Global::loadingSptFiles, std::vector<std::string>{path}) << "queued once";
    int calls = 0;
    for (; Global::runtimeloading && calls < 3000; ++calls) {
        Global::RunTimeLoading();
        rt::Clock::advance(33);
        rt::Scheduler::runPending();
    }
    ASSERT_FALSE(Global::runtimeloading) << calls << " calls, at " << Global::loadpercent << "%";
    const auto sprite = Data::LoadedFiles::loaded(Global::sptHash, id);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(std::find(Global::sptFiles.begin(), Global::sptFiles.end(), path) != Global::sptFiles.end());
    for (const auto& f : sprite->lmiFiles) {
        EXPECT_TRUE(Data::LoadedFiles::loaded(Global::limbInfoFile, f)) << f;
        EXPECT_TRUE(std::find(Global::lmiFiles.begin(), Global::lmiFiles.end(), f) != Global::lmiFiles.end())
            << f;
    }
    expectEveryPictureDecoded();
    EXPECT_TRUE(Global::loadingSptFiles.empty() && Global::loadingLmiFiles.empty() &&
                Global::loadingBitmapFiles.empty());
    // Loaded now: asking again queues nothing.
    Global::SeeIfNeedToLoadSpt(id);
    EXPECT_FALSE(Global::runtimeloading);
}

// The spare world that owns what is drawn outside a battle: made once, seeing everything, and
// leaving the running battle's stage size alone.
TEST_F(LoadStepsTest, TheSpareWorldIsMadeOnceAndLeavesTheStageSize) {
    Game::World::dummyWorld.reset();
    Game::World::stageW = 1024;
    Game::World::stageH = 768;
    Global::InitDummyWorld();
    ASSERT_TRUE(Game::World::dummyWorld);
    const Game::World* first = Game::World::dummyWorld.get();
    Global::InitDummyWorld();
    EXPECT_EQ(Game::World::dummyWorld.get(), first);
    EXPECT_EQ(first->sclX2, 99999);
    EXPECT_EQ(first->sclY2, 99999);
    EXPECT_EQ(Game::World::stageW, 1024);
    EXPECT_EQ(Game::World::stageH, 768);
    Game::World::dummyWorld.reset();
    Game::World::stageW = 960;
    Game::World::stageH = 640;
}

}  // namespace
}  // namespace data_loading
