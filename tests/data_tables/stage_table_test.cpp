// The campaign table: a sweep of every entry for the shapes and links the rest of the game relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"

using Data::GameContent;
using Data::Global;
using Data::StageEntry;

namespace {

// The tests only read the table, so it is built once for the whole suite. A test that changed an
// entry would affect the ones that run after it.
class StageTable : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Global::init(); }
    // Indexed by act, then mode, then stage, all from 0, whereas the unlock_stage stored in an
    // entry counts from 1.
    static const std::vector<std::vector<std::vector<StageEntry>>>& table() { return Global::stage_setting; }
    static std::string H(int n) { return GameContent::heroId(n); }

    // The decimal field a rule id belongs to: 0 ones and tens, 2 hundreds, ... 6 millions, -1 tutorial.
    static int field(int id) {
        // Negative ids must be caught first, because the minus sign would count as a digit below.
        if (id < 0) return -1;
        if (id < 100) return 0;
        // The number of digits less one is the power of ten: 100 gives 2 and 3000000 gives 6.
        return static_cast<int>(std::to_string(id).size()) - 1;
    }
};

TEST_F(StageTable, CountsPerActAndMode) {
    // Rows are acts and columns are modes. The last two rows are the placeholder acts, with one
    // entry in each mode but the first.
    const int counts[9][8] = {
        {6, 3, 3, 1, 3, 0, 0, 1},     {0, 6, 4, 1, 4, 1, 6, 1},    {0, 12, 6, 1, 6, 1, 12, 1},
        {0, 16, 12, 1, 8, 1, 16, 1},  {0, 16, 12, 1, 9, 1, 16, 1}, {0, 16, 12, 1, 12, 1, 16, 1},
        {0, 16, 16, 1, 16, 1, 16, 1}, {0, 1, 1, 1, 1, 1, 1, 1},    {0, 1, 1, 1, 1, 1, 1, 1},
    };
    // Fatal, like the check on the modes below, because the loops index by these sizes.
    ASSERT_EQ(table().size(), 9u);
    for (int act = 0; act < 9; ++act) {
        ASSERT_EQ(table()[act].size(), 8u);
        for (int mode = 0; mode < 8; ++mode)
            EXPECT_EQ(static_cast<int>(table()[act][mode].size()), counts[act][mode]);
    }
}

// Tutorial and training stages are left out of the count, and so are the placeholder acts. Act 1,
// for example, gives 6 + 4 + 1 + 4 + 1 + 6 = 22.
TEST_F(StageTable, StageCountAtStartUpGives303) {
    const int expected[7] = {10, 22, 38, 54, 55, 58, 66};
    int total = 0;
    for (int act = 0; act < 7; ++act) {
        int n = 0;
        for (int mode : {Global::s_duel, Global::s_mission, Global::s_story, Global::s_battle,
                         Global::s_tournament, Global::s_vs})
            n += static_cast<int>(table()[act][mode].size());
        EXPECT_EQ(n, expected[act]) << "act " << act;
        total += n;
    }
    EXPECT_EQ(total, 303);
}

