// Key tables and their lookups, the word table, the picture and sound registry, and the checks on
// progress read back from the save store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/Main.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"

using Data::GameContent;
using Data::Global;

namespace {

// Hero ids are taken from GameContent, so the keys and names built from them below follow the
// content table when an id changes.
std::string H(int n) {
    return GameContent::heroId(n);
}

// Gives each test a data folder of its own and a fresh store. The store cache outlives a single
// test, so it is reset on both sides; otherwise a layout written by one test could be handed to
// the next.
class Keys : public ::testing::Test {
  protected:
    void SetUp() override {
        Global::init();
        dir_ = std::filesystem::temp_directory_path() / ("tollvane_keys_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, so a test never
        // starts from an old store.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        rt::Paths::setDataDir(dir_.string());
        rt::SharedObject::resetCache();
    }
    void TearDown() override {
        rt::SharedObject::resetCache();
        // The data folder setting is cleared before the folder is deleted, so the setting does not
        // point at a folder that is gone.
        rt::Paths::setDataDir("");
        std::filesystem::remove_all(dir_);
    }
    // Turns a key code into its row and column, where the row is the player and the column the
    // button. Codes without a button give -1 for both. A code found in keysP must also be in
    // keysB, because at throws when it is not there.
    static std::pair<int, int> lookup(int code) {
        auto p = Global::keysP->find(code);
        if (p == Global::keysP->end()) return {-1, -1};
        return {p->second, Global::keysB->at(code)};
    }
    std::filesystem::path dir_;
};

TEST_F(Keys, DefaultLookups) {
    EXPECT_FALSE(Global::keys);
    // The key tables are optional and empty after init. KeysChanged must accept that state and
    // must not create lookups from nothing.
    Global::KeysChanged();  // nothing while keys is null
    EXPECT_FALSE(Global::keysP);
    Global::InitKeyTables();
    ASSERT_TRUE(Global::keys && Global::keysP && Global::keysB);
    EXPECT_EQ(*Global::keys, Global::defaultKeys);
    EXPECT_EQ(lookup(87), std::make_pair(0, 0));
    EXPECT_EQ(lookup(101), std::make_pair(1, 4));
    EXPECT_EQ(lookup(188), std::make_pair(2, 7));
    // Only the first eight columns of a row are buttons with a lookup. Code 78 therefore resolves
    // to row 2, column 5, and its other place in row 0 is no duplicate either, as the occupied
    // flags below show.
    EXPECT_EQ(lookup(78), std::make_pair(2, 5));  // row 0 column 10 plays no part
    EXPECT_EQ(lookup(77), std::make_pair(2, 6));
    for (int code : {72, 80, 70, 1, 12}) EXPECT_EQ(lookup(code), std::make_pair(-1, -1)) << code;
    EXPECT_FALSE(Global::keysOccupiedHappened);
    for (const auto& row : *Global::keysOccupied) EXPECT_EQ(row, std::vector<bool>(8, false));
}

TEST_F(Keys, DefaultsAreWrittenOverTheStoredLayoutAndKeptForTheRun) {
    // This must be the same store name and path that InitKeyTables opens, because the test looks
    // for the written keys through this handle.
    auto store = rt::SharedObject::getLocal("tollvane", "/");
    rt::Value old = rt::Value::newArray();
    // An empty array plays the stored layout. If it were respected, the length below would be 0
    // and not 3.
    store->data.set("keys", old);
    Global::InitKeyTables();
    EXPECT_EQ(store->data.get("keys").length(), 3u);
    EXPECT_EQ(store->data.get("keys").at(0).at(0).toInt(), 87);
    // A second set-up changes nothing, even after keys were edited.
    (*Global::keys)[0][0] = 90;
    Global::InitKeyTables();
    // Two things are shown here: the edited 90 is not reset to the default, and code 87 still
    // resolves to the first button. The lookups are built from the rows by KeysChanged, so editing
    // a row alone does not move them.
    EXPECT_EQ((*Global::keys)[0][0], 90);
    EXPECT_EQ(lookup(87), std::make_pair(0, 0));
}

TEST_F(Keys, WithoutAStoreTheDefaultsStillWork) {
    // The data folder is a plain file: the store cannot be opened or flushed.
    const auto blocker = dir_ / "blocked";
    std::ofstream(blocker) << "x";
    rt::Paths::setDataDir(blocker.string());
    // The cache is reset a second time because the data folder changed after SetUp; a store opened
    // from now on has to go through the blocked path.
    rt::SharedObject::resetCache();
    Global::InitKeyTables();
    ASSERT_TRUE(Global::keys);
    EXPECT_EQ(*Global::keys, Global::defaultKeys);
    EXPECT_EQ(lookup(75), std::make_pair(0, 5));
}

// Two places that receive the same key code, given in reading order, and the place the lookup
// should answer with, which is the first of the two.
struct DuplicateCase {
    int row1, col1, row2, col2;
    std::pair<int, int> mapsTo;
};

class KeyDuplicates : public Keys, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(KeyDuplicates, OnlyTheLaterPlaceIsMarkedAndTheFirstWins) {
    const DuplicateCase& c = GetParam();
    Global::KeyRows rows = Global::defaultKeys;
    // The code 200 must not appear among the default buttons, or a further place would be marked
    // and the count of one would fail.
    rows[static_cast<std::size_t>(c.row1)][static_cast<std::size_t>(c.col1)] = 200;
    rows[static_cast<std::size_t>(c.row2)][static_cast<std::size_t>(c.col2)] = 200;
    Global::keys = rows;
    // Replacing the rows does not refresh anything by itself; this call rebuilds the lookups and
    // the occupied flags.
    Global::KeysChanged();
    EXPECT_TRUE(Global::keysOccupiedHappened);
    // The position check inside the loop would also pass if nothing were marked, so the marks are
    // counted as well.
    int marks = 0;
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 8; ++col)
            if ((*Global::keysOccupied)[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]) {
                ++marks;
                EXPECT_EQ(std::make_pair(r, col), std::make_pair(c.row2, c.col2));
            }
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(lookup(200), c.mapsTo);
}

// Places are ordered row by row. In the last case row 1, column 7 comes before row 2, column 0
// although its column is higher, so it keeps the code and the place in row 2 is marked.
INSTANTIATE_TEST_SUITE_P(Layouts, KeyDuplicates,
                         ::testing::Values(DuplicateCase{0, 4, 1, 2, {0, 4}},  // two players share a code
                                           DuplicateCase{2, 3, 2, 6, {2, 3}},  // one player, two buttons
                                           DuplicateCase{1, 7, 2, 0, {1, 7}}));

TEST_F(Keys, CopyKeysCopiesFourteenColumnsAndCreatesRows) {
    Global::KeyRows target;
    Global::CopyKeys(target, Global::defaultKeys);
    EXPECT_EQ(target, Global::defaultKeys);
    // One row of three numbers copied over a full table: the row is still 14 wide, the numbers
    // given keep their columns, and columns the source lacks become 0. The table keeps its three
    // rows although the source has one.
    Global::KeyRows shortRows = {{1, 2, 3}};
    Global::CopyKeys(target, shortRows);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[0].size(), 14u);
    EXPECT_EQ(target[0][2], 3);
    EXPECT_EQ(target[0][3], 0);
}

