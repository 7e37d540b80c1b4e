// The global data file: writer and reader agree, name tables and special attacks, and damaged
// files leave the tables as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/AMF_util.h"
#include "Data/ActionGroup.h"
#include "Data/Attack.h"
#include "Data/DataFile.h"
#include "Data/Global.h"
#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"

using Data::Attack;
using Data::Global;
using Data::PtWithName;

namespace {

// The defaults matter to the checks: i starts at -1, so a position found after a load was set by
// the reader, and x2 tells apart two records that share a name.
std::shared_ptr<Attack> attack(const std::string& name, int i = -1, int x2 = 150) {
    auto a = std::make_shared<Attack>();
    a->name = name;
    a->i = i;
    a->x2 = x2;
    return a;
}

std::shared_ptr<PtWithName> point(const std::string& name, int x = 0) {
    auto p = std::make_shared<PtWithName>();
    p->name = name;
    p->x = x;
    return p;
}

// The order counts twice: specialField uses the same index, and the empty file test expects its
// warnings in this sequence. A name added or moved here needs the same change there.
const char* const kSpecials[] = {"_canBePicked", "_catcheeThrown", "_catch",     "_ride",
                                 "_pick",        "_canBeStanded",  "_burnOther", "_shockOther"};

// Hands out the address of the static field, so a caller reads the value as it stands after the
// latest load. k must lie between 0 and 7, matching the name at that index in kSpecials.
int* specialField(int k) {
    int* fields[] = {&Global::atk_canBePicked, &Global::atk_catcheeThrown, &Global::atk_catch,
                     &Global::atk_ride,        &Global::atk_pick,          &Global::atk_canBeStanded,
                     &Global::atk_burnOther,   &Global::atk_shockOther};
    return fields[k];
}

// Global keeps its tables in static members that every test here shares, so each test begins with
// init. The usual path is fillTables, then GlobalDatBytes to get a file, then load to read it
// back; fileWith builds the files the writer would not produce.
class GlobalDat : public ::testing::Test {
  protected:
    void SetUp() override { Global::init(); }

    // The tables a file is written from: all eight specials, a duplicate name, an unnamed record.
    void fillTables() {
        Global::attack.clear();
        // Stored with 99 but placed at 0, so a reader that kept the stored number would be caught
        // by the round trip.
        Global::attack.push_back(attack("_catch", 99));
        Global::attack.push_back(attack("slash", -1, 10));
        Global::attack.push_back(attack("", 42));  // unnamed: keeps its stored i
        // "_catch" already sits at 0 and is skipped here, which keeps its name unique. The other
        // seven take positions 3 to 9, so the second "slash" lands at 10.
        for (int k = 0; k < 8; ++k)
            if (std::string(kSpecials[k]) != "_catch") Global::attack.push_back(attack(kSpecials[k]));
        Global::attack.push_back(attack("slash", -1, 20));  // the same name later
        Global::pt.clear();
        Global::pt.push_back(point("hand", 1));
        Global::pt.push_back(point("foot", 2));
        Global::pt.push_back(point("hand", 3));
    }

    static void load(const std::vector<std::uint8_t>& file) {
        rt::ByteArray bytes(file);
        Global::LoadGlobalDatFromCompressedBytes(bytes);
    }

