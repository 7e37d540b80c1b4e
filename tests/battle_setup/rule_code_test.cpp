// Stage rule codes: every stage of the campaign decoded against a model built from the code's decimal
// digits and the rule vocabulary, the invariants the rest of the game relies on, and the edge cases of
// the decoder (later codes win, cleared stages, tournament, story and training hero counts, cards).
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Game/C.h"
#include "SetupFixture.h"

namespace battle_setup {
namespace {

using Params = std::map<std::string, double>;

// Every rule parameter, read into one comparable map.
Params snapshot() {
    // Flags and numbers become doubles, a flag reading 0 or 1, so a whole rule state can be
    // compared or overlaid by name. The names must match those used in flagEffects and in the
    // tests' expected values: a name missing here makes the got.at lookups throw.
    return {
        {"add_hero_when_clear", Global::add_hero_when_clear},
        {"hire_only", Global::hire_only},
        {"bt_tl", Global::bt_tl},
        {"not_allow_choose_enemy", Global::not_allow_choose_enemy},
        {"event_ambush", Global::event_ambush},
        {"event_final_blow", Global::event_final_blow},
        {"event_enemy_earn_when_someone_out", Global::event_enemy_earn_when_someone_out},
        {"enemy_up_ad", Global::enemy_up_ad},
        {"enemy_up_money", Global::enemy_up_money},
        {"enemy_die_join_remain", Global::enemy_die_join_remain},
        {"enemy_castle_hp", Global::enemy_castle_hp},
        {"enemy_soldier_hp_x", Global::enemy_soldier_hp_x},
        {"enemy_soldier_hp_500", Global::enemy_soldier_hp_500},
        {"enemy_backup", Global::enemy_backup},
        {"player_backup", Global::player_backup},
        {"enemy_team_ally", Global::enemy_team_ally},
        {"enemy_hp_x", Global::enemy_hp_x},
        {"enemy_attack_x", Global::enemy_attack_x},
        {"enemy_start_money", Global::enemy_start_money},
        {"enemy_drain_blood", Global::enemy_drain_blood},
        {"has_drain_effect", Global::has_drain_effect},
        {"enemy_unlimited_mp", Global::enemy_unlimited_mp},
        {"you_can_ally_green", Global::you_can_ally_green},
        {"green_cheat", Global::green_cheat},
        {"have_2_troop_only", Global::have_2_troop_only},
        {"enemy_cavalry_only", Global::enemy_cavalry_only},
        {"enemy_regen_hp", Global::enemy_regen_hp},
        {"time_limit", Global::time_limit},
        {"time_count", Global::time_count},
        {"get_potion_every_defeat", Global::get_potion_every_defeat},
        {"player_hp_lose_if_no_hit_for_7s", Global::player_hp_lose_if_no_hit_for_7s},
        {"player_mp_stop", Global::player_mp_stop},
        {"player_mp_stop_and_gain_by_attack", Global::player_mp_stop_and_gain_by_attack},
        {"player_mp_stop_if_no_hit_for_7s", Global::player_mp_stop_if_no_hit_for_7s},
        {"player_mp_lose_if_no_hit_for_7s", Global::player_mp_lose_if_no_hit_for_7s},
        {"player_mp_lose_when_hit", Global::player_mp_lose_when_hit},
        {"player_no_jump", Global::player_no_jump},
        {"player_no_guard", Global::player_no_guard},
        {"enemy_will_ally_at_middle", Global::enemy_will_ally_at_middle},
        {"player_fix_money", Global::player_fix_money},
        {"fix_money_amount", Global::fix_money_amount},
        {"player_soldier_hp_x", Global::player_soldier_hp_x},
        {"playing_hero_no", Global::playing_hero_no},
    };
}

// What each flag rule (last two digits) writes, written out from the rule vocabulary.
const std::map<int, Params>& flagEffects() {
    // A row lists just what its rule writes; parameters it does not name keep their earlier value.
    // Rules 1 and 13 have empty rows because they are known but write nothing, and the campaign
    // test rejects a flag without a row. Time limits are a multiple of 1980 plus 17: rule 61 gives
    // 1997, and the 29717 of rules 17 and 33 equals that of rule 69, 15 * 1980 + 17.
    static const std::map<int, Params> table = {
        {1, {}},
        {2, {{"hire_only", 2}}},
        {3, {{"enemy_soldier_hp_500", 1}}},
        {4, {{"enemy_start_money", -200}}},
        {5, {{"hire_only", 5}}},
        {6, {{"hire_only", 6}}},
        {7, {{"enemy_start_money", 200}}},
        {8, {{"player_no_jump", 1}}},
        {9, {{"enemy_unlimited_mp", 1}}},
        {10, {{"enemy_drain_blood", 1}, {"has_drain_effect", 1}}},
        {11, {{"player_mp_stop_and_gain_by_attack", 1}, {"has_drain_effect", 1}}},
        {12, {{"hire_only", 3}}},
        {13, {}},
        {14, {{"event_ambush", 1}}},
        {15, {{"enemy_cavalry_only", 1}}},
        {16, {{"enemy_will_ally_at_middle", 1}}},
        {17, {{"player_fix_money", 1}, {"fix_money_amount", 1000}, {"time_limit", 29717}}},
        {18, {{"player_no_guard", 1}}},
        {19, {{"enemy_regen_hp", 1}}},
        {20, {{"event_final_blow", 1}}},
        {23, {{"you_can_ally_green", 1}}},
        {24, {{"you_can_ally_green", 1}, {"have_2_troop_only", 1}}},
        {25, {{"you_can_ally_green", 1}, {"green_cheat", 21}}},
        {26, {{"enemy_up_ad", 3}}},
        {27, {{"player_mp_stop_if_no_hit_for_7s", 1}, {"has_drain_effect", 1}, {"time_count", 231}}},
        {28, {{"player_mp_stop", 1}}},
        {29, {{"enemy_attack_x", 1.5}}},
        {30, {{"player_mp_lose_when_hit", 1}, {"has_drain_effect", 1}}},
        {32, {{"player_mp_stop_and_gain_by_attack", 1}, {"has_drain_effect", 1}, {"enemy_attack_x", 1.5}}},
        {33, {{"player_fix_money", 1}, {"fix_money_amount", 500}, {"time_limit", 29717}}},
        {34, {{"enemy_up_money", 5}}},
        {35, {{"enemy_die_join_remain", 1}}},
        {36, {{"hire_only", 7}}},
        {37, {{"enemy_up_money", 3}}},
        {38, {{"player_hp_lose_if_no_hit_for_7s", 1}, {"has_drain_effect", 1}, {"time_count", 231}}},
        {39, {{"player_no_jump", 1}, {"player_mp_stop_and_gain_by_attack", 1}, {"has_drain_effect", 1}}},
        {40, {{"enemy_attack_x", 1.5}, {"enemy_drain_blood", 1}, {"has_drain_effect", 1}}},
        {41, {{"enemy_attack_x", 1.5}, {"enemy_unlimited_mp", 1}}},
        {42,
         {{"enemy_attack_x", 1.5},
          {"enemy_unlimited_mp", 1},
          {"player_mp_lose_if_no_hit_for_7s", 1},
          {"has_drain_effect", 1},
          {"time_count", 231}}},
        {43,
         {{"enemy_attack_x", 1.5},
          {"enemy_unlimited_mp", 1},
          {"enemy_drain_blood", 1},
          {"has_drain_effect", 1}}},
        {44, {{"enemy_castle_hp", 3}}},
        {45, {{"enemy_castle_hp", 2}}},
        {46, {{"you_can_ally_green", 1}, {"green_cheat", 11}}},
        {47, {{"green_cheat", 22}}},
        {50, {{"event_enemy_earn_when_someone_out", 1}}},
        {61, {{"time_limit", 1 * 1980 + 17}}},
        {62, {{"time_limit", 2 * 1980 + 17}}},
        {63, {{"time_limit", 3 * 1980 + 17}}},
        {64, {{"time_limit", 4 * 1980 + 17}}},
        {65, {{"time_limit", 5 * 1980 + 17}}},
        {66, {{"time_limit", 6 * 1980 + 17}}},
        {67, {{"time_limit", 10 * 1980 + 17}}},
        {68, {{"time_limit", 12 * 1980 + 17}}},
        {69, {{"time_limit", 15 * 1980 + 17}}},
        {70, {{"time_limit", 20 * 1980 + 17}}},
        {71, {{"time_limit", 40 * 1980 + 17}}},
        {80, {{"get_potion_every_defeat", 1}}},
        {81, {{"get_potion_every_defeat", 2}}},
        {82, {{"get_potion_every_defeat", 3}}},
        {83,
         {{"get_potion_every_defeat", 3},
          {"player_mp_lose_if_no_hit_for_7s", 1},
          {"has_drain_effect", 1},
          {"time_count", 231}}},
    };
    return table;
}

// The digit of a non-negative code at a decimal place, read off its text.
int digit(int code, int place) {
    // Place 0 is the last character. For 4100218, place 6 reads the 4, place 5 the 1 and place 2
    // the 2. A place beyond the text gives 0, so short codes need no padding. Callers skip
    // negative codes first, as the sign would be counted as a character.
    const std::string s = std::to_string(code);
    const int k = static_cast<int>(s.size()) - 1 - place;
    return k < 0 ? 0 : s[static_cast<std::size_t>(k)] - '0';
}

// Tells whether a hero with this many stars is still to be won. A state other than "a" counts as
// not owned, and empty records are passed over.
bool heroLeftWithStars(int stars) {
    for (const auto& [id, rec] : Global::pow)
        if (rec && rec->state != "a" && rec->stars == stars) return true;
    return false;
}

// The parameters a stage should end with, worked out from its entry without the decoder.
Params expected(const Data::StageEntry& e, int act, int mode, int ownedHeroes) {
    // This resets the live rule globals, so a caller must take its snapshot of the decoded stage
    // before calling. Starting from the reset values means that a parameter no rule touches is
    // expected to stay at its default.
    Global::ClearRuleParameters();
    Params p = snapshot();
    p["playing_hero_no"] = e.hero_no;
    // Of the owned heroes, m counts those who are also among the stage's enemies and f counts the
    // rest.
    int m = 0, f = 0;
    for (const auto& [id, rec] : Global::pow) {
        if (!rec || rec->state != "a") continue;
        bool listed = false;
        for (const auto& x : e.enemy_ids) listed = listed || x == id;
        (listed ? m : f) += 1;
    }
    // The enemy's heroes are barred when the player owns at least one of them and still has enough
    // others to fill the stage. With three owned and one of them an enemy, f is 2: a stage for two
    // heroes bars the choice, a stage for three does not. Story and tournament modes are exempt.
    p["not_allow_choose_enemy"] =
        !(f < e.hero_no || mode == Game::C::mode_story) && mode != Game::C::mode_tournament && m > 0;
    // Set before the codes are read, so that a ten-thousands digit can replace it: three heroes
    // give 2 backups, but code 10000 brings that down to 1.
    if (mode == Game::C::mode_tournament && e.hero_no > 1) p["player_backup"] = e.hero_no - 1;
    // The codes are applied in list order onto the same map, so a later code overwrites what an
    // earlier one set and leaves the rest standing.
    for (const int code : e.ruleCodes()) {
        if (code < 0) continue;  // tutorial steps
        if (int d = digit(code, 4); d >= 1 && d <= 5) p["player_backup"] = d;
        if (int d = digit(code, 6); d >= 3 && d <= 6) p["add_hero_when_clear"] = d;
        // The reward is withdrawn when no unowned hero with that many stars remains; -1 stands for
        // no reward.
        if (p["add_hero_when_clear"] >= 1 && !heroLeftWithStars(static_cast<int>(p["add_hero_when_clear"])))
            p["add_hero_when_clear"] = -1;
        const int d5 = digit(code, 5);
        // One digit serves two purposes: 1 to 5 is the number of enemy backups, while 7, 8 and 9
        // choose an alliance and leave the backups alone. A 6 or a 0 changes nothing.
        if (d5 >= 1 && d5 <= 5) p["enemy_backup"] = d5;
        if (d5 == 7) p["enemy_team_ally"] = 1212;
        // Digit 8 depends on the map: if the first background's name begins with battle4 the value
        // is 1232, otherwise 12, also when there is no background.
        if (d5 == 8) p["enemy_team_ally"] = e.firstBg() && e.firstBg()->rfind("battle4", 0) == 0 ? 1232 : 12;
        if (d5 == 9) p["enemy_team_ally"] = 123;
        // Indexed directly by the hundreds digit: 2 gives a factor of 2, 5 gives 4 and 6 gives 5.
        // Entry 0 is there to keep the positions aligned, since digit 0 writes nothing.
        static const double hp[] = {1, 1.5, 2, 2.5, 3, 4, 5};
        if (int d = digit(code, 2); d >= 1 && d <= 6) p["enemy_hp_x"] = hp[d];
        // The last two digits form one number, not two separate digits, so 4100218 carries flag
        // rule 18. A flag without a row is skipped.
        const int flag = digit(code, 1) * 10 + digit(code, 0);
        auto it = flagEffects().find(flag);
        if (it != flagEffects().end())
            for (const auto& [k, v] : it->second) p[k] = v;
    }
    // Army battles keep their limit in bt_tl, without the extra 17: 29717 becomes 29700, and
    // time_limit goes to -1. This has to wait until the codes are done, because a later code may
    // still change the limit.
    if (mode == Game::C::mode_battle && p["time_limit"] >= 0) {
        p["bt_tl"] = p["time_limit"] - 17;
        p["time_limit"] = -1;
    }
    // Comes after the flag rules so that it overrides them. Code 100082 first writes 3 from rule
    // 82, and the enemy backup then brings it down to 1.
    if (mode == Game::C::mode_vs && p["enemy_backup"] > 0) p["get_potion_every_defeat"] = 1;
    if (mode == Game::C::mode_training) {
        p["playing_hero_no"] = 5;  // more than eight owned heroes, act 2 or later reached
        p["player_backup"] = 2;
    }
    // Story mode replaces the hero count and the backups that came from the stage entry and its
    // codes.
    if (mode == Game::C::mode_story) {
        p["playing_hero_no"] = 3;
        p["player_backup"] = 2;
    }
    // Runs last because it needs the final hero count. A stage for three heroes with two owned
    // loses one backup: 2 becomes 1, while 1 would become 0 and is written as -1. A backup count
    // already below 1 is not reduced further.
    if (ownedHeroes < p["playing_hero_no"]) {
        if (p["player_backup"] >= 1) {
            p["player_backup"] -= p["playing_hero_no"] - ownedHeroes;
            if (p["player_backup"] < 1) p["player_backup"] = -1;
        }
        p["playing_hero_no"] = ownedHeroes;
    }
    (void)act;
    return p;
}

class RuleCode : public SetupTest {
  protected:
    // The reset before decoding matters because the decoder writes onto whatever values are there;
    // without it, rules of the previously decoded stage would remain in force.
    void decode(int act, int mode, int stage) {
        Global::playing_act = act;
        Global::playing_mode = mode;
        Global::playing_round = stage;
        Global::ClearRuleParameters();
        Global::SetRuleParameters(act, mode, stage);
    }
    // A one-entry table holding a stage of the given codes in mode (act 0, stage 0).
    void singleStage(int mode, Data::StageEntry::RuleCode code, int heroNo = 1,
                     std::vector<std::string> bg = {"x"}) {
        // Replaces the whole stage table, so the real campaign stages are gone until the next
        // SetUp. A plain number or a list of codes can be passed. The mode is used as an index
        // into eight lists and must be below 8. Progress is zeroed too, so the stage counts as not
        // yet cleared.
        Data::StageEntry e;
        e.hero_no = heroNo;
        e.rule_code = std::move(code);
        e.bg_ids = std::move(bg);
        Global::stage_setting.assign(1, std::vector<std::vector<Data::StageEntry>>(8));
        Global::stage_setting[0][static_cast<std::size_t>(mode)].push_back(e);
        Global::stages.assign(1, std::vector<int>(16, 0));
    }
};

TEST_F(RuleCode, EveryCampaignStageDecodesAsItsDigitsSay) {
    // Twenty owned heroes and act 6 reached match what expected takes for granted: the 20 passed
    // to it below and the training values of five heroes and two backups.
    own(20);
    Global::act_reached = 6;
    // Progress is wiped because a cleared stage no longer offers its hero reward, which the model
    // does not take into account.
    for (auto& row : Global::stages) std::fill(row.begin(), row.end(), 0);
    int stages = 0, campaign = 0, tutorials = 0, withRules = 0;
    std::set<int> flagsSeen;
    for (int act = 0; act < static_cast<int>(Global::stage_setting.size()); ++act) {
        for (int mode = 0; mode < 8; ++mode) {
            const auto& list =
                Global::stage_setting[static_cast<std::size_t>(act)][static_cast<std::size_t>(mode)];
            for (int s = 0; s < static_cast<int>(list.size()); ++s) {
                const Data::StageEntry& e = list[static_cast<std::size_t>(s)];
                if (e.blank) continue;
                ++stages;
                if (act < 7 && mode != Game::C::mode_tutorial && mode != Game::C::mode_training) ++campaign;
                decode(act, mode, s);
                // The order matters: expected resets the rule globals while working out its
                // answer, so the decoded values must be copied out first.
                const Params got = snapshot();
                const Params want = expected(e, act, mode, 20);
                for (const auto& [k, v] : want)
                    EXPECT_EQ(got.at(k), v) << k << " of act " << act << " mode " << mode << " stage " << s;

                bool anyRule = false;
                // This loop checks the stage data itself rather than the decoder: a digit outside
                // the known vocabulary would be a mistyped code that has no effect in the game.
                for (const int code : e.ruleCodes()) {
                    if (code < 0) {
                        ++tutorials;
                        EXPECT_EQ(mode, Game::C::mode_tutorial);
                        continue;
                    }
                    anyRule = anyRule || code != 0;
                    // Seven digits at most, the highest being the hero reward in the millions.
                    EXPECT_LT(code, 10000000) << "a place above the millions";
                    const int flag = code % 100;
                    // Zero means the code has no flag rule, and the table has no row for it, so it
                    // is left out of the lookup.
                    if (flag != 0) {
                        EXPECT_TRUE(flagEffects().count(flag)) << "unknown flag rule " << flag;
                        flagsSeen.insert(flag);
                    }
                    const int d5 = digit(code, 5);
                    EXPECT_TRUE(d5 <= 5 || d5 >= 7) << "hundred-thousands place 6 names nothing";
                    EXPECT_LE(digit(code, 2), 6) << "hundreds place above 6 names nothing";
                    EXPECT_LE(digit(code, 4), 5) << "ten-thousands place above 5 names nothing";
                    const int d6 = digit(code, 6);
                    EXPECT_TRUE(d6 == 0 || (d6 >= 3 && d6 <= 6));
                }
                // Counts stages, not codes: a stage with several non-zero codes adds one.
                withRules += anyRule ? 1 : 0;

                // Invariants the battle relies on.
                if (Global::time_limit > 0) {
                    EXPECT_EQ(Global::time_limit % 1980, 17);
                }
                if (mode == Game::C::mode_battle) {
                    EXPECT_EQ(Global::time_limit, -1);
                }
                EXPECT_LE(Global::bt_tl, Global::bt_tl0);
                EXPECT_EQ(Global::has_drain_effect,
                          Global::enemy_drain_blood || Global::player_mp_stop_and_gain_by_attack ||
                              Global::player_mp_stop_if_no_hit_for_7s ||
                              Global::player_hp_lose_if_no_hit_for_7s ||
                              Global::player_mp_lose_if_no_hit_for_7s || Global::player_mp_lose_when_hit);
                EXPECT_EQ(Global::time_count != -1, Global::player_mp_stop_if_no_hit_for_7s ||
                                                        Global::player_hp_lose_if_no_hit_for_7s ||
                                                        Global::player_mp_lose_if_no_hit_for_7s);
                EXPECT_LE(Global::playing_hero_no, 20);
                EXPECT_LT(Global::player_backup, std::max(Global::playing_hero_no, 1));
                // No stage rule sets the soldier HP multipliers.
                EXPECT_EQ(Global::enemy_soldier_hp_x, 1);
                EXPECT_EQ(Global::player_soldier_hp_x, 1);
            }
        }
    }
    // The exact totals show that the loops really visited the tables; with empty lists the
    // comparisons above would pass without testing anything. Adding or removing a stage means
    // changing these numbers. The last two checks are just lower limits, so codes can be changed
    // more freely.
    EXPECT_EQ(campaign, 303);             // the battles of the seven acts, tutorials and training aside
    EXPECT_EQ(stages, 303 + 6 + 7 + 12);  // with the tutorials, training and the placeholder acts
    EXPECT_EQ(tutorials, 6);
    EXPECT_GT(withRules, 100);
    EXPECT_GE(flagsSeen.size(), 20u);
}

TEST_F(RuleCode, ZeroAndTutorialCodesLeaveTheResetValues) {
    own(20);
    Global::ClearRuleParameters();
    Params reset = snapshot();
    // Negative codes stand for tutorial steps and must not be read digit by digit. The digits of
    // -123456 would name an enemy backup and an hp factor if the sign were ignored.
    for (int code : {0, -10, -20, -30, -40, -50, -60, -123456}) {
        singleStage(Game::C::mode_duel, code);
        decode(0, Game::C::mode_duel, 0);
        Params got = snapshot();
        // The hero count comes from the stage entry, which singleStage sets to 1 by default, and
        // not from a code.
        reset["playing_hero_no"] = 1;
        EXPECT_EQ(got, reset) << code;
    }
}

TEST_F(RuleCode, CasesOfTheDecoder) {
    own(20);
    struct Case {
        const char* name;
        int mode;
        Data::StageEntry::RuleCode code;
        int heroNo;
        std::vector<std::string> bg;
        Params want;
    };
    // A case lists just the values that differ from the reset. The first code, 4100218, reads as a
    // four-star reward, one enemy backup, hp digit 2 and flag 18. Rule 66 gives 6 * 1980 + 17 =
    // 11897. In the last row, 1009013, the 1 in the millions is below the reward range, the 9 in
    // the thousands is not read and flag 13 writes nothing, so the expected list is empty.
    const Case cases[] = {
        {"example code",
         Game::C::mode_duel,
         4000000 + 100000 + 200 + 18,
         1,
         {"x"},
         {{"add_hero_when_clear", 4}, {"enemy_backup", 1}, {"enemy_hp_x", 2}, {"player_no_guard", 1}}},
        {"fixed money in an army battle",
         Game::C::mode_battle,
         17,
         3,
         {"battle2"},
         {{"time_limit", -1}, {"bt_tl", 29700}, {"player_fix_money", 1}, {"fix_money_amount", 1000}}},
        {"six minutes", Game::C::mode_duel, 66, 1, {"x"}, {{"time_limit", 11897}}},
        {"a later code wins",
         Game::C::mode_duel,
         std::vector<int>{65, 69},
         1,
         {"x"},
         {{"time_limit", 29717}}},
        {"tournament backups", Game::C::mode_tournament, 0, 3, {"x"}, {{"player_backup", 2}}},
        {"tournament with a backup place", Game::C::mode_tournament, 10000, 3, {"x"}, {{"player_backup", 1}}},
        {"versus backups bring potions",
         Game::C::mode_vs,
         100000 + 82,
         1,
         {"x"},
         {{"get_potion_every_defeat", 1}, {"enemy_backup", 1}}},
        {"alliance on a four-army map",
         Game::C::mode_battle,
         800000,
         3,
         {"battle4x"},
         {{"enemy_team_ally", 1232}}},
        {"alliance elsewhere", Game::C::mode_battle, 800000, 3, {"battle3"}, {{"enemy_team_ally", 12}}},
        {"two-by-two alliance", Game::C::mode_battle, 700000, 3, {"battle4"}, {{"enemy_team_ally", 1212}}},
        {"green variant without the offer",
         Game::C::mode_battle,
         47,
         3,
         {"battle4"},
         {{"green_cheat", 22}, {"you_can_ally_green", 0}}},
        {"no-repeat place is not read", Game::C::mode_duel, 9000 + 13 + 1000000, 1, {"x"}, {}},
    };
    for (const Case& c : cases) {
        singleStage(c.mode, c.code, c.heroNo, c.bg);
        // The expectation starts as a full set of reset values, with the case's own values laid
        // over it. Parameters a case does not name are thereby checked as well, so a code with an
        // unwanted side effect fails.
        Global::ClearRuleParameters();
        Params want = snapshot();
        want["playing_hero_no"] = c.heroNo;
        for (const auto& [k, v] : c.want) want[k] = v;
        decode(0, c.mode, 0);
        const Params got = snapshot();
        for (const auto& [k, v] : want) EXPECT_EQ(got.at(k), v) << c.name << ": " << k;
    }
}

TEST_F(RuleCode, ACleardStageGivesNoHeroAndNoHeroLeftGivesNone) {
    own(20);
    singleStage(Game::C::mode_duel, 4000000);
    Global::stages[0][Game::C::mode_duel] = 2;  // stage 0 cleared
    decode(0, Game::C::mode_duel, 0);
    EXPECT_EQ(Global::add_hero_when_clear, -1);

    // With 1 the stage no longer counts as cleared, so the -1 expected below can come from the
    // roster alone.
    Global::stages[0][Game::C::mode_duel] = 1;
    for (auto& [id, rec] : Global::pow)
        if (rec && rec->stars == 4) rec->state = "a";
    decode(0, Game::C::mode_duel, 0);
    EXPECT_EQ(Global::add_hero_when_clear, -1) << "every 4-star hero owned";
}

TEST_F(RuleCode, HeroCountsFollowTheRosterInStoryAndTraining) {
    struct Case {
        int mode, owned, actReached, heroNo, code;
        int wantHeroes, wantBackup;
    };
    // Story mode starts from 3 heroes and 2 backups, and each missing hero costs one of both: two
    // owned gives 2 and 1, one owned gives 1 and 0. In training the size depends on the roster and
    // on the act reached: six owned heroes field 4 with one backup at act 3, but 3 with none at
    // act 1. The last two rows show a shortage against a backup digit, where using up the single
    // backup gives -1.
    const Case cases[] = {
        {Game::C::mode_story, 2, 0, 1, 0, 2, 1},
        {Game::C::mode_story, 1, 0, 1, 0, 1, 0},
        {Game::C::mode_story, 5, 0, 1, 0, 3, 2},
        {Game::C::mode_training, 6, 3, 1, 0, 4, 1},
        {Game::C::mode_training, 9, 3, 1, 0, 5, 2},
        {Game::C::mode_training, 4, 3, 1, 0, 3, 0},
        {Game::C::mode_training, 6, 1, 1, 0, 3, 0},
        {Game::C::mode_training, 2, 5, 1, 0, 2, 0},
        // The player owns fewer heroes than the stage fields.
        {Game::C::mode_duel, 2, 0, 3, 20000, 2, 1},
        {Game::C::mode_duel, 2, 0, 3, 10000, 2, -1},
    };
    for (const Case& c : cases) {
        // Marks the roster anew for each case, locking again the heroes that an earlier, larger
        // case had unlocked.
        own(c.owned);
        Global::act_reached = c.actReached;
        singleStage(c.mode, c.code, c.heroNo);
        decode(0, c.mode, 0);
        EXPECT_EQ(Global::playing_hero_no, c.wantHeroes) << c.mode << "/" << c.owned;
        EXPECT_EQ(Global::player_backup, c.wantBackup) << c.mode << "/" << c.owned;
    }
}

TEST_F(RuleCode, ChoosingTheEnemysHeroesIsBarredOnlyWithEnoughOthers) {
    own(3);
    // The first roster entry is among the three just marked as owned, so listing it as an enemy
    // leaves the player two others. That is enough for a stage of two heroes but not for one of
    // three.
    const std::string ownedId = Global::pow.begin()->first;
    struct Case {
        int mode, heroNo;
        bool barred;
    };
    for (const Case c : {Case{Game::C::mode_duel, 2, true}, Case{Game::C::mode_duel, 3, false},
                         Case{Game::C::mode_story, 1, false}, Case{Game::C::mode_tournament, 1, false}}) {
        singleStage(c.mode, 0, c.heroNo);
        // Has to follow singleStage, which rebuilds the table and would drop the list.
        Global::stage_setting[0][static_cast<std::size_t>(c.mode)][0].enemy_ids = {ownedId, "z_axeman"};
        decode(0, c.mode, 0);
        EXPECT_EQ(Global::not_allow_choose_enemy, c.barred) << c.mode << "/" << c.heroNo;
        // The list of enemy heroes is filled with both ids when the choice is barred and is empty
        // otherwise.
        EXPECT_EQ(Global::enemy_hero.size(), c.barred ? 2u : 0u);
    }
}

TEST_F(RuleCode, CardsElevenAndTwelveLiftTheMpRulesButNotTheHpRule) {
    own(20);
    for (int card : {11, 12}) {
        Global::gamesetup_card = card;
        // Rule 27 turns on the MP stop and rule 38 the HP loss, and both set time_count to 231.
        // With either card the HP flag stays on, while the MP flag is cleared and time_count goes
        // back to -1.
        singleStage(Game::C::mode_duel, std::vector<int>{27, 38});
        decode(0, Game::C::mode_duel, 0);
        EXPECT_FALSE(Global::player_mp_stop_if_no_hit_for_7s);
        EXPECT_TRUE(Global::player_hp_lose_if_no_hit_for_7s);
        EXPECT_EQ(Global::time_count, -1);
    }
}

TEST_F(RuleCode, AMissingEntrySetsNothing) {
    own(20);
    Global::ClearRuleParameters();
    const Params before = snapshot();
    // The calls bypass decode, which would reset the values first and so hide a change. Each call
    // has one index beyond its table, in turn the act, the mode and the stage, and all three must
    // return without writing a parameter.
    Global::SetRuleParameters(40, 2, 0);
    Global::SetRuleParameters(0, 99, 0);
    Global::SetRuleParameters(0, 1, 999);
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace battle_setup