// The tests of this fixture only read the word table, so one init for the whole suite is enough.
class Words : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Global::init(); }
    // Looks up the entry, then its text. The key must exist and have that text, since both steps
    // are dereferenced without a check.
    static std::string en(const std::string& key) { return *(*Global::langWords.find(key))->en; }
    static std::string b5(const std::string& key) { return *(*Global::langWords.find(key))->b5; }
};

// Holds the table to an exact list. Each listed key must be found with both texts, and the table
// must be as large as the list, so a key added to either side alone fails. A new word therefore
// needs an entry here and a higher count in both places.
TEST_F(Words, EveryKeyTheGameReadsHasBothTexts) {
    std::vector<std::string> keys = {"cavalry_coming",
                                     "enemy_ambush",
                                     "enemy_reinforcement",
                                     "enemy_strikesback",
                                     "enemy_earn_when_someone_out",
                                     "easy_text",
                                     "normal_text",
                                     "hard_text",
                                     "crazy_text",
                                     "GameOver",
                                     "GameOverStage",
                                     "GameOverStage2",
                                     "WinStage",
                                     "boss",
                                     "defeatboss",
                                     "defeatboss2",
                                     "neardie",
                                     "_horse",
                                     "_monster",
                                     "_triceratops",
                                     "fontcard",
                                     "fontc",
                                     "isbeaten",
                                     "comesin",
                                     "playernowtakeover0",
                                     "playernowtakeover1",
                                     "playernowtakeover2",
                                     "enemybackup0",
                                     "webackup0",
                                     "Thisislastwave",
                                     "sorrow",
                                     "sorrow2",
                                     "stealing",
                                     "card_using1",
                                     "card_using2",
                                     "card_using3",
                                     "card_cooldown1",
                                     "card_used0",
                                     "card_used1",
                                     "card_used2",
                                     "_enemy_",
                                     "_you_",
                                     "_ally_",
                                     "_captured_",
                                     "_a_gold_mine_",
                                     "_s_gold_mine_1",
                                     "_s_gold_mine_2",
                                     "_a_camp_",
                                     "_s_camp_1",
                                     "_s_camp_2",
                                     "_destroyed_",
                                     "_s_castle_1",
                                     "_s_castle_2",
                                     "_stole_",
                                     "_earn_",
                                     "castleattacked",
                                     "killbonus0",
                                     "killbonus1",
                                     "killbonus2",
                                     "teamkillbonus1",
                                     "teamkillbonus2",
                                     "teamkillbonus3",
                                     "teamkillbonus4",
                                     "enemy_up_ad",
                                     "enemy_up_money",
                                     "beaten_m_1_short",
                                     "beaten_m_1_short2",
                                     "beaten_3s",
                                     "beaten_3s_1",
                                     "beaten_3s_2",
                                     "beaten_m_1",
                                     "revived_nf",
                                     "hired",
                                     "auto",
                                     "timesup",
                                     "you_can_ally_green",
                                     "ally_soon3_",
                                     "ally_soon3",
                                     "ally_now3",
                                     "ally_soon4_",
                                     "ally_soon4",
                                     "ally_now4",
                                     "ally_now5",
                                     "allygreen",
                                     "5minshurry",
                                     "2minshurry",
                                     "greenturn300",
                                     "greenask900",
                                     "greenafraid",
                                     "greenafraid3",
                                     "greenrebel",
                                     "greenrebel3",
                                     "kids",
                                     "prison_guard",
                                     "horse_monster",
                                     "horse_triceratops",
                                     std::string(GameContent::kHero1Alt),
                                     std::string(GameContent::kStorySpriteA),
                                     std::string(GameContent::kStorySpriteB),
                                     std::string(GameContent::kStoryGeneral),
                                     H(20) + "_s",
                                     H(22) + "_d",
                                     H(19) + "_d",
                                     "card_12_" + H(3) + "_" + H(14)};
    // The numbered families add 91 keys: 4 fonts, 3 for the remaining lives, 40 for cards 0 to 19
    // and 44 for heroes 1 to 22. With the 104 written out above and the 14 soldier kinds below,
    // that makes 209.
    for (int t = 0; t < 4; ++t) keys.push_back("font" + std::to_string(t));
    for (int n = 1; n <= 3; ++n) keys.push_back("die_join_remain" + std::to_string(n));
    for (int c = 0; c < 20; ++c) {
        keys.push_back("card_" + std::to_string(c));
        keys.push_back("card_desc_" + std::to_string(c) + "_s");
    }
    for (int n = 1; n <= 22; ++n) {
        keys.push_back(H(n));
        keys.push_back(H(n) + "_desc");
    }
    for (const char* s : {"z_infantry01", "z_archer01", "z_cavalry01", "z_villager01", "z_bandit01",
                          "z_dagger01", "z_sickle01", "z_woman01", "z_wrestler", "z_sorcerer01",
                          "z_swordsman01", "z_axeman", "z_iceman", "z_skull"})
        keys.push_back(s);
    // The set removes repeats, so a key listed twice lowers the count instead of hiding a key that
    // is not covered.
    std::set<std::string> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), 209u);
    for (const std::string& key : distinct) {
        auto entry = Global::langWords.find(key);
        ASSERT_TRUE(entry) << key;
        // Tests that a text is present, not that it has content; several entries hold an empty
        // string on purpose.
        EXPECT_TRUE((*entry)->en && (*entry)->b5) << key;
    }
    EXPECT_EQ(Global::langWords.size(), 209u);
}

