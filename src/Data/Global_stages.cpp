// Global: the campaign table, stage_setting[act][mode][stage]. Rule codes are sums of the rule ids
// (a list where several rules of one decimal field apply), mode ids of position 2 are the s_ ids,
// and the formation strings are kept exactly as written.
//
// A team fight (vs) brings its foes on in waves: each foe who falls lets one from the bench in. Its
// enemy-backup rule keeps at most two more foes on the field than the player has heroes there (the
// heroes on the field are those that are not backups), so a lone hero never meets five or six at
// once; the foes are the same, and as many.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Data/GameContent.h"
#include "Data/Global.h"

namespace Data {

namespace {

// The names of a table entry are taken as views: the table's hundreds of entries spelled as
// vectors of strings built in place took the compilers most of a minute (far longer under the
// sanitizers); built here, each list is one call.
using Names = std::initializer_list<std::string_view>;
using Act = std::vector<std::vector<StageEntry>>;

// Every enemy list gets its heroes through this call, so a hero's number stands in the table and
// his id is spelled in GameContent alone. The result is a temporary string that a Names list
// merely views. It lives to the end of the push_back statement it is written in, by which time
// ids() has copied its text. A Names list kept in a variable for a later statement would be left
// with dangling views.
std::string H(int n) {
    return GameContent::heroId(n);
}

// For rules that cannot be added together. Two ids of one decimal field would sum to the digit of
// some other rule, so they are kept apart as elements. An element may itself be a sum:
// codes({r_time_limit_1_min + r_add_3star_hero_when_clear, r_enemy_1_5x_hp}) holds three rules in
// two numbers.
StageEntry::RuleCode codes(std::vector<int> list) {
    return StageEntry::RuleCode(std::move(list));
}

// Copies each view into a string of its own, in the order written, so that the entry owns its text
// once the temporaries behind the views are gone. An empty list gives an empty vector, as for the
// troops of a duel. Duplicates are kept: a team fight that lists H(14) first and last has him
// twice.
std::vector<std::string> ids(Names names) {
    return std::vector<std::string>(names.begin(), names.end());
}

// A campaign entry: eight positions.
StageEntry entry(int heroNo, int level, int unlockMode, int unlockStage, StageEntry::RuleCode code,
                 Names enemies, Names troops, Names bgIds) {
    // The leading arguments are four plain ints side by side, so two of them swapped would still
    // compile: the player's number of heroes, the level, then the mode and the stage of the entry
    // that unlocks this one. enemy_teams and blank are not touched here and keep what StageEntry
    // gives them by default.
    StageEntry e;
    e.hero_no = heroNo;
    e.nominal_level = level;
    // The unlock pair names an entry of the same act, its stage counted from 1 and not from 0: act
    // 0 has three duels, and its first mission names s_duel, 3, the last of them. Putting an entry
    // in or taking one out mid-list shifts the later ones of its mode, so the pairs that name
    // those must be renumbered. The pairs -1, -1 and -2, -2 name no entry; the second is used by
    // the stories.
    e.unlock_mode = unlockMode;
    e.unlock_stage = unlockStage;
    // A bare int, such as no_rule or a sum of ids, has already become a RuleCode at the call, and
    // a list comes through codes(). The parameter is this function's own copy, so it can be moved
    // from.
    e.rule_code = std::move(code);
    // The three lists must be copied here, inside the call: the arrays and strings that the Names
    // refer to belong to the caller's statement and end with it.
    e.enemy_ids = ids(enemies);
    e.troops = ids(troops);
    // Each campaign entry names exactly one background, though the field is a list. In the battle
    // entries the digit after "battle" in that name matches the number of formation strings:
    // "battle3m2" stands with three of them, "battle4g" with four. Keep the two in step when a
    // battle changes its background or gains an army.
    e.bg_ids = ids(bgIds);
    return e;
}

// An army-battle entry with a ninth position: the army of each enemy.
StageEntry entry(int heroNo, int level, int unlockMode, int unlockStage, StageEntry::RuleCode code,
                 Names enemies, Names troops, Names bgIds, std::initializer_list<int> teams) {
    // The ninth argument alone picks this overload; the other one fills the shared positions, so a
    // change to those is made in one place. code is moved from here and must not be read
    // afterwards.
    StageEntry e = entry(heroNo, level, unlockMode, unlockStage, std::move(code), enemies, troops, bgIds);
    // teams runs parallel to enemies, one number for each foe in the same order, and nothing
    // checks that the lengths agree. The numbers start at 1, and the highest is one less than the
    // count of formation strings: three strings go with armies 1 and 2, four with armies 1 to 3.
    // So the first string, number 0, has no foe assigned to it.
    e.enemy_teams = teams;
    return e;
}

// A placeholder entry of the acts beyond the campaign: six positions only.
StageEntry shortEntry(int heroNo, int unlock, int code) {
    // The enemy, troop and background lists are not assigned, nor are the armies, so a reader of a
    // placeholder entry finds StageEntry's defaults there and must not count on a first enemy or a
    // background.
    StageEntry e;
    e.hero_no = heroNo;
    e.nominal_level = 0;
    // One number serves both fields, which gives the same pairs as the campaign uses for entries
    // that name no other: -1 becomes -1, -1 and -2 becomes -2, -2. An entry that waits for a real
    // stage cannot be written with this function.
    e.unlock_mode = unlock;
    e.unlock_stage = unlock;
    // The int turns into a RuleCode in the assignment. A placeholder can therefore carry one id or
    // a sum, but not a list from codes().
    e.rule_code = code;
    return e;
}

// Builds an act that has the shape of a campaign act, with one entry in each mode but the
// tutorial, whose slot stays empty. Code that indexes the table by act and mode so finds the same
// layout as in the real acts. Each call makes a fresh act that shares nothing with the one before.
Act placeholderAct() {
    Act a(8);
    a[Global::s_duel].push_back(shortEntry(1, -1, Global::r_no_repeat_hero_all));
    a[Global::s_mission].push_back(shortEntry(1, -1, Global::r_no_repeat_hero_all));
    // The story gets -2 where the other modes get -1, as in the seven campaign acts.
    a[Global::s_story].push_back(shortEntry(1, -2, Global::r_no_repeat_hero_all));
    // Written with the full entry() because it names a background, which shortEntry() has no
    // argument for. Its hero count and level are 0 and its enemy and troop lists are empty, so it
    // is no battle that could be fought as it stands.
    a[Global::s_battle].push_back(entry(0, 0, -1, -1, Global::no_rule, {}, {}, {"m"}));
    a[Global::s_tournament].push_back(shortEntry(1, -1, Global::r_get_potion_every_2_defeat));
    // The hero count is 0 here as well, and an enemy-backup rule stands beside an enemy list that
    // was never filled. Arithmetic that takes the backups from the number of foes would go below
    // zero on this entry.
    a[Global::s_vs].push_back(shortEntry(0, -1, Global::r_enemy_1_backup));
    // The training entry is not filled in by either helper: the blank flag is the one field set,
    // and the rest are StageEntry's defaults. A reader should test blank before it uses the other
    // fields.
    StageEntry blank;
    blank.blank = true;
    a[Global::s_training].push_back(blank);
    return a;
}

// Each act is built in a function of its own: as one function the table took the compilers
// most of a minute (far longer under the sanitizers), their cost growing faster than its length.
// Derived from Global only for its names.
struct StageTable : Global {
    // The functions are static and no StageTable object is made. Being inside a class derived from
    // Global is what lets their bodies write s_duel or r_no_guard without a qualifier. They take
    // nothing and share no state, so the order of the calls matters only to InitStageSetting(),
    // which appends the results. A further act needs its declaration here, its definition below
    // and its place in that list.
    static Act act0();
    static Act act1();
    static Act act2();
    static Act act3();
    static Act act4();
    static Act act5();
    static Act act6();
};

// Act 0.
Act StageTable::act0() {
    // Makes an empty slot for each of the eight modes up front. operator[] checks no bounds, so
    // the slots must exist before the first push_back, and each s_ id used as an index must be
    // below 8. A mode without entries stays an empty vector; in this act those are the tournament
    // and the team fights.
    Act a(8);
    // tutorial
    a[s_tutorial].push_back(entry(1, 1, -1, -1, r_tutorial_1, {H(1)}, {}, {"forest_mud"}));
    // The tutorials carry no unlock pair and differ chiefly in their rule id and background. The
    // level goes from 1 to 4 after this one.
    a[s_tutorial].push_back(entry(1, 1, -1, -1, r_tutorial_2, {H(1)}, {}, {"story03a_ex"}));
    a[s_tutorial].push_back(entry(1, 4, -1, -1, r_tutorial_3, {H(1)}, {}, {"rock_dry"}));
    a[s_tutorial].push_back(entry(1, 4, -1, -1, r_tutorial_4, {H(1)}, {}, {"trees_grass"}));
    // The order of play data is the order of the push_back calls, not of the rule ids:
    // r_tutorial_6 stands fifth and r_tutorial_5 sixth. Sorting these lines by rule would change
    // which tutorial sits at which position.
    a[s_tutorial].push_back(entry(1, 4, -1, -1, r_tutorial_6, {H(1)}, {}, {"battle2"}));
    // The one tutorial with three foes; the five before it list H(1) alone.
    a[s_tutorial].push_back(entry(1, 4, -1, -1, r_tutorial_5, {H(1), H(3), H(2)}, {}, {"hill_dry"}));
    // duel
    a[s_duel].push_back(entry(1, 1, -1, -1, r_enemy_soldier_500_hp + r_add_3star_hero_when_clear,
                              {"z_axeman"}, {}, {"forest_mud"}));
    // These two rules lie in different decimal fields, so a plain sum keeps both readable and
    // codes() is not needed. Nothing in this file checks that, so when adding a rule to an entry
    // look up its field first.
    a[s_duel].push_back(
        entry(1, 2, -1, -1, r_enemy_soldier_500_hp + r_enemy_1_5x_hp, {"z_wrestler"}, {}, {"village"}));
    // The third and last duel of the act, and the one the first mission names with s_duel, 3. The
    // three duels themselves name no other entry. A fourth duel placed before this one would make
    // that pair point at a different fight.
    a[s_duel].push_back(entry(1, 3, -1, -1, no_rule, {H(18)}, {}, {"hill_dry"}));
    // mission
    a[s_mission].push_back(entry(3, 4, s_duel, 3, r_player_1_backup, {"z_sorcerer01", "z_swordsman01"},
                                 {";Hbd:$idHbi:bib:zxi:#11Hb"}, {"story07d_ex"}));
    // Three heroes with one backup leave two on the field at the start. Throughout the table the
    // player's backups are fewer than the hero count of the same entry, so at least one hero is
    // always there to fight; keep it so when either number changes.
    a[s_mission].push_back(entry(3, 5, -1, -1, r_player_1_backup, {H(12), "z_bandit01"},
                                 {";vx>$a$aHbv:zw1s:#_$kwx1z"}, {"forest_mud"}));
    // Two backups of three heroes: a single hero fights while the others wait. Here, as in every
    // mission, the troops list holds exactly one string, the whole run from its first stretch to
    // the last, however many foes the enemy list has.
    a[s_mission].push_back(entry(3, 6, -1, -1, r_player_2_backup, {H(20), H(4), "z_wrestler"},
                                 {";wb>$i$aws|_$iwd2s|#_$iHvz1w"}, {"rock_dry"}));
    // story
    a[s_story].push_back(entry(1, 7, -2, -2, no_rule, {H(12), "z_bandit01", "z_dagger01"}, {}, {"story01"}));
    // battle
    a[s_battle].push_back(entry(3, 3, s_mission, 3, no_rule, {"z_axeman", H(5), "z_wrestler"},
                                {"iiaaHc", "bbbb"}, {"battle2s"}));
    // With two formation strings there is one hostile army, so the ninth position can be left out
    // and enemy_teams stays at its default. The three foes all belong together.
    a[s_battle].push_back(entry(3, 5, -1, -1, r_hire_infantry_only, {H(13), "z_bandit01", "z_dagger01"},
                                {"$iia", "bzHi:270zaHc:290vd"}, {"battle2m2"}));
    // The armies are read by position: {1, 1, 2, 3, 3} puts z_wrestler and z_sorcerer01 in army 1,
    // z_axeman in army 2, and H(6) and z_swordsman01 in army 3. That makes three hostile armies,
    // hence four formation strings.
    a[s_battle].push_back(
        entry(3, 9, -1, -1, r_enemy_ambush, {"z_wrestler", "z_sorcerer01", "z_axeman", H(6), "z_swordsman01"},
              {"$iiaaHcHc", "iii:190bd", "iaaa:210aHc", "iiaHc:295iaHc"}, {"battle4"}, {1, 1, 2, 3, 3}));
    // tournament
    // vs
    // training
    a[s_training].push_back(entry(
        1, 1, s_mission, 3, no_rule,
        {"z_woman01", "z_bandit01", "z_swordsman01", "z_sorcerer01", "z_villager01"}, {}, {"village2"}));
    // The local table is handed out without a copy of its entries: returning it by name either
    // builds it in place or moves it. The same holds for the other acts.
    return a;
}

// Act 1.
Act StageTable::act1() {
    // The unlock pairs tie the modes into one chain. Duel 1 names nothing, mission 1 names duel 1,
    // team fight 1 names mission 1, duel 2 and battle 1 both name team fight 1, and duel 3 names
    // battle 1. A changed pair can cut off all that hangs on it, and a pair that pointed at an
    // entry further down its own chain would close a ring with no way in. The tutorial slot stays
    // empty from this act on.
    Act a(8);
    // tutorial
    // duel
    // The roster grows from two heroes in the act's first duels, before the team fights that field
    // three to five.
    a[s_duel].push_back(entry(1, 4, -1, -1, r_add_3star_hero_when_clear, {H(2)}, {}, {"village"}));
    // The suffix is joined to the id from H(), which makes a new temporary string. It too lasts
    // until the whole statement ends, long enough for ids() to copy it. The suffixed id and the
    // plain H(19) are different strings, and act 6 uses both, so the suffix must not be dropped as
    // a duplicate.
    a[s_duel].push_back(entry(1, 7, s_vs, 1, no_rule, {H(19) + "__0"}, {}, {"village"}));
    // A rule that hardens the fight and one that adds a hero when it is cleared can be summed, as
    // they sit in different fields. The fight waits for battle 1, which itself waits for team
    // fight 1.
    a[s_duel].push_back(entry(1, 7, s_battle, 1, r_enemy_2_5x_hp + r_add_3star_hero_when_clear, {H(10)}, {},
                              {"forest_night_ex"}));
    a[s_duel].push_back(
        entry(1, 8, s_battle, 2, r_add_3star_hero_when_clear, {H(13)}, {}, {"trees_grass_night_ex"}));
    // Two effects on the same foe, each with an id of its own, still fit in one sum here. Compare
    // the ids whose names join several effects, such as r_enemy_15x_attack_and_unlimited_mp, which
    // count as a single rule.
    a[s_duel].push_back(
        entry(1, 10, s_battle, 3, r_enemy_unlimited_mp + r_enemy_2x_hp, {H(12)}, {}, {"prison2_ex"}));
    // The sixth duel closes the list. Team fight 6 names it, so this act's chain runs from team
    // fight 5 through battle 4 and this duel to team fight 6.
    a[s_duel].push_back(entry(1, 12, s_battle, 4, no_rule, {H(18)}, {}, {"room1"}));
    // mission
    a[s_mission].push_back(entry(4, 5, s_duel, 1, r_player_2_backup, {H(11), H(2), "z_bandit01", H(10)},
                                 {";a^>$i$aba|Hd^1a>_$aHdw1i#2ba"}, {"village"}));
    // Five heroes with three backups put two on the field. The enemy list gives the mission's foes
    // in order, heroes and soldiers mixed; it holds no counts, and its order should be kept
    // together with the formation string it was written for.
    a[s_mission].push_back(entry(5, 7, s_duel, 2, r_player_3_backup,
                                 {H(10), H(13), "z_wrestler", H(18), H(4)}, {";aw|$a$iHdi>aw2a|wa2a#1^d"},
                                 {"prison_ex"}));
    // In the missions of every act the heroes come at most three to a stretch: each stays on his
    // feet at his last HP until he is thrown, and the soldiers of a stretch come back three times
    // more for every hero in it, so a closing stretch of four to seven heroes made a crowd that the
    // heroes a player has by then did not get through. A hero of 500 HP (the backslash) weighs five
    // ordinary ones, so such heroes come at most two to a stretch; and a closing stretch's music
    // directive ("#") starts a stretch of its own rather than joining the heroes before it.
    a[s_mission].push_back(entry(6, 10, s_duel, 4, r_player_4_backup,
                                 {H(18), H(4), "z_dagger01", H(5), H(19) + "__0", "z_archer01"},
                                 {";^^|$i$ia^:H^d1d:H^^1^:#2w:2a"}, {"forest_night_ex"}));
    // Six heroes with five backups: one fights at a time, and five can follow him. This is the
    // largest reserve found in the table.
    a[s_mission].push_back(entry(6, 13, s_duel, 5, r_player_5_backup,
                                 {H(5), H(19) + "__0", "z_woman01", H(2), H(3), "z_bandit01", H(13)},
                                 {";ab|$a$iHdb1d:d^1d>H^w2:#3a"}, {"trees_grass_night_ex"}));
    // story
    a[s_story].push_back(
        entry(1, 10, -2, -2, no_rule, {H(11), H(2), "z_bandit01", "z_wrestler"}, {}, {"story02b"}));
    // battle
    a[s_battle].push_back(
        entry(4, 5, s_vs, 1, r_hire_archer_only, {H(11), "z_archer01"}, {"$$dbiHc", "abHb"}, {"battle2l2"}));
    // Both foes belong to army 1, which says outright what the battles with two formation strings
    // otherwise leave out. If the list of foes grows, this one has to grow with it.
    a[s_battle].push_back(entry(5, 7, s_vs, 2, r_all_money_200 + r_enemy_1_5x_hp, {H(3), "z_bandit01"},
                                {"$$iii", "*^bHb:205aiHc:205bb"}, {"battle2m3"}, {1, 1}));
    // The armies alternate 1, 2, 1, 2, 1 while the foes alternate hero and soldier. The effect is
    // that army 1 gets the three heroes, H(13), H(18) and H(20), and army 2 gets the two soldiers.
    // Putting one foe in or out of the middle would swap the sides of all that follow.
    a[s_battle].push_back(entry(6, 10, s_vs, 4, codes({r_enemy_up_money_3, r_enemy_ambush}),
                                {H(13), "z_wrestler", H(18), "z_woman01", H(20)}, {"$$dai", "i^:130wa", "^i"},
                                {"battle3m"}, {1, 2, 1, 2, 1}));
    // Seven foes dealt out in turn to three armies: army 1 takes the first, fourth and seventh,
    // H(18), z_infantry01 and H(2), and armies 2 and 3 take two each. With three armies, heroes
    // and soldiers mix, which they do not when two armies alternate.
    a[s_battle].push_back(
        entry(3, 13, s_vs, 5, r_enemy_final_blow + r_add_4star_hero_when_clear,
              {H(18), "z_dagger01", H(20), "z_infantry01", H(19) + "__0", "z_bandit01", H(2)},
              {"$$bibHcHc", "ad", "*ibHi:170w^", "idHc"}, {"battle4g"}, {1, 2, 3, 1, 2, 3, 1}));
    // tournament
    a[s_tournament].push_back(
        entry(4, 9, s_battle, 2, r_get_potion_every_1_defeat + r_add_4star_hero_when_clear,
              {H(13), H(12), H(18), H(4), H(19) + "__0", H(20), H(5)}, {}, {"story06a_ex"}));
    // vs
    a[s_vs].push_back(entry(3, 10, s_mission, 1, r_enemy_1_backup + r_enemy_soldier_500_hp,
                            {H(13), "z_wrestler", H(10), "z_wrestler"}, {}, {"story07d_ex"}));
    // The foes on the field at once are the length of the list less the enemy backups: 5 - 3 = 2.
    // The player has 4 - 2 = 2 heroes there, so up to four foes would have been allowed.
    a[s_vs].push_back(entry(4, 7, s_duel, 3, r_enemy_3_backup + r_player_2_backup,
                            {H(2), "z_bandit01", H(12), "z_dagger01", H(5)}, {}, {"prison2_ex"}));
    // Six foes with four backups come two at a time against five heroes. The soldiers' HP rule and
    // the backup rule go into one sum.
    a[s_vs].push_back(entry(5, 9, s_duel, 4, r_enemy_4_backup + r_enemy_soldier_500_hp,
                            {H(3), "z_wrestler", H(18), "z_woman01", H(19) + "__0", "z_archer01"}, {},
                            {"room1"}));
    // Right at the limit: seven foes less three backups make four at once, against two heroes with
    // no backups, and 2 + 2 = 4. One hero fewer, one foe more or a smaller enemy-backup rule would
    // break it.
    a[s_vs].push_back(entry(2, 10, s_duel, 4, r_enemy_3_backup,
                            {H(10), "z_dagger01", H(4), "z_infantry01", H(11), "z_bandit01", H(13)}, {},
                            {"village"}));
    // Three foes with two backups come one by one, so the three heroes always outnumber them.
    a[s_vs].push_back(
        entry(3, 12, s_duel, 5, r_enemy_2_backup, {H(13), "z_woman01", H(20)}, {}, {"prison_ex"}));
    // A single hero meets a single foe: 4 - 3 on both sides. The enemy backups stay below the
    // number of foes here and in the other team fights of the campaign; if they were equal, nobody
    // would be left to begin.
    a[s_vs].push_back(entry(4, 14, s_duel, 6, r_enemy_3_backup + r_player_3_backup,
                            {H(12), "z_infantry01", H(5), "z_bandit01"}, {}, {"forest_night_ex"}));
    // training
    a[s_training].push_back(entry(
        1, 1, -1, -1, no_rule, {"z_woman01", "z_bandit01", "z_swordsman01", "z_sorcerer01", "z_villager01"},
        {}, {"village2"}));
    return a;
}

// Act 2.
Act StageTable::act2() {
    // Levels step evenly from act to act. The first duels of the seven campaign acts stand at 1,
    // 4, 7, 10, 13, 16 and 19, and each act's story stands six above its first duel, from 7 in act
    // 0 to 25 in act 6. An act whose start is moved leaves this ramp unless its story and its
    // neighbours follow.
    Act a(8);
    // tutorial
    // duel
    a[s_duel].push_back(entry(1, 7, -1, -1, no_rule, {H(14)}, {}, {"temple"}));
    // This duel and the next both name team fight 1, so one victory can open two entries. A pair
    // may be shared in this way; it need not be unique.
    a[s_duel].push_back(entry(1, 7, s_vs, 1, r_enemy_drain_blood, {H(1)}, {}, {"story03a_ex"}));
    a[s_duel].push_back(entry(1, 8, s_vs, 1, r_enemy_3x_hp, {H(6)}, {}, {"story06a_ex"}));
    a[s_duel].push_back(entry(1, 9, s_vs, 3, r_add_3star_hero_when_clear, {H(20)}, {}, {"village"}));
    // Against the minute's limit the heaviest of the heroes comes at half again his HP, not twice:
    // a player who lands fewer blows than the machine still fells him in time.
    a[s_duel].push_back(
        entry(1, 9, s_vs, 4, codes({r_time_limit_1_min, r_enemy_1_5x_hp}), {H(7)}, {}, {"story03a_ex"}));
    // Opened by team fight 5, while the next duel waits for a battle. The openers switch between
    // modes, so a player cannot run through the duels alone.
    a[s_duel].push_back(entry(1, 10, s_vs, 5, no_rule, {H(2)}, {}, {"temple"}));
    a[s_duel].push_back(entry(1, 11, s_battle, 3, r_enemy_2x_hp, {H(3)}, {}, {"story03a_ex"}));
    // The one entry in the table that names the tournament. With this act's tournament taken out,
    // this duel and what follows from it, such as mission 4's successor team fights that name
    // later duels, would have to be given other openers.
    a[s_duel].push_back(entry(1, 12, s_tournament, 1, r_no_guard, {H(10)}, {}, {"story06a_ex"}));
    // The time limit and the reward are summed into the first element, while the HP rule stands as
    // a second. The fight two places above the previous story-background duel uses the same pair
    // of limit and HP rules without the reward, also as a list, so neither entry may be shortened
    // into a single sum.
    a[s_duel].push_back(entry(1, 12, s_battle, 4,
                              codes({r_time_limit_1_min + r_add_3star_hero_when_clear, r_enemy_1_5x_hp}),
                              {H(20)}, {}, {"temple"}));
    a[s_duel].push_back(entry(1, 13, s_vs, 9, no_rule, {H(12)}, {}, {"room1"}));
    // The first element is one id for two effects, attack and unlimited MP. The HP rule and the
    // reward form the second element. Three numbers go into a list of two, and the order of the
    // elements is kept as written.
    a[s_duel].push_back(
        entry(1, 13, s_vs, 10,
              codes({r_enemy_15x_attack_and_unlimited_mp, r_enemy_2x_hp + r_add_3star_hero_when_clear}),
              {H(14)}, {}, {"story06a_ex"}));
    a[s_duel].push_back(entry(1, 15, s_battle, 6, no_rule, {H(5)}, {}, {"story03a_ex"}));
    // mission
    a[s_mission].push_back(entry(5, 8, s_duel, 1, r_player_3_backup + r_no_repeat_hero_all,
                                 {H(7), H(5), "z_infantry01", H(1), H(6), "z_axeman", H(11)},
                                 {";xi:$a$iai|Hkx2w>His1i|_$ikw1w:#3as"}, {"story06a_ex"}));
    // All six missions of this act add r_no_repeat_hero_all to the backup rule, and no other
    // campaign entry uses it. Eight foes, as here, is the longest enemy list a mission has.
    a[s_mission].push_back(entry(6, 9, s_duel, 3, r_player_4_backup + r_no_repeat_hero_all,
                                 {H(1), H(6), "z_archer01", H(11), H(2), "z_wrestler", H(10), H(13)},
                                 {";xi>$i$awk:ix1x>xx1i:xi1s:#2i:3s"}, {"village"}));
    // An enemy list of one hero is enough, though the formation string is as long as the others.
    // The length of the list tells nothing about how many stretches the mission has.
    a[s_mission].push_back(entry(6, 11, s_duel, 5, r_player_5_backup + r_no_repeat_hero_all, {H(11)},
                                 {";xk>$i$iHkx:_$kHww:His1x|#ai"}, {"room1"}));
    a[s_mission].push_back(entry(4, 12, s_duel, 7, r_player_1_backup + r_no_repeat_hero_all, {H(10), H(13)},
                                 {";ii>$a$ixi1x>_$ixk:xa1x:#kw"}, {"temple"}));
    a[s_mission].push_back(entry(5, 14, s_duel, 9, r_player_2_backup + r_no_repeat_hero_all,
                                 {H(7), H(5), "z_wrestler"}, {";xx:$a$iwa2s>si>ai1a:#Hsk"}, {"story03a_ex"}));
    a[s_mission].push_back(entry(6, 16, s_duel, 11, r_player_3_backup + r_no_repeat_hero_all,
                                 {H(1), H(6), "z_sorcerer01", H(11)}, {";sx|$a$iia>Haw|is2w:ki1s#1si"},
                                 {"story06a_ex"}));
    // story
    a[s_story].push_back(entry(1, 13, -2, -2, no_rule,
                               {H(7), H(5), "z_infantry01", "z_archer01", "z_sickle01"}, {}, {"story03a"}));
    // battle
    a[s_battle].push_back(entry(5, 8, s_vs, 2, r_hire_villager_and_woman_only, {H(7), "z_sorcerer01"},
                                {"$dddiHc", "wsw:190aiHc:130ax"}, {"battle2s2f"}));
    // Two rules as a list, and one hostile army of three foes without a ninth position. Folding
    // the list into a sum is not the same thing, as the two may share a decimal field.
    a[s_battle].push_back(entry(6, 9, s_vs, 4, codes({r_you_fix_money_1000, r_enemy_up_ad_3}),
                                {H(14), "z_infantry01", H(6)}, {"idib", "kskHc:190ai:270xw"}, {"battle2m4"}));
    // The rules named r_you_can_ally_green, in all their variants, appear only in battles with at
    // least two hostile armies, so three formation strings or more. Here the three heroes form
    // army 1 and the two soldiers army 2.
    a[s_battle].push_back(
        entry(3, 11, s_vs, 6, r_you_can_ally_green, {H(6), "z_archer01", H(11), "z_axeman", H(3)},
              {"$$iiidHcHc", "kwkHi:190iaHc", "xkaHc:130xiHc"}, {"battle3mg"}, {1, 2, 1, 2, 1}));
    // Six foes in two armies of three. The castle rule and the time limit are separate elements;
    // other entries join the same two kinds of rule with further ones, so the list has no fixed
    // length.
    a[s_battle].push_back(entry(4, 12, s_vs, 7, codes({r_enemy_castle_hp_x_2, r_time_limit_20_min}),
                                {H(11), "z_sickle01", H(3), "z_wrestler", H(13), "z_infantry01"},
                                {"$aiaiHcHc", "aakHb:150xiHc", "sxi:150ssHc"}, {"battle3m2"},
                                {1, 2, 1, 2, 1, 2}));
    // Eight foes dealt to three armies: H(3), z_sorcerer01 and H(14) in army 1, an axeman, H(7)
    // and the second axeman in army 2, H(13) and z_archer01 in army 3. The rule for an alliance at
    // the middle is used only where there are three hostile armies.
    a[s_battle].push_back(entry(
        5, 14, s_vs, 9, r_enemy_ally_at_middle,
        {H(3), "z_axeman", H(13), "z_sorcerer01", H(7), "z_archer01", H(14), "z_axeman"},
        {"$ibii", "iwkHb:295ss", "xxwHi", "ssaHb:210xkHc:205aw"}, {"battle4g2"}, {1, 2, 3, 1, 2, 3, 1, 2}));
    // Nine foes divide evenly, three to an army. The three rules are three elements; the reward
    // rules used elsewhere are missing, so clearing this battle adds no hero through its code.
    a[s_battle].push_back(entry(
        6, 16, s_vs, 11, codes({r_enemy_ambush, r_enemy_up_money_3, r_enemy_2x_hp}),
        {H(13), "z_wrestler", H(7), "z_infantry01", H(14), "z_sickle01", H(6), "z_wrestler", H(11)},
        {"$$idbiHc", "kss:295ii", "kaw", "sxi:270awHc:150wi"}, {"battle4g3"}, {1, 2, 3, 1, 2, 3, 1, 2, 3}));
    // tournament
    a[s_tournament].push_back(entry(6, 12, s_vs, 7, r_get_potion_every_2_defeat + r_add_3star_hero_when_clear,
                                    {H(7), H(5), H(14), H(1), H(6), H(20), H(11), H(2)}, {}, {"village"}));
    // vs
    a[s_vs].push_back(entry(4, 9, s_mission, 1, r_enemy_3_backup,
                            {H(7), "z_sorcerer01", H(6), "z_archer01", H(3)}, {}, {"room1"}));
    // Five heroes less two backups stand against 6 - 4 = 2 foes. Player and enemy backups are
    // summed into one code, so they belong to different fields.
    a[s_vs].push_back(entry(5, 9, s_duel, 3, r_enemy_4_backup + r_player_2_backup,
                            {H(5), "z_infantry01", H(20), "z_sickle01", H(10), "z_wrestler"}, {},
                            {"temple"}));
    // Three heroes, not two, against its seven foes, four of them at once with soldiers of 500 HP:
    // two lost it eight times in ten at the first try whoever played.
    a[s_vs].push_back(entry(3, 10, s_mission, 2, r_enemy_3_backup + r_enemy_soldier_500_hp,
                            {H(14), "z_archer01", H(11), "z_axeman", H(13), "z_sorcerer01", H(14)}, {},
                            {"story03a_ex"}));
    a[s_vs].push_back(
        entry(3, 11, s_duel, 4, r_enemy_2_backup, {H(1), "z_sickle01", H(2)}, {}, {"story06a_ex"}));
    a[s_vs].push_back(
        entry(4, 11, s_duel, 5, r_enemy_3_backup, {H(6), "z_axeman", H(3), "z_sorcerer01"}, {}, {"village"}));
    a[s_vs].push_back(entry(5, 12, s_duel, 6, r_enemy_4_backup + r_player_3_backup,
                            {H(20), "z_wrestler", H(10), "z_infantry01", H(5)}, {}, {"room1"}));
    // Two heroes against 6 - 2 = 4 foes at once, the most the two-foe margin allows, and the
    // soldiers among them have the 500 HP rule on top.
    a[s_vs].push_back(entry(2, 13, s_duel, 7, r_enemy_2_backup + r_enemy_soldier_500_hp,
                            {H(11), "z_sorcerer01", H(13), "z_archer01", H(14), "z_axeman"}, {}, {"temple"}));
    // Five foes at once is the most any team fight of the campaign brings, and it takes three
    // heroes on the field to allow it: 7 - 2 = 5 and 3 + 2 = 5. H(2) stands in the list twice, as
    // two separate foes.
    a[s_vs].push_back(entry(3, 14, s_duel, 8, r_enemy_2_backup,
                            {H(2), "z_infantry01", H(12), "z_sickle01", H(1), "z_wrestler", H(2)}, {},
                            {"story03a_ex"}));
    a[s_vs].push_back(
        entry(4, 14, s_duel, 9, r_enemy_2_backup, {H(3), "z_archer01", H(7)}, {}, {"story06a_ex"}));
    a[s_vs].push_back(entry(5, 15, s_duel, 10, r_enemy_3_backup + r_player_1_backup,
                            {H(10), "z_sickle01", H(5), "z_wrestler"}, {}, {"village"}));
    // One backup out of five foes leaves four at once for two heroes. Lowering the backup rule is
    // therefore a way to make a team fight harder without touching the list.
    a[s_vs].push_back(entry(2, 16, s_duel, 11, r_enemy_1_backup + r_enemy_soldier_500_hp,
                            {H(13), "z_axeman", H(14), "z_sorcerer01", H(11)}, {}, {"room1"}));
    // Opened by the twelfth and last duel. At 17 it has the act's highest level, above the story's
    // 13, so the levels within an act do not end with its story.
    a[s_vs].push_back(entry(3, 17, s_duel, 12, r_enemy_2_backup,
                            {H(12), "z_wrestler", H(1), "z_infantry01", H(2), "z_sickle01"}, {}, {"temple"}));
    // training
    a[s_training].push_back(entry(
        1, 1, -1, -1, no_rule, {"z_woman01", "z_bandit01", "z_swordsman01", "z_sorcerer01", "z_villager01"},
        {}, {"village2"}));
    return a;
}

// Act 3.
Act StageTable::act3() {
    // From this act on there are sixteen duels and sixteen team fights, with twelve missions and
    // eight battles here. The highest stage numbers named are duel 16, mission 12, battle 8 and
    // team fight 15, each within its list. Check those bounds after shortening a mode, since a
    // pair naming a missing stage would still compile.
    Act a(8);
    // tutorial
    // duel
    a[s_duel].push_back(entry(1, 10, -1, -1, no_rule, {H(6)}, {}, {"story04a_ex"}));
    a[s_duel].push_back(
        entry(1, 10, s_vs, 1, r_player_mp_stop_if_no_hit_for_7s, {H(17)}, {}, {"story04b_ex"}));
    a[s_duel].push_back(entry(1, 11, s_vs, 1, r_enemy_4x_hp, {H(5)}, {}, {"story06d_ex"}));
    a[s_duel].push_back(entry(1, 11, s_vs, 2, r_add_4star_hero_when_clear, {H(7)}, {}, {"desert_ex"}));
    // The rule on the player's MP and the rule on the foe's HP are in different fields, so one sum
    // holds a handicap and a harder foe together.
    a[s_duel].push_back(
        entry(1, 12, s_vs, 3, r_your_mp_dont_regenerates + r_enemy_3x_hp, {H(14)}, {}, {"story06d2_ex"}));
    a[s_duel].push_back(entry(1, 12, s_battle, 2, no_rule, {H(1)}, {}, {"temple"}));
    a[s_duel].push_back(entry(1, 13, s_vs, 5, r_enemy_2_5x_hp, {H(2)}, {}, {"story04a_ex"}));
    a[s_duel].push_back(entry(1, 13, s_vs, 7, r_enemy_15x_attack, {H(18)}, {}, {"story04b_ex"}));
    a[s_duel].push_back(
        entry(1, 14, s_vs, 8, r_enemy_4x_hp + r_add_4star_hero_when_clear, {H(4)}, {}, {"story06d_ex"}));
    a[s_duel].push_back(entry(1, 14, s_vs, 9, no_rule, {H(15)}, {}, {"desert_ex"}));
    a[s_duel].push_back(
        entry(1, 15, s_battle, 5, r_lose_mp_when_being_hit + r_enemy_3x_hp, {H(16)}, {}, {"story06d2_ex"}));
    a[s_duel].push_back(entry(1, 15, s_vs, 11, no_rule, {H(11)}, {}, {"temple"}));
    a[s_duel].push_back(entry(1, 16, s_vs, 12, r_enemy_2_5x_hp, {H(6)}, {}, {"story04a_ex"}));
    // The first id covers two effects that pull in opposite directions: the player gets MP by
    // attacking, and the foe's blows are stronger. Only the reward is added as a rule of its own.
    a[s_duel].push_back(entry(1, 16, s_vs, 13,
                              r_get_mp_by_attack_and_enemy_15x_attack + r_add_4star_hero_when_clear, {H(17)},
                              {}, {"story04b_ex"}));
    a[s_duel].push_back(entry(1, 17, s_vs, 14, r_enemy_4x_hp, {H(5)}, {}, {"story06d_ex"}));
    // Near the end the chain goes team fight 15, battle 8, this duel, mission 12, team fight 16.
    // Breaking any one of these pairs takes the rest of the act with it.
    a[s_duel].push_back(entry(1, 18, s_battle, 8, no_rule, {H(7)}, {}, {"desert_ex"}));
    // mission
    a[s_mission].push_back(entry(6, 11, s_duel, 1, r_player_4_backup, {H(15), H(16)},
                                 {";zw:$i$ikkk|_$kHasa:Hkzw1s:#_$kHsks1w"}, {"story06d2_ex"}));
    a[s_mission].push_back(entry(6, 11, s_duel, 3, r_player_5_backup, {H(6), H(17), "z_axeman"},
                                 {";ax:$i$axzs.1w:_$iazz1w:_$aaxz1x|#xxw"}, {"temple"}));
    a[s_mission].push_back(entry(4, 12, s_duel, 4, r_player_1_backup, {H(7), H(14), "z_wrestler", H(2)},
                                 {";ka|$a$azws>_$iksk2s:kka1z|#zwa,1x"}, {"story04a_ex"}));
    a[s_mission].push_back(entry(5, 13, s_duel, 5, r_player_2_backup,
                                 {H(2), H(18), "z_archer01", H(15), H(16)},
                                 {";sz>$a$awwz:aaw:Hsss.1k:Hasa.1w:#3sz"}, {"story04b_ex"}));
    a[s_mission].push_back(entry(6, 13, s_duel, 6, r_player_3_backup,
                                 {H(15), H(16), "z_sickle01", H(6), H(17), "z_axeman"},
                                 {";wa|$i$aHskx>_$axsa:_$kHwax.1s|saz1w:#2x:2s"}, {"story06d_ex"}));
    a[s_mission].push_back(entry(5, 14, s_duel, 8, r_player_4_backup,
                                 {H(6), H(17), "z_swordsman01", H(7), H(14), "z_wrestler", H(2)},
                                 {";kw>$i$ikwz1z:xak1z>Haxk1z|awa2z:#2aw"}, {"desert_ex"}));
    a[s_mission].push_back(entry(6, 15, s_duel, 9, r_player_5_backup,
                                 {H(7), H(14), "z_sorcerer01", H(2), H(18), "z_archer01", H(15), H(16)},
                                 {";zw|$a$iHwsz:kwa>_$isax/1z:wsz1x:#3w:3s"}, {"story06d2_ex"}));
    // Five heroes with one backup bring four on the field at once, the opposite case to mission 2,
    // which keeps five of six in reserve. The strength of a mission lies in these two numbers as
    // much as in its formation.
    a[s_mission].push_back(
        entry(5, 16, s_duel, 10, r_player_1_backup, {H(2)}, {";sx|$a$izws>wza:xxs.1k:#axz"}, {"temple"}));
    a[s_mission].push_back(entry(6, 16, s_duel, 12, r_player_2_backup, {H(15), H(16)},
                                 {";az>$a$aHkkx:Hsza:aww,1s:#wwk.1a"}, {"story04a_ex"}));
    a[s_mission].push_back(entry(4, 17, s_duel, 13, r_player_3_backup, {H(6), H(17), "z_archer01"},
                                 {";az:$a$azks,2w|Hzaz|Hzzz/1a|#_$kkxk"}, {"story04b_ex"}));
    a[s_mission].push_back(entry(5, 18, s_duel, 14, r_player_4_backup, {H(7), H(14), "z_sickle01", H(2)},
                                 {";xs>$a$aHzzk|Hzxw1x>sak1z:xwz.1a#1xx"}, {"story06d_ex"}));
    // The formation is one string written as two literals that the compiler joins: the first ends
    // in a slash and the second begins with 1, giving "/1" across the seam. A comma between them
    // would make two strings of it, and a space at the seam would become part of the data. Its
    // level, 15, lies below the 18 of the mission before, although it waits for the last duel,
    // which has 18.
    a[s_mission].push_back(entry(6, 15, s_duel, 16, r_player_5_backup,
                                 {H(5), H(16), H(11), H(15), H(6), H(17)},
                                 {"$z$s|>iiiaaaxxk>**$i$i$iwwwkkkbaa>hchchchchchchxhxkk>#,H1/"
                                  "1hzhzhchc>#,H1/H1zhzhcHc>=,H1/H1zzhcHci"},
                                 {"story06d2_ex"}));
    // story
    a[s_story].push_back(entry(1, 16, -2, -2, no_rule,
                               {H(15), H(16), "z_sorcerer01", "z_axeman", "z_wrestler", "z_archer01"}, {},
                               {"story04a"}));
    // battle
    a[s_battle].push_back(entry(6, 11, s_vs, 2, r_hire_bandit_only, {H(15), "z_swordsman01"},
                                {"ibbiHcHc", "xaw:295wz"}, {"battle2l2g"}));
    // Four foes split by turns, so H(11) and H(17) make up army 1 and the two soldiers army 2. The
    // formation strings for those armies are the second and third ones.
    a[s_battle].push_back(
        entry(3, 12, s_vs, 4, r_you_can_ally_green_2_troop, {H(11), "z_sorcerer01", H(17), "z_wrestler"},
              {"$$didb", "*kaxHb:290szHc:205zkHc", "szaHi:290wwHc"}, {"battle3m2g2"}, {1, 2, 1, 2}));
    a[s_battle].push_back(entry(4, 13, s_vs, 6, codes({r_you_fix_money_500, r_enemy_final_blow}),
                                {H(17), "z_axeman", H(7), "z_archer01"}, {"$diaaHcHc", "sas:250kx"},
                                {"battle2m3g"}));
    a[s_battle].push_back(entry(5, 14, s_vs, 8, r_enemy_earn_when_someone_out,
                                {H(7), "z_wrestler", H(1), "z_sickle01", H(18), "z_sorcerer01"},
                                {"iaiiHc", "xaz", "saaHb"}, {"battle3m2g3"}, {1, 2, 1, 2, 1, 2}));
    // The alliance of teams 1 and 3 and of teams 2 and 4 appears only in battles with four
    // formation strings. With fewer armies there would be no fourth team for the rule to pair.
    a[s_battle].push_back(
        entry(6, 15, s_vs, 10, r_enemy_team13_team24_ally + r_enemy_up_ad_3,
              {H(1), "z_archer01", H(18), "z_swordsman01", H(15), "z_axeman", H(11), "z_archer01"},
              {"$$idbaHcHc", "zkkHi:290xzHc:270xkHc", "wwa:150axHc", "xks:210aaHc:190kaHc"}, {"battle4g4"},
              {1, 2, 3, 1, 2, 3, 1, 2}));
    // Nine foes, three in each army. H(18), z_sorcerer01 and z_wrestler are not an army here: read
    // by turns, army 1 is H(18), z_sorcerer01 and H(17), the first, fourth and seventh names.
    a[s_battle].push_back(
        entry(3, 16, s_vs, 11, r_enemy_die_join_remain,
              {H(18), "z_sickle01", H(15), "z_sorcerer01", H(11), "z_wrestler", H(17), "z_sickle01", H(7)},
              {"$idbiHcHc", "zsw", "wzzHb", "zza:290kz:170aa"}, {"battle4g5"}, {1, 2, 3, 1, 2, 3, 1, 2, 3}));
    // Three foes in two armies: H(15) and H(11) in army 1, z_swordsman01 alone in army 2. An army
    // needs at least one number in the list, so two foes are the fewest that two armies can have.
    a[s_battle].push_back(entry(4, 17, s_vs, 13, codes({r_you_can_ally_green_cheat, r_time_limit_15_min}),
                                {H(15), "z_swordsman01", H(11)}, {"$$aibd", "zkz", "waw:130kz:250xzHc"},
                                {"battle3m2g4"}, {1, 2, 1}));
    // Five foes in a single army, the most in a battle without a ninth position. The hiring rule
    // and the castle rule stay separate elements of the list.
    a[s_battle].push_back(entry(5, 19, s_vs, 15, codes({r_hire_cavalry_only, r_enemy_castle_hp_x_2}),
                                {H(11), "z_sorcerer01", H(17), "z_wrestler", H(7)},
                                {"$biidHcHc", "akx:190zx"}, {"battle2m5"}));
    // tournament
    // The first tournament of twelve: five heroes against them, and a potion after every foe who
    // falls, as in the next act's; the stingier rules come with the later tournaments.
    a[s_tournament].push_back(
        entry(5, 15, s_vs, 9, r_get_potion_every_1_defeat + r_add_4star_hero_when_clear,
              {H(15), H(16), H(11), H(6), H(17), H(5), H(7), H(14), H(1), H(2), H(18), H(4)}, {},
              {"story06d2_ex"}));
    // vs
    a[s_vs].push_back(entry(5, 12, s_mission, 1, r_enemy_4_backup,
                            {H(15), "z_swordsman01", H(17), "z_axeman", H(1), "z_archer01"}, {}, {"temple"}));
    // A lone hero, 3 - 2 = 1, meets 7 - 4 = 3 foes at once, which is just the two more that are
    // allowed. H(16) opens and closes the list.
    a[s_vs].push_back(entry(3, 12, s_mission, 2, r_enemy_4_backup + r_player_2_backup,
                            {H(16), "z_sorcerer01", H(5), "z_wrestler", H(2), "z_sickle01", H(16)}, {},
                            {"story04a_ex"}));
    a[s_vs].push_back(entry(3, 13, s_mission, 3, r_enemy_2_backup + r_enemy_soldier_500_hp,
                            {H(11), "z_axeman", H(7)}, {}, {"story04b_ex"}));
    a[s_vs].push_back(entry(4, 13, s_duel, 5, r_enemy_3_backup, {H(6), "z_wrestler", H(14), "z_sickle01"}, {},
                            {"story06d_ex"}));
    a[s_vs].push_back(entry(5, 14, s_duel, 6, r_enemy_4_backup,
                            {H(17), "z_archer01", H(1), "z_swordsman01", H(15)}, {}, {"desert_ex"}));
    // The same margin reached with other numbers: one hero of four on the field, and 6 - 3 = 3
    // foes. Raising the player's backups makes the fight harder at once, since it lowers the limit
    // for the foes as well.
    a[s_vs].push_back(entry(4, 14, s_duel, 7, r_enemy_3_backup + r_player_3_backup,
                            {H(5), "z_sickle01", H(2), "z_sorcerer01", H(16), "z_wrestler"}, {},
                            {"story06d2_ex"}));
    // Three heroes and no backups, against 7 - 2 = 5 foes. Taking one hero away would need one
    // more enemy backup to keep the margin.
    a[s_vs].push_back(entry(3, 15, s_duel, 7, r_enemy_2_backup + r_enemy_soldier_500_hp,
                            {H(7), "z_swordsman01", H(18), "z_axeman", H(11), "z_archer01", H(7)}, {},
                            {"temple"}));
    a[s_vs].push_back(
        entry(4, 15, s_mission, 6, r_enemy_2_backup, {H(14), "z_sorcerer01", H(4)}, {}, {"story04a_ex"}));
    a[s_vs].push_back(entry(5, 16, s_mission, 7, r_enemy_3_backup, {H(1), "z_axeman", H(15), "z_archer01"},
                            {}, {"story04b_ex"}));
    a[s_vs].push_back(entry(2, 16, s_duel, 10, r_enemy_2_backup + r_player_1_backup,
                            {H(2), "z_wrestler", H(16), "z_sickle01", H(5)}, {}, {"story06d_ex"}));
    a[s_vs].push_back(entry(3, 17, s_duel, 11, r_enemy_2_backup + r_enemy_soldier_500_hp,
                            {H(18), "z_archer01", H(11), "z_swordsman01", H(7), "z_axeman"}, {},
                            {"desert_ex"}));
    a[s_vs].push_back(entry(4, 17, s_mission, 9, r_enemy_3_backup,
                            {H(4), "z_sickle01", H(6), "z_sorcerer01", H(14), "z_wrestler", H(4)}, {},
                            {"story06d2_ex"}));
    a[s_vs].push_back(
        entry(5, 18, s_mission, 10, r_enemy_2_backup, {H(15), "z_swordsman01", H(17)}, {}, {"temple"}));
    a[s_vs].push_back(entry(3, 18, s_duel, 14, r_enemy_1_backup + r_player_2_backup,
                            {H(16), "z_sorcerer01", H(5), "z_wrestler"}, {}, {"story04a_ex"}));
    a[s_vs].push_back(entry(3, 19, s_duel, 15, r_enemy_2_backup + r_enemy_soldier_500_hp,
                            {H(11), "z_axeman", H(7), "z_archer01", H(18)}, {}, {"story04b_ex"}));
    // Opened by mission 12, the last, and named by nothing else. Its 6 - 3 = 3 foes meet four
    // heroes.
    a[s_vs].push_back(entry(4, 20, s_mission, 12, r_enemy_3_backup,
                            {H(6), "z_wrestler", H(14), "z_sickle01", H(4), "z_sorcerer01"}, {},
                            {"story06d_ex"}));
    // training
    a[s_training].push_back(entry(
        1, 1, -1, -1, no_rule, {"z_woman01", "z_bandit01", "z_swordsman01", "z_sorcerer01", "z_villager01"},
        {}, {"village2"}));
    return a;
}

// Act 4.
Act StageTable::act4() {
    // Nine battles now, with sixteen duels, twelve missions and sixteen team fights. The act
    // closes with team fight 15, battle 9, duel 16 and team fight 16, each naming the one before.
    // The tournament hangs off battle 5 beside duel 10, so it is a side branch and no other entry
    // waits for it.
    Act a(8);
    // tutorial
    // duel
    a[s_duel].push_back(entry(1, 13, -1, -1, no_rule, {H(9)}, {}, {"story06d2_ex"}));
    a[s_duel].push_back(
        entry(1, 13, s_vs, 1, r_player_hp_lose_if_no_hit_for_7s, {H(7)}, {}, {"story07b_ex"}));
    a[s_duel].push_back(entry(1, 14, s_vs, 1, r_enemy_4x_hp, {H(6)}, {}, {"desert_ex"}));
    a[s_duel].push_back(entry(1, 14, s_vs, 2, r_add_4star_hero_when_clear, {H(11)}, {}, {"story04b_ex"}));
    a[s_duel].push_back(
        entry(1, 15, s_vs, 3, r_no_jump_attack_to_get_mp + r_enemy_4x_hp, {H(14)}, {}, {"prison2_ex"}));
    a[s_duel].push_back(entry(1, 15, s_battle, 2, no_rule, {H(10)}, {}, {"story06d2_ex"}));
    a[s_duel].push_back(entry(1, 16, s_vs, 5, r_enemy_3x_hp, {H(3)}, {}, {"story07b_ex"}));
    a[s_duel].push_back(
        entry(1, 16, s_vs, 7, r_enemy_15x_attack_and_drain_blood, {H(17)}, {}, {"desert_ex"}));
    a[s_duel].push_back(
        entry(1, 17, s_vs, 8, r_enemy_4x_hp + r_add_4star_hero_when_clear, {H(16)}, {}, {"story04b_ex"}));
    a[s_duel].push_back(entry(1, 17, s_battle, 5, no_rule, {H(15)}, {}, {"prison2_ex"}));
    // Unlimited MP and four times the HP, without the half again on his blows: with all three, a
    // player met him on arrival with no chance (0 of 32 from the saves campaigns met him with)
    // and needed up to ten tries.
    a[s_duel].push_back(
        entry(1, 18, s_vs, 10, r_enemy_unlimited_mp + r_enemy_4x_hp, {H(19) + "__0"}, {}, {"story06d2_ex"}));
    a[s_duel].push_back(entry(1, 18, s_vs, 11, no_rule, {H(9)}, {}, {"story07b_ex"}));
    a[s_duel].push_back(entry(1, 19, s_battle, 7, r_enemy_3x_hp, {H(7)}, {}, {"desert_ex"}));
    // One id stands for three effects: stronger blows, unlimited MP, and MP lost when no hit lands
    // in time. They must not be spelled as separate rules added up, for the sum of their ids is
    // another number.
    a[s_duel].push_back(
        entry(1, 19, s_vs, 13,
              r_enemy_15x_attack_and_unlimited_mp_you_lose_mp_when_no_hit_7s + r_add_4star_hero_when_clear,
              {H(6)}, {}, {"story04b_ex"}));
    a[s_duel].push_back(entry(1, 20, s_battle, 8, r_enemy_4x_hp, {H(11)}, {}, {"prison2_ex"}));
    a[s_duel].push_back(entry(1, 21, s_battle, 9, no_rule, {H(14)}, {}, {"story06d2_ex"}));
    // mission
    a[s_mission].push_back(entry(6, 14, s_duel, 1, r_player_5_backup,
                                 {H(17), H(16), "z_sickle01", H(19) + "__0", H(9)},
                                 {";ws:$i$asx^:_$azwk:Hwks1^:ssw1w>szz.1w#2w^"}, {"story07b_ex"}));
    a[s_mission].push_back(entry(4, 14, s_duel, 3, r_player_1_backup,
                                 {H(19) + "__0", H(9), "z_sorcerer01", H(6), H(11), "z_swordsman01"},
                                 {";zw>$i$isss:_$iMxss:_$iH^zw|_$kH^s^,2k|_$iszs1^:#3kz"}, {"desert_ex"}));
    a[s_mission].push_back(entry(5, 15, s_duel, 4, r_player_2_backup,
                                 {H(6), H(11), "z_wrestler", H(10), H(3), "z_axeman", H(16)},
                                 {";w^:$i$ixzk,1z:zwk:xwk:Hs^z2w|_$kz^w,1k:#3xs"}, {"story04b_ex"}));
    a[s_mission].push_back(entry(6, 16, s_duel, 5, r_player_3_backup,
                                 {H(10), H(3), "z_woman01", H(16), H(15), "z_sickle01", H(9), H(7)},
                                 {";^w>$i$ixxz1z|Hx^s2x|_$askk:_$kMwsw,2s:_$k^xx1z#2zw"}, {"prison2_ex"}));
    // H(16) alone in the list, with four of the player's five heroes in reserve. The short list
    // again goes with a full formation.
    a[s_mission].push_back(entry(5, 16, s_duel, 6, r_player_4_backup, {H(16)},
                                 {";ws>$a$aTzwk|Hs^z:_$iTzwz:xsk1z:#_$iHx^x"}, {"story06d2_ex"}));
    a[s_mission].push_back(entry(6, 17, s_duel, 8, r_player_5_backup, {H(9), H(7)},
                                 {";sx:$a$iwkw.2z>szw|Hwwx>kss:#zsk"}, {"story07b_ex"}));
    a[s_mission].push_back(entry(5, 18, s_duel, 9, r_player_1_backup, {H(11), H(14), "z_sickle01"},
                                 {";kz:$a$iTw^k:_$iksx2s>xxs:Hz^^.1z:#T^^k"}, {"desert_ex"}));
    a[s_mission].push_back(entry(6, 19, s_duel, 10, r_player_2_backup, {H(3), H(17), "z_sorcerer01", H(15)},
                                 {";wk|$i$iMw^w/1x|Mwkz>Hxww2x:kz^,1x|#kss"}, {"story04b_ex"}));
    a[s_mission].push_back(entry(4, 19, s_duel, 12, r_player_3_backup,
                                 {H(15), H(19) + "__0", "z_wrestler", H(7), H(6)},
                                 {";x^:$i$awkw1w:sws1k:^k^:^^k/2z|#Hx^w,1w"}, {"prison2_ex"}));
    a[s_mission].push_back(entry(5, 20, s_duel, 13, r_player_4_backup,
                                 {H(7), H(6), "z_woman01", H(14), H(10), "z_sickle01"},
                                 {";ww|$i$iTsws:_$kT^z^|kzx|wsk1k:_$akzw/1s:#2w:2z"}, {"story06d2_ex"}));
    a[s_mission].push_back(entry(6, 21, s_duel, 14, r_player_5_backup,
                                 {H(14), H(10), "z_swordsman01", H(17), H(16), "z_sorcerer01", H(19) + "__0"},
                                 {";zw|$a$iksk1w:_$aTz^k>x^s:Hskw1s>Tzxw,1^:#2w:2s"}, {"story07b_ex"}));
    a[s_mission].push_back(entry(6, 22, s_duel, 15, r_player_1_backup,
                                 {H(17), H(16), "z_axeman", H(19) + "__0", H(9), "z_wrestler", H(6), H(11)},
                                 {";wk|$a$aT^xk/2z:ss^1z:_$ixk^1s|_$ax^x2^:Tsxx1^#1zs"}, {"desert_ex"}));
    // story
    a[s_story].push_back(entry(1, 19, -2, -2, no_rule, {H(17), H(16), "z_sickle01"}, {}, {"prison2"}));
    // battle
    a[s_battle].push_back(entry(3, 14, s_vs, 2, r_all_money_200 + r_enemy_2x_hp, {H(17), "z_axeman"},
                                {"$aiaiiHcHc", "kz^zHc:290k^"}, {"battle2s2g2"}));
    // Two hostile armies of a hero pair and a soldier pair: H(15) with H(9), z_sickle01 with
    // z_wrestler.
    a[s_battle].push_back(entry(4, 15, s_vs, 4, r_you_can_ally_green_cheat2,
                                {H(15), "z_sickle01", H(9), "z_wrestler"}, {"$bibdiHcHc", "xskzHi", "wzkx"},
                                {"battle3m2g5"}, {1, 2, 1, 2}));
    a[s_battle].push_back(entry(5, 16, s_vs, 5, codes({r_enemy_up_money_5, r_enemy_ambush}),
                                {H(9), "z_sorcerer01", H(6), "z_woman01"}, {"biibb", "wk^x:290^^Hc:150kk"},
                                {"battle2m3f"}));
    a[s_battle].push_back(entry(6, 17, s_vs, 7, r_enemy_castle_hp_x_3,
                                {H(6), "z_wrestler", H(14), "z_swordsman01", H(3), "z_sickle01"},
                                {"$iiiad", "w^ss:290sw:210k^", "^ss^Hi:270wsHc"}, {"battle3m2g6"},
                                {1, 2, 1, 2, 1, 2}));
    // Both rules concern the hostile armies among themselves, yet they are summed, so they lie in
    // different fields. z_woman01 is listed twice and falls into army 2 both times, at places two
    // and eight.
    a[s_battle].push_back(
        entry(3, 18, s_vs, 9, r_enemy_team13_team24_ally + r_enemy_die_join_remain,
              {H(14), "z_woman01", H(3), "z_axeman", H(16), "z_sorcerer01", H(19) + "__0", "z_woman01"},
              {"$iiaiaHcHc", "*^^ss:130xsHc:150xzHc", "wxkx", "xz^^:270ks:270zwHc"}, {"battle4g6"},
              {1, 2, 3, 1, 2, 3, 1, 2}));
    a[s_battle].push_back(entry(4, 19, s_vs, 10, r_time_limit_12_min,
                                {H(3), "z_swordsman01", H(16), "z_sickle01", H(19) + "__0", "z_wrestler",
                                 H(7), "z_swordsman01", H(11)},
                                {"$abiiaHcHc", "k^^^", "k^zs:205xs", "s^xk:270^sHc:150wsHc"}, {"battle4g7"},
                                {1, 2, 3, 1, 2, 3, 1, 2, 3}));
    // Three rules in a list, for only three foes: H(16) and H(19) with the suffix form army 1,
    // z_axeman army 2. The few foes are balanced by the HP rule.
    a[s_battle].push_back(
        entry(5, 20, s_vs, 12, codes({r_you_can_ally_green, r_enemy_up_ad_3, r_enemy_2_5x_hp}),
              {H(16), "z_axeman", H(19) + "__0"}, {"$daddbHcHc", "sxsz:270ks", "x^zzHc:130ks:190wsHc"},
              {"battle3m2g7"}, {1, 2, 1}));
    // Eleven foes, the longest battle list in the table. Dealt in turn, armies 1 and 2 get four
    // each and army 3 gets three. The armies list has to be counted out to the last number, since
    // a short one would leave the final foes without an army and still compile.
    a[s_battle].push_back(entry(6, 21, s_vs, 14, r_enemy_earn_when_someone_out,
                                {H(19) + "__0", "z_sickle01", H(7), "z_wrestler", H(11), "z_swordsman01",
                                 H(10), "z_sickle01", H(17), "z_wrestler", H(15)},
                                {"iibid", "wkk^:295kw", "szz^:210xw:190zx", "xsz^:290kxHc"}, {"battle4g8"},
                                {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2}));
    // The last battle of the act needs no list: its hiring rule and its reward are in different
    // fields. It is what duel 16 names.
    a[s_battle].push_back(entry(3, 22, s_vs, 15, r_hire_infantry_only + r_add_5star_hero_when_clear,
                                {H(7), "z_sorcerer01"}, {"$ibiia", "k^w^:150^xHc:290wsHc"}, {"battle2m5f"}));
    // tournament
    a[s_tournament].push_back(entry(
        5, 18, s_battle, 5, r_get_potion_every_1_defeat + r_add_5star_hero_when_clear,
        {H(17), H(16), H(15), H(9), H(7), H(6), H(11), H(14), H(10), H(3), H(1), H(2)}, {}, {"story04b_ex"}));
    // vs
    a[s_vs].push_back(entry(2, 15, s_mission, 1, r_enemy_3_backup,
                            {H(17), "z_axeman", H(9), "z_sorcerer01", H(14), "z_woman01", H(16)}, {},
                            {"prison2_ex"}));
    // One hero on each side: 3 - 2 for the player and 3 - 2 for the foes. The remaining two on
    // either side come in as the others fall.
    a[s_vs].push_back(entry(3, 15, s_mission, 2, r_enemy_2_backup + r_player_2_backup,
                            {H(16), "z_sickle01", H(7)}, {}, {"story06d2_ex"}));
    a[s_vs].push_back(entry(4, 16, s_mission, 3, r_enemy_3_backup + r_enemy_soldier_500_hp,
                            {H(15), "z_sorcerer01", H(6), "z_woman01"}, {}, {"story07b_ex"}));
    a[s_vs].push_back(entry(5, 16, s_duel, 5, r_enemy_4_backup,
                            {H(19) + "__0", "z_wrestler", H(11), "z_swordsman01", H(17)}, {}, {"desert_ex"}));
    a[s_vs].push_back(entry(2, 17, s_duel, 6, r_enemy_2_backup,
                            {H(9), "z_woman01", H(14), "z_axeman", H(16), "z_sorcerer01"}, {},
                            {"story04b_ex"}));
    // One hero of four against 7 - 4 = 3 foes, at the margin. This is why the enemy backups are
    // four here, while the seven foes of team fight 11 manage with three: there four heroes stand
    // on the field.
    a[s_vs].push_back(entry(4, 17, s_duel, 7, r_enemy_4_backup + r_player_3_backup,
                            {H(7), "z_swordsman01", H(10), "z_sickle01", H(15), "z_wrestler", H(6)}, {},
                            {"prison2_ex"}));
    a[s_vs].push_back(entry(4, 18, s_duel, 7, r_enemy_2_backup + r_enemy_soldier_500_hp,
                            {H(6), "z_axeman", H(3)}, {}, {"story06d2_ex"}));
    a[s_vs].push_back(entry(5, 18, s_mission, 6, r_enemy_3_backup, {H(11), "z_sickle01", H(17), "z_wrestler"},
                            {}, {"story07b_ex"}));
    a[s_vs].push_back(entry(2, 19, s_mission, 7, r_enemy_1_backup,
                            {H(14), "z_sorcerer01", H(16), "z_woman01", H(7)}, {}, {"desert_ex"}));
    // Two heroes on the field, 3 - 1, and 6 - 2 = 4 foes, again exactly two more.
    a[s_vs].push_back(entry(3, 19, s_duel, 10, r_enemy_2_backup + r_player_1_backup,
                            {H(10), "z_wrestler", H(15), "z_swordsman01", H(6), "z_sickle01"}, {},
                            {"story04b_ex"}));
    a[s_vs].push_back(entry(4, 20, s_duel, 11, r_enemy_3_backup + r_enemy_soldier_500_hp,
                            {H(3), "z_woman01", H(19) + "__0", "z_axeman", H(11), "z_sorcerer01", H(17)}, {},
                            {"prison2_ex"}));
    a[s_vs].push_back(
        entry(5, 20, s_mission, 9, r_enemy_2_backup, {H(17), "z_swordsman01", H(9)}, {}, {"story06d2_ex"}));
    a[s_vs].push_back(entry(2, 21, s_mission, 10, r_enemy_1_backup, {H(16), "z_axeman", H(7), "z_sorcerer01"},
                            {}, {"story07b_ex"}));
    // A single hero, 3 - 2, against 5 - 2 = 3 foes. If the player's backups were lowered to one,
    // the margin would allow a fourth foe.
    a[s_vs].push_back(entry(3, 21, s_duel, 14, r_enemy_2_backup + r_player_2_backup,
                            {H(15), "z_sickle01", H(6), "z_wrestler", H(3)}, {}, {"desert_ex"}));
    a[s_vs].push_back(entry(4, 22, s_duel, 15, r_enemy_3_backup + r_enemy_soldier_500_hp,
                            {H(19) + "__0", "z_sorcerer01", H(11), "z_woman01", H(17), "z_axeman"}, {},
                            {"story04b_ex"}));
    // The end of the act: it names duel 16, and no other entry names it. Five heroes meet 7 - 4 =
    // 3 foes.
    a[s_vs].push_back(entry(5, 23, s_duel, 16, r_enemy_4_backup,
                            {H(9), "z_wrestler", H(14), "z_swordsman01", H(16), "z_sickle01", H(7)}, {},
                            {"prison2_ex"}));
    // training
    a[s_training].push_back(entry(
        1, 1, -1, -1, no_rule, {"z_woman01", "z_bandit01", "z_swordsman01", "z_sorcerer01", "z_villager01"},
        {}, {"village2"}));
    return a;
}

// Act 5.
Act StageTable::act5() {
    // Battles grow to twelve, and the late duels follow them in step: duels 12 to 16 name battles
    // 8 to 12, and those battles name team fights 11 to 15. A battle inserted in the first half
    // would therefore shift five duels at once, besides the earlier ones.
    Act a(8);
    // tutorial
    // duel
    a[s_duel].push_back(entry(1, 16, -1, -1, no_rule, {H(21)}, {}, {"desertnight_ex"}));
    // One id for three effects: stronger blows, unlimited MP and drained blood. Close to it are
    // ids for two of the three, so pick the id by its full name and do not add the smaller ones
    // together.
    a[s_duel].push_back(entry(1, 16, s_vs, 1, r_enemy_15x_attack_and_unlimited_mp_and_drain_blood, {H(14)},
                              {}, {"story07b_ex"}));
    // Three times the HP, not four: at four a player lost it at the first try nearly every time
    // (2 in 60 from the saves campaigns met it with) and needed up to twelve tries.
    a[s_duel].push_back(entry(1, 17, s_vs, 1, r_enemy_3x_hp, {H(6)}, {}, {"story06c_ex"}));
    a[s_duel].push_back(entry(1, 17, s_battle, 1, r_add_5star_hero_when_clear, {H(5)}, {}, {"desert_ex"}));
    // Three times the HP, not four: at four a player with a person's reactions won it at the first
    // try 10 times in 108 (from the saves campaigns met it with) and needed up to ten tries; at
    // three, 31 in 108.
    a[s_duel].push_back(
        entry(1, 18, s_vs, 3, r_enemy_soldier_500_hp + r_enemy_3x_hp, {H(12)}, {}, {"forest_night_ex"}));
    a[s_duel].push_back(entry(1, 18, s_vs, 4, no_rule, {H(9)}, {}, {"desertnight_ex"}));
    a[s_duel].push_back(entry(1, 19, s_vs, 5, r_enemy_4x_hp, {H(8)}, {}, {"story07b_ex"}));
    a[s_duel].push_back(entry(1, 19, s_vs, 7, r_no_jump, {H(17)}, {}, {"story06c_ex"}));
    a[s_duel].push_back(
        entry(1, 20, s_vs, 8, r_enemy_4x_hp + r_add_5star_hero_when_clear, {H(16)}, {}, {"desert_ex"}));
    a[s_duel].push_back(entry(1, 20, s_vs, 9, no_rule, {H(15)}, {}, {"forest_night_ex"}));
    // The same pair of rules, unlimited MP and four times the HP, that act 4 sets on its eleventh
    // duel, and likewise without the rule for stronger blows.
    a[s_duel].push_back(
        entry(1, 21, s_vs, 10, r_enemy_unlimited_mp + r_enemy_4x_hp, {H(21)}, {}, {"desertnight_ex"}));
    a[s_duel].push_back(entry(1, 21, s_battle, 8, no_rule, {H(14)}, {}, {"story07b_ex"}));
    a[s_duel].push_back(entry(1, 22, s_battle, 9, r_enemy_4x_hp, {H(6)}, {}, {"story06c_ex"}));
    a[s_duel].push_back(entry(1, 22, s_battle, 10, r_enemy_drain_blood + r_add_5star_hero_when_clear, {H(5)},
                              {}, {"desert_ex"}));
    a[s_duel].push_back(entry(1, 23, s_battle, 11, r_enemy_4x_hp, {H(12)}, {}, {"forest_night_ex"}));
    a[s_duel].push_back(entry(1, 24, s_battle, 12, no_rule, {H(9)}, {}, {"desertnight_ex"}));
    // mission
    a[s_mission].push_back(entry(4, 17, s_duel, 1, r_player_1_backup,
                                 {H(9), H(8), "z_sorcerer01", H(16), H(15), "z_iceman", H(14), H(6)},
                                 {";z!:$i$ix!@~1z|_$iT!x!:T@z!:z@s.~1x|M!!s,1!:#2s:3@"}, {"story07b_ex"}));
    a[s_mission].push_back(entry(5, 17, s_duel, 3, r_player_2_backup, {H(16)},
                                 {";ss>$a$ixxx:_$k@@!,~1@:@@x:M!ss>#szs"}, {"story06c_ex"}));
    a[s_mission].push_back(entry(6, 18, s_duel, 4, r_player_3_backup, {H(14), H(6)},
                                 {";@@:$i$iT!zx1@>_$axs!>T!@@:ss!/~1s>#_$is!x"}, {"desert_ex"}));
    a[s_mission].push_back(entry(5, 19, s_duel, 5, r_player_4_backup, {H(12), H(9), "z_iceman"},
                                 {";!!:$a$iMx!!~2!|Hz@x>Tx@x:Hssx,1s|#Hszs"}, {"forest_night_ex"}));
    a[s_mission].push_back(entry(6, 19, s_duel, 6, r_player_5_backup, {H(17), H(16), "z_skull", H(21)},
                                 {";s@:$i$aHssx/~2s:_$azxs.~2z:_$kxx!|_$aMz@s>#sz@"}, {"desertnight_ex"}));
    a[s_mission].push_back(entry(5, 20, s_duel, 8, r_player_1_backup,
                                 {H(21), H(14), "z_sorcerer01", H(5), H(12)},
                                 {";@z:$a$i!z!>_$ks@x1s:Mxzz>@!@~1s:xz@1!#2!s"}, {"story07b_ex"}));
    a[s_mission].push_back(entry(6, 21, s_duel, 9, r_player_2_backup,
                                 {H(5), H(12), "z_axeman", H(8), H(17), "z_skull"},
                                 {";xz>$i$iTs!@2!:s!@:Mx!!2s>_$kszx2z>#Hz@!"}, {"story06c_ex"}));
    a[s_mission].push_back(entry(4, 22, s_duel, 10, r_player_3_backup,
                                 {H(8), H(17), "z_swordsman01", H(15), H(21), "z_sorcerer01", H(6)},
                                 {";s!>$i$azsx1@:T!sz1x:!ss:H!sx,~1@>_$iM@!!1!:#3!x"}, {"desert_ex"}));
    a[s_mission].push_back(entry(
        5, 22, s_duel, 12, r_player_4_backup, {H(15), H(21), "z_iceman", H(6), H(5), "z_axeman", H(9), H(8)},
        {";zs:$a$az@!.1!:sxz1@>z@z~2@:_$az@!,~1x:_$i!!!2s#1zx"}, {"forest_night_ex"}));
    // One foe in the list, and one hero on the field with five behind him.
    a[s_mission].push_back(entry(6, 23, s_duel, 13, r_player_5_backup, {H(6)},
                                 {";sz>$i$issx:_$i@x@,1x:Mxx!:_$aM!x!>#_$iHx!!"}, {"desertnight_ex"}));
    a[s_mission].push_back(entry(6, 24, s_duel, 14, r_player_1_backup, {H(9), H(8)},
                                 {";sz>$a$ix!s1z|sxs:@!!|Hxsx~1s>#s!s"}, {"story07b_ex"}));
    // The smallest party among this act's missions, three heroes, of whom two are backups. The
    // level, 25, is the highest the table uses.
    a[s_mission].push_back(entry(3, 25, s_duel, 15, r_player_2_backup, {H(16), H(15), "z_axeman"},
                                 {";zs:$i$a@!!|xzx.2!>H@!x>@!!1z:#T@sz"}, {"story06c_ex"}));
    // story
    a[s_story].push_back(
        entry(1, 22, -2, -2, no_rule, {H(9), H(8), "z_sorcerer01", "z_axeman"}, {}, {"story06c"}));
    // battle
    a[s_battle].push_back(
        entry(4, 17, s_vs, 2, r_hire_cavalry_only, {H(9), "z_skull"}, {"$bdiii", "@xx!"}, {"battle2s2g4"}));
    // Armies 1 and 2 take two foes each, H(17) and H(15) against z_sorcerer01 and z_swordsman01.
    // Money rules for the player and for the enemy are listed side by side here.
    a[s_battle].push_back(entry(5, 17, s_vs, 3, codes({r_you_fix_money_500, r_enemy_up_money_5}),
                                {H(17), "z_sorcerer01", H(15), "z_swordsman01"},
                                {"$abdbaHc", "xz!sHi:190z@Hc", "@s@s:210@!Hc"}, {"battle3m2g8"},
                                {1, 2, 1, 2}));
    a[s_battle].push_back(entry(6, 18, s_vs, 4, r_enemy_final_blow, {H(15), "z_axeman", H(14), "z_iceman"},
                                {"$dbabiHc", "*sx@sHb:295!!Hc"}, {"battle2"}));
    a[s_battle].push_back(entry(3, 19, s_vs, 6, codes({r_you_can_ally_green_cheat, r_enemy_castle_hp_x_3}),
                                {H(14), "z_swordsman01", H(5), "z_skull", H(9), "z_axeman"},
                                {"$iaiiiHcHc", "*x@xs:150zxHc", "*!!x@Hc:205xzHc:295xs"}, {"battle3sw1"},
                                {1, 2, 1, 2, 1, 2}));
    a[s_battle].push_back(
        entry(4, 19, s_vs, 7, r_enemy_team13_team24_ally,
              {H(5), "z_iceman", H(9), "z_sorcerer01", H(17), "z_swordsman01", H(15), "z_skull"},
              {"ibddiHcHc", "@zss:150sxHc:205ssHc", "s@s@:150xsHc", "zx@@:270s!"}, {"battle4f"},
              {1, 2, 3, 1, 2, 3, 1, 2}));
    // Nine foes, three to an army, and a time limit beside the alliance rule. The limit gives the
    // alliance only part of the battle to matter, so the two should be weighed together when one
    // is changed.
    a[s_battle].push_back(
        entry(5, 20, s_vs, 8, codes({r_enemy_ally_at_middle, r_time_limit_10_min}),
              {H(9), "z_skull", H(17), "z_axeman", H(15), "z_iceman", H(14), "z_sorcerer01", H(5)},
              {"$ibaid", "xz!x:205!x", "z@@!:170!@", "!zxs"}, {"battle4f2"}, {1, 2, 3, 1, 2, 3, 1, 2, 3}));
    // The rule for fallen enemies and the HP rule fit into a sum. Of the three foes, H(17) and
    // H(15) are in army 1 and z_sorcerer01 in army 2.
    a[s_battle].push_back(entry(6, 21, s_vs, 9, r_enemy_die_join_remain + r_enemy_3x_hp,
                                {H(17), "z_sorcerer01", H(15)},
                                {"bbbia", "@xsx:270sx", "@sxz:270x@Hc:210szHc"}, {"battle3sw2"}, {1, 2, 1}));
    // H(15) is both the first and the eleventh foe: the first falls to army 1, the last to army 2,
    // so the same hero stands in two armies. Of eleven foes, armies 1 and 2 have four each and
    // army 3 has three.
    a[s_battle].push_back(entry(3, 22, s_vs, 11,
                                codes({r_enemy_earn_when_someone_out, r_enemy_up_ad_3, r_time_limit_20_min}),
                                {H(15), "z_axeman", H(14), "z_iceman", H(5), "z_sorcerer01", H(9),
                                 "z_swordsman01", H(17), "z_skull", H(15)},
                                {"ibiidHc", "x@z!Hb:295ssHc", "@sxxHi:170zz", "!zzx:270x@Hc:290x!Hc"},
                                {"battle4"}, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2}));
    a[s_battle].push_back(entry(4, 22, s_vs, 12, r_hire_archer_only, {H(14), "z_swordsman01"},
                                {"$dibibHc", "@z!@Hb"}, {"battle2m2"}));
    a[s_battle].push_back(entry(5, 23, s_vs, 13, r_you_can_ally_green_cheat2,
                                {H(5), "z_iceman", H(9), "z_sorcerer01", H(17), "z_swordsman01"},
                                {"$$bdbiaHcHc", "xx@s:250xsHc:130@s", "zz!x:270@!Hc"}, {"battle3sw3"},
                                {1, 2, 1, 2, 1, 2}));
    // Six foes make two for each army, always one hero and one soldier: H(9) with z_axeman,
    // z_skull with H(15), H(17) with z_iceman.
    a[s_battle].push_back(entry(
        6, 24, s_vs, 14, codes({r_enemy_team13_team24_ally, r_enemy_up_money_3, r_enemy_castle_hp_x_2}),
        {H(9), "z_skull", H(17), "z_axeman", H(15), "z_iceman"},
        {"$$idiib", "!s!!:150!!:295ss", "z@!zHi:205sz:210@x", "@@x@"}, {"battle4g"}, {1, 2, 3, 1, 2, 3}));
    // Named by duel 16, so it has to stay twelfth. The seven foes leave army 1 with three, H(17),
    // z_swordsman01 and H(5), and the others with two.
    a[s_battle].push_back(entry(3, 25, s_vs, 15, r_enemy_ambush + r_add_5star_hero_when_clear,
                                {H(17), "z_sorcerer01", H(15), "z_swordsman01", H(14), "z_skull", H(5)},
                                {"iibidHcHc", "xx!!:205!z", "*zz@s:130!@:130zsHc", "!sx@"}, {"battle4g2"},
                                {1, 2, 3, 1, 2, 3, 1}));
    // tournament
    a[s_tournament].push_back(entry(
        6, 21, s_vs, 9, r_get_potion_every_2_defeat + r_add_5star_hero_when_clear,
        {H(9), H(8), H(17), H(16), H(15), H(21), H(14), H(6), H(5), H(12), H(1), H(2)}, {}, {"desert_ex"}));
    // vs
    a[s_vs].push_back(
        entry(3, 18, s_mission, 1, r_enemy_2_backup, {H(9), "z_skull", H(15)}, {}, {"forest_night_ex"}));
    a[s_vs].push_back(entry(4, 18, s_mission, 2, r_enemy_3_backup + r_player_2_backup,
                            {H(8), "z_sorcerer01", H(21), "z_swordsman01"}, {}, {"desertnight_ex"}));
    a[s_vs].push_back(entry(5, 19, s_mission, 3, r_enemy_4_backup + r_enemy_soldier_500_hp,
                            {H(17), "z_axeman", H(14), "z_iceman", H(9)}, {}, {"story07b_ex"}));
    // Two heroes, 6 - 2 = 4 foes, at the margin.
    a[s_vs].push_back(entry(2, 19, s_duel, 5, r_enemy_2_backup,
                            {H(16), "z_swordsman01", H(6), "z_skull", H(8), "z_axeman"}, {},
                            {"story06c_ex"}));
    // Seven foes less two backups are five at once, which three heroes on the field just allow.
    // The list ends in H(14), a seventh name that has no soldier after him.
    a[s_vs].push_back(entry(3, 20, s_duel, 6, r_enemy_2_backup,
                            {H(15), "z_iceman", H(5), "z_sorcerer01", H(17), "z_swordsman01", H(14)}, {},
                            {"desert_ex"}));
    a[s_vs].push_back(entry(4, 20, s_duel, 7, r_enemy_2_backup + r_player_3_backup, {H(21), "z_skull", H(12)},
                            {}, {"forest_night_ex"}));
    a[s_vs].push_back(entry(5, 21, s_duel, 7, r_enemy_3_backup + r_enemy_soldier_500_hp,
                            {H(14), "z_sorcerer01", H(9), "z_swordsman01"}, {}, {"desertnight_ex"}));
    // Here the margin is reached with a short list: 5 - 1 = 4 foes against two heroes.
    a[s_vs].push_back(entry(2, 21, s_mission, 6, r_enemy_1_backup,
                            {H(6), "z_axeman", H(8), "z_iceman", H(21)}, {}, {"story07b_ex"}));
    a[s_vs].push_back(entry(3, 22, s_mission, 7, r_enemy_2_backup,
                            {H(5), "z_swordsman01", H(17), "z_skull", H(14), "z_axeman"}, {},
                            {"story06c_ex"}));
    a[s_vs].push_back(entry(4, 22, s_duel, 10, r_enemy_3_backup + r_player_1_backup,
                            {H(12), "z_iceman", H(16), "z_sorcerer01", H(6), "z_swordsman01", H(8)}, {},
                            {"desert_ex"}));
    a[s_vs].push_back(entry(5, 23, s_duel, 11, r_enemy_2_backup + r_enemy_soldier_500_hp,
                            {H(9), "z_skull", H(15)}, {}, {"forest_night_ex"}));
    a[s_vs].push_back(entry(2, 23, s_mission, 9, r_enemy_1_backup,
                            {H(8), "z_sorcerer01", H(21), "z_swordsman01"}, {}, {"desertnight_ex"}));
    a[s_vs].push_back(entry(3, 24, s_mission, 10, r_enemy_2_backup,
                            {H(17), "z_axeman", H(14), "z_iceman", H(9)}, {}, {"story07b_ex"}));
    // The player's backups change the reckoning: of four heroes two are on the field, against 6 -
    // 3 = 3 foes.
    a[s_vs].push_back(entry(4, 24, s_duel, 14, r_enemy_3_backup + r_player_2_backup,
                            {H(16), "z_swordsman01", H(6), "z_skull", H(8), "z_axeman"}, {},
                            {"story06c_ex"}));
    a[s_vs].push_back(entry(5, 25, s_duel, 15, r_enemy_4_backup + r_enemy_soldier_500_hp,
                            {H(15), "z_iceman", H(5), "z_sorcerer01", H(17), "z_swordsman01", H(14)}, {},
                            {"desert_ex"}));
    // The last team fight of the act brings 3 - 1 = 2 foes against two heroes, even numbers for
    // once.
    a[s_vs].push_back(
        entry(2, 25, s_duel, 16, r_enemy_1_backup, {H(21), "z_skull", H(12)}, {}, {"forest_night_ex"}));
    // training
    a[s_training].push_back(entry(
        1, 21, -1, -1, no_rule, {"z_woman01", "z_bandit01", "z_swordsman01", "z_sorcerer01", "z_villager01"},
        {}, {"village2"}));
    return a;
}

// Act 6.
Act StageTable::act6() {
    // Duels, missions, battles and team fights number sixteen each. Mission n names duel n
    // throughout, and team fights 7 to 16 name the missions of the same number, so the lists must
    // keep their order together. Levels climb to 25 and stay there; no entry in the table goes
    // higher.
    Act a(8);
    // tutorial
    // duel
    a[s_duel].push_back(entry(1, 19, -1, -1, no_rule, {H(16)}, {}, {"story06c_ex"}));
    a[s_duel].push_back(entry(1, 19, s_vs, 1, r_get_mp_by_attack, {H(17)}, {}, {"desertnight_ex"}));
    // Three times the HP, not four: at four a player won it at arrival 3 times in 32 (from the saves
    // campaigns met it with) and needed up to twelve tries; at three, 11 in 32.
    a[s_duel].push_back(entry(1, 20, s_vs, 1, r_enemy_3x_hp, {H(5)}, {}, {"story07d_ex"}));
    a[s_duel].push_back(entry(1, 20, s_battle, 1, r_add_5star_hero_when_clear, {H(6)}, {}, {"story06d2_ex"}));
    // No guard for this fight, and a foe with three times the HP. The sum works because the two
    // rules are of different fields.
    a[s_duel].push_back(entry(1, 21, s_battle, 2, r_no_guard + r_enemy_3x_hp, {H(7)}, {}, {"story06d_ex"}));
    a[s_duel].push_back(entry(1, 21, s_battle, 3, no_rule, {H(18)}, {}, {"story07b_ex"}));
    a[s_duel].push_back(entry(1, 22, s_battle, 4, r_enemy_2_5x_hp, {H(20)}, {}, {"story06c_ex"}));
    a[s_duel].push_back(
        entry(1, 22, s_vs, 7, r_enemy_hp_regenerates, {H(19) + "__0"}, {}, {"desertnight_ex"}));
    a[s_duel].push_back(
        entry(1, 23, s_vs, 8, r_enemy_4x_hp + r_add_5star_hero_when_clear, {H(21)}, {}, {"story07d_ex"}));
    // The plain H(19), without the suffix that the earlier acts and the duel three places above
    // give him. Both ids appear in this act, so check which one is meant before copying a line.
    a[s_duel].push_back(entry(1, 23, s_vs, 9, no_rule, {H(19)}, {}, {"story06d2_ex"}));
    a[s_duel].push_back(entry(1, 24, s_vs, 10, r_player_mp_stop_if_no_hit_for_7s + r_enemy_3x_hp, {H(22)}, {},
                              {"story06d_ex"}));
    a[s_duel].push_back(entry(1, 24, s_battle, 11, no_rule, {H(8)}, {}, {"story07b_ex"}));
    a[s_duel].push_back(entry(1, 25, s_battle, 12, r_enemy_2_5x_hp, {H(9)}, {}, {"story06c_ex"}));
    // The duel whose code pairs a handicap on the player's MP with a reward; the foe himself is
    // not strengthened by it.
    a[s_duel].push_back(entry(1, 25, s_battle, 13, r_your_mp_dont_regenerates + r_add_5star_hero_when_clear,
                              {H(15)}, {}, {"desertnight_ex"}));
    // Three times the HP, not four: at four a player with a person's reactions never won it at the
    // first try (0 in 108 from the saves campaigns met it with); at three, 11 in 108.
    a[s_duel].push_back(entry(1, 25, s_battle, 14, r_enemy_3x_hp, {H(16)}, {}, {"story07d_ex"}));
    a[s_duel].push_back(entry(1, 25, s_battle, 15, no_rule, {H(17)}, {}, {"story06d2_ex"}));
    // mission
    a[s_mission].push_back(entry(5, 20, s_duel, 1, r_player_2_backup, {H(21), H(19), "z_skull"},
                                 {";sx|$i$iwz!!:wxx@.1x:!@zs|_$aT@@@w,1z:@x!!~1!>#_$a!sww"},
                                 {"story06d_ex"}));
    // A raw literal, because the formation contains a backslash before a digit. In an ordinary
    // literal "\1" is an octal escape and would silently become a single control character instead
    // of two. The raw form ends at the first closing bracket followed by a quote, so a formation
    // must not contain that pair.
    a[s_mission].push_back(entry(6, 20, s_duel, 2, r_player_3_backup, {H(8), H(9), "z_sorcerer01", H(16)},
                                 {R"(;!@:$i$aTxwzs:_$k!zxz/1w|wssz:_$iHx@wx|_$kHxssz,1@>_$aw!w!\1@:#\1sw)"},
                                 {"story07b_ex"}));
    a[s_mission].push_back(
        entry(5, 21, s_duel, 3, r_player_4_backup, {H(16), H(17), "z_swordsman01", H(6), H(7)},
              {R"(;x@:$i$iwwz!1x>Tx!@s>Hxxxw>_$a!@zw>Mx@@s~1@:wxx!\~2s:#\1xs)"}, {"story06c_ex"}));
    a[s_mission].push_back(entry(
        6, 21, s_duel, 4, r_player_5_backup, {H(6), H(7), "z_wrestler", H(20), H(19) + "__0", "z_skull"},
        {R"(;!w:$i$iH@sx@>zzzx|wx@!2!|!s@w>@s!w.1@:xwwx\1x:#\2@@)"}, {"desertnight_ex"}));
    // H(19) with the suffix and H(19) without it stand in the same list as two different foes. The
    // backslashes in the last stretches again call for a raw literal.
    a[s_mission].push_back(entry(5, 22, s_duel, 5, r_player_1_backup,
                                 {H(20), H(19) + "__0", "z_axeman", H(19), H(22), "z_sorcerer01", H(9)},
                                 {R"(;zw|$a$aH!xw@>Tsxsw~1x|_$iMxzx!|Hzsws:@wsz/~1w:Hsxs@\1s:#\2s:\2@)"},
                                 {"story07d_ex"}));
    a[s_mission].push_back(entry(6, 22, s_duel, 6, r_player_2_backup,
                                 {H(19), H(22), "z_iceman", H(9), H(15), "z_swordsman01", H(17), H(5)},
                                 {R"(;@@:$i$azx!x|Hxxxz/~1@:M@x@z:_$a@ww@/1s:s@@z,1w:_$izxx@\1!:#\2x:\2w)"},
                                 {"story06d2_ex"}));
    // Without a backslash in the formation, an ordinary literal is enough. If one is added later,
    // the literal has to become raw or the backslash has to be doubled.
    a[s_mission].push_back(entry(4, 23, s_duel, 7, r_player_3_backup, {H(9)},
                                 {";sz:$i$iHss!s:!swz>sww!>_$kz@s@.~1x:_$kTsws@:#_$iTw!wx"},
                                 {"story06d_ex"}));
    a[s_mission].push_back(entry(5, 23, s_duel, 8, r_player_4_backup, {H(17), H(5)},
                                 {";@w|$a$az!w!:Mz!xs:Mwx!w,~2@:szwx:_$i@x@x|#_$k@s@s"}, {"story07b_ex"}));
    a[s_mission].push_back(entry(6, 24, s_duel, 9, r_player_5_backup, {H(7), H(18), "z_swordsman01"},
                                 {";@x:$i$ixs!z|ss@@:T@xz!|@!!@2x:_$iss@s1@:#@@ws"}, {"story06c_ex"}));
    a[s_mission].push_back(
        entry(6, 24, s_duel, 10, r_player_1_backup, {H(19) + "__0", H(21), "z_wrestler", H(22)},
              {";w@>$i$i!x@z/1w:@@zw~2s:s@sw.1x|xzwx:_$as@!z|#_$ksx!x"}, {"desertnight_ex"}));
    a[s_mission].push_back(entry(3, 25, s_duel, 11, r_player_2_backup,
                                 {H(22), H(8), "z_axeman", H(15), H(16)},
                                 {";!z|$i$iHzw@!2z:@ss@1z>!z@s:xwxx:s@!!.2x|#_$iT@!z!"}, {"story07d_ex"}));
    a[s_mission].push_back(
        entry(4, 25, s_duel, 12, r_player_3_backup, {H(15), H(16), "z_iceman", H(5), H(6), "z_swordsman01"},
              {R"(;s!|$a$aHxswx:_$iM@!!!.2@:_$iT@!xz,2s:zssx>xzxx1s:#_$kz!!z\1s)"}, {"story06d2_ex"}));
    // Its last three stretches bring two heroes each with three times their HP, not five: with five,
    // six such heroes and the soldiers that keep coming while they stand wore a person's four
    // backups down in nine of ten tries, where the act's other missions hold at most two.
    a[s_mission].push_back(entry(
        5, 25, s_duel, 13, r_player_4_backup, {H(5), H(6), "z_skull", H(18), H(20), "z_wrestler", H(21)},
        {";@@:$i$iT!@w@:!szw|Hsw@s>_$asxzw:M@@ss1!:M@!x@/2x:#/2s:/2x"}, {"story06d_ex"}));
    // Eight foes and the largest reserve, five of six heroes. Three backslashes stand near the end
    // of the string, two of them after the music directive.
    a[s_mission].push_back(entry(6, 25, s_duel, 14, r_player_5_backup,
                                 {H(18), H(20), "z_sorcerer01", H(21), H(19), "z_axeman", H(8), H(9)},
                                 {R"(;w@:$a$i@szx:_$kzz@!.~1s:!w!@:!!zs1!>Txxx@.2s|Twsw@\1!:#\2!:\1z)"},
                                 {"story07b_ex"}));
    a[s_mission].push_back(entry(3, 25, s_duel, 15, r_player_1_backup, {H(21)},
                                 {";sz:$i$iwx!s~1x:Txx@@|_$awwzw:_$k!sx@:T@z!@:#_$asx!w"}, {"story06c_ex"}));
    // The sixteenth mission names duel 16 and is itself named by team fight 16.
    a[s_mission].push_back(entry(4, 25, s_duel, 16, r_player_2_backup, {H(8), H(9)},
                                 {";@!>$a$aMwwzw>_$azs@s~1@|Tw!xz>Ts!!z>xss@1z|#T!swz"}, {"desertnight_ex"}));
    // story
    a[s_story].push_back(entry(1, 25, -2, -2, r_add_6star_hero_when_clear,
                               {H(5), H(6), H(8), H(18), H(7), H(19)}, {}, {"desert"}));
    // battle
    a[s_battle].push_back(
        entry(5, 20, s_vs, 2, r_enemy_up_ad_3, {H(21), "z_iceman"}, {"$ddiddiHc", "swz!s"}, {"battle2l2"}));
    a[s_battle].push_back(
        entry(6, 20, s_vs, 3, r_you_fix_money_1000, {H(22), "z_skull", H(9), "z_swordsman01"},
              {"baibdd", "zxszw:150z!Hc", "!wz!!:150!s:250@@Hc"}, {"battle3m"}, {1, 2, 1, 2}));
    // The alliance rule and the final-blow rule go into one sum here, whereas other battles put
    // the alliance rule in a list with the money or castle rules. Which form is right depends on
    // the fields of the partners, not on the alliance rule itself.
    a[s_battle].push_back(entry(3, 21, s_vs, 4, r_enemy_team13_team24_ally + r_enemy_final_blow,
                                {H(9), "z_sorcerer01", H(16), "z_wrestler", H(5), "z_iceman"},
                                {"$$bidiab", "wssw@:205xzHc", "@xxzs:130@@Hc", "xxxzzHi"}, {"battle4g3"},
                                {1, 2, 3, 1, 2, 3}));
    a[s_battle].push_back(entry(4, 21, s_vs, 5, r_hire_bandit_only + r_enemy_4x_hp,
                                {H(16), "z_swordsman01", H(5), "z_axeman", H(7)}, {"$iiidadHc", "xsszz"},
                                {"battle2s"}));
    // Seven foes between two armies: four heroes for army 1 and three soldiers for army 2.
    a[s_battle].push_back(entry(5, 22, s_vs, 6, r_you_can_ally_green_2_troop,
                                {H(5), "z_wrestler", H(7), "z_iceman", H(20), "z_sorcerer01", H(21)},
                                {"$$iidadbHc", "wzw@z", "xs@wsHi:170xwHc:190@zHc"}, {"battle3mg"},
                                {1, 2, 1, 2, 1, 2, 1}));
    // Names team fight 6, as the battle before does, so both open together. Nine foes give three
    // to each of the three armies.
    a[s_battle].push_back(
        entry(6, 22, s_vs, 6, codes({r_enemy_earn_when_someone_out, r_enemy_castle_hp_x_3}),
              {H(7), "z_axeman", H(20), "z_skull", H(21), "z_swordsman01", H(22), "z_axeman", H(9)},
              {"$$iabddb", "x!!!zHb", "swz!@", "sxsssHc"}, {"battle4g4"}, {1, 2, 3, 1, 2, 3, 1, 2, 3}));
    a[s_battle].push_back(entry(3, 23, s_vs, 7, r_enemy_ambush, {H(20), "z_iceman", H(21)},
                                {"$iiabiaHcHc", "zsszx:170w!Hc", "wxxz@Hc:290!w"}, {"battle3m2"}, {1, 2, 1}));
    // Three rules and eleven foes, shared out four, four and three. The enemy list runs over a
    // line break, which makes it easy to miscount against the armies.
    a[s_battle].push_back(entry(
        4, 23, s_vs, 8, codes({r_enemy_team13_team24_ally, r_enemy_die_join_remain, r_time_limit_12_min}),
        {H(21), "z_skull", H(22), "z_swordsman01", H(9), "z_axeman", H(16), "z_skull", H(5), "z_swordsman01",
         H(7)},
        {"$biaaii", "xx!xs:170sxHc:290sxHc", "xss@!Hi:130swHc", "xzszw:295wzHc:130z@Hc"}, {"battle4g5"},
        {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2}));
    a[s_battle].push_back(
        entry(5, 24, s_vs, 9, r_you_can_ally_green_cheat3, {H(22), "z_sorcerer01", H(9), "z_wrestler", H(16)},
              {"$iiiiia", "xzwwzHb:210wx", "@!xwsHi:150@z"}, {"battle3m2g2"}, {1, 2, 1, 2, 1}));
    // Five foes for three armies leave army 3 with H(16) alone; army 1 has H(9) and z_axeman, army
    // 2 z_swordsman01 and H(5).
    a[s_battle].push_back(entry(
        6, 24, s_vs, 10, r_enemy_castle_hp_x_2, {H(9), "z_swordsman01", H(16), "z_axeman", H(5)},
        {"$iiiaiiHcHc", "@z!!@:290@wHc", "!!@sz:130w!", "ssz!!Hb:170s@Hc"}, {"battle4g6"}, {1, 2, 3, 1, 2}));
    // The strongest army (three sorcerers, all on the field from the start) holds the far corner:
    // in the corner beside the player's castle, with nobody allied before the eighth minute, it
    // razed that castle within two to five minutes in most battles.
    a[s_battle].push_back(entry(3, 25, s_vs, 11, r_enemy_ally_at_middle,
                                {H(16), "z_wrestler", H(5), "z_iceman", H(7), "z_sorcerer01"},
                                {"$diadaaHc", "*swsxsHi", "ss!@sHc:190wzHc", "@xwwzHc:295!xHc"},
                                {"battle4g7"}, {1, 2, 3, 1, 2, 3}));
    // Eight foes by turns in two armies: the four heroes in army 1, the four soldiers in army 2.
    // The three rules, on hiring, on the final blow and on time, are kept as three elements.
    a[s_battle].push_back(entry(
        4, 25, s_vs, 12, codes({r_hire_villager_and_woman_only, r_enemy_final_blow, r_time_limit_15_min}),
        {H(5), "z_axeman", H(7), "z_skull", H(20), "z_swordsman01", H(21), "z_axeman"},
        {"$dibdbiHcHc", "wz!!@:130xz:210xxHc", "!@swxHi:150xxHc"}, {"battle3m2g3"},
        {1, 2, 1, 2, 1, 2, 1, 2}));
    a[s_battle].push_back(
        entry(5, 25, s_vs, 13, r_enemy_team13_team24_ally + r_all_money_200,
              {H(7), "z_iceman", H(20), "z_sorcerer01", H(21), "z_wrestler", H(22), "z_iceman"},
              {"$abdbibHc", "s!xszHb:290wsHc", "!@ss!Hi:190wsHc", "wzsw@Hc:250!!Hc"}, {"battle4g8"},
              {1, 2, 3, 1, 2, 3, 1, 2}));
    a[s_battle].push_back(entry(6, 25, s_vs, 14, r_enemy_die_join_remain + r_add_6star_hero_when_clear,
                                {H(20), "z_skull", H(21)}, {"diaaibHc", "x!w@xHb:205xw"}, {"battle2m4"}));
    // Duel 16 waits for this battle, and the final mission, team fight and battle wait in turn
    // behind that duel.
    a[s_battle].push_back(entry(
        3, 25, s_vs, 15, r_enemy_earn_when_someone_out, {H(21), "z_sorcerer01", H(22), "z_wrestler", H(9)},
        {"daddbbHcHc", "!!@x@", "*xxss@Hi:295@xHc"}, {"battle3m2g4"}, {1, 2, 1, 2, 1}));
    // The end of the whole chain: it names team fight 16 and no entry names it. Five rules stand
    // in one list, the most in the table. All six foes are heroes, and their armies are not dealt
    // in turn: H(22) and the suffixed H(19) are army 1, H(21) is alone in army 2, and H(16), H(15)
    // and H(17) make up army 3.
    a[s_battle].push_back(
        entry(6, 24, s_vs, 16,
              codes({r_enemy_up_ad_3, r_enemy_team13_team24_ally, r_you_can_ally_green_cheat3,
                     r_enemy_castle_hp_x_2, r_enemy_die_join_remain}),
              {H(22), H(19) + "__0", H(21), H(16), H(15), H(17)},
              {"iiaHcHcHc", "*ia:170iaHc:190iaHc", "*i:205ia@:205ia!:205ia@:205i@!",
               "*iaHc:130iiaHc:270iia!:290iia@:295i!:295a@:295i!:295a@"},
              {"battle4f2"}, {1, 1, 2, 3, 3, 3}));
    // tournament
    // Six heroes against a field that weakens as its levels rise, as in the act before: with four
    // heroes against a run of five-star heroes at the top of the level ramp, every one of them at
    // two to three times its HP on the enemy side, a player met it with no chance, and won it only
    // at the 7th to 11th try, once losses had brought the difficulty adjustment down.
    a[s_tournament].push_back(
        entry(6, 24, s_vs, 9, r_get_potion_every_3_defeat_and_you_lose_mp_when_no_hit_7s,
              {H(22), H(19), H(8), H(9), H(21), H(14), H(11), H(6), H(5), H(12), H(10), H(20)}, {},
              {"story07d_ex"}));
    // vs
    a[s_vs].push_back(entry(4, 21, s_mission, 1, r_enemy_3_backup, {H(21), "z_iceman", H(9), "z_sorcerer01"},
                            {}, {"story06d2_ex"}));
    // Three heroes on the field, 5 - 2, against 5 - 4 = 1 foe at a time.
    a[s_vs].push_back(entry(5, 21, s_duel, 3, r_enemy_4_backup + r_player_2_backup,
                            {H(19), "z_skull", H(15), "z_swordsman01", H(6)}, {}, {"story06d_ex"}));
    // Three heroes against its six (three of them soldiers of 500 HP) and two backups: with two,
    // a player met it on arrival with no chance, and won it only once losses had brought the
    // difficulty adjustment down (in 22 campaigns, lost at the first try every time).
    a[s_vs].push_back(entry(3, 22, s_duel, 4, r_enemy_2_backup + r_enemy_soldier_500_hp,
                            {H(22), "z_sorcerer01", H(16), "z_wrestler", H(7), "z_iceman"}, {},
                            {"story07b_ex"}));
    // Seven foes less two backups make five at once, the most that three heroes allow. The plain
    // H(19) closes the list.
    a[s_vs].push_back(entry(3, 22, s_duel, 5, r_enemy_2_backup,
                            {H(8), "z_swordsman01", H(17), "z_axeman", H(18), "z_skull", H(19)}, {},
                            {"story06c_ex"}));
    a[s_vs].push_back(
        entry(4, 23, s_duel, 6, r_enemy_2_backup, {H(9), "z_wrestler", H(5)}, {}, {"desertnight_ex"}));
    a[s_vs].push_back(entry(5, 23, s_duel, 7, r_enemy_3_backup + r_player_3_backup,
                            {H(15), "z_axeman", H(6), "z_skull"}, {}, {"story07d_ex"}));
    // Four foes, 5 - 1, against two heroes, with the soldiers' HP rule besides: at the margin and
    // harder for it.
    a[s_vs].push_back(entry(2, 24, s_mission, 7, r_enemy_1_backup + r_enemy_soldier_500_hp,
                            {H(16), "z_iceman", H(7), "z_sorcerer01", H(21)}, {}, {"story06d2_ex"}));
    a[s_vs].push_back(entry(3, 24, s_mission, 8, r_enemy_2_backup,
                            {H(17), "z_skull", H(18), "z_swordsman01", H(19), "z_axeman"}, {},
                            {"story06d_ex"}));
    a[s_vs].push_back(entry(4, 25, s_mission, 9, r_enemy_3_backup,
                            {H(5), "z_sorcerer01", H(20), "z_wrestler", H(22), "z_iceman", H(16)}, {},
                            {"story07b_ex"}));
    a[s_vs].push_back(entry(5, 25, s_mission, 10, r_enemy_2_backup + r_player_1_backup,
                            {H(6), "z_swordsman01", H(19) + "__0"}, {}, {"story06c_ex"}));
    a[s_vs].push_back(entry(2, 25, s_mission, 11, r_enemy_1_backup + r_enemy_soldier_500_hp,
                            {H(7), "z_wrestler", H(21), "z_iceman"}, {}, {"desertnight_ex"}));
    a[s_vs].push_back(entry(3, 25, s_mission, 12, r_enemy_2_backup,
                            {H(18), "z_axeman", H(19), "z_skull", H(15)}, {}, {"story07d_ex"}));
    a[s_vs].push_back(entry(4, 25, s_mission, 13, r_enemy_3_backup,
                            {H(20), "z_iceman", H(22), "z_sorcerer01", H(16), "z_wrestler"}, {},
                            {"story06d2_ex"}));
    // Three against three: 5 - 2 heroes and 7 - 4 foes.
    a[s_vs].push_back(entry(5, 25, s_mission, 14, r_enemy_4_backup + r_player_2_backup,
                            {H(19) + "__0", "z_skull", H(8), "z_swordsman01", H(17), "z_axeman", H(18)}, {},
                            {"story06d_ex"}));
    a[s_vs].push_back(entry(2, 25, s_mission, 15, r_enemy_1_backup + r_enemy_soldier_500_hp,
                            {H(21), "z_sorcerer01", H(9)}, {}, {"story07b_ex"}));
    // Opens battle 16. It follows the last mission, so the act ends with duel 16, mission 16, this
    // fight and that battle, one after another.
    a[s_vs].push_back(entry(3, 25, s_mission, 16, r_enemy_2_backup,
                            {H(19), "z_swordsman01", H(15), "z_axeman"}, {}, {"story06c_ex"}));
    // training
    a[s_training].push_back(entry(
        1, 1, -1, -1, no_rule, {"z_woman01", "z_bandit01", "z_swordsman01", "z_sorcerer01", "z_villager01"},
        {}, {"village2"}));
    return a;
}

}  // namespace

// Fills the table that the rest of Global reads as stage_setting[act][mode][stage]. Each act
// function returns a finished act, and the order of the calls alone decides its index.
void Global::InitStageSetting() {
    // Emptying the table first makes a repeated call rebuild it instead of appending nine more
    // acts. It also ends the life of the old entries, so no reference or pointer to one may be
    // held across this call.
    stage_setting.clear();
    // Act 0 must go in first and the others after it without a gap, for push_back gives the next
    // free index. Swapping two of these lines would swap two acts without any error. The finished
    // acts are temporaries and are moved in, not copied.
    stage_setting.push_back(StageTable::act0());
    stage_setting.push_back(StageTable::act1());
    stage_setting.push_back(StageTable::act2());
    stage_setting.push_back(StageTable::act3());
    stage_setting.push_back(StageTable::act4());
    stage_setting.push_back(StageTable::act5());
    stage_setting.push_back(StageTable::act6());
    // Acts 7 and 8: placeholders.
    stage_setting.push_back(placeholderAct());
    // A second call, so the last two acts have separate entries although they are alike. With it
    // the table has nine acts, indexes 0 to 8.
    stage_setting.push_back(placeholderAct());
}

}  // namespace Data
