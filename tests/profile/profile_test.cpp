// The saved profile: what the first run writes, what a later run reads back, and how stored values
// of the wrong kind are read (as their starting values, never as an index).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Date.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "support/TempDir.h"

namespace profile {
namespace {

using Data::Global;

// Each test has its own data folder, so the first restart() in it is a first run unless the test
// has written a store itself. As a member, the folder outlives TearDown().
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Paths::setDataDir(dir.str());
        // The cache belongs to the whole process. Without this, a store opened by an earlier test
        // could be handed out again under the new folder.
        rt::SharedObject::resetCache();
        rt::Random::seed(3);
        Data::G_Assets::init();
        Global::init();
    }
    void TearDown() override {
        // The global handle is let go before the cache is cleared and the folder setting is
        // undone, so no store of this test is carried into the next.
        Global::so.reset();
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
    }
    // Opens the store as a new run would: from disk, with the tables back at their starting values.
    std::shared_ptr<rt::SharedObject> restart() {
        // Both the global handle and the cache have to go, or getLocal() could return the object
        // still in memory and the file would never be read.
        Global::so.reset();
        rt::SharedObject::resetCache();
        // The tables return to their starting values before loading, so anything else a test finds
        // afterwards must have come from the file.
        Global::init();
        auto store = rt::SharedObject::getLocal("tollvane");
        Global::LoadGameSaveData(store);
        return store;
    }
    rt::Value onDisk(const std::string& key) {
        // The bytes are read and decoded from the file itself; getLocal() serves only to find its
        // path. A value that was set in memory but not flushed therefore doesn't count as saved.
        auto file = TempDir::readBytes(rt::SharedObject::getLocal("tollvane")->filePath());
        return rt::SharedObject::decode(file).get(key);
    }
    // The record is shared with the hero table, so writing through it changes the table. Heroes
    // count from 1 but pow_c from 0, so hero(2) belongs to entry 1. The number must name an
    // existing hero, as the result of the search is not checked.
    static std::shared_ptr<Data::HeroRecord> hero(int n) {
        return *Global::pow.find(Data::GameContent::heroId(n));
    }

    TempDir dir{"profile"};
};

// The first-run test walks this list, so a key newly added to the profile is covered only once it
// is named here.
const char* const kProfileKeys[] = {"training_date",
                                    "act_reached",
                                    "player_id",
                                    "pow_c",
                                    "cards_num",
                                    "stages",
                                    "stage_lv",
                                    "lv_adjust",
                                    "lv_last_adjust",
                                    "last_lv",
                                    "crazy",
                                    "invite_code",
                                    "get_card_sequence",
                                    "by_code",
                                    "total_min",
                                    "total_day",
                                    "total_training",
                                    "total_win",
                                    "total_lose",
                                    "player_name",
                                    "last_play_date",
                                    "name_changed",
                                    "gained_3_star_by_entercode",
                                    "referral_num",
                                    "referrals",
                                    "update_u",
                                    "intro_done",
                                    "tutorial_done",
                                    "mode_to_choose",
                                    "stage_to_choose"};

TEST_F(ProfileTest, FirstRunWritesEveryKeyWithItsStartingValue) {
    // The folder is empty and no save is called, so whatever is found on disk below was written by
    // loading alone.
    restart();
    for (const char* key : kProfileKeys) EXPECT_FALSE(onDisk(key).isNullish()) << key;
    const rt::Value powc = onDisk("pow_c");
    ASSERT_EQ(powc.length(), 100u);
    // A code holds the level in thousands: 1000 makes hero 1 owned at level 1, and 0 leaves the
    // other 99 entries without a hero.
    EXPECT_EQ(powc.at(0).toInt(), 1000);
    for (std::size_t k = 1; k < 100; ++k) EXPECT_EQ(powc.at(k).toInt(), 0) << k;
    EXPECT_EQ(Global::hero_no, 1);
    EXPECT_EQ(hero(1)->state, "a");
    EXPECT_EQ(hero(2)->state, "l");
    EXPECT_EQ(onDisk("mode_to_choose").toInt(), -1);
    EXPECT_EQ(onDisk("stage_to_choose").toInt(), -1);
    EXPECT_EQ(onDisk("last_lv").toInt(), 1000);
    EXPECT_EQ(rt::Date(onDisk("training_date").dateValue()).fullYear(), 1980);
    EXPECT_TRUE(Global::invite_code.empty()) << "no account yet";
    const std::string id = onDisk("player_id").toString();
    // Nineteen digits starting with 1 to 8 stay below 9,000,000,000,000,000,000, which still fits
    // a signed 64-bit integer.
    ASSERT_EQ(id.size(), 19u);
    EXPECT_GE(id[0], '1');
    EXPECT_LE(id[0], '8');
    EXPECT_EQ(id, Global::player_id);
}