// Many texts are pieces that get joined around a name or a number, so leading and trailing spaces
// and unclosed tags are part of the value. Trimming " is beaten. " would run it into the name
// before it.
TEST_F(Words, QuotedTextsComeBackExactly) {
    EXPECT_EQ(en("cavalry_coming"), "Cavalries Coming!!!");
    EXPECT_EQ(en("isbeaten"), " is beaten. ");
    EXPECT_EQ(en("webackup0"), "This is your last backup ");
    EXPECT_EQ(en("card_cooldown1"), "]</font> cooldown ");
    EXPECT_EQ(en("card_desc_0_s"), "Attack+20%");
    // Cards 6 and 8 share one description, so a change to one text has to be made to both.
    EXPECT_EQ(en("card_desc_6_s"), en("card_desc_8_s"));
    EXPECT_EQ(en("killbonus2"), " men!</font>  <font color='#FFFF00'>+$50, Life +1, HP/MP 100%</font>");
    EXPECT_EQ(en("castleattacked"),
              "<font color='#4f9bff'>Your</font> <font color='#FF99FF'>castle</font> is being attacked!");
    EXPECT_EQ(en("card_19"), "Steal");
    EXPECT_EQ(en("z_iceman"), "Ice Guard");
    // The number goes between the two pieces, and the second one supplies what follows it: a space
    // in English, a counter word and a space in Chinese.
    EXPECT_EQ(en("GameOverStage") + "3" + en("GameOverStage2"), "Stage 3 ");
    EXPECT_EQ(b5("GameOverStage") + "3" + b5("GameOverStage2"), "第 3 話 ");
    EXPECT_EQ(b5("card_used0"), "<font color='#FFFFFF'>使用了");
    EXPECT_EQ(b5("card_used2"), "]</font></font>");
    EXPECT_EQ(en("GameOver"), b5("GameOver"));
}

