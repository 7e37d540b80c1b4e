// The save store: what the player keeps between runs must survive crashes, damage and hostile names.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"
#include "support/TempDir.h"

namespace {

using rt::SharedObject;
using rt::Value;

class SharedObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Paths::setDataDir(dir.str());
        SharedObject::resetCache();
        SharedObject::setFlushHook(nullptr);
    }
    void TearDown() override {
        SharedObject::resetCache();
        SharedObject::setFlushHook(nullptr);
        rt::Paths::setDataDir("");
    }

    // Opens the store as a new run of the game would.
    static std::shared_ptr<SharedObject> reopen(const std::string& name, const std::string& path = "") {
        SharedObject::resetCache();
        return SharedObject::getLocal(name, path);
    }

    static Value sampleProfile() {
        Value data = Value::newObject();
        data.set("act_reached", 3);
        data.set("player_id", "4812345678901234567");
        data.set("lv_adjust", -0.75);
        data.set("intro_done", true);
        data.set("training_date", rt::DateValue{315532800000.0});
        data.set("by_code", Value::null());
        Value pow = Value::newArray();
        pow.array()->dense = {Value(1000), Value(), Value(), Value(5000)};  // holes for locked heroes
        data.set("pow_c", pow);
        Value stages = Value::newArray();
        for (int act = 0; act < 3; ++act) {
            Value row = Value::newArray();
            for (int mode = 0; mode < 16; ++mode) row.array()->dense.push_back(Value(act * 16 + mode));
            stages.array()->dense.push_back(row);
        }
        data.set("stages", stages);
        Value referral = Value::newObject();
        referral.set("name", "Friend \xE5\x8F\x8B");
        data.set("referrals", referral);
        return data;
    }

    TempDir dir{"shared_object"};
};

TEST_F(SharedObjectTest, SameNameAndPathGiveTheSameStore) {
    auto a = SharedObject::getLocal("tollvane");
    auto b = SharedObject::getLocal("tollvane");
    auto settings = SharedObject::getLocal("tollvane", "/");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, settings);
    EXPECT_NE(a->filePath(), settings->filePath());
    EXPECT_TRUE(a->data.isObject());
    EXPECT_EQ(a->data.object()->members.size(), 0u);
}

TEST_F(SharedObjectTest, FlushedDataReadsBackEqualInTheNextRun) {
    auto so = SharedObject::getLocal("tollvane");
    so->data = sampleProfile();
    ASSERT_TRUE(so->flush());

    auto again = reopen("tollvane");
    EXPECT_NE(again, so);
    EXPECT_TRUE(again->data.deepEquals(sampleProfile()));
    EXPECT_TRUE(again->data.get("by_code").isNull());
    EXPECT_TRUE(again->data.get("pow_c").at(1).isUndefined());
    EXPECT_EQ(again->data.get("training_date").dateValue().time, 315532800000.0);

    // The settings store of the same name is a separate file.
    EXPECT_EQ(reopen("tollvane", "/")->data.object()->members.size(), 0u);
}

TEST_F(SharedObjectTest, LaterFlushReplacesEarlierContent) {
    auto so = SharedObject::getLocal("tollvane");
    so->data.set("total_win", 1);
    ASSERT_TRUE(so->flush());
    so->data.set("total_win", 2);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(reopen("tollvane")->data.get("total_win").toInt(), 2);
    // No temporary file stays behind: the store and the generation before it.
    const std::string file = "stores/" + SharedObject::fileNameFor("tollvane", "");
    EXPECT_EQ(TempDir::filesBelow(dir.str()), (std::vector<std::string>{file, file + ".prev"}));
    EXPECT_EQ(SharedObject::decode(TempDir::readBytes(dir / (file + ".prev"))).get("total_win").toInt(), 1);
}

TEST_F(SharedObjectTest, ClearEmptiesTheStoreAndDeletesItsFile) {
    auto so = SharedObject::getLocal("tollvane");
    so->data.set("crazy", true);
    ASSERT_TRUE(so->flush());
    so->clear();
    EXPECT_EQ(so->data.object()->members.size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(so->filePath()));
    EXPECT_FALSE(reopen("tollvane")->data.has("crazy"));
}