TEST_F(ProfileTest, ProgressSurvivesARestart) {
    restart();
    const std::string id = Global::player_id;
    Global::stages[2][1] = 4;
    Global::act_reached = 2;
    // Each group of values has its own save call, and each must report success; a change in memory
    // alone would be lost in the restart below.
    ASSERT_TRUE(Global::SaveStages(Global::so));
    ASSERT_TRUE(Global::Win_add_one(Global::so));
    ASSERT_TRUE(Global::SetInviteCode("ABC123"));
    ASSERT_TRUE(Global::SetTutorial_done(3));
    hero(5)->state = "a";
    // Only the code is set, not the level. After the restart the level is worked out from it: 7250
    // divided by 1000 gives 7.
    hero(5)->c = 7250;
    ASSERT_TRUE(Global::SavePow_C(Global::so));

    restart();
    EXPECT_EQ(Global::player_id, id) << "the identity is kept";
    EXPECT_EQ(Global::stages[2][1], 4);
    EXPECT_EQ(Global::act_reached, 2);
    EXPECT_EQ(Global::total_win, 1);
    EXPECT_EQ(Global::invite_code, "ABC123");
    EXPECT_EQ(Global::tutorial_done, 3);
    EXPECT_EQ(hero(5)->state, "a");
    EXPECT_EQ(hero(5)->lv, 7);
    // Hero 1 from the first run and hero 5 make two.
    EXPECT_EQ(Global::hero_no, 2);
}