// A phrase is split into two keys because the languages place their words on different sides of
// the inserted part. The unused side is an empty string, so joining the pieces works the same in
// both languages.
TEST_F(Words, SplitPiecesAreEmptyStringsNotMissing) {
    for (const char* key : {"defeatboss2", "killbonus0"}) {
        EXPECT_EQ(en(key), "");
        EXPECT_EQ(b5(key), "");
    }
    for (const char* key : {"_s_gold_mine_2", "_s_camp_2", "_s_castle_2"}) EXPECT_EQ(en(key), "");
    for (const char* key : {"_s_gold_mine_1", "_s_camp_1", "_s_castle_1"}) EXPECT_EQ(b5(key), "");
    EXPECT_EQ(b5("_s_gold_mine_2"), "的<font color='#FFFF00'>金鑛</font>");
}

// Compares the pointers, not the texts: the three keys lead to one object, so changing it through
// one key changes it for the others.
TEST_F(Words, SharedEntriesAreOneEntry) {
    auto fontcard = *Global::langWords.find("fontcard");
    EXPECT_EQ(fontcard.get(), Global::langWords.find("card_using1")->get());
    EXPECT_EQ(fontcard.get(), Global::langWords.find("card_used1")->get());
    EXPECT_EQ(*fontcard->en, "<font color='#ff77ff'>[");
    EXPECT_EQ(*fontcard->b5, *fontcard->en);
}

