// The static tables of Global: defaults, cards and hero draws, training options, roster, hero
// records, data-file lists, sprite references.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "rt/system/Date.h"
#include "rt/system/Log.h"

using Data::GameContent;
using Data::Global;

namespace {

// Lets the checks write an expected hero by roster number, such as H(13), with the spelling of the
// id coming from GameContent instead of a literal here.
std::string H(int n) {
    return GameContent::heroId(n);
}

// Gives each Tables test a fresh Global::init(). The tables are static and some tests write to
// them, as CardTables does when it flips a cell, so without this call the change would still be
// there for the next test in the same process. A plain TEST does not get this and has to call
// init() itself.
class Tables : public ::testing::Test {
  protected:
    void SetUp() override { Global::init(); }
};

TEST_F(Tables, StartingValues) {
    EXPECT_EQ(Global::this_ver, 1000);
    EXPECT_EQ(Global::playing_mode, -1);
    EXPECT_EQ(Global::gamesetup_card, -1);
    EXPECT_EQ(Global::bt_tl, 59400);
    // Integer division, but nothing is cut off: 30 * 1980 is exactly 59400.
    EXPECT_EQ(Global::bt_tl / 1980, 30);
    EXPECT_DOUBLE_EQ(Global::musicVol, 0.8);
    EXPECT_EQ(Global::location, "00");
    EXPECT_EQ(Global::randomseed1, 123);
    EXPECT_EQ(Global::atk_shockOther, -1);
    EXPECT_FALSE(Global::lang);
    EXPECT_TRUE(std::isnan(Global::textW));
    // NaN fails both comparisons, whereas an ordinary number would satisfy one of the two. Code
    // that tests textW before a text has been measured therefore takes neither branch.
    EXPECT_FALSE(Global::textW < 0 || Global::textW >= 0);
    for (const rt::DateValue& d : {Global::next_beat_time, Global::last_namechange_time}) {
        rt::Date date(d);
        EXPECT_EQ(date.fullYear(), 1980);
        // Months count from 0, so this is January, while the day of the month below counts from 1.
        EXPECT_EQ(date.month(), 0);
        EXPECT_EQ(date.date(), 1);
        EXPECT_EQ(date.hours(), 0);
        EXPECT_LT(d.time, rt::Date().time());
    }
    // init() puts back what a game changed.
    Global::playing_mode = 4;
    Global::enemy_hp_x = 3;
    Global::init();
    EXPECT_EQ(Global::playing_mode, -1);
    EXPECT_EQ(Global::enemy_hp_x, 1);
}

TEST_F(Tables, CardTables) {
    // The size checks are ASSERTs because the rows are indexed directly afterwards, up to row 16;
    // a shorter table has to end the test here rather than be read out of range.
    ASSERT_EQ(Global::card_allow_at_mode.size(), 20u);
    for (const auto& row : Global::card_allow_at_mode) ASSERT_EQ(row.size(), 8u);
    // Row 13 allows column 4 alone. Row 4 below allows columns 2, 3, 6 and 7.
    EXPECT_EQ(Global::card_allow_at_mode[13],
              (std::vector<bool>{false, false, false, false, true, false, false, false}));
    EXPECT_EQ(Global::card_allow_at_mode[4],
              (std::vector<bool>{false, false, true, true, false, false, true, true}));
    EXPECT_FALSE(Global::card_allow_at_mode[7][Global::s_duel]);
    EXPECT_TRUE(Global::card_allow_at_mode[16][Global::s_duel]);
    // Row 1 would change too if the rows shared storage. The write stays in the static table until
    // the next init().
    Global::card_allow_at_mode[0][0] = false;  // rows are lists of their own
    EXPECT_TRUE(Global::card_allow_at_mode[1][0]);

    EXPECT_EQ(Global::cards_num,
              (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    int weights = 0, firstExtra = 0;
    for (int w : Global::card_random_num) {
        weights += w;
        // The halving is integer division with a floor of 1: a weight of 1 gives max(1, 0) = 1, 3
        // gives 1 and 5 gives 2. Each weight thus adds at least one extra card.
        firstExtra += std::max(1, w / 2);
    }
    EXPECT_EQ(weights, 59);
    // With weights at 59, the total of 108 holds only if firstExtra is 29: 20 + 29 + 59.
    EXPECT_EQ(20 + firstExtra + weights, 108);  // the first card sequence
    // The sequence is still unset after init(), which is why its length is worked out from the
    // weights above.
    EXPECT_FALSE(Global::get_card_sequence);
    ASSERT_EQ(Global::stages.size(), 40u);
    for (const auto& row : Global::stages) EXPECT_EQ(row, std::vector<int>(16, 0));
    EXPECT_TRUE(Global::stage_start_check.empty());
}

TEST_F(Tables, HeroDrawListsCoverTheRosterWithMatchingStars) {
    std::set<std::string> all;
    for (const auto& id : Global::get_hero_sequence) all.insert(id);
    // insert().second is false for an id already in the set, so this fails on a hero that is in
    // both lists or twice in this one. Together the two lists must name 22 different heroes.
    for (const auto& id : Global::get_hero_sequence_by_ref) EXPECT_TRUE(all.insert(id).second) << id;
    EXPECT_EQ(all.size(), 22u);
    EXPECT_EQ(Global::get_hero_sequence[4], H(13));
    EXPECT_EQ(Global::get_hero_sequence_by_ref[0], H(20));
    std::set<std::string> fiveStar;
    for (const auto& [id, record] : Global::pow)
        if (record->stars == 5) fiveStar.insert(id);
    // Compared as sets, so order and repeats do not matter here; the last entry is pinned
    // separately below. The expected side comes from the star values in pow, so changing a hero's
    // stars to or from 5 means changing this list as well.
    EXPECT_EQ(std::set<std::string>(Global::get_hero_5star.begin(), Global::get_hero_5star.end()), fiveStar);
    EXPECT_EQ(Global::get_hero_5star.back(), H(8));
    EXPECT_EQ(Global::get_hero_5star_3, (std::vector<std::string>{H(15), H(16), H(17)}));
}

TEST_F(Tables, TrainingPoolsPerAct) {
    // Joins the rows for acts 0 to upTo, both included, in act order. Rows are indexed without a
    // check, so upTo must stay below the eight rows asserted below.
    auto pool = [](const std::vector<std::vector<std::string>>& table, int upTo) {
        std::vector<std::string> out;
        for (int act = 0; act <= upTo; ++act) out.insert(out.end(), table[act].begin(), table[act].end());
        return out;
    };
    for (const auto* t : {&Global::training_bg, &Global::act_enemy_option, &Global::act_soldier_option,
                          &Global::my_soldier_option}) {
        ASSERT_EQ(t->size(), 8u);
        // The last of the eight rows is empty in all four tables, so a pool up to act 6 already
        // holds everything.
        EXPECT_TRUE((*t)[7].empty());
    }
    EXPECT_EQ(pool(Global::act_enemy_option, 0),
              (std::vector<std::string>{H(18), H(12), H(20), H(4), H(13)}));
    EXPECT_EQ(pool(Global::act_soldier_option, 0),
              (std::vector<std::string>{"z_villager01", "z_dagger01", "z_bandit01"}));
    EXPECT_EQ(pool(Global::my_soldier_option, 4),
              (std::vector<std::string>{"z_infantry01", "z_archer01", "z_cavalry01", "z_swordsman01"}));
    // Equal pools mean that row 4 of the soldier table is empty: act 4 adds no new soldier.
    EXPECT_EQ(pool(Global::act_soldier_option, 4), pool(Global::act_soldier_option, 3));
    const auto heroes = pool(Global::act_enemy_option, 6);
    // These 22 entries are not the 22 roster heroes. H(19) is there twice, plain and with the
    // suffix "__0", and H(22) is missing.
    EXPECT_EQ(heroes.size(), 22u);
    EXPECT_EQ(std::count(heroes.begin(), heroes.end(), H(19)), 1);
    EXPECT_EQ(std::count(heroes.begin(), heroes.end(), H(19) + "__0"), 1);
    EXPECT_EQ(std::count(heroes.begin(), heroes.end(), H(22)), 0);
    EXPECT_EQ(Global::training_bg[0].size(), 6u);
}

TEST_F(Tables, RosterOrderAndCloneReferences) {
    ASSERT_EQ(Global::charListOrder.size(), 22u);
    // 22 entries and 22 different values together rule out a repeated hero.
    EXPECT_EQ(std::set<std::string>(Global::charListOrder.begin(), Global::charListOrder.end()).size(), 22u);
    // The position in this list is not the hero number: index 4 holds H(10), not H(5).
    EXPECT_EQ(Global::charListOrder[4], H(10));
    EXPECT_EQ(Global::charListOrder[6], H(5));
    EXPECT_EQ(Global::charListOrder[18], H(20));
    EXPECT_EQ(Global::charListOrder[19], H(19));
    ASSERT_EQ(Global::cloneRefI.size(), 19u);
    // The placeholder at index 0 lets a hero number be used directly as the index, so 18 finds
    // H(18) and the last valid number is 18.
    EXPECT_EQ(Global::cloneRefI[0], "-----");
    EXPECT_EQ(Global::cloneRefI[18], H(18));
    EXPECT_EQ(Global::CloneRefId(7), std::optional<std::string>(H(7)));
}

TEST_F(Tables, CreationPointOutsideTheTableIsIgnoredWithALogLine) {
    // 0 lies inside the table but is the placeholder, so it is refused as well. 19 is the first
    // index past the end, and 22 is a real roster number without an entry here.
    for (int n : {0, 19, 22, -1, 1000000}) {
        // A new capture for each value, so the count of one line belongs to a single call.
        rt::Log::Capture log;
        EXPECT_FALSE(Global::CloneRefId(n)) << n;
        EXPECT_EQ(log.lines().size(), 1u) << n;
    }
    EXPECT_TRUE(Global::_IsSoldier.empty());
    // count() looks the id up without adding it.
    EXPECT_EQ(Global::_IsSoldier.count(H(1)), 0u);
}

TEST_F(Tables, HeroRecordsAndRelations) {
    ASSERT_EQ(Global::pow.size(), 22u);
    int n = 1;
    int owned = 0;
    std::map<int, int> byStars;
    for (const auto& [id, record] : Global::pow) {
        // n advances with the loop, so this also requires pow to iterate in roster order. Each
        // record must repeat its own number in i.
        EXPECT_EQ(id, H(n));  // roster order
        EXPECT_EQ(record->i, n);
        EXPECT_EQ(record->mp0, 500);
        EXPECT_EQ(record->lv, 1);
        if (record->state == "a") ++owned;
        // Holds in both directions: c is positive exactly when state is "a". As one record is
        // owned and H(1) has c = 1000, that record is H(1).
        EXPECT_EQ(record->c > 0, record->state == "a");
        ++byStars[record->stars];
        ++n;
    }
    EXPECT_EQ(owned, 1);
    EXPECT_EQ((*Global::pow.find(H(1)))->c, 1000);
    // 9 + 6 + 6 + 1 accounts for all 22 records; the single six-star hero is H(22).
    EXPECT_EQ(byStars, (std::map<int, int>{{3, 9}, {4, 6}, {5, 6}, {6, 1}}));
    EXPECT_EQ((*Global::pow.find(H(22)))->stars, 6);
    EXPECT_EQ((*Global::pow.find(H(22)))->str0, 560);

    ASSERT_EQ(Global::crt.size(), 15u);
    const std::vector<std::size_t> lengths = {4, 5, 5, 5, 2, 5, 5, 4, 4, 2, 2, 10, 3, 3, 3};
    // The loop follows the expected lengths, so the ASSERT on 15 rows above is what keeps crt[k]
    // in range.
    for (std::size_t k = 0; k < lengths.size(); ++k) EXPECT_EQ(Global::crt[k].size(), lengths[k]);
    EXPECT_EQ(Global::crt[4], (std::vector<std::string>{H(14), H(13)}));
    EXPECT_TRUE(Global::cr.empty());  // built from crt by the start-up
}

TEST_F(Tables, DataFileListsAndEmbeddedMaps) {
    EXPECT_EQ(Global::lmiFilesEmbedded.size(), 34u);
    EXPECT_EQ(Global::sptFilesEmbedded.size(), 44u);
    EXPECT_EQ(Global::bgmFilesEmbedded.size(), 17u);
    ASSERT_EQ(Global::sptFiles.size(), 44u);
    EXPECT_EQ(Global::lmiFiles.size(), 8u);
    for (const auto& [path, file] : Global::sptFilesEmbedded) {
        // Both sides have 44 entries, so finding each embedded path in sptFiles means the two name
        // the same files. Adding a file to one requires adding it to the other.
        EXPECT_NE(std::find(Global::sptFiles.begin(), Global::sptFiles.end(), path), Global::sptFiles.end())
            << path;
        EXPECT_EQ(file.path, path);
    }
    for (const std::string& path : Global::lmiFiles)
        EXPECT_TRUE(Global::lmiFilesEmbedded.contains(path)) << path;
    // The explicit std::string wrappers give all elements of the braced list one type, which the
    // range-for needs to deduce it.
    for (const std::string& missing :
         {"lmi_data/" + H(20) + ".lmi", std::string("lmi_data/z_archer01.lmi"),
          std::string("lmi_data/z_cavalry01.lmi"), std::string("lmi_data/z_dagger01.lmi"),
          std::string("lmi_data/z_sickle01.lmi"), std::string("lmi_data/z_sorcerer01.lmi"),
          std::string("lmi_data/z_swordsman01.lmi"), std::string("lmi_data/z_axeman.lmi")})
        EXPECT_FALSE(Global::lmiFilesEmbedded.contains(missing)) << missing;
    EXPECT_FALSE(Global::sptFilesEmbedded.contains("spt_data/model0.spt0"));
    EXPECT_FALSE(
        Global::sptFilesEmbedded.contains("spt_data/" + std::string(GameContent::kStorySpriteA) + ".spt"));
    // The name is formed differently per kind: horse_monster becomes horseMonsterSpt, a hero id
    // just gets "Lmi" appended, and music keeps its file name.
    EXPECT_EQ(Global::sptFilesEmbedded.find("spt_data/horse_monster.spt")->name, "horseMonsterSpt");
    EXPECT_EQ(Global::lmiFilesEmbedded.find("lmi_data/" + H(6) + ".lmi")->name, H(6) + "Lmi");
    EXPECT_EQ(Global::bgmFilesEmbedded.find("07.mp3")->name, "07.mp3");
    EXPECT_EQ(Global::globalDat.path, "DataFiles/global.dat");
    EXPECT_EQ(Global::bg0Bgi.path, "bgi_data/bg0.bgi");
    ASSERT_EQ(Global::bgms.size(), 3u);
    EXPECT_EQ(Global::bgms[2], std::vector<std::string>{"11.mp3"});
    std::set<std::string> ranked;
    for (const auto& rank : Global::bgms) ranked.insert(rank.begin(), rank.end());
    // Sixteen different tracks are ranked while 17 are embedded; 13.mp3 is embedded but in none of
    // the three lists.
    EXPECT_EQ(ranked.size(), 16u);
    EXPECT_FALSE(ranked.count("13.mp3"));
    EXPECT_TRUE(Global::bgmFilesEmbedded.contains("13.mp3"));
}

TEST_F(Tables, SpriteReferencesShareOneListUnderThreeKeys) {
    // 46 sprites with three keys each, 138 in all: the bare id, the .spt path and the .spt0 path.
    EXPECT_EQ(Global::SptRefList.size(), 46u * 3);
    for (const std::string& id :
         {std::string("model0"), H(20), std::string("kids"), std::string("z_woman01")}) {
        auto bare = *Global::SptRefList.find(id);
        // Compares the pointers, not the contents. A change made through one key is therefore seen
        // under the other two.
        EXPECT_EQ(bare.get(), Global::SptRefList.find("spt_data/" + id + ".spt")->get());
        EXPECT_EQ(bare.get(), Global::SptRefList.find("spt_data/" + id + ".spt0")->get());
    }
    EXPECT_TRUE((*Global::SptRefList.find("spt_data/model0.spt"))->empty());
    EXPECT_EQ(**Global::SptRefList.find(H(22)), (std::vector<std::string>{"model0", H(6)}));
    EXPECT_EQ(**Global::SptRefList.find(H(20)), (std::vector<std::string>{H(6), H(1), "model0"}));
    EXPECT_EQ(**Global::SptRefList.find(H(14)), (std::vector<std::string>{H(4), "model0"}));
    EXPECT_EQ(**Global::SptRefList.find(std::string(GameContent::kHero1Alt)),
              (std::vector<std::string>{H(1), "model0"}));
    EXPECT_EQ(**Global::SptRefList.find("horse"), std::vector<std::string>{"model0"});
    EXPECT_FALSE(Global::SptRefList.contains("spt_data/unknown.spt"));
    // Every chain of references ends in model0.
    for (const auto& [key, refs] : Global::SptRefList)
        for (const std::string& ref : *refs)
            EXPECT_TRUE(Global::SptRefList.contains(ref)) << key << " -> " << ref;

    std::vector<std::string> cached;
    for (const auto& [id, on] : Global::draw_cache) cached.push_back(id);
    // The expected order is not alphabetical (z_dagger01 comes before z_bandit01), so draw_cache
    // has to keep the order of insertion.
    EXPECT_EQ(cached, (std::vector<std::string>{"horse", "z_dagger01", "z_bandit01", "z_cavalry01",
                                                "z_infantry01", "z_archer01"}));
    EXPECT_FALSE(Global::demandLmiLoaded || Global::demandSptLoaded || Global::demandBmpLoaded);
}

TEST(Constants, SharedValuesAndLocations) {
    using Game::C;
    // Each of these pairs shares one value. The number alone cannot tell which name was meant, and
    // a switch cannot list both names as cases.
    EXPECT_EQ(C::_run_stop, C::_rid_turn);
    EXPECT_EQ(C::_rotate_end, C::_rid_get_on);
    EXPECT_EQ(C::_jump_attack, C::_rid_catch_attack);
    EXPECT_EQ(C::_fSpec_noFriction, C::_fSpec_boomerang);
    EXPECT_EQ(C::_fSpec_selfKill, -1);
    EXPECT_EQ(C::_troopType_empty, -1);
    EXPECT_DOUBLE_EQ(C::pi_180, 0.017453292519943295);
    // Each key has a bit of its own, from _kU = 1 up to _kC = 128, so any combination of the eight
    // fits in one byte.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(1 << k, (std::vector<int>{C::_kU, C::_kD, C::_kL, C::_kR, C::_kA, C::_kJ, C::_kG,
                                            C::_kC})[static_cast<std::size_t>(k)]);

