// Troop kinds and troop records: the soldier a troop character names, what hiring it costs with
// its mount, and a record's start and release.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "rt/display/TextField.h"

namespace {

using Data::Bt_troop;
using Data::G;
using Data::Global;

// A troop as the notation makes it: modifiers before a troop character, the last one held.
struct Made {
    // Id of the soldier's sprite, not the sprite itself; empty when the text holds no troop
    // character.
    std::string spt;
    // Soldier and mount together, or -1 when no troop character was found.
    int price;
    std::string mount;
};
// Reads left to right and returns at the first troop character, so anything after it is ignored.
// Characters that are neither modifier nor troop are skipped.
Made Make(const std::string& s) {
    std::string mount;
    for (char c : s) {
        if (!Data::MountOfModifier(c).empty()) {
            // A later modifier replaces the earlier one, and its price is not added on top: "hma"
            // costs 200, the same as "ma", not 200 plus the price of "h".
            mount = Data::MountOfModifier(c);
        } else if (Data::IsTroopChar(c)) {
            const auto kind = Data::TroopKindOf(c);
            return {kind.spt_id, kind.price + Data::MountPrice(mount), mount};
        }
    }
    return {"", -1, mount};
}

// Rows with a modifier pin the mount's share of the price: "a" alone is 50, "Ha" 100 and "ma" 200,
// so the mounts add 50 and 150. "Ha" and "Tc" also show that a capital modifier yields the
// lowercase mount.
TEST(TroopKinds, CharactersGiveSoldierPriceAndMount) {
    struct Case {
        const char* text;
        const char* spt;
        int price;
        const char* mount;
    } cases[] = {
        {"v", "z_villager01", 40, ""},     {"d", "z_dagger01", 40, ""},     {"b", "z_bandit01", 40, ""},
        {"c", "z_cavalry01", 50, ""},      {"i", "z_infantry01", 50, ""},   {"a", "z_archer01", 50, ""},
        {"w", "z_wrestler", 150, ""},      {"s", "z_sorcerer01", 300, ""},  {"k", "z_sickle01", 70, ""},
        {"z", "z_swordsman01", 150, ""},   {"!", "z_iceman", 100, ""},      {"@", "z_skull", 100, ""},
        {"x", "z_axeman", 150, ""},        {"^", "z_woman01", 100, ""},     {"e", "z_villager01", 321, ""},
        {"y", "z_villager01", 321, ""},    {"Ha", "z_archer01", 100, "h"},  {"ma", "z_archer01", 200, "m"},
        {"tz", "z_swordsman01", 300, "t"}, {"hma", "z_archer01", 200, "m"}, {"Tc", "z_cavalry01", 200, "t"},
    };
    for (const Case& c : cases) {
        const Made m = Make(c.text);
        EXPECT_EQ(m.spt, c.spt) << c.text;
        EXPECT_EQ(m.price, c.price) << c.text;
        EXPECT_EQ(m.mount, c.mount) << c.text;
    }
}

// The two sets must stay apart: Make tests for a modifier first, so a letter in both would never
// be hired as a troop.
TEST(TroopKinds, MountLettersAndOtherSignsAreNoTroops) {
    for (char c : std::string("hmtHMTABZ$*:.0 ")) EXPECT_FALSE(Data::IsTroopChar(c)) << c;
    for (char c : std::string("abcdefgijklnopqrsuvwxyz!@^")) EXPECT_TRUE(Data::IsTroopChar(c)) << c;
}

class TroopRecord : public ::testing::Test {
  protected:
    // The log field is shared static state; a new one for each test lets the tests compare its
    // whole text.
    void SetUp() override { G::log_text = std::make_shared<rt::TextField>(); }
    void TearDown() override {
        G::log_text.reset();
        Global::sptHash.erase("z_archer01");
    }
};

TEST_F(TroopRecord, LoadedSpriteStartsAFreshRecord) {
    auto spt = std::make_shared<Data::Spt>();
    // Registered before the record is made, because the constructor looks the sprite up by id.
    Global::sptHash["z_archer01"] = spt;
    Bt_troop t("z_archer01");
    EXPECT_EQ(t.spt, spt);
    EXPECT_EQ(t.spt_id, "z_archer01");
    EXPECT_EQ(t.num, 0);
    EXPECT_EQ(t.reserved, 0);
    EXPECT_TRUE(t.obj_list.empty());
    EXPECT_TRUE(t.selected);
    EXPECT_TRUE(t.refill);
    EXPECT_EQ(t.id, -1);
    EXPECT_EQ(t.con, -1);
    EXPECT_EQ(t.cid, -1);
    EXPECT_EQ(t.merge_count, 1);
    EXPECT_EQ(t.refill_price, 0);
    EXPECT_EQ(t.h, "");
    EXPECT_EQ(t.troop_type, Game::C::_troopType_soldier);
    EXPECT_EQ(G::log_text->text(), "");
}

TEST_F(TroopRecord, MissingSpriteIsLoggedOnceAndTheRecordStillMade) {
    Bt_troop t("z_nobody");
    EXPECT_EQ(t.spt, nullptr);
    EXPECT_TRUE(t.selected);
    // Comparing the whole text makes a second message fail too.
    EXPECT_EQ(G::log_text->text(), "Error! Spt:'z_nobody' not found.\n");
}

TEST_F(TroopRecord, ReleaseDropsSpriteAndMembersOnly) {
    Global::sptHash["z_archer01"] = std::make_shared<Data::Spt>();
    Bt_troop t("z_archer01");
    // Values unlike the starting zeros, so a release that reset them would show.
    t.num = 3;
    t.refill_price = 70;
    // A null member is enough, since only the emptied list is checked.
    t.obj_list.push_back(nullptr);
    t.ReleaseAll();
    EXPECT_EQ(t.spt, nullptr);
    EXPECT_TRUE(t.obj_list.empty());
    EXPECT_EQ(t.num, 3);
    EXPECT_EQ(t.refill_price, 70);
    EXPECT_EQ(t.spt_id, "z_archer01");
}

}  // namespace