TEST_F(Words, LookupByLanguageCodeAndCaseSensitiveKeys) {
    auto entry = *Global::langWords.find("timesup");
    // Two dereferences are needed because text returns a pointer to the optional text. The pointer
    // is null for a language code the entry does not know, as "jp" shows.
    EXPECT_EQ(**entry->text("en"), "Time's Up");
    EXPECT_EQ(**entry->text("b5"), "時間到");
    EXPECT_EQ(entry->text("jp"), nullptr);
    EXPECT_FALSE(Global::langWords.contains("TimesUp"));
    // The fonts end at font3, so the number after the last must not be found. The bare prefix "z_"
    // is no entry either, which the short name lookup relies on further down.
    EXPECT_FALSE(Global::langWords.contains("font4"));
    EXPECT_FALSE(Global::langWords.contains("z_"));
}

TEST(Assets, RegistryFieldsAndPaths) {
    using Data::G_Assets;
    G_Assets::init();
    const auto& f = G_Assets::fields();
    ASSERT_EQ(f.size(), 256u);
    // Each name is counted as either a picture or a sound, so 150 and 106 add up to the 256
    // fields. Snapshots and avatars are counted separately by their prefix.
    int pictures = 0, sounds = 0, snapshots = 0, avatars = 0;
    for (const std::string& name : f) {
        (G_Assets::isSound(name) ? sounds : pictures)++;
        if (name.rfind("_bg_", 0) == 0) ++snapshots;
        if (name.rfind("_ava_", 0) == 0) ++avatars;
    }
    EXPECT_EQ(pictures, 150);
    EXPECT_EQ(sounds, 106);
    EXPECT_EQ(snapshots, 58);
    EXPECT_EQ(avatars, 77);
    // A set drops repeats, so keeping 256 names proves that none is registered twice.
    EXPECT_EQ(std::set<std::string>(f.begin(), f.end()).size(), 256u);
    // The number is padded to three digits: 7 becomes "mp3_007". With 106 sounds counted from 0,
    // the last one is 105.
    EXPECT_EQ(G_Assets::SoundClass(0), "mp3_000");
    EXPECT_EQ(G_Assets::SoundClass(7), "mp3_007");
    EXPECT_EQ(G_Assets::SoundClass(105), "mp3_105");
    EXPECT_TRUE(G_Assets::has("mp3_105"));
    EXPECT_FALSE(G_Assets::has("mp3_106"));
    // The index equals the number of snapshots counted above, so the order of the registry is
    // checked here too, not just its content.
    EXPECT_EQ(f[58], "_ava_" + H(21));  // avatars start with hero 21
    EXPECT_TRUE(G_Assets::has("_ava_z_woman01__1"));
    // An avatar with several pictures is registered under numbered names, and the name without a
    // number is not found.
    EXPECT_FALSE(G_Assets::has("_ava_z_woman01"));
    EXPECT_TRUE(G_Assets::has("_ava_" + H(19) + "__4"));
    EXPECT_EQ(G_Assets::_map7, "_map7");
    EXPECT_EQ(G_Assets::clear5Cls, "clear5Cls");
    EXPECT_EQ(G_Assets::contentPath("mp3_003"), GameContent::soundPath("mp3_003"));
    EXPECT_EQ(G_Assets::contentPath("_map0"), GameContent::picturePath("_map0"));
    EXPECT_EQ(G_Assets::contentPath("_bg_m"), "");
    Main::init();
    EXPECT_TRUE(Main::verticalScreen);
    EXPECT_EQ(Main::fps, 0);
}