// Stops before acts 7 and 8, whose short and blank entries would fail the first checks. The checks
// that later lines depend on are fatal, the others let the sweep go on.
TEST_F(StageTable, EveryCampaignEntryKeepsTheInvariants) {
    const std::set<std::string> soldiers = {"z_archer01",   "z_axeman",      "z_bandit01",   "z_dagger01",
                                            "z_iceman",     "z_infantry01",  "z_sickle01",   "z_skull",
                                            "z_sorcerer01", "z_swordsman01", "z_villager01", "z_woman01",
                                            "z_wrestler"};
    std::set<std::string> heroes;
    for (int n = 1; n <= 22; ++n) heroes.insert(H(n));
    // The characters a troop string may contain. A letter missing here, such as e or f, marks a
    // typing slip in the table; a new troop code has to be added to this list.
    const std::string allowed = "0123456789abcdhikmstvwxzHMT!#$*,-./:;=>@\\^_|~";
    int battleEntries = 0, withArmies = 0, twoArmyWithArmies = 0, listCodes = 0;
    std::set<std::string> enemySeen;

    for (int act = 0; act < 7; ++act) {
        for (int mode = 0; mode < 8; ++mode) {
            const auto& list = table()[act][mode];
            for (std::size_t k = 0; k < list.size(); ++k) {
                const StageEntry& e = list[k];
                // Adds the entry's place to every failure inside this scope, since the checks
                // themselves do not say which entry they were looking at.
                SCOPED_TRACE("act " + std::to_string(act) + " mode " + std::to_string(mode) + " stage " +
                             std::to_string(k));
                ASSERT_FALSE(e.blank);
                ASSERT_GE(e.length(), 8);
                // Both are optional and are dereferenced further down without another test.
                ASSERT_TRUE(e.troops && e.bg_ids);
                EXPECT_GE(e.nominal_level, 1);
                EXPECT_LE(e.nominal_level, 25);
                EXPECT_EQ(e.bg_ids->size(), 1u);

                // Unlock: none, the story stage, or a stage that exists in that mode of the same act.
                const bool none = e.unlock_mode == -1 && e.unlock_stage == -1;
                const bool story = e.unlock_mode == -2 && e.unlock_stage == -2;
                if (!none && !story) {
                    // Fatal because unlock_mode becomes an index two lines on. The accepted values
                    // leave out tutorial, story and training, so no stage can wait for one of
                    // those.
                    ASSERT_TRUE(e.unlock_mode == 1 || e.unlock_mode == 2 || e.unlock_mode == 4 ||
                                e.unlock_mode == 5 || e.unlock_mode == 6);
                    EXPECT_GE(e.unlock_stage, 1);
                    // unlock_stage counts from 1, so the size itself is allowed: the first mission
                    // of act 0 waits for duel 3, and that act has exactly three duels.
                    EXPECT_LE(e.unlock_stage, static_cast<int>(table()[act][e.unlock_mode].size()));
                }
                // Holds in both directions: each story stage carries the -2 pair, and no other
                // stage does.
                EXPECT_EQ(story, mode == Global::s_story);

                // Rule codes: at most one id per decimal field; tutorial ids alone.
                for (int code : e.ruleCodes()) {
                    // Tutorial ids are negative multiples of ten. They skip the digit check below,
                    // since the remainder of a negative number is not positive and would pass it
                    // whatever the id.
                    if (code < 0) {
                        EXPECT_EQ(mode, Global::s_tutorial);
                        EXPECT_EQ(code % 10, 0);
                        continue;
                    }
                    EXPECT_LE(code % 100, 83);
                }
                // A rule code is either one number or a list. A list of one would be the same as a
                // plain number, so lists start at two codes.
                if (std::holds_alternative<std::vector<int>>(e.rule_code)) {
                    ++listCodes;
                    const auto& codes = std::get<std::vector<int>>(e.rule_code);
                    EXPECT_GE(codes.size(), 2u);
                    EXPECT_LE(codes.size(), 5u);
                }

                for (const std::string& id : e.enemy_ids) {
                    // A soldier or hero id may end in "__0"; the ending is cut off before the
                    // lookup. The length test keeps the bare ending from turning into an empty id.
                    std::string plain =
                        id.size() > 3 && id.substr(id.size() - 3) == "__0" ? id.substr(0, id.size() - 3) : id;
                    EXPECT_TRUE(soldiers.count(plain) || heroes.count(plain)) << id;
                    // Stored with its ending, so that the checks after the loops can tell the
                    // plain form of hero 19 from the "__0" form.
                    enemySeen.insert(id);
                }
                for (const std::string& s : *e.troops)
                    EXPECT_EQ(s.find_first_not_of(allowed), std::string::npos) << s;

                const std::size_t n = e.enemy_ids.size();
                if (mode == Global::s_mission) {
                    EXPECT_EQ(e.troops->size(), 1u);
                    EXPECT_GE(n, 1u);
                    EXPECT_LE(n, 8u);
                } else if (mode == Global::s_battle) {
                    ++battleEntries;
                    const std::string& bg = (*e.bg_ids)[0];
                    // Makes sure the name begins with "battle" before its seventh character is
                    // read as the number of armies.
                    ASSERT_EQ(bg.rfind("battle", 0), 0u) << bg;
                    // "battle4f2" gives 4. If the name ended after "battle", the character read
                    // would be the terminating null, and the range check on the next line would
                    // fail.
                    const int armies = bg[6] - '0';
                    ASSERT_TRUE(armies >= 2 && armies <= 4) << bg;
                    EXPECT_EQ(static_cast<int>(e.troops->size()), armies);
                    EXPECT_GE(n, 2u);
                    EXPECT_LE(n, 11u);
                    // Army numbers may be missing only when there are two armies, because then all
                    // enemies can belong to just one. With more, each enemy needs its own, from 1
                    // to armies - 1; 0 is not allowed for an enemy.
                    if (e.enemy_teams) {
                        ++withArmies;
                        if (armies == 2) ++twoArmyWithArmies;
                        ASSERT_EQ(e.enemy_teams->size(), n);
                        for (int army : *e.enemy_teams) {
                            EXPECT_GE(army, 1);
                            EXPECT_LT(army, armies);
                        }
                    } else {
                        EXPECT_EQ(armies, 2);
                    }
                } else {
                    // The remaining modes take no troop strings, but the list must still be
                    // present, only empty.
                    EXPECT_TRUE(e.troops->empty());
                    EXPECT_FALSE(e.enemy_teams);
                }
            }
        }
    }
    // Exact totals show that the branches above were really reached. Of the 58 battles 41 name
    // their armies; the other 17 are two-army battles.
    EXPECT_EQ(battleEntries, 58);
    EXPECT_EQ(withArmies, 41);
    EXPECT_EQ(twoArmyWithArmies, 1);
    EXPECT_EQ(listCodes, 21);
    for (int n = 1; n <= 22; ++n) EXPECT_TRUE(enemySeen.count(H(n))) << "hero " << n << " never fights";
    EXPECT_TRUE(enemySeen.count(H(19) + "__0"));
}

