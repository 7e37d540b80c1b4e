// Global: cards, hero draws, stage progress, training options, roster and hero records.
#include <string>

#include "Data/GameContent.h"
#include "Data/Global.h"
#include "rt/system/Log.h"

namespace Data {

namespace {

std::string H(int n) {
    return GameContent::heroId(n);
}

// Keeps the order and any repeats of the numbers given, so a table's order is decided where it is
// written.
std::vector<std::string> heroes(std::initializer_list<int> numbers) {
    std::vector<std::string> ids;
    for (int n : numbers) ids.push_back(H(n));
    return ids;
}

}  // namespace

// Rebuilds the tables from constants and drops what they held, stage progress included, so values
// to be kept have to be put in after this call.
void Global::InitCardTables() {
    // Which card may be chosen in which mode: tutorial, duel, mission, story, battle, tournament, vs,
    // training.
    const std::vector<bool> everywhere = {true, true, true, true, true, true, true, true};
    const std::vector<bool> notDuel = {true, false, true, true, true, true, true, true};
    const std::vector<bool> battleOnly = {false, false, false, false, true, false, false, false};
    card_allow_at_mode.clear();
    // Rows are indexed by card, then by mode in the order listed above: card 6 takes notDuel, so
    // its entry [6][1] is false and its other seven are true. The bound of 20 matches the length
    // of cards_num and card_random_num, so a new card needs an entry in all three.
    for (int card = 0; card < 20; ++card) {
        std::vector<bool> row;  // each row a list of its own
        if (card <= 3 || card == 11 || card == 12 || card == 16)
            row = everywhere;
        else if (card == 4)
            row = {false, false, true, true, false, false, true, true};
        else if (card == 5)
            row = {false, false, true, true, true, false, true, true};
        else if (card >= 6 && card <= 10)
            row = notDuel;
        else
            row = battleOnly;  // 13, 14, 15, 17, 18, 19
        card_allow_at_mode.push_back(row);
    }
    cards_num = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    card_random_num = {7, 5, 7, 5, 3, 3, 1, 4, 1, 7, 3, 3, 1, 1, 2, 2, 1, 1, 1, 1};
    get_card_sequence.reset();

    // This list and the next share no hero and together name 1 to 22 once each, so a hero moved
    // into one has to leave the other.
    get_hero_sequence = heroes({1, 2, 3, 4, 13, 5, 7, 11, 9, 15, 19});
    get_hero_sequence_by_ref = heroes({20, 18, 12, 14, 10, 21, 6, 16, 17, 8, 22});
    // The same six heroes that have 5 stars in kBase in InitHeroRecords; a change of stars there
    // has to be repeated here. Hero 22, with 6 stars, is in neither star list.
    get_hero_5star = heroes({9, 19, 15, 16, 17, 8});
    get_hero_5star_3 = heroes({15, 16, 17});

    stage_start_check.clear();
    stages.assign(40, std::vector<int>(16, 0));

    enemy_hero.clear();
    gamesetup_hero.clear();
    gamesetup_hero_assigned_to.clear();
    recent_bg.clear();
}

// All four tables have eight rows, and the empty ones hold a place so that later rows keep their
// index. A pick from a row has to allow for it being empty.
void Global::InitOptionTables() {
    training_bg = {
        {"forest_mud", "rock_dry", "trees_grass", "hill_dry", "story07d_ex", "village"},
        {"prison2_ex", "forest_night_ex", "trees_grass_night_ex", "prison_ex", "village2"},
        {"story03a_ex", "story06a_ex", "temple"},
        {"story04a_ex", "story04b_ex", "story06d_ex", "desert_ex"},
        {"story06d2_ex", "story07b_ex"},
        {"desertnight_ex"},
        {"story06c_ex"},
        {},
    };
    act_enemy_option = {
        heroes({18, 12, 20, 4, 13}),   heroes({11, 2, 3, 10}), heroes({7, 5, 14, 1, 6}), heroes({15}),
        {H(17), H(16), H(19) + "__0"}, heroes({9, 8}),         heroes({21, 19}),         {},
    };
    act_soldier_option = {
        {"z_villager01", "z_dagger01", "z_bandit01"},
        {"z_cavalry01", "z_infantry01", "z_archer01"},
        {"z_wrestler", "z_sorcerer01"},
        {"z_sickle01", "z_swordsman01"},
        {},
        {"z_iceman", "z_skull"},
        {"z_axeman"},
        {},
    };
    my_soldier_option = {
        {"z_infantry01", "z_archer01"}, {}, {"z_cavalry01"}, {}, {"z_swordsman01"}, {}, {}, {},
    };
}

void Global::InitRosterTables() {
    SptRefList.clear();
    charListOrder = heroes({1, 2, 3, 4, 10, 11, 5, 7, 8, 18, 9, 6, 12, 13, 14, 15, 16, 17, 20, 19, 21, 22});
    // The placeholder fills index 0 so that a hero's number is its index. The list ends at 18, so
    // heroes 19 to 22 cannot be looked up through CloneRefId.
    cloneRefI = {"-----"};
    for (int n = 1; n <= 18; ++n) cloneRefI.push_back(H(n));
    _IsSoldier.clear();
    _SoldierNumber.clear();
    _SoldierReserved.clear();
    draw_cache.clear();
    // Leaves no hero records at all; InitHeroRecords fills them, so it has to run after this
    // method.
    pow.clear();
}

std::optional<std::string> Global::CloneRefId(int n) {
    // With the 19 entries set by InitRosterTables, 1 to 18 pass, while 0 (the placeholder),
    // negative numbers and 19 upwards are logged and give nullopt. Before that table is filled,
    // every number is refused.
    if (n < 1 || n >= static_cast<int>(cloneRefI.size())) {
        rt::trace("Creation point names hero " + std::to_string(n) + ", which no creation point can make.");
        return std::nullopt;
    }
    return cloneRefI[static_cast<std::size_t>(n)];
}

void Global::InitHeroRecords() {
    cr.clear();
    crt = {
        heroes({18, 20, 8, 7}),   heroes({20, 18, 7, 6, 9}),
        heroes({8, 18, 7, 6, 9}), heroes({7, 18, 8, 20, 9}),
        heroes({14, 13}),         heroes({6, 1, 8, 20, 9}),
        heroes({1, 6, 2, 3, 9}),  heroes({2, 3, 1, 9}),
        heroes({3, 2, 1, 9}),     heroes({4, 9}),
        heroes({5, 9}),           heroes({9, 8, 20, 7, 6, 1, 3, 2, 4, 5}),
        heroes({15, 16, 17}),     heroes({16, 17, 15}),
        heroes({17, 15, 16}),
    };

    struct Base {
        int hp0, str0, stars;
    };
    // Indexed by hero number, with row 0 unused. If kHeroCount grows without a new row here, the
    // code still compiles and the added hero gets zeros for hp0, str0 and stars.
    static const Base kBase[GameContent::kHeroCount + 1] = {
        {0, 0, 0},     {500, 500, 3}, {550, 500, 3}, {500, 500, 3}, {500, 500, 3}, {500, 520, 4},
        {600, 530, 4}, {500, 520, 4}, {600, 540, 5}, {500, 540, 5}, {500, 500, 3}, {550, 510, 4},
        {500, 500, 3}, {550, 500, 3}, {500, 500, 4}, {600, 540, 5}, {600, 540, 5}, {600, 540, 5},
        {500, 490, 3}, {550, 550, 5}, {500, 500, 3}, {550, 510, 4}, {600, 560, 6},
    };
    pow.clear();
    for (int n = 1; n <= GameContent::kHeroCount; ++n) {
        // Each run makes new objects, so a pointer kept from an earlier run no longer refers to
        // the record in the table.
        auto record = std::make_shared<HeroRecord>();
        record->i = n;
        record->hp0 = kBase[n].hp0;
        record->mp0 = 500;
        record->str0 = kBase[n].str0;
        record->lv = 1;
        record->hp = record->mp = record->str = record->exp = 0;
        // Hero 1 alone starts with "a" and 1000; heroes 2 and up start with "l" and 0.
        record->state = n == 1 ? "a" : "l";
        record->c = n == 1 ? 1000 : 0;
        record->stars = kBase[n].stars;
        pow.set(H(n), record);
    }
    InitHeroRoles();
}

}  // namespace Data