// A crash at any point of a flush leaves the old content or the new one, never a mix or nothing.
TEST_F(SharedObjectTest, CrashDuringFlushLeavesOldOrNewContent) {
    struct Case {
        SharedObject::FlushStep step;
        bool expectNew;
    };
    const Case cases[] = {{SharedObject::FlushStep::HalfWritten, false},
                          {SharedObject::FlushStep::TempSynced, false},
                          {SharedObject::FlushStep::Renamed, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        auto so = reopen("tollvane");
        so->data = Value::newObject();
        so->data.set("generation", "old");
        so->data.set("stages", sampleProfile().get("stages"));
        ASSERT_TRUE(so->flush());

        so->data.set("generation", "new");
        so->data.set("total_win", 99);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child dies at the step without any clean-up, as a power cut would leave it.
            SharedObject::setFlushHook([&c](SharedObject::FlushStep step) {
                if (step == c.step) ::_exit(0);
            });
            so->flush();
            ::_exit(1);  // the hook was not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);

        rt::Log::Capture log;
        auto after = reopen("tollvane");
        EXPECT_EQ(after->data.get("generation").toString(), c.expectNew ? "new" : "old");
        EXPECT_EQ(after->data.get("total_win").isUndefined(), !c.expectNew);
        EXPECT_TRUE(after->data.get("stages").deepEquals(sampleProfile().get("stages")));
        EXPECT_FALSE(log.contains("damaged"));
        // Whatever the crash left, the next flush works and nothing stays behind.
        EXPECT_TRUE(after->flush());
        const std::string file = "stores/" + SharedObject::fileNameFor("tollvane", "");
        EXPECT_EQ(TempDir::filesBelow(dir.str()), (std::vector<std::string>{file, file + ".prev"}));
    }
}

// A store that does not decode is kept aside under a new name and the game starts empty.
TEST_F(SharedObjectTest, DamagedStoreIsKeptAsideAndTheStoreStartsEmpty) {
    std::vector<std::uint8_t> good = SharedObject::encode(sampleProfile());
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;
    rt::ByteArray notAnObject;
    notAnObject.writeObject(Value("just a string"));
    rt::ByteArray trailing;
    trailing.writeObject(Value::newObject());
    trailing.writeByte(1);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty file", {}},
        {"random bytes", {0x0A, 0x0B, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x42}},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"flipped bit", flipped},
        {"top value not an object", SharedObject::wrapPayload(notAnObject.data())},
        {"bytes after the value", SharedObject::wrapPayload(trailing.data())},
        {"hostile AMF3 length", SharedObject::wrapPayload({0x06, 0xFF, 0xFF, 0xFF, 0xFF})},
    };
    const std::string file = SharedObject::storeDir() + "/" + SharedObject::fileNameFor("tollvane", "");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        TempDir::write(file, c.bytes);
        rt::Log::Capture log;
        auto so = reopen("tollvane");
        EXPECT_TRUE(so->data.isObject());
        EXPECT_EQ(so->data.object()->members.size(), 0u);
        EXPECT_TRUE(log.contains("damaged store")) << (log.lines().empty() ? "" : log.lines().back());
        // Every damaged file is kept, byte for byte, under its own number: none overwrites another.
        std::string aside = file + ".damaged-" + std::to_string(n);
        EXPECT_TRUE(log.contains(std::filesystem::path(aside).filename().string()));
        EXPECT_EQ(TempDir::readBytes(aside), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // The game goes on with a fresh store.
    auto so = reopen("tollvane");
    so->data.set("act_reached", 1);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(reopen("tollvane")->data.get("act_reached").toInt(), 1);
}

TEST_F(SharedObjectTest, OversizedStoreFileIsKeptAsideWithoutReadingIt) {
    const std::string file = SharedObject::storeDir() + "/" + SharedObject::fileNameFor("tollvane", "");
    TempDir::write(file, SharedObject::encode(sampleProfile()));
    std::filesystem::resize_file(file, SharedObject::kMaxFileBytes + 1);  // sparse: costs no disk
    rt::Log::Capture log;
    auto so = reopen("tollvane");
    EXPECT_EQ(so->data.object()->members.size(), 0u);
    EXPECT_TRUE(log.contains("larger than"));
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged-1"));
}