// Appends straight to the dense part of the array, so an empty rt::Value still takes up a slot and
// the items after it keep their index.
rt::Value array(std::initializer_list<rt::Value> items) {
    rt::Value a = rt::Value::newArray();
    for (const rt::Value& v : items) a.array()->dense.push_back(v);
    return a;
}

TEST(SaveChecks, CardCountsFallBackEntryByEntry) {
    // The counts of a new game: one each of cards 0 to 3 and none of the other 16. Anything stored
    // that is not an array gives this list whole.
    const std::vector<int> start = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Global::CheckedCardsNum(rt::Value()), start);
    EXPECT_EQ(Global::CheckedCardsNum(rt::Value("cards")), start);
    // Each bad entry takes the starting count of its own position and the good ones around it are
    // kept. Entry 1 holds -2 and falls back to 1, while entry 5 still reads as 3. Positions past
    // the end of the stored list, such as 19, also get their starting count.
    auto counts = Global::CheckedCardsNum(array({5, -2, 1.5, "7", rt::Value(), 3}));
    EXPECT_EQ(counts.size(), 20u);
    EXPECT_EQ(counts[0], 5);
    EXPECT_EQ(counts[1], 1);  // negative
    EXPECT_EQ(counts[2], 1);  // fraction
    EXPECT_EQ(counts[3], 1);  // a string
    EXPECT_EQ(counts[5], 3);
    EXPECT_EQ(counts[19], 0);
}

TEST(SaveChecks, StageProgressKeepsItsShape) {
    rt::Value stored = rt::Value::newArray();
    // Builds the full shape of 40 rows by 16 columns, zero everywhere except for a 4 at row 1,
    // column 2, so a swapped index would be noticed.
    for (int act = 0; act < 40; ++act) {
        rt::Value row = rt::Value::newArray();
        for (int mode = 0; mode < 16; ++mode) row.array()->dense.emplace_back(act == 1 && mode == 2 ? 4 : 0);
        stored.array()->dense.push_back(row);
    }
    auto progress = Global::CheckedStages(stored);
    EXPECT_EQ(progress[1][2], 4);  // a saved table of the right shape reads back unchanged
    // A row that is no array turns into 16 zeros and the table keeps its 40 rows, so code that
    // indexes by act and mode needs no check of its own.
    stored.array()->dense[3] = rt::Value("x");
    progress = Global::CheckedStages(stored);
    ASSERT_EQ(progress.size(), 40u);
    EXPECT_EQ(progress[3], std::vector<int>(16, 0));
    // One row with one number is widened to the full 16 columns.
    EXPECT_EQ(Global::CheckedStages(array({array({3})})).at(0).size(), 16u);
}

// One stored counter and what it reads back as: 17 is the highest (all 16 stages cleared).
TEST(SaveChecks, StageCounterAboveTheLastIsHeldToIt) {
    struct Row {
        rt::Value stored;
        int expected;
    };
    // The upper limit is applied before the test for a whole number: 17.5 is above 17 and becomes
    // 17, while 2.5 lies inside the range and becomes 0. Infinity is held to 17 in the same way.
    // NaN, strings and empty values give 0.
    const Row rows[] = {
        {rt::Value(0), 0},
        {rt::Value(5), 5},
        {rt::Value(17), 17},
        {rt::Value(18), 17},
        {rt::Value(1e9), 17},
        {rt::Value(17.5), 17},
        {rt::Value(std::numeric_limits<double>::infinity()), 17},
        {rt::Value(-1), 0},
        {rt::Value(2.5), 0},
        {rt::Value(std::nan("")), 0},
        {rt::Value("4"), 0},
        {rt::Value(), 0},
    };
    for (const Row& row : rows) {
        // The tested value sits in column 1 next to a good 3, which must come through whatever its
        // neighbour holds.
        auto progress = Global::CheckedStages(array({array({rt::Value(3), row.stored})}));
        EXPECT_EQ(progress[0][1], row.expected) << row.stored.toString();
        EXPECT_EQ(progress[0][0], 3);
    }
}