    // A file whose payload the caller writes after the tag.
    static std::vector<std::uint8_t> fileWith(const std::string& tag,
                                              const std::function<void(rt::ByteArray&)>& body) {
        // The payload goes through the real Wrap, so a load that fails does so because of the tag
        // or the body. After the tag, the reader expects the attack count, the attacks, the point
        // count and the points.
        rt::ByteArray payload;
        payload.writeUTF(tag);
        body(payload);
        return Data::DataFile::Wrap(std::move(payload)).data();
    }
};

TEST_F(GlobalDat, RoundTripThroughWriterAndReader) {
    fillTables();
    const std::vector<std::uint8_t> file = Global::GlobalDatBytes();
    // Empties the tables after the bytes are taken; otherwise the checks below could pass on what
    // fillTables left behind.
    Global::init();
    ASSERT_FALSE(Global::globalDatLoaded);
    load(file);

    EXPECT_TRUE(Global::globalDatLoaded);
    EXPECT_FALSE(Global::globalDatLoading);
    // One "_catch", two "slash", one unnamed and seven further specials make 11. It is an ASSERT
    // because the lines below index into the table.
    ASSERT_EQ(Global::attack.size(), 11u);
    ASSERT_EQ(Global::pt.size(), 3u);
    // Named records carry their own position; the unnamed one keeps what it was stored with.
    EXPECT_EQ(Global::attack[0]->i, 0);
    EXPECT_EQ(Global::attack[2]->i, 42);
    EXPECT_EQ(Global::attack[2]->name, "");
    EXPECT_EQ(Global::attack[10]->x2, 20);
    // A name maps to its last record.
    EXPECT_EQ(Global::attackHash.at("slash"), 10);
    // The earlier "slash" stays in the table with its own position, although the hash now leads to
    // the later one.
    EXPECT_EQ(Global::attack[1]->i, 1);
    // The unnamed record is reachable by position only; an empty name must not become a key.
    EXPECT_EQ(Global::attackHash.count(""), 0u);
    EXPECT_EQ(Global::ptHash.at("hand"), 2);
    EXPECT_EQ(Global::ptHash.at("foot"), 1);
    EXPECT_EQ(Global::pt[2]->x, 3);
    // All eight special attacks are found, each at its own position.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(*specialField(k), Global::attackHash.at(kSpecials[k])) << kSpecials[k];
    // The loop compares two results of the same load, so this pins one of them to a known number.
    EXPECT_EQ(Global::atk_catch, 0);
}

TEST_F(GlobalDat, SaveWritesTheExplicitPathAndReadsBack) {
    fillTables();
    // The process id in the folder name keeps test runs going on at the same time from sharing a
    // file.
    const auto dir = std::filesystem::temp_directory_path() / ("tollvane_gdat_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "global.dat").string();
    Global::SaveGlobalDat(path);
    Global::init();
    rt::ByteArray bytes = Data::DataFile::ReadFile(path);
    Global::LoadGlobalDatFromCompressedBytes(bytes);
    EXPECT_EQ(Global::attack.size(), 11u);
    EXPECT_EQ(Global::ptHash.at("foot"), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(GlobalDat, WriteErrorsAreReported) {
    fillTables();
    EXPECT_THROW(Global::SaveGlobalDat(""), rt::DataError);
    // The path lies in Linux's /proc, where a program cannot create folders, so the write fails
    // even with full rights.
    EXPECT_THROW(Global::SaveGlobalDat("/proc/no/such/folder/global.dat"), rt::DataError);
}

TEST_F(GlobalDat, EmptyFileReadsAndLogsEveryMissingSpecialInOrder) {
    const auto file = fileWith("gdat", [](rt::ByteArray& b) {
        b.writeInt(0);
        b.writeInt(0);
    });
    // Must be in place before load, since the warnings are logged during that call.
    rt::Log::Capture log;
    load(file);
    EXPECT_TRUE(Global::globalDatLoaded);
    std::vector<std::string> warnings;
    for (const std::string& line : log.lines())
        if (line.find("Warning! attackHash") != std::string::npos) warnings.push_back(line);
    ASSERT_EQ(warnings.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(warnings[static_cast<std::size_t>(k)],
                  std::string(" Warning! attackHash ") + kSpecials[k] + " not found!");
        // A special attack that is not in the table reads as -1, which no record position can
        // equal.
        EXPECT_EQ(*specialField(k), -1);
    }
}

TEST_F(GlobalDat, WrongTagFailsAndChangesNothing) {
    fillTables();
    load(Global::GlobalDatBytes());
    // Copies the shared pointers, so the later comparison asks for the very same records, not just
    // equal ones.
    const auto before = Global::attack;
    for (const std::string tag : {"GDAT", "gdat ", "Gdat", "Spt", ""}) {
        // Apart from the tag this is a valid empty file. If a tag slipped through, the attack
        // table would become empty and atk_catch would turn from 0 to -1.
        const auto file = fileWith(tag, [](rt::ByteArray& b) {
            b.writeInt(0);
            b.writeInt(0);
        });
        try {
            load(file);
            ADD_FAILURE() << "tag " << tag << " was accepted";
        } catch (const rt::DataError& e) {
            EXPECT_STREQ(e.what(), "Invalid dat file.");
        }
        EXPECT_EQ(Global::attack, before);
        EXPECT_EQ(Global::atk_catch, 0);
    }
    // A good file afterwards reads.
    Global::globalDatLoaded = false;
    // The flag was cleared just before, so finding it true shows that this load succeeded after
    // the five failures.
    load(Global::GlobalDatBytes());
    EXPECT_TRUE(Global::globalDatLoaded);
}

TEST_F(GlobalDat, TruncatedPayloadLeavesTheOldTables) {
    fillTables();
    load(Global::GlobalDatBytes());
    const auto oldAttacks = Global::attack;
    const auto oldPoints = Global::pt;
    const auto oldHash = Global::attackHash;
    Global::globalDatLoaded = false;

    // A new attack table that is whole, then a point table cut short.
    const auto file = fileWith("gdat", [](rt::ByteArray& b) {
        // In the old table "_ride" is at position 5, here it would be at 0. A reader that stored
        // the attacks before reading the points would therefore show up in atk_ride and the hash.
        b.writeInt(1);
        b.writeObject(rt::Value(Data::AMF_util::ObjectToAMFbytes<Attack>(attack("_ride"))));
        // Promises two points while one follows, so the data runs out after the attacks have been
        // read in full.
        b.writeInt(2);
        b.writeObject(rt::Value(Data::AMF_util::ObjectToAMFbytes<PtWithName>(point("only one"))));
    });
    EXPECT_THROW(load(file), rt::DataError);
    EXPECT_EQ(Global::attack, oldAttacks);
    EXPECT_EQ(Global::pt, oldPoints);
    EXPECT_EQ(Global::attackHash, oldHash);
    EXPECT_EQ(Global::atk_ride, oldHash.at("_ride"));
    EXPECT_FALSE(Global::globalDatLoaded);

    // Cut inside the zlib stream itself.
    std::vector<std::uint8_t> whole = Global::GlobalDatBytes();
    // Half of the compressed bytes fails while unpacking, before any count or record can be read.
    whole.resize(whole.size() / 2);
    EXPECT_THROW(load(whole), rt::DataError);
    EXPECT_EQ(Global::attack, oldAttacks);
}

TEST_F(GlobalDat, RecordsOfTheWrongClassOrHugeCountsAreErrors) {
    const auto wrongClass = fileWith("gdat", [](rt::ByteArray& b) {
        b.writeInt(1);
        b.writeObject(rt::Value(Data::AMF_util::ObjectToAMFbytes<PtWithName>(point("not an attack"))));
        b.writeInt(0);
    });
    EXPECT_THROW(load(wrongClass), rt::DataError);
    const auto notWrapped = fileWith("gdat", [](rt::ByteArray& b) {
        b.writeInt(1);
        // The record is a bare number where a byte array holding the object is expected.
        b.writeObject(rt::Value(7));
        b.writeInt(0);
    });
    EXPECT_THROW(load(notWrapped), rt::DataError);
    // Promises 2147483647 records with no data behind them. The failure has to be a DataError; an
    // allocation error from sizing a table by this count would fail the test.
    const auto hugeCount = fileWith("gdat", [](rt::ByteArray& b) { b.writeInt(0x7FFFFFFF); });
    EXPECT_THROW(load(hugeCount), rt::DataError);
    // A negative count must not pass for an empty table.
    const auto negativeCount = fileWith("gdat", [](rt::ByteArray& b) { b.writeInt(-1); });
    EXPECT_THROW(load(negativeCount), rt::DataError);
    EXPECT_TRUE(Global::attack.empty());
    EXPECT_FALSE(Global::globalDatLoaded);
}

TEST_F(GlobalDat, ItemTableWaitsForTheItemSprite) {
    Global::iteHash["kept"] = 3;
    // Without an "item" sprite in sptHash the call leaves the table alone, so "kept" survives.
    Global::GenerateIteHash();
    EXPECT_EQ(Global::iteHash.size(), 1u);
    EXPECT_EQ(Global::iteHash.at("kept"), 3);

    auto item = std::make_shared<Data::Spt>();
    auto group = [](const std::string& name, int index) {
        auto g = std::make_shared<Data::ActionGroup>();
        g->name = name;
        g->index = index;
        return g;
    };
    // The group's own index counts, not its place; a repeated name keeps the later group.
    item->actionGroup = {group("flaga", 5), group("potion_red", 9), group("flaga", 7)};
    Global::sptHash["item"] = item;
    Global::GenerateIteHash();
    // Two entries, not three: once the sprite is there the table is built anew and "kept" is gone.
    EXPECT_EQ(Global::iteHash.size(), 2u);
    EXPECT_EQ(Global::iteHash.at("flaga"), 7);
    EXPECT_EQ(Global::iteHash.at("potion_red"), 9);
}

}  // namespace
