// Global: the stage rule code and the rule parameters it sets. A rule code adds rule ids that live in
// separate decimal places; the decoder pulls each place out and applies the id found there.
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Game/C.h"

namespace Data {

namespace {

// The decimal places of one code. The remainders keep the sign of the code, so a negative (tutorial)
// code yields zero or negative places, none of which names a rule.
struct CodePlaces {
    int flag = 0;              // last two digits
    int hundreds = 0;          // enemy hero HP
    int tenThousands = 0;      // player backups
    int hundredThousands = 0;  // enemy backups or alliances
    int millions = 0;          // hero given on clearing
};

// Each place is the difference of two remainders, so it keeps its decimal weight and compares
// directly with the rule ids. For 3210405 the flag is 5, hundreds 400, tenThousands 10000,
// hundredThousands 200000 and millions 3000000. The thousands digit belongs to no place, so
// 3217405 decodes to the same values.
CodePlaces placesOf(int c) {
    const int m5 = c % 100000;
    const int m4 = c % 10000;
    const int m6 = c % 1000000;
    const int m7 = c % 10000000;
    CodePlaces p;
    p.flag = m5 % 100;
    p.hundreds = m5 % 1000 - m5 % 100;
    p.tenThousands = m5 - m4;
    p.hundredThousands = m6 - m5;
    p.millions = m7 - m6;
    return p;
}

// Each case writes only its own rule's parameters and puts nothing back, so the result builds on
// what ClearRuleParameters left. When a stage has several codes, they come through here in turn,
// and the later one wins where two set the same parameter.
void applyFlagRule(int id) {
    using G = Global;
    switch (id) {
        case G::r_hire_infantry_only:
            G::hire_only = 2;
            break;
        case G::r_enemy_soldier_500_hp:
            G::enemy_soldier_hp_500 = true;
            break;
        case G::r_all_money_200:
            // The sign tells this rule apart from the enemy-only 200 below. Since -1 means no
            // rule, a test for "below zero" cannot stand for "not set".
            G::enemy_start_money = -200;
            break;
        case G::r_hire_archer_only:
            G::hire_only = 5;
            break;
        case G::r_hire_villager_and_woman_only:
            G::hire_only = 6;
            break;
        case G::r_enemy_money_200:
            G::enemy_start_money = 200;
            break;
        case G::r_no_jump:
            G::player_no_jump = true;
            break;
        case G::r_enemy_unlimited_mp:
            G::enemy_unlimited_mp = true;
            break;
        case G::r_enemy_drain_blood:
            G::enemy_drain_blood = true;
            // Goes with each rule here that drains or feeds HP or MP through hits or the lack of
            // them. A new rule of that kind has to set it too; player_mp_stop alone does not.
            G::has_drain_effect = true;
            break;
        case G::r_get_mp_by_attack:
            G::player_mp_stop_and_gain_by_attack = true;
            G::has_drain_effect = true;
            break;
        case G::r_hire_bandit_only:
            G::hire_only = 3;
            break;
        case G::r_enemy_ambush:
            G::event_ambush = true;
            break;
        case G::r_enemy_hire_cavalry_only:
            G::enemy_cavalry_only = true;
            break;
        case G::r_enemy_ally_at_middle:
            G::enemy_will_ally_at_middle = true;
            break;
        case G::r_you_fix_money_1000:
            G::player_fix_money = true;
            G::fix_money_amount = 1000;
            // The fixed-money rules bring a time limit of their own, the same as the
            // fifteen-minute rule: 15 * 1980 + 17 = 29717.
            G::time_limit = 29717;
            break;
        case G::r_no_guard:
            G::player_no_guard = true;
            break;
        case G::r_enemy_hp_regenerates:
            G::enemy_regen_hp = true;
            break;
        case G::r_enemy_final_blow:
            G::event_final_blow = true;
            break;
        case G::r_you_can_ally_green:
            G::you_can_ally_green = true;
            break;
        case G::r_you_can_ally_green_2_troop:
            G::you_can_ally_green = true;
            G::have_2_troop_only = true;
            break;
        case G::r_you_can_ally_green_cheat2:
            G::you_can_ally_green = true;
            G::green_cheat = 21;
            break;
        case G::r_enemy_up_ad_3:
            G::enemy_up_ad = 3;
            break;
        case G::r_player_mp_stop_if_no_hit_for_7s:
            G::player_mp_stop_if_no_hit_for_7s = true;
            G::has_drain_effect = true;
            // Seven seconds in ticks: a minute is 1980 ticks, a second 33, and 7 * 33 = 231. The
            // other seven-second rules use the same count.
            G::time_count = 231;
            break;
        case G::r_your_mp_dont_regenerates:
            G::player_mp_stop = true;
            break;
        case G::r_enemy_15x_attack:
            G::enemy_attack_x = 1.5;
            break;
        case G::r_lose_mp_when_being_hit:
            G::player_mp_lose_when_hit = true;
            G::has_drain_effect = true;
            break;
        case G::r_get_mp_by_attack_and_enemy_15x_attack:
            // The place holds a single id, so a combination of effects within one code needs an id
            // of its own.
            G::player_mp_stop_and_gain_by_attack = true;
            G::has_drain_effect = true;
            G::enemy_attack_x = 1.5;
            break;
        case G::r_you_fix_money_500:
            G::player_fix_money = true;
            G::fix_money_amount = 500;
            G::time_limit = 29717;
            break;
        case G::r_enemy_up_money_5:
            G::enemy_up_money = 5;
            break;
        case G::r_enemy_die_join_remain:
            G::enemy_die_join_remain = true;
            break;
        case G::r_hire_cavalry_only:
            G::hire_only = 7;
            break;
        case G::r_enemy_up_money_3:
            G::enemy_up_money = 3;
            break;
        case G::r_player_hp_lose_if_no_hit_for_7s:
            G::player_hp_lose_if_no_hit_for_7s = true;
            G::has_drain_effect = true;
            G::time_count = 231;
            break;
        case G::r_no_jump_attack_to_get_mp:
            G::player_no_jump = true;
            G::player_mp_stop_and_gain_by_attack = true;
            G::has_drain_effect = true;
            break;
        case G::r_enemy_15x_attack_and_drain_blood:
            G::enemy_attack_x = 1.5;
            G::enemy_drain_blood = true;
            G::has_drain_effect = true;
            break;
        case G::r_enemy_15x_attack_and_unlimited_mp:
            G::enemy_attack_x = 1.5;
            G::enemy_unlimited_mp = true;
            break;
        case G::r_enemy_15x_attack_and_unlimited_mp_you_lose_mp_when_no_hit_7s:
            G::enemy_attack_x = 1.5;
            G::enemy_unlimited_mp = true;
            G::player_mp_lose_if_no_hit_for_7s = true;
            G::has_drain_effect = true;
            G::time_count = 231;
            break;
        case G::r_enemy_15x_attack_and_unlimited_mp_and_drain_blood:
            G::enemy_attack_x = 1.5;
            G::enemy_unlimited_mp = true;
            G::enemy_drain_blood = true;
            G::has_drain_effect = true;
            break;
        case G::r_enemy_castle_hp_x_3:
            G::enemy_castle_hp = 3;
            break;
        case G::r_enemy_castle_hp_x_2:
            G::enemy_castle_hp = 2;
            break;
        case G::r_you_can_ally_green_cheat:
            G::you_can_ally_green = true;
            G::green_cheat = 11;
            break;
        // This variant changes the green army's terms only; the offer itself comes from elsewhere.
        case G::r_you_can_ally_green_cheat3:
            G::green_cheat = 22;
            break;
        case G::r_enemy_earn_when_someone_out:
            G::event_enemy_earn_when_someone_out = true;
            break;
        // Limits are whole minutes of 1980 ticks plus 17; the "7 minute" id gives six minutes.
        case G::r_time_limit_1_min:
            G::time_limit = 1997;
            break;
        case G::r_time_limit_2_min:
            G::time_limit = 3977;
            break;
        case G::r_time_limit_3_min:
            G::time_limit = 5957;
            break;
        case G::r_time_limit_4_min:
            G::time_limit = 7937;
            break;
        case G::r_time_limit_5_min:
            G::time_limit = 9917;
            break;
        case G::r_time_limit_7_min:
            G::time_limit = 11897;
            break;
        case G::r_time_limit_10_min:
            G::time_limit = 19817;
            break;
        case G::r_time_limit_12_min:
            G::time_limit = 23777;
            break;
        case G::r_time_limit_15_min:
            G::time_limit = 29717;
            break;
        case G::r_time_limit_20_min:
            G::time_limit = 39617;
            break;
        case G::r_time_limit_40_min:
            G::time_limit = 79217;
            break;
        case G::r_get_potion_every_1_defeat:
            G::get_potion_every_defeat = 1;
            break;
        case G::r_get_potion_every_2_defeat:
            G::get_potion_every_defeat = 2;
            break;
        case G::r_get_potion_every_3_defeat:
            G::get_potion_every_defeat = 3;
            break;
        case G::r_get_potion_every_3_defeat_and_you_lose_mp_when_no_hit_7s:
            G::get_potion_every_defeat = 3;
            G::player_mp_lose_if_no_hit_for_7s = true;
            G::has_drain_effect = true;
            G::time_count = 231;
            break;
        // r_enemy_high_income and r_enemy_soldier_2x_hp belong to the vocabulary but set nothing; the
        // remaining values of the place are unused.
        default:
            break;
    }
}

// The stage's progress counter of the match's act and mode, or 0 when the table lacks it.
int stageProgress() {
    // Reads the match's own playing_act and playing_mode, not the arguments given to
    // SetRuleParameters. The signs are tested before the casts, because a negative index would
    // turn into a huge unsigned one.
    const int act = Global::playing_act;
    const int mode = Global::playing_mode;
    if (act < 0 || mode < 0 || act >= static_cast<int>(Global::stages.size())) return 0;
    const auto& row = Global::stages[static_cast<std::size_t>(act)];
    if (mode >= static_cast<int>(row.size())) return 0;
    return row[static_cast<std::size_t>(mode)];
}

}  // namespace

// Puts every parameter that the decoder may set back to "no rule": -1 or 0 for counts and limits,
// 1 for factors, bt_tl0 for the battle limit. playing_hero_no and enemy_hero are not touched here;
// SetRuleParameters rewrites both once it has found an entry.
void Global::ClearRuleParameters() {
    add_hero_when_clear = -1;
    hire_only = -1;
    bt_tl = bt_tl0;
    not_allow_choose_enemy = false;
    event_ambush = false;
    event_final_blow = false;
    event_enemy_earn_when_someone_out = false;
    enemy_up_ad = 0;
    enemy_up_money = 0;
    enemy_die_join_remain = false;
    enemy_castle_hp = 1;
    enemy_soldier_hp_x = 1;
    enemy_soldier_hp_500 = false;
    enemy_backup = -1;
    player_backup = -1;
    enemy_team_ally = -1;
    enemy_hp_x = 1;
    enemy_attack_x = 1;
    enemy_start_money = -1;
    enemy_drain_blood = false;
    has_drain_effect = false;
    enemy_unlimited_mp = false;
    you_can_ally_green = false;
    green_cheat = 0;
    have_2_troop_only = false;
    enemy_cavalry_only = false;
    enemy_regen_hp = false;
    time_limit = -1;
    time_count = -1;
    get_potion_every_defeat = -1;
    player_hp_lose_if_no_hit_for_7s = false;
    player_mp_stop = false;
    player_mp_stop_and_gain_by_attack = false;
    player_mp_stop_if_no_hit_for_7s = false;
    player_mp_lose_if_no_hit_for_7s = false;
    player_mp_lose_when_hit = false;
    player_no_jump = false;
    player_no_guard = false;
    enemy_will_ally_at_middle = false;
    player_fix_money = false;
    fix_money_amount = 0;
    player_soldier_hp_x = 1;
}

// Gives null for a negative or too large index and for a blank entry, so callers need one test
// only. The result points into stage_setting: the caller does not own it and must not keep it
// across a change of that table.
const StageEntry* Global::FindStageEntry(int act, int mode, int stage) {
    if (act < 0 || mode < 0 || stage < 0 || act >= static_cast<int>(stage_setting.size())) return nullptr;
    const auto& modes = stage_setting[static_cast<std::size_t>(act)];
    if (mode >= static_cast<int>(modes.size())) return nullptr;
    const auto& stages = modes[static_cast<std::size_t>(mode)];
    if (stage >= static_cast<int>(stages.size())) return nullptr;
    const StageEntry& e = stages[static_cast<std::size_t>(stage)];
    return e.blank ? nullptr : &e;
}

// Works in layers, and the later ones override the earlier: the entry's own numbers, then its rule
// codes, then corrections for mode, card and roster. It does not clear first, so a parameter the
// entry leaves alone keeps its previous value unless ClearRuleParameters ran before.
void Global::SetRuleParameters(int act, int mode, int stage) {
    const StageEntry* e = FindStageEntry(act, mode, stage);
    if (!e) {
        // Callers pass triples that have an entry; a damaged one decodes as a stage without rules.
        G::logOrTrace("Stage rules: no stage entry for act " + std::to_string(act) + ", mode " +
                      std::to_string(mode) + ", stage " + std::to_string(stage));
        return;
    }

    playing_hero_no = e->hero_no;
    enemy_hero.clear();
    for (const std::string& h : e->enemy_ids) enemy_hero[h] = true;

    int m = 0;  // owned heroes the enemy fields
    int f = 0;  // owned heroes free to pick
    for (const auto& [id, rec] : pow) {
        if (!rec || rec->state != "a") continue;
        const bool* used = enemy_hero.find(id);
        if (used && *used)
            ++m;
        else
            ++f;
    }
    // The enemy's heroes are barred to the player only if enough others remain. With three to
    // field and six owned, two of them on the enemy side, four are free and the bar holds; with
    // four owned only two are free, so it is lifted. enemy_hero stays filled only while the bar
    // holds.
    if (f < playing_hero_no || mode == Game::C::mode_story) {
        not_allow_choose_enemy = false;
        enemy_hero.clear();
    } else if (mode != Game::C::mode_tournament && m > 0) {
        not_allow_choose_enemy = true;
    } else {
        not_allow_choose_enemy = false;
        enemy_hero.clear();
    }

    // Stands before the code loop so that a backup rule in a code can replace it. A tournament
    // stage with three heroes starts from two backups.
    if (mode == Game::C::mode_tournament && e->hero_no > 1) player_backup = e->hero_no - 1;

    // A stage that counts as cleared offers no hero again: with playing_round at 3, a counter of 5
    // is enough. A missing table row reads as 0 and leaves the offer open for any round from 0 up.
    const bool clearedBefore = stageProgress() >= playing_round + 2;
    for (const int c : e->ruleCodes()) {
        const CodePlaces p = placesOf(c);
        // The place still carries its weight, so the division makes the count: 20000 becomes 2. A
        // value outside the range leaves player_backup as it was.
        if (p.tenThousands >= r_player_1_backup && p.tenThousands <= r_player_5_backup)
            player_backup = p.tenThousands / 10000;
        if (!clearedBefore) {
            if (p.millions >= r_add_3star_hero_when_clear && p.millions <= r_add_6star_hero_when_clear)
                add_hero_when_clear = p.millions / 1000000;
            // Withdraws the offer when CheckHeroLeft_star returns false for that star grade, which
            // also covers an offer made by an earlier code.
            if (add_hero_when_clear >= 1 && !CheckHeroLeft_star(add_hero_when_clear))
                add_hero_when_clear = -1;
        }
        // Backups and alliances share this place, so one code can bring either but not both; an
        // entry with two codes can.
        if (p.hundredThousands >= r_enemy_1_backup && p.hundredThousands <= r_enemy_5_backup) {
            enemy_backup = p.hundredThousands / 100000;
        } else if (p.hundredThousands == r_enemy_team13_team24_ally) {
            enemy_team_ally = 1212;
        } else if (p.hundredThousands == r_enemy_team1_team2_ally) {
            const std::optional<std::string> map = e->firstBg();
            // rfind with position 0 is a prefix test, so "battle4" and "battle4b" both match. An
            // entry without a background takes the plain 12.
            enemy_team_ally = map && map->rfind("battle4", 0) == 0 ? 1232 : 12;
        } else if (p.hundredThousands == r_enemy_team1_team2_team3_ally) {
            enemy_team_ally = 123;
        }
        switch (p.hundreds) {
            case r_enemy_1_5x_hp:
                enemy_hp_x = 1.5;
                break;
            case r_enemy_2x_hp:
                enemy_hp_x = 2;
                break;
            case r_enemy_2_5x_hp:
                enemy_hp_x = 2.5;
                break;
            case r_enemy_3x_hp:
                enemy_hp_x = 3;
                break;
            case r_enemy_4x_hp:
                enemy_hp_x = 4;
                break;
            case r_enemy_5x_hp:
                enemy_hp_x = 5;
                break;
            default:
                break;
        }
        applyFlagRule(p.flag);
    }

    // Army battles count their limit in bt_tl, without the 17 spare ticks.
    if (playing_mode == Game::C::mode_battle && time_limit >= 0) {
        // A three-minute rule arrives as 5957 and becomes 5940, exactly 3 * 1980. time_limit is
        // then unset so that the limit lives in one place only. This has to follow the loop, which
        // is where time_limit is decoded.
        bt_tl = time_limit - 17;
        time_limit = -1;
    }
    // Placed after the loop, so it replaces a potion rule of two or three defeats from the codes.
    if (mode == Game::C::mode_vs && enemy_backup > 0) get_potion_every_defeat = 1;
    // These two cards lift the MP restrictions listed here, whichever code set them;
    // player_mp_lose_when_hit and has_drain_effect stay as decoded.
    if (gamesetup_card == Game::C::card_11 || gamesetup_card == Game::C::card_12) {
        player_mp_stop_and_gain_by_attack = false;
        player_mp_stop_if_no_hit_for_7s = false;
        player_mp_lose_if_no_hit_for_7s = false;
        player_mp_stop = false;
        time_count = -1;
    }
    if (playing_mode == Game::C::mode_training) {
        // Training sizes the team by the roster and ignores the entry's number: up to three heroes
        // without backup at first, 3 and 0 for four owned, 4 and 1 for five to eight, 5 and 2 from
        // nine. The first test wins, so nine heroes with act_reached at 1 still give 3 and 0.
        if (hero_no < 4 || act_reached < 2) {
            playing_hero_no = hero_no < 3 ? hero_no : 3;
            player_backup = 0;
        } else if (hero_no > 8) {
            playing_hero_no = 5;
            player_backup = 2;
        } else if (hero_no > 4) {
            playing_hero_no = 4;
            player_backup = 1;
        } else {
            playing_hero_no = 3;
            player_backup = 0;
        }
    }
    if (playing_mode == Game::C::mode_story) {
        // In story mode all fielded heroes but one are backups, with at most three fielded: two
        // owned give 2 and 1, five owned give 3 and 2.
        if (hero_no == 1) {
            playing_hero_no = 1;
            player_backup = 0;
        } else if (hero_no > 3) {
            playing_hero_no = 3;
            player_backup = 2;
        } else {
            playing_hero_no = hero_no;
            player_backup = hero_no - 1;
        }
    }
    if (hero_no < playing_hero_no) {
        // A roster too small for the stage loses backups first. With five asked, two of them
        // backups, and four owned, one backup is left; with three owned none is, and the count
        // becomes -1. The subtraction needs the old playing_hero_no, so that is overwritten last.
        if (player_backup >= 1) {
            player_backup -= playing_hero_no - hero_no;
            if (player_backup < 1) player_backup = -1;
        }
        playing_hero_no = hero_no;
    }
}

}  // namespace Data