TEST_F(StageTable, ShapesByMode) {
    for (int act = 0; act < 7; ++act) {
        for (const StageEntry& e : table()[act][Global::s_duel]) {
            EXPECT_EQ(e.hero_no, 1);
            EXPECT_EQ(e.enemy_ids.size(), 1u);
        }
        const StageEntry& storyEntry = table()[act][Global::s_story][0];
        // Runs from 7 in act 0 to 25 in act 6, which is the highest level the sweep above accepts.
        EXPECT_EQ(storyEntry.nominal_level, 3 * act + 7);
        EXPECT_EQ(storyEntry.rule_code,
                  StageEntry::RuleCode(act == 6 ? Global::r_add_6star_hero_when_clear : 0));
        const char* storyBg[] = {"story01", "story02b", "story03a", "story04a",
                                 "prison2", "story06c", "desert"};
        EXPECT_EQ(storyEntry.firstBg(), std::optional<std::string>(storyBg[act]));
        for (const StageEntry& e : table()[act][Global::s_vs]) {
            EXPECT_GE(e.hero_no, 2);
            EXPECT_LE(e.hero_no, 5);
            const int code = e.ruleCodes()[0];
            // The hundred-thousands digit holds the number of enemy backups: 100003 gives 1. Only
            // the first code is read, so in this mode the backup rule has to stand there if the
            // codes form a list.
            const int backups = (code / 100000) % 10;
            EXPECT_GE(backups, 1);
            EXPECT_LE(backups, 4);
            EXPECT_GT(static_cast<int>(e.enemy_ids.size()) - backups, 0);  // someone fights at the start
        }
        for (const StageEntry& e : table()[act][Global::s_mission]) {
            EXPECT_GE(e.hero_no, 3);
            EXPECT_LE(e.hero_no, 6);
            // Compares two truth values: a mission must wait for a duel, except in act 0, where it
            // may be open from the start. An act 0 mission that waits for any other mode fails.
            EXPECT_EQ(e.unlock_mode == Global::s_duel, !(act == 0 && e.unlock_mode == -1));
        }
        const StageEntry& training = table()[act][Global::s_training][0];
        EXPECT_EQ(training.enemy_ids, (std::vector<std::string>{"z_woman01", "z_bandit01", "z_swordsman01",
                                                                "z_sorcerer01", "z_villager01"}));
        EXPECT_EQ(training.firstBg(), std::optional<std::string>("village2"));
        EXPECT_EQ(training.nominal_level, act == 5 ? 21 : 1);
        // The first duel of each act has no condition, so there is a stage to begin with.
        EXPECT_EQ(table()[act][Global::s_duel][0].unlock_mode, -1);
    }
    // The player's backups wait behind the heroes on the field: a stage fields more heroes than it
    // holds back, or the match would start with nobody on the player's side.
    for (int act = 0; act < 7; ++act)
        for (int mode = 0; mode < static_cast<int>(table()[act].size()); ++mode)
            for (const StageEntry& e : table()[act][mode])
                for (const int code : e.ruleCodes()) {
                    // The ten-thousands digit is the player's side of the same scheme: a code of
                    // 10000 holds one hero back, so hero_no must be at least 2. Negative tutorial
                    // codes are excluded by the test on the sign.
                    const int backups = (code / 10000) % 10;
                    if (code > 0 && backups > 0) {
                        EXPECT_GT(e.hero_no, backups) << "act " << act << " mode " << mode;
                    }
                }
    // The 0 for act 0 is never compared: that act has no tournament, so the loop starts at 1 and
    // does not index an empty list.
    const int tournamentIds[7] = {0, 7, 8, 12, 12, 12, 12};
    for (int act = 1; act < 7; ++act)
        EXPECT_EQ(static_cast<int>(table()[act][Global::s_tournament][0].enemy_ids.size()),
                  tournamentIds[act]);
}

