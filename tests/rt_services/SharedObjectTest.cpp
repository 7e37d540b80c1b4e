// The save store: what the player keeps between runs must survive crashes, damage and hostile names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // No temporary file stays behind.
    EXPECT_EQ(TempDir::filesBelow(dir.str()).size(), 1u);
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
        EXPECT_EQ(TempDir::filesBelow(dir.str()).size(), 1u);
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

}  // namespace