TEST_F(SharedObjectTest, FlushReportsFailureWhenTheFolderCannotBeCreated) {
    // The data folder lies below a regular file: no one, root included, can create it.
    TempDir::write(dir / "blocker", std::string("x"));
    rt::Paths::setDataDir(dir / "blocker/data");
    auto so = reopen("tollvane");
    so->data.set("total_win", 5);
    rt::Log::Capture log;
    EXPECT_FALSE(so->flush());
    EXPECT_TRUE(log.contains("flush failed"));
    EXPECT_EQ(so->data.get("total_win").toInt(), 5);  // the game keeps its data in memory
}

TEST_F(SharedObjectTest, FlushReportsFailureWhenTheStoreCannotBeReplacedAndKeepsTheOldFile) {
    auto so = SharedObject::getLocal("tollvane");
    so->data.set("total_win", 1);
    ASSERT_TRUE(so->flush());
    // Something that is not a file now stands where the store goes: the rename fails.
    std::filesystem::remove(so->filePath());
    std::filesystem::create_directories(so->filePath() + "/inside");
    so->data.set("total_win", 2);
    rt::Log::Capture log;
    EXPECT_FALSE(so->flush());
    EXPECT_TRUE(log.contains("flush failed"));
    EXPECT_FALSE(std::filesystem::exists(so->filePath() + ".tmp"));
}

TEST_F(SharedObjectTest, FlushReportsFailureInAReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    auto so = SharedObject::getLocal("tollvane");
    so->data.set("total_win", 1);
    ASSERT_TRUE(so->flush());
    ::chmod(SharedObject::storeDir().c_str(), 0500);
    so->data.set("total_win", 2);
    EXPECT_FALSE(so->flush());
    ::chmod(SharedObject::storeDir().c_str(), 0700);
    EXPECT_EQ(reopen("tollvane")->data.get("total_win").toInt(), 1);
}

TEST_F(SharedObjectTest, FlushRefusesDataThatIsNotAnObject) {
    auto so = SharedObject::getLocal("tollvane");
    so->data = Value(3);
    rt::Log::Capture log;
    EXPECT_FALSE(so->flush());
    EXPECT_TRUE(log.contains("not an object"));
}

// Names and paths are data: whatever they hold, the store stays a file inside the store folder.
TEST_F(SharedObjectTest, HostileNamesAndPathsStayInsideTheStoreFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"../x", ""},
        {"../../../../tmp/escaped", "../.."},
        {"/etc/passwd", "/etc"},
        {std::string("a\0b", 3), std::string("/\0/", 3)},
        {"..", ".."},
        {".", "."},
        {"", ""},
        {"a/b\\c:d*e?f", "/x/../y"},
        {std::string(5000, 'n'), std::string(5000, '/')},
        {"\xFF\xFE\x01\x7F", "\n"},
    };
    const std::string storeDir = SharedObject::storeDir();
    std::set<std::string> files;
    for (const auto& [name, path] : cases) {
        std::string fileName = SharedObject::fileNameFor(name, path);
        EXPECT_LE(fileName.size(), 64u);
        EXPECT_EQ(fileName.find('/'), std::string::npos);
        EXPECT_NE(fileName[0], '.');
        files.insert(fileName);
        auto so = SharedObject::getLocal(name, path);
        EXPECT_EQ(so->filePath(), storeDir + "/" + fileName);
        so->data.set("who", name + "|" + path);
        ASSERT_TRUE(so->flush());
    }
    EXPECT_EQ(files.size(), std::size(cases));  // no two stores share a file
    SharedObject::resetCache();
    for (const auto& [name, path] : cases)
        EXPECT_EQ(SharedObject::getLocal(name, path)->data.get("who").toString(), name + "|" + path);
    // Nothing was written anywhere but in the store folder.
    for (const std::string& f : TempDir::filesBelow(dir.str())) EXPECT_EQ(f.rfind("stores/", 0), 0u) << f;
    EXPECT_EQ(TempDir::filesBelow(dir.str()).size(), std::size(cases));
}