TEST_F(StageTable, QuotedEntriesAreExact) {
    const StageEntry& mission = table()[0][Global::s_mission][0];
    EXPECT_EQ(mission.unlock_mode, Global::s_duel);
    EXPECT_EQ(mission.unlock_stage, 3);
    EXPECT_EQ((*mission.troops)[0], ";Hbd:$idHbi:bib:zxi:#11Hb");
    EXPECT_EQ(mission.rule_code, StageEntry::RuleCode(Global::r_player_1_backup));

    const StageEntry& duel0 = table()[0][Global::s_duel][0];
    // One number carries two rules: 3 in the ones and tens and 3 in the millions.
    EXPECT_EQ(duel0.rule_code, StageEntry::RuleCode(3 + 3000000));
    EXPECT_EQ(duel0.enemy_ids, std::vector<std::string>{"z_axeman"});

    const StageEntry& battle2 = table()[0][Global::s_battle][2];
    EXPECT_EQ(*battle2.troops,
              (std::vector<std::string>{"$iiaaHcHc", "iii:190bd", "iaaa:210aHc", "iiaHc:295iaHc"}));
    // Runs parallel to enemy_ids: the first two enemies belong to army 1, the third to army 2 and
    // the last two to army 3.
    EXPECT_EQ(*battle2.enemy_teams, (std::vector<int>{1, 1, 2, 3, 3}));
    EXPECT_EQ(battle2.length(), 9);

    const StageEntry& tutorial5 = table()[0][Global::s_tutorial][4];
    // The rule id does not follow the position: the fifth tutorial has r_tutorial_6 and the sixth
    // has r_tutorial_5. Sorting them into line would change which rule each stage gets.
    EXPECT_EQ(tutorial5.rule_code, StageEntry::RuleCode(Global::r_tutorial_6));
    EXPECT_EQ(tutorial5.firstBg(), std::optional<std::string>("battle2"));
    EXPECT_EQ(table()[0][Global::s_tutorial][5].rule_code, StageEntry::RuleCode(Global::r_tutorial_5));
    EXPECT_EQ(table()[0][Global::s_tutorial][5].enemy_ids.size(), 3u);

    const StageEntry& vs0 = table()[1][Global::s_vs][0];
    // Order and repeats both count here: z_wrestler appears twice because two of them fight.
    EXPECT_EQ(vs0.enemy_ids, (std::vector<std::string>{H(13), "z_wrestler", H(10), "z_wrestler"}));
    EXPECT_EQ(vs0.rule_code, StageEntry::RuleCode(100000 + 3));

    const StageEntry& duel8 = table()[2][Global::s_duel][8];
    EXPECT_EQ(duel8.rule_code, StageEntry::RuleCode(std::vector<int>{61 + 3000000, 100}));
    EXPECT_EQ(duel8.unlock_mode, Global::s_battle);
    EXPECT_EQ(duel8.unlock_stage, 4);

    const StageEntry& mission11 = table()[3][Global::s_mission][11];
    EXPECT_EQ(
        (*mission11.troops)[0],
        "$z$s|>iiiaaaxxk>**$i$i$iwwwkkkbaa>hchchchchchchxhxkk>#,H1/1hzhzhchc>#,H1/H1zhzhcHc>=,H1/H1zzhcHci");

    const StageEntry& battle15 = table()[6][Global::s_battle][15];
    // Four of these ids, 26, 47, 45 and 35, share the ones and tens, so they cannot be added into
    // one number: 26 + 47 would read back as rule 73. That is what the list form is for.
    EXPECT_EQ(battle15.rule_code, StageEntry::RuleCode(std::vector<int>{26, 700000, 47, 45, 35}));
    EXPECT_EQ((*battle15.troops)[3], "*iaHc:130iiaHc:270iia!:290iia@:295i!:295a@:295i!:295a@");
    EXPECT_EQ(battle15.firstBg(), std::optional<std::string>("battle4f2"));

    // Some mission strings of the last act carry a single backslash.
    int backslashes = 0;
    for (const StageEntry& e : table()[6][Global::s_mission])
        if ((*e.troops)[0].find('\\') != std::string::npos) ++backslashes;
    EXPECT_GT(backslashes, 0);
}