    C::init();
    const auto& list = C::locationOption;
    ASSERT_EQ(list.size(), 251u);
    EXPECT_EQ(list[0].name, " ");
    EXPECT_EQ(list[0].code, "00");
    EXPECT_EQ(list[14].name, "-----");
    EXPECT_EQ(list[14].code, "00");
    EXPECT_EQ(list[12].code, "IN");
    std::map<std::string, int> seen;
    for (const auto& l : list) ++seen[l.code];
    int twice = 0;
    // "00" is left out because the blank entry and the separator share it. Between them lie
    // indexes 1 to 13, and IN at 12 occurs once, which fits the twelve codes that are found twice.
    for (const auto& [code, n] : seen)
        if (code != "00" && n == 2) ++twice;
    EXPECT_EQ(twice, 12);
    EXPECT_EQ(seen["IN"], 1);
    for (const char* withdrawn : {"AN", "FX", "YU", "ZR"}) EXPECT_EQ(seen[withdrawn], 1) << withdrawn;
    // count() is used here because seen[absent] would insert the code with a zero.
    for (const char* absent : {"CD", "GS", "PS", "TP"}) EXPECT_EQ(seen.count(absent), 0u) << absent;
    // Alphabetical part in order of the English names.
    for (std::size_t k = 16; k < list.size(); ++k) EXPECT_LT(list[k - 1].name, list[k].name) << list[k].name;
    EXPECT_FALSE(C::locationHash);
}

}  // namespace

namespace {

// Runs without the Tables fixture, hence its own init() call. The expected hmat halves both axes
// and moves nothing.
TEST(Drawing, HelpersAtStart) {
    Global::init();
    EXPECT_TRUE(Global::hmat.equals(rt::Matrix(0.5, 0, 0, 0.5, 0, 0)));
    EXPECT_TRUE(Global::matrix.isIdentity());
    EXPECT_TRUE(Global::tf);
    EXPECT_FALSE(Global::tfm.font);
    EXPECT_TRUE(Global::uiArray.empty());
}

}  // namespace