// One stored "pow_c" slot and what it gives the hero: a code, 0 (not owned) or nothing (unchanged).
// The level comes from the code modulo 1,000,000, so codes of a million and more are kept.
TEST(SaveChecks, HeroProgressSlots) {
    struct Row {
        rt::Value stored;
        // Empty and 0 mean different things: 0 takes the hero away, empty leaves the hero's record
        // as it is.
        std::optional<int> expected;
    };
    // The two large values sit on either side of the int limit: 2147483647 is kept, one more gives
    // nothing. The test for 0 or less comes before the range test, so -1e12 reads as 0 although it
    // does not fit an int either.
    const Row rows[] = {
        {rt::Value(1000), 1000},
        {rt::Value(2005), 2005},
        {rt::Value(999999), 999999},
        {rt::Value(1000000), 1000000},
        {rt::Value(1005000), 1005000},
        {rt::Value(2147483647.0), 2147483647},
        {rt::Value(0), 0},
        {rt::Value(-5), 0},  // 0 or less: not owned
        {rt::Value(-1e12), 0},
        {rt::Value(), std::nullopt},              // missing: unchanged
        {rt::Value(2147483648.0), std::nullopt},  // beyond the record's int
        {rt::Value(1e12), std::nullopt},
        {rt::Value(std::nan("")), std::nullopt},
        {rt::Value("3000"), std::nullopt},
        {rt::Value(3000.5), std::nullopt},
    };
    for (const Row& row : rows) {
        // Slot 0 always holds a good 1000, which shows that a rejected value affects its own slot
        // alone.
        auto slots = Global::CheckedPowC(array({rt::Value(1000), row.stored}));
        // There is one slot for each of the 22 heroes, however short the stored list is.
        ASSERT_EQ(slots.size(), 22u);
        EXPECT_EQ(slots[0], 1000);
        EXPECT_EQ(slots[1], row.expected) << row.stored.toString();
        EXPECT_FALSE(slots[21]);  // past the stored list
    }
    // A stored value that is not an array gives 22 empty slots, so no hero is changed.
    EXPECT_EQ(Global::CheckedPowC(rt::Value("pow")), std::vector<std::optional<int>>(22));
}

TEST(SaveChecks, CardSequenceAndHeroProgress) {
    EXPECT_FALSE(Global::CheckedCardSequence(rt::Value()));
    // Bad entries are dropped here instead of being replaced, so the list gets shorter. Of the
    // six, 20 and -1 are outside cards 0 to 19 and 2.5 is no whole number, which leaves 3, 19, 0
    // in their order.
    EXPECT_EQ(*Global::CheckedCardSequence(array({3, 20, -1, 19, 2.5, 0})), (std::vector<int>{3, 19, 0}));
    // A stored empty list is a valid sequence with no cards, unlike a value that is not there,
    // which gives no sequence.
    EXPECT_TRUE(Global::CheckedCardSequence(array({}))->empty());

    // Puts the different kinds of slot into one list, so a bad entry that shifted or ended the
    // reading would spoil the 2005 behind it.
    auto slots = Global::CheckedPowC(array({1000, 0, -5, rt::Value(), 2005, 1e12, "3000", 3000.5}));
    ASSERT_EQ(slots.size(), 22u);
    EXPECT_EQ(slots[0], 1000);
    EXPECT_EQ(slots[1], 0);
    EXPECT_EQ(slots[2], 0);  // 0 or less: not owned
    EXPECT_FALSE(slots[3]);  // missing: unchanged
    EXPECT_EQ(slots[4], 2005);
    EXPECT_FALSE(slots[5]);  // too large for the record
    EXPECT_FALSE(slots[6]);
    EXPECT_FALSE(slots[7]);
    EXPECT_FALSE(slots[21]);

    // The two middle numbers are the allowed range and the last is the answer for everything else.
    // 3 lies within 0 to 6 and is returned; 9 is too high and "2" is a string, so both give -1.
    // NaN gives the fallback as well, which is 0 in that call.
    EXPECT_EQ(Global::CheckedIndex(rt::Value(3), 0, 6, -1), 3);
    EXPECT_EQ(Global::CheckedIndex(rt::Value(9), 0, 6, -1), -1);
    EXPECT_EQ(Global::CheckedIndex(rt::Value("2"), 0, 6, -1), -1);
    EXPECT_EQ(Global::CheckedIndex(rt::Value(std::nan("")), 0, 6, 0), 0);
}

}  // namespace