TEST_F(StageTable, PlaceholderActsHaveShortEntries) {
    for (int act : {7, 8}) {
        const auto& a = table()[act];
        EXPECT_TRUE(a[Global::s_tutorial].empty());
        for (int mode :
             {Global::s_duel, Global::s_mission, Global::s_story, Global::s_tournament, Global::s_vs}) {
            // These entries end before the background, so firstBg() has nothing to return and
            // callers must expect that.
            EXPECT_EQ(a[mode][0].length(), 6);
            EXPECT_FALSE(a[mode][0].firstBg());
            EXPECT_TRUE(a[mode][0].enemy_ids.empty());
        }
        EXPECT_EQ(a[Global::s_duel][0].rule_code, StageEntry::RuleCode(9000));
        EXPECT_EQ(a[Global::s_story][0].unlock_mode, -2);
        EXPECT_EQ(a[Global::s_battle][0].length(), 8);
        EXPECT_EQ(a[Global::s_battle][0].firstBg(), std::optional<std::string>("m"));
        EXPECT_EQ(a[Global::s_tournament][0].rule_code, StageEntry::RuleCode(81));
        EXPECT_EQ(a[Global::s_vs][0].rule_code, StageEntry::RuleCode(100000));
        // The list still holds one element, so indexing it works, but the entry is blank and has
        // not even its first field.
        EXPECT_TRUE(a[Global::s_training][0].blank);
        EXPECT_EQ(a[Global::s_training][0].length(), 0);
        EXPECT_FALSE(a[Global::s_training][0].has(0));
    }
}

TEST_F(StageTable, EveryStageIdHasASnapshotAndTheCampaignUsesSixtyEight) {
    // The fixture prepares only the campaign table; the snapshots looked up below have their own
    // set-up.
    Data::G_Assets::init();
    std::set<std::string> ids;
    for (int act = 0; act < 7; ++act)
        for (const auto& mode : table()[act])
            for (const StageEntry& e : mode) ids.insert(*e.firstBg());
    // The set drops repeats, so this counts different backgrounds, not stages.
    EXPECT_EQ(ids.size(), 68u);
    for (const std::string& id : ids) {
        // Battle backgrounds share one snapshot per number of armies, so "battle4f2" is looked up
        // as "_bg_battle4". Any other id is looked up under its full name.
        std::string base = id;
        for (const char* prefix : {"battle2", "battle3", "battle4"})
            if (id.rfind(prefix, 0) == 0) base = prefix;
        EXPECT_TRUE(Data::G_Assets::has("_bg_" + base)) << id;
    }
}

TEST_F(StageTable, RuleIdsReadBackFieldByField) {
    // Adding works as long as each id comes from a different decimal field, because then no digit
    // carries into the next. Two ids from one field would read back as a third.
    const int code = Global::r_add_6star_hero_when_clear + Global::r_enemy_2_backup +
                     Global::r_player_1_backup + Global::r_no_repeat_hero_all + Global::r_enemy_5x_hp +
                     Global::r_time_limit_40_min;
    EXPECT_EQ(code % 100, Global::r_time_limit_40_min);
    EXPECT_EQ((code / 100) % 10 * 100, Global::r_enemy_5x_hp);
    EXPECT_EQ((code / 1000) % 10 * 1000, Global::r_no_repeat_hero_all);
    EXPECT_EQ((code / 10000) % 10 * 10000, Global::r_player_1_backup);
    EXPECT_EQ((code / 100000) % 10 * 100000, Global::r_enemy_2_backup);
    // The millions are the top field, so no remainder is taken here, unlike in the fields below
    // it.
    EXPECT_EQ((code / 1000000) * 1000000, Global::r_add_6star_hero_when_clear);
    EXPECT_EQ(field(Global::r_enemy_team1_team2_team3_ally), 5);
    // The mode numbers exist in both classes and have to agree, since they are used as indexes
    // into the table.
    EXPECT_EQ(Game::C::mode_battle, Global::s_battle);
    EXPECT_EQ(Game::C::mode_training, Global::s_training);
}

}  // namespace