// Each flush keeps the store it replaces as the previous generation; when the current store is
// damaged, whatever the damage, or missing beside it, that generation stands in, is written back as the
// store at once and the damaged file is kept aside.
TEST_F(SharedObjectTest, ADamagedStoreFallsBackToThePreviousGeneration) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& file);
    };
    const Case cases[] = {
        {"truncated", [](const std::string& f) { std::filesystem::resize_file(f, 20); }},
        {"bit flipped",
         [](const std::string& f) {
             auto bytes = TempDir::readBytes(f);
             bytes[bytes.size() - 3] ^= 0x10;
             TempDir::write(f, bytes);
         }},
        {"emptied", [](const std::string& f) { std::filesystem::resize_file(f, 0); }},
        {"wrong version",
         [](const std::string& f) {
             auto bytes = TempDir::readBytes(f);
             bytes[7] = 9;
             TempDir::write(f, bytes);
         }},
        {"a folder in its place",
         [](const std::string& f) {
             std::filesystem::remove(f);
             std::filesystem::create_directories(f + "/x");
         }},
        {"missing", [](const std::string& f) { std::filesystem::remove(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SharedObject::storeDir());
        auto so = reopen("tollvane");
        for (int wins : {1, 2}) {
            so->data.set("total_win", wins);
            ASSERT_TRUE(so->flush());
        }
        const std::string file = so->filePath();
        c.damage(file);
        const bool missing = !std::filesystem::exists(file);
        rt::Log::Capture log;
        so = reopen("tollvane");
        EXPECT_EQ(so->data.get("total_win").toInt(), 1) << "the generation before the damaged one";
        EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::Restored);
        EXPECT_EQ(so->recovery().keptAs,
                  missing ? "" : "stores/" + std::filesystem::path(file).filename().string() + ".damaged-1");
        EXPECT_EQ(std::filesystem::exists(file + ".damaged-1"), !missing);
        EXPECT_TRUE(log.contains("restored from the previous save"));
        // Written back before anything else is saved: a run that ends here starts the next one from it.
        EXPECT_EQ(SharedObject::decode(TempDir::readBytes(file)).get("total_win").toInt(), 1);
        EXPECT_EQ(SharedObject::decode(TempDir::readBytes(file + ".prev")).get("total_win").toInt(), 1);
        EXPECT_FALSE(so->recovery().earlierRun);
        // A run that ends before the player is told leaves the recovery due for the next, until told.
        so = reopen("tollvane");
        EXPECT_EQ(so->data.get("total_win").toInt(), 1);
        EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::Restored);
        EXPECT_TRUE(so->recovery().earlierRun);
        so->recoveryTold();
        EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::None);
        so = reopen("tollvane");
        EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::None);
        EXPECT_FALSE(std::filesystem::exists(file + ".notice"));
        // The game goes on from there, and the restored store is the store of the next run.
        so->data.set("total_win", 3);
        ASSERT_TRUE(so->flush());
        so = reopen("tollvane");
        EXPECT_EQ(so->data.get("total_win").toInt(), 3);
        EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::None);
    }
}

// Without a previous generation that decodes the store starts empty; every damaged file is kept aside,
// and none is replaced by the new store's saves.
TEST_F(SharedObjectTest, WithoutAGoodPreviousGenerationTheStoreStartsEmptyAndSaysWhereTheDamagedFileIs) {
    struct Case {
        const char* what;
        const char* store;     // the store's content, nullptr for none
        const char* previous;  // the previous generation's, nullptr for none
    };
    const Case cases[] = {
        {"no previous", "also junk", nullptr},
        {"previous damaged too", "also junk", "junk"},
        {"no store, previous damaged", nullptr, "junk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SharedObject::storeDir());
        auto so = reopen("tollvane");
        so->data.set("total_win", 1);
        ASSERT_TRUE(so->flush());
        const std::string file = so->filePath(),
                          name = "stores/" + std::filesystem::path(file).filename().string();
        std::filesystem::remove(file);
        if (c.previous) TempDir::write(file + ".prev", std::string(c.previous));
        if (c.store) TempDir::write(file, std::string(c.store));
        so = reopen("tollvane");
        EXPECT_EQ(so->data.object()->members.size(), 0u);
        EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::Lost);
        const std::string storeKept = c.store ? name + ".damaged-1" : "";
        const std::string previousKept = c.previous ? name + ".prev.damaged-1" : "";
        EXPECT_EQ(so->recovery().keptAs, c.store ? storeKept : previousKept);
        EXPECT_EQ(so->recovery().previousKeptAs, c.store ? previousKept : "");
        // The new player's first saves, and a later run: the damaged files stay as they were.
        for (int wins : {1, 2}) {
            so->data.set("total_win", wins);
            ASSERT_TRUE(so->flush());
        }
        // Due until told, in a later run as well, with the same names.
        so = reopen("tollvane");
        EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::Lost);
        EXPECT_EQ(so->recovery().keptAs, c.store ? storeKept : previousKept);
        EXPECT_EQ(so->recovery().previousKeptAs, c.store ? previousKept : "");
        so->recoveryTold();
        so = reopen("tollvane");
        EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::None);
        EXPECT_EQ(so->data.get("total_win").toInt(), 2);
        if (c.store) {
            EXPECT_EQ(TempDir::read(dir / storeKept), c.store);
        }
        if (c.previous) {
            EXPECT_EQ(TempDir::read(dir / previousKept), c.previous);
        }
    }
}