// A level code of a million or more: every reader takes the level from the code modulo a million.
TEST_F(ProfileTest, LevelCodesOfAMillionOrMoreReadAsTheHeroTableReadsThem) {
    auto store = rt::SharedObject::getLocal("tollvane");
    rt::Value powc = rt::Value::newArray();
    // The codes are written by hand before anything is loaded. 1,005,000 leaves 5,000 after the
    // modulo, so level 5; 2,012,345 leaves 12,345, so level 12.
    for (int c : {1000, 1'005'000, 2'012'345}) powc.array()->dense.emplace_back(c);
    store->data = rt::Value::newObject();
    store->data.set("pow_c", powc);
    ASSERT_TRUE(store->flush());
    restart();
    EXPECT_EQ(hero(2)->lv, 5);
    EXPECT_EQ(hero(3)->lv, 12);
    // The hero table's power step reads the same level from the same code.
    for (int n : {2, 3}) {
        Global::CalcPow(Data::GameContent::heroId(n));
        EXPECT_EQ(hero(n)->lv, Global::LevelOfCode(hero(n)->c)) << n;
    }
    EXPECT_EQ(Global::LevelOfCode(1'005'000), 5);
    // The largest code below a million is untouched by the modulo and gives the highest possible
    // level, 999.
    EXPECT_EQ(Global::LevelOfCode(999'999), 999);
    EXPECT_EQ(Global::LevelOfCode(0), 0);
}

// One row of the table: the single key to store and the bad value to put there. The name becomes
// part of the test's name, so it must be unique and made of letters and digits.
struct BadValue {
    const char* name;
    const char* key;
    rt::Value stored;
};

class BadValueTable : public ProfileTest, public ::testing::WithParamInterface<BadValue> {};

// A value of the wrong kind or out of range is read as the starting value, with a debug-log line.
TEST_P(BadValueTable, ReadsAsTheStartingValueWithALogLine) {
    const BadValue& b = GetParam();
    {
        auto store = rt::SharedObject::getLocal("tollvane");
        // The store holds nothing but the bad key. All others are missing and take their starting
        // values too, which is why one set of checks fits every row.
        store->data = rt::Value::newObject();
        store->data.set(b.key, b.stored);
        ASSERT_TRUE(store->flush());
    }
    // The lines are written while the profile loads, so capturing has to begin before the restart.
    rt::Log::Capture capture;
    restart();
    bool logged = false;
    // The key is searched for together with its quotation marks, so it cannot match as a piece of
    // a longer key.
    for (const auto& line : capture.lines())
        if (line.find(std::string("\"") + b.key + "\"") != std::string::npos) logged = true;
    EXPECT_TRUE(logged) << b.key;
    // Every row runs all of these checks, whichever key was bad, so a bad value must neither get
    // through nor disturb its neighbours.
    EXPECT_EQ(Global::act_reached, 0);
    EXPECT_EQ(Global::last_lv, 1000);
    EXPECT_EQ(Global::mode_to_choose, -1);
    EXPECT_EQ(Global::stage_to_choose, -1);
    // A stored list that is too short is filled up to its full length. In the row with -3 and a
    // text, the list must still have 20 entries and begin with 1.
    EXPECT_EQ(Global::cards_num.size(), 20u);
    EXPECT_EQ(Global::cards_num[0], 1);
    EXPECT_EQ(Global::stages.size(), 40u);
    // In the hero code rows the bad entry is the first one, hero 1's. It falls back to 1000, so
    // hero 1 stays owned at level 1 instead of the player having no hero.
    EXPECT_EQ(Global::hero_no, 1);
    EXPECT_EQ(hero(1)->lv, 1);
    // NaN compares unequal even to itself, so it needs a test of its own.
    EXPECT_FALSE(std::isnan(Global::lv_adjust));
    EXPECT_EQ(Global::total_win, 0);
    for (const auto& row : Global::stage_lv)
        for (const auto& levels : row)
            for (int v : levels) EXPECT_GE(v, 0);
    // The next look at a stage works on the checked values.
    EXPECT_GT(Global::GetStageLevel(0, 1, 0), 0);
}

// Calls can be nested to build tables of lists, including ragged ones and ones that mix kinds.
rt::Value arrayOf(std::initializer_list<rt::Value> items) {
    rt::Value a = rt::Value::newArray();
    for (const auto& v : items) a.array()->dense.push_back(v);
    return a;
}

// The rows cover wrong kinds, numbers out of range, fractions, NaN, short lists and broken
// nesting. In StageLevelNegative the -500 sits at [0][1][0], the same indexes that the closing
// GetStageLevel(0, 1, 0) uses.
INSTANTIATE_TEST_SUITE_P(
    Profile, BadValueTable,
    ::testing::Values(BadValue{"ActAsText", "act_reached", rt::Value("three")},
                      BadValue{"ActFarOut", "act_reached", rt::Value(5000)},
                      BadValue{"ModeOutOfRange", "mode_to_choose", rt::Value(99)},
                      BadValue{"StageNegative", "stage_to_choose", rt::Value(-7)},
                      BadValue{"StageFraction", "stage_to_choose", rt::Value(2.5)},
                      BadValue{"LastLevelNaN", "last_lv", rt::Value(std::nan(""))},
                      BadValue{"CardsAsText", "cards_num", rt::Value("lots")},
                      BadValue{"CardsShort", "cards_num", arrayOf({rt::Value(-3), rt::Value("x")})},
                      BadValue{"StagesAsNumber", "stages", rt::Value(12)},
                      BadValue{"HeroCodeAsText", "pow_c", arrayOf({rt::Value("level 9")})},
                      BadValue{"HeroCodeNaN", "pow_c", arrayOf({rt::Value(std::nan(""))})},
                      BadValue{"StageLevelsBroken", "stage_lv",
                               arrayOf({rt::Value("x"), arrayOf({rt::Value(1)})})},
                      BadValue{"StageLevelNegative", "stage_lv",
                               arrayOf({arrayOf({rt::Value::newArray(), arrayOf({rt::Value(-500)})})})},
                      BadValue{"AdjustNaN", "lv_adjust", rt::Value(std::nan(""))},
                      BadValue{"WinsAsDate", "total_win", rt::Value(rt::DateValue{0})},
                      BadValue{"TrainingDateAsText", "training_date", rt::Value("yesterday")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, AnUnreadableStoreStartsFromDefaultsAndKeepsTheDamagedFileAside) {
    const std::string file = rt::SharedObject::getLocal("tollvane")->filePath();
    // Asking for the path has opened the store. It is forgotten again so that the restart meets
    // the damaged file and not the object in memory.
    rt::SharedObject::resetCache();
    // Nothing has been saved yet, so the folder for the file may not exist.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    TempDir::write(file, "TVSO this is not a store");
    restart();
    EXPECT_EQ(Global::hero_no, 1);
    // This reads the original path again, so a new, readable store must have taken the damaged
    // file's place.
    EXPECT_EQ(onDisk("last_lv").toInt(), 1000);
    bool keptAside = false;
    // The rest of the copy's name is left open; the test asks only for the marker somewhere in a
    // file name beside the store.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) keptAside = true;
    EXPECT_TRUE(keptAside);
}

TEST_F(ProfileTest, PlayerIdsAreNineteenDigitsFromTheSecureSource) {
    std::set<std::string> ids;
    std::set<char> firsts;
    // With 400 draws, all eight first digits are practically certain to turn up if they are evenly
    // spread, and a repeated id would show as a set smaller than 400.
    for (int k = 0; k < 400; ++k) {
        const std::string id = Global::GenNewID_64();
        ASSERT_EQ(id.size(), 19u);
        ASSERT_GE(id[0], '1');
        ASSERT_LE(id[0], '8');
        for (char c : id) ASSERT_TRUE(c >= '0' && c <= '9');
        firsts.insert(id[0]);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 400u);
    EXPECT_EQ(firsts.size(), 8u);
    // The game's own generator plays no part: the same seed gives different ids.
    rt::Random::seed(1);
    const std::string a = Global::GenNewID_64();
    rt::Random::seed(1);
    EXPECT_NE(Global::GenNewID_64(), a);
}

// A stored identity is kept when it is text or a whole number (read as its decimal text); anything
// else is replaced by a new identity, which is saved, with a line in the debug log.
TEST_F(ProfileTest, AStoredPlayerIdIsKeptAsTextOrReplacedWhenUnusable) {
    // An empty kept text marks the rows that expect a new identity. Among the numbers, 4.0e18 is
    // whole and has 19 digits, so it is kept as text, while 1.0e19 has 20 and 12.5 is not whole,
    // so both are replaced.
    struct Case {
        const char* what;
        rt::Value stored;
        std::string kept;  // "" when a new identity replaces it
    } cases[] = {
        {"text", rt::Value(std::string("4123456789012345678")), "4123456789012345678"},
        {"an int", rt::Value(std::int32_t{123456}), "123456"},
        {"a whole number of 19 digits", rt::Value(4.0e18), "4000000000000000000"},
        {"a fraction", rt::Value(12.5), ""},
        {"20 digits", rt::Value(1.0e19), ""},
        {"a Boolean", rt::Value(true), ""},
        {"empty text", rt::Value(std::string()), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before has left its store open, so it is dropped here and each row writes its
        // own from the start.
        Global::so.reset();
        rt::SharedObject::resetCache();
        auto store = rt::SharedObject::getLocal("tollvane");
        store->data = rt::Value::newObject();
        store->data.set("player_id", c.stored);
        ASSERT_TRUE(store->flush());
        // Each row captures anew, so a line logged for an earlier row cannot count here.
        rt::Log::Capture log;
        restart();
        if (!c.kept.empty()) {
            EXPECT_EQ(Global::player_id, c.kept);
            EXPECT_FALSE(log.contains("player_id"));
        } else {
            EXPECT_EQ(Global::player_id.size(), 19u);
            // If the new identity were only in memory, the next start would meet the unusable
            // value again and make yet another one.
            EXPECT_EQ(onDisk("player_id").toString(), Global::player_id) << "the new identity is saved";
            EXPECT_TRUE(log.contains("player_id"));
        }
    }
}

// With no owned hero the stage level is still a number, and last_lv never falls.
TEST_F(ProfileTest, NoOwnedHeroGivesANumberNotNaN) {
    restart();
    // Taking away every hero leaves an average over none, which would divide zero by zero;
    // AverageLevel() must answer 0 instead.
    for (auto& [id, rec] : Global::pow) {
        rec->state = "l";
        rec->c = 0;
    }
    // With no hero to raise the level, the earlier value acts as the floor: the stage gets at
    // least 4000 and last_lv stays where it was.
    Global::last_lv = 4000;
    const int v = Global::GetStageLevel(2, 1, 1);
    EXPECT_GE(v, 4000);
    EXPECT_EQ(Global::last_lv, 4000);
    EXPECT_EQ(Global::AverageLevel(), 0);
    EXPECT_EQ(Global::NewHeroLevel(), 2);
}

TEST_F(ProfileTest, TheDailyCheckCountsEachCalendarDayOnce) {
    restart();
    ASSERT_TRUE(Global::CheckIfThisIsAnotherDay(Global::so));
    EXPECT_EQ(Global::total_day, 1) << "the first battle ever is a new day";
    // The second check on the same day also succeeds but adds nothing, so a true result means that
    // the call worked, not that a new day began.
    ASSERT_TRUE(Global::CheckIfThisIsAnotherDay(Global::so));
    EXPECT_EQ(Global::total_day, 1);
    restart();
    // The count comes back from the file, so the daily check itself must have saved it.
    EXPECT_EQ(Global::total_day, 1);
}

TEST_F(ProfileTest, ReferralsAndNameRoundTrip) {
    restart();
    rt::OrderedMap<std::string, Global::Referral> table;
    table.set("cAB", Global::Referral{"Ann", 3, "AB", 1});
    table.set("cCD", Global::Referral{"Bo", 0, "CD", 0});
    ASSERT_TRUE(Global::SetGlobalReferrals(table));
    Global::GetNowTime();
    ASSERT_TRUE(Global::SetName("Rook", Global::so));
    EXPECT_TRUE(Global::name_request_due) << "the first name is sent at once";
    restart();
    // The number of referrals follows from the table: two entries were set, so it reads 2.
    EXPECT_EQ(Global::referral_num, 2);
    ASSERT_EQ(Global::GetReferralArray().size(), 2u);
    // The table keeps the order in which entries were added, also through saving and loading, so
    // Ann comes back first.
    EXPECT_EQ(Global::GetReferralArray()[0], (Global::Referral{"Ann", 3, "AB", 1}));
    EXPECT_EQ(Global::player_name, "Rook");
    EXPECT_TRUE(Global::name_changed);
}

}  // namespace
}  // namespace profile