namespace {

// SetLang changes state that the tests share, so this fixture runs init before each test, unlike
// Words. The temporary data folder keeps whatever gets stored out of the user's own.
class WordLookups : public ::testing::Test {
  protected:
    void SetUp() override {
        Global::init();
        dir_ = std::filesystem::temp_directory_path() / ("tollvane_words_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        rt::Paths::setDataDir(dir_.string());
        rt::SharedObject::resetCache();
    }
    void TearDown() override {
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// GetWord depends on the chosen language and gives nothing until there is one, while GetWordEn
// reads English in any state. A later SetLang takes effect with the next lookup.
TEST_F(WordLookups, NothingBeforeALanguageIsChosenButEnglishWorks) {
    EXPECT_FALSE(Global::GetWord("timesup"));
    EXPECT_EQ(Global::GetWordEn("timesup"), std::optional<std::string>("Time's Up"));
    Global::SetLang("b5");
    EXPECT_EQ(Global::GetWord("timesup"), std::optional<std::string>("時間到"));
    Global::SetLang("en");
    EXPECT_EQ(Global::GetWord("timesup"), std::optional<std::string>("Time's Up"));
    EXPECT_FALSE(Global::GetWord("no such key"));
    EXPECT_FALSE(Global::GetWordEn("no such key"));
}

// An empty text has to arrive as a string of length 0. If it came back as no value, callers could
// not tell it from an unknown key.
TEST_F(WordLookups, EmptyTextsComeBackAsEmptyStrings) {
    Global::SetLang("en");
    EXPECT_EQ(Global::GetWord("defeatboss2"), std::optional<std::string>(""));
    EXPECT_EQ(Global::GetWord("_s_gold_mine_2"), std::optional<std::string>(""));
    Global::SetLang("b5");
    EXPECT_EQ(Global::GetWord("killbonus0"), std::optional<std::string>(""));
    EXPECT_EQ(Global::GetWord("_s_castle_1"), std::optional<std::string>(""));
}

TEST_F(WordLookups, ShortNamesAndSoldierNames) {
    Global::SetLang("b5");
    // A hero with a short form gives the short English name whatever the language.
    EXPECT_EQ(Global::GetWordSN(H(20)), std::optional<std::string>("Tamsin"));
    // The word list above has no "_s" key for hero 1, yet an English name comes back here as well
    // while "b5" is set.
    EXPECT_EQ(Global::GetWordSN(H(1)), std::optional<std::string>("Aldric"));
    // A soldier kind follows the language.
    EXPECT_EQ(Global::GetWordSN("z_infantry01"), std::optional<std::string>("步兵"));
    Global::SetLang("en");
    EXPECT_EQ(Global::GetWordSN("z_infantry01"), std::optional<std::string>("Infantry"));
    // Card lines are read in full through their "_s" keys.
    EXPECT_EQ(Global::GetWordSN("card_desc_3"), std::optional<std::string>("Defense+40%"));
    // "z_" alone takes the English path; a soldier kind without an entry shows its own id.
    EXPECT_FALSE(Global::GetWordSN("z_"));
    // A soldier kind needs something after the prefix. Its id is then the answer when the table
    // has no entry, so the result is a visible name and not an empty value.
    EXPECT_EQ(Global::GetWordSN("z_unknown"), std::optional<std::string>("z_unknown"));
}

}  // namespace