// The previous generation is written by the same atomic replace: a kill at any step of a flush leaves
// the current store and the previous one whole. The same holds for the flush that writes a restored
// store back as it is opened: a kill there (or before it, which leaves the store as missing as a kill
// half-way through the write) leaves the restored save for the next run, and the damaged file aside.
TEST_F(SharedObjectTest, AKillDuringAFlushLeavesBothGenerationsWhole) {
    using Step = SharedObject::FlushStep;
    for (bool writeBack : {false, true}) {
        for (Step step : {Step::HalfWritten, Step::TempSynced, Step::Renamed}) {
            SCOPED_TRACE(std::string(writeBack ? "write-back of a restore" : "a flush") + ", step " +
                         std::to_string(static_cast<int>(step)));
            std::filesystem::remove_all(SharedObject::storeDir());
            auto so = reopen("tollvane");
            for (int wins : {1, 2}) {
                so->data.set("total_win", wins);
                ASSERT_TRUE(so->flush());
            }
            const std::string file = so->filePath();
            if (writeBack) TempDir::write(file, std::string("damaged"));
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                SharedObject::setFlushHook([step](Step at) {
                    if (at == step) ::raise(SIGKILL);
                });
                if (writeBack) {
                    reopen("tollvane");
                } else {
                    so->data.set("total_win", 3);
                    so->flush();
                }
                _exit(0);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));
            if (writeBack) {
                // The next run has the restored save, from the store or again from the previous one,
                // and the player is still to be told of it, also when the write-back was done.
                EXPECT_EQ(TempDir::read(file + ".damaged-1"), "damaged");
                so = reopen("tollvane");
                EXPECT_EQ(so->data.get("total_win").toInt(), 1);
                EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::Restored);
                EXPECT_FALSE(std::filesystem::exists(file + ".damaged-2"));
                so->recoveryTold();
                so = reopen("tollvane");
                EXPECT_EQ(so->data.get("total_win").toInt(), 1);
                EXPECT_EQ(so->recovery().kind, SharedObject::Recovery::Kind::None);
                continue;
            }
            const int current = SharedObject::decode(TempDir::readBytes(file)).get("total_win").toInt();
            const int previous =
                SharedObject::decode(TempDir::readBytes(file + ".prev")).get("total_win").toInt();
            if (step == Step::Renamed) {
                EXPECT_EQ(current, 3);
                EXPECT_EQ(previous, 2);
            } else {
                EXPECT_EQ(current, 2);
                EXPECT_TRUE(previous == 1 || previous == 2) << previous;
            }
        }
    }
}

// The notice of a recovery not yet told: a run that ended before adding the kept files' names leaves
// the last files kept to be named; a notice that cannot be read, or names a file that is not the
// store's, tells nothing of it.
TEST_F(SharedObjectTest, ARecoveryNoticeOfAnEarlierRunNamesOnlyTheStoresFiles) {
    struct Case {
        const char* what;
        std::string notice;
        SharedObject::Recovery::Kind kind;
        const char* keptAs;  // after the store's file name
    };
    const Case cases[] = {
        {"lost, names not written yet", "lost\n\n\n", SharedObject::Recovery::Kind::Lost, ".damaged-2"},
        {"restored", "restored\n\n\n", SharedObject::Recovery::Kind::Restored, ""},
        {"a name elsewhere", "lost\n../../etc/passwd\n\n", SharedObject::Recovery::Kind::Lost, ".damaged-2"},
        {"unknown kind", "mended\n\n\n", SharedObject::Recovery::Kind::None, ""},
        {"cut short", "lost", SharedObject::Recovery::Kind::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SharedObject::storeDir());
        auto so = reopen("tollvane");
        so->data.set("total_win", 1);
        ASSERT_TRUE(so->flush());
        const std::string file = so->filePath();
        for (const char* kept : {".damaged-1", ".damaged-2"})
            TempDir::write(file + kept, std::string("junk"));
        TempDir::write(file + ".notice", c.notice);
        so = reopen("tollvane");
        EXPECT_EQ(so->data.get("total_win").toInt(), 1);
        EXPECT_EQ(so->recovery().kind, c.kind);
        const std::string name = "stores/" + std::filesystem::path(file).filename().string();
        EXPECT_EQ(so->recovery().keptAs, *c.keptAs ? name + c.keptAs : "");
        if (c.kind == SharedObject::Recovery::Kind::None) {
            EXPECT_FALSE(std::filesystem::exists(file + ".notice"));
        }
    }
}

