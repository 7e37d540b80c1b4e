// The loader slots that fetch sprite, limb-picture and stage files by relative path.
#include "Data/DownloadAddress.h"
#include "Data/DownloadSlots.h"
#include "SpriteDataFixture.h"
#include "rt/storage/Paths.h"
#include "rt/system/Clock.h"
#include "rt/system/Scheduler.h"

namespace sprite_data {
namespace {

// Fixture that serves downloads from a temporary content directory. A start only queues work on
// the scheduler; nothing completes until pump() runs, so a test can look at the loading state, or
// load the file by another way, between the two.
class LoaderSlots : public SpriteDataTest {
  protected:
    void SetUp() override {
        SpriteDataTest::SetUp();
        rt::Scheduler::clear();
        // Virtual time moves only through advance(), which makes the recorded start times exact.
        rt::Clock::setVirtual(true);
        rt::Paths::setContentDir(content.path().string());
        std::filesystem::create_directories(content.path() / "spt_data");
        std::filesystem::create_directories(content.path() / "lmi_data");
    }
    // Scheduler, content directory and clock are global state, so they are put back before the
    // next test runs.
    void TearDown() override {
        rt::Scheduler::clear();
        rt::Paths::setContentDir("");
        rt::Clock::setVirtual(false);
        SpriteDataTest::TearDown();
    }
    void put(const std::string& rel, const rt::ByteArray& bytes) {
        DataFile::WriteFile(content.path() / rel, bytes);
    }
    // Running a task may queue another, so this repeats until none is pending.
    static void pump() {
        while (rt::Scheduler::pendingCount() > 0) rt::Scheduler::runPending();
    }
    TempDir content{"loader_slots"};
    rt::Log::Capture log;
};

TEST_F(LoaderSlots, StartsAreCountedAndCompletionRegistersTheSprite) {
    const std::string name = "spt_data/hero.spt";
    put(name, spriteFile(makeSprite("hero")));
    rt::Clock::advance(1000);
    Spt::LoadFromURL1(name);
    EXPECT_EQ(Spt::loadingURL(1), name);
    // The first start counts as trial 0; only a repeated start of the same file raises the number.
    EXPECT_EQ(Global::reloadTrial[name], 0);
    EXPECT_EQ(Global::startLoadTime[name], 1000);
    EXPECT_TRUE(LoadedFiles::isLoading(Global::spt, name));
    Spt::LoadFromURL2(name);  // a stalled file started again on another slot
    EXPECT_EQ(Global::reloadTrial[name], 1);

    rt::Clock::advance(500);
    pump();
    auto spt = LoadedFiles::loaded(Global::spt, name);
    ASSERT_TRUE(spt);
    EXPECT_EQ(spt->id, "hero");
    EXPECT_EQ(Global::sptHash["hero"], spt);
    EXPECT_FALSE(Spt::loadingURL(1));
    EXPECT_FALSE(Spt::loadingURL(2));
    // The clock stood at 1000 at the start and moved by 500 before the slots ran: 1000 + 500.
    EXPECT_EQ(Global::startLoadTime[name], 1500);  // progress moved the wait start
    // Both slots finished the same file; the one that came second found it loaded, and that is no
    // error.
    EXPECT_EQ(Global::fileLoadError.count(name), 0u);

    // A start for a loaded file records nothing but still runs and frees its slot.
    Spt::LoadFromURL3(name);
    // Still 1 from the second start: the third one was not counted.
    EXPECT_EQ(Global::reloadTrial[name], 1);
    pump();
    EXPECT_EQ(LoadedFiles::loaded(Global::spt, name), spt);
    EXPECT_FALSE(Spt::loadingURL(3));
}

TEST_F(LoaderSlots, FailuresAreCountedAndFreeTheFile) {
    const std::string missing = "spt_data/missing.spt";
    const std::string wrong = "spt_data/wrong.spt";
    // This file exists and unpacks, but carries the tag of a limb-picture file, so it fails in the
    // reader rather than in the fetch.
    put(wrong, taggedFile("limbInfo"));
    Spt::LoadFromURL1(missing);
    Spt::LoadFromURL2(wrong);
    pump();
    for (const std::string& name : {missing, wrong}) {
        EXPECT_EQ(Global::fileLoadError[name], 1) << name;
        // The loading marker has to go with the failure, otherwise the file would look as if it
        // were still on its way.
        EXPECT_FALSE(Global::spt.count(name)) << name;
        EXPECT_FALSE(Global::startLoadTime.count(name)) << name;
        EXPECT_TRUE(log.contains(" error " + name + " 1")) << name;
    }
    EXPECT_TRUE(log.contains("Invalid Sprite file."));
    EXPECT_FALSE(Spt::loadingURL(1) || Spt::loadingURL(2));
    Spt::LoadFromURL1(missing);
    pump();
    // The error count is kept across attempts, here from 1 to 2, while the table entry is removed
    // each time.
    EXPECT_EQ(Global::fileLoadError[missing], 2);
}

// A slot that fails after an embedded copy (or another slot) loaded the same file keeps that file.
TEST_F(LoaderSlots, AStaleSlotFailureKeepsTheLoadedFile) {
    const std::string name = "spt_data/hero.spt";
    rt::ByteArray damaged = spriteFile(makeSprite("hero"));
    // Flipping the bits of one byte near the end gives a file that can be fetched but not decoded.
    damaged.data()[damaged.length() - 2] ^= 0xff;
    put(name, damaged);
    Spt::LoadFromURL1(name);
    // The order matters: the slot has started but not run, so its failure arrives after this copy
    // is registered.
    auto embedded = readSprite(spriteFile(makeSprite("hero")), name);
    pump();
    EXPECT_EQ(Global::fileLoadError[name], 1);
    // The failure is counted, yet cleaning up may remove only a loading marker and not a file that
    // is already there.
    EXPECT_EQ(LoadedFiles::loaded(Global::spt, name), embedded);
    EXPECT_FALSE(Spt::loadingURL(1));

    const std::string lmi = "lmi_data/a.lmi";
    put(lmi, rt::ByteArray(std::vector<std::uint8_t>{1, 2, 3}));  // not a data file at all
    LimbInfoFile::LoadFromURL4(lmi);
    // A file without pictures or limbs is still valid, which is enough to have something
    // registered under the key.
    rt::ByteArray good = LimbInfoFile().SaveBytes();
    auto file = LimbInfoFile::LoadFromCompressedBytes(good, lmi);
    pump();
    EXPECT_EQ(Global::fileLoadError[lmi], 1);
    EXPECT_EQ(LoadedFiles::loaded(Global::limbInfoFile, lmi), file);
}

TEST_F(LoaderSlots, LimbPictureSlots) {
    const std::string key = "lmi_data/a.lmi";
    LimbInfoFile f;
    auto limb = std::make_shared<Limb>();
    limb->name = "arm";
    f.limbs.push_back(limb);
    rt::ByteArray bytes = f.SaveBytes();
    put(key, bytes);
    LimbInfoFile::LoadFromURL9(key);
    LimbInfoFile::LoadFromURL5(key);
    // Trials are counted per file and not per slot: slot 9 made trial 0, slot 5 trial 1.
    EXPECT_EQ(Global::reloadTrial[key], 1);
    EXPECT_TRUE(LoadedFiles::isLoading(Global::limbInfoFile, key));
    pump();
    auto file = LoadedFiles::loaded(Global::limbInfoFile, key);
    ASSERT_TRUE(file);
    EXPECT_TRUE(Global::limb.count("arm"));
    EXPECT_FALSE(LimbInfoFile::loadingURL(9) || LimbInfoFile::loadingURL(5));

    LimbInfoFile::LoadFromURL1("lmi_data/none.lmi");
    pump();
    EXPECT_EQ(Global::fileLoadError["lmi_data/none.lmi"], 1);
    EXPECT_FALSE(Global::limbInfoFile.count("lmi_data/none.lmi"));
}

TEST_F(LoaderSlots, StageFileDownload) {
    auto file = std::make_shared<BgInfoFile>();
    file->bg.push_back(std::make_shared<Bg>());
    file->bg[0]->id = "s1";
    rt::ByteArray bytes = BgInfoFile::SaveBytes(file);
    std::filesystem::create_directories(content.path() / "bgi_data");
    put("bgi_data/bg0.bgi", bytes);
    // Stage files have one slot, so there is no slot number and loadingURL is a plain member.
    BgInfoFile::LoadFromURL("bgi_data/bg0.bgi");
    EXPECT_TRUE(LoadedFiles::isLoading(Global::bgInfoFile, "bgi_data/bg0.bgi"));
    pump();
    EXPECT_TRUE(LoadedFiles::loaded(Global::bgInfoFile, "bgi_data/bg0.bgi"));
    EXPECT_TRUE(Global::bg.find("s1"));
    EXPECT_FALSE(BgInfoFile::loadingURL);

    // A well-formed file with the sprite tag: the stage reader must refuse it, and the single slot
    // must be free again.
    put("bgi_data/bad.bgi", taggedFile("Spt"));
    BgInfoFile::LoadFromURL("bgi_data/bad.bgi");
    pump();
    EXPECT_EQ(Global::fileLoadError["bgi_data/bad.bgi"], 1);
    EXPECT_FALSE(Global::bgInfoFile.count("bgi_data/bad.bgi"));
    EXPECT_FALSE(BgInfoFile::loadingURL);
}

// The slot logic is one class with the kind of file as a parameter: a kind of its own loads through
// its own table and reader, its slots share nothing with the sprite slots running at the same time,
// and its start and reader-error lines reach the game's debug log.
TEST_F(LoaderSlots, AKindOfFileIsAParameter) {
    rt::TextField& debugLog = attachDebugLog();
    LoadedFiles::Table<std::string> things;
    // The slots keep their current keys in this array owned by the caller; its two elements are
    // slots 1 and 2.
    std::array<std::optional<std::string>, 2> keys;
    DownloadSlots slots{{.what = "Thing file",
                         .startLine = "Thing:",
                         .cacheBusting = false,
                         .table = DownloadSlots::TableOf(things),
                         .read =
                             [&things](rt::ByteArray& bytes, const std::string& key) {
                                 // An error thrown here is counted for the file, and its text is
                                 // logged behind the kind's name and the key.
                                 if (bytes.readUTF() != "thing") throw rt::DataError("Invalid thing file.");
                                 things[key] = std::make_shared<std::string>(key);
                             }},
                        keys};
    const std::string good = "spt_data/a.thing", bad = "spt_data/b.thing", hero = "spt_data/hero.spt";
    put(good, taggedFile("thing"));
    put(bad, taggedFile("Spt"));
    put(hero, spriteFile(makeSprite("hero")));
    slots.start(1, good);
    slots.start(2, bad);
    slots.start(3, good);  // no such slot: nothing happens
    Spt::LoadFromURL1(hero);
    // A start on slot 3 that was counted would have made this 1.
    EXPECT_EQ(Global::reloadTrial[good], 0);
    EXPECT_TRUE(LoadedFiles::isLoading(things, bad));
    // The file is marked as loading in its own table only.
    EXPECT_FALSE(Global::spt.count(good));

    pump();
    EXPECT_TRUE(LoadedFiles::loaded(things, good));
    EXPECT_FALSE(things.count(bad));
    EXPECT_EQ(Global::fileLoadError[bad], 1);
    // Both slots are free again, the one that succeeded and the one that failed.
    EXPECT_FALSE(keys[0] || keys[1]);
    EXPECT_TRUE(LoadedFiles::loaded(Global::spt, hero));
    EXPECT_FALSE(Spt::loadingURL(1));
    for (const std::string& line : {"Thing:" + good, "Thing:" + bad, "LoadFromURL:" + hero,
                                    "Thing file " + bad + ": Invalid thing file."})
        EXPECT_NE(debugLog.text().find(line), std::string::npos) << line;
    EXPECT_TRUE(log.contains(" error " + bad + " 1"));
}

TEST_F(LoaderSlots, RequestAddresses) {
    const std::string a = DownloadAddress::Make("spt_data/x.spt");
    const std::string b = DownloadAddress::Make("spt_data/x.spt");
    const std::string head = "./spt_data/x.spt?random=";
    EXPECT_EQ(a.substr(0, head.size()), head);
    EXPECT_EQ(b.substr(0, head.size()), head);
    // The random part differs between requests for the same file, so the two addresses are not
    // equal.
    EXPECT_NE(a, b);
    // Mapping back drops the leading "./" and the query, which gives the relative path that was
    // asked for.
    EXPECT_EQ(DownloadAddress::ContentPath(a), "spt_data/x.spt");
}

}  // namespace
}  // namespace sprite_data