// One file of the store that may not be replaced (made immutable), in a folder that takes new files:
// the failure names that file, not the folder.
TEST_F(SharedObjectTest, AFileThatMayNotBeReplacedIsNamed) {
    for (const char* which : {".prev", ""}) {
        SCOPED_TRACE(*which ? which : "the store");
        std::filesystem::remove_all(SharedObject::storeDir());
        auto so = reopen("tollvane");
        for (int wins : {1, 2}) {
            so->data.set("total_win", wins);
            ASSERT_TRUE(so->flush());
        }
        const std::string file = so->filePath() + which;
        if (std::system(("chattr +i '" + file + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "no immutable files here (chattr needs the right to set them)";
        so->data.set("total_win", 3);
        const bool flushed = so->flush();
        const std::string named = so->lastFailedFile();
        std::system(("chattr -i '" + file + "'").c_str());
        EXPECT_FALSE(flushed);
        EXPECT_EQ(named, "stores/" + std::filesystem::path(file).filename().string());
        EXPECT_EQ(reopen("tollvane")->data.get("total_win").toInt(), 2) << "the store keeps its last save";
        // Once the file may be replaced again, the next save goes through and names nothing.
        so->data.set("total_win", 3);
        EXPECT_TRUE(so->flush());
        EXPECT_EQ(so->lastFailedFile(), "");
    }
}

// A failed flush says why, in the system's own terms.
TEST_F(SharedObjectTest, AFailedFlushNamesItsCause) {
    EXPECT_EQ(SharedObject::failureOf(ENOSPC), SharedObject::Failure::DiskFull);
    EXPECT_EQ(SharedObject::failureOf(EDQUOT), SharedObject::Failure::DiskFull);
    EXPECT_EQ(SharedObject::failureOf(EROFS), SharedObject::Failure::NotAllowed);
    EXPECT_EQ(SharedObject::failureOf(EACCES), SharedObject::Failure::NotAllowed);
    EXPECT_EQ(SharedObject::failureOf(EIO), SharedObject::Failure::Other);

    auto so = SharedObject::getLocal("tollvane");
    so->data.set("total_win", 1);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(so->lastFailure(), SharedObject::Failure::None);
    // Something in the way of the temporary file.
    std::filesystem::create_directories(so->filePath() + ".tmp/x");
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(so->lastFailure(), SharedObject::Failure::InTheWay);
    std::filesystem::remove_all(so->filePath() + ".tmp");

    // A file-size limit: the write fails (no signal ends the process) and the cause is a full disk.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {
            64, 64
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        so->data.set("filler", std::string(4096, 'x'));
        const bool ok = so->flush();
        _exit(!ok && so->lastFailure() == SharedObject::Failure::DiskFull ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(reopen("tollvane")->data.get("total_win").toInt(), 1) << "the store keeps its last save";
}

// A "stores" link in the data folder is not followed: nothing is written where it points.
TEST_F(SharedObjectTest, AStoreFolderLinkIsNotFollowed) {
    TempDir outside("shared_object_outside");
    std::filesystem::create_directories(dir.path());
    std::filesystem::create_directory_symlink(outside.path(), SharedObject::storeDir());
    auto so = reopen("tollvane");
    so->data.set("total_win", 1);
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(so->lastFailure(), SharedObject::Failure::InTheWay);
    EXPECT_TRUE(TempDir::filesBelow(outside.path()).empty());
}

}  // namespace
