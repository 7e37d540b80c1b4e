// The heroes' special moves, one row per hero in roster order (row n belongs to hero n of the hero
// table). The contents are constants: the tables are built from these rows and never changed.
#include "app/hud/MoveTables.h"

#include <string_view>

#include "Data/GameContent.h"

namespace Tollvane_fla {

namespace {

// The text fields are views, so each must point at text that outlives the table; the string
// literals in the rows do. Fields are filled by position from the braces in the rows: a new field
// in the middle shifts what every row puts in the later ones.
struct Move {
    std::string_view en, b5;
    int mp, hp;
    std::string_view action;
    // Write the number without leading zeros, because a C++ literal that starts with 0 is octal:
    // 01000 would be 512. A move barred from group 0 but allowed in group 1 is plain 1000, and the
    // missing leading digit reads back as 0.
    int flags;  // five digits, action group 0 first: 11001 is usable in groups 0, 1 and 4
    int icon;
};

// Rows differ in length, from two to four moves, so code that walks them takes the count from the
// row itself.
struct Row {
    std::vector<Move> moves;
};

// Built on the first call and kept until the program ends, so the reference and the views in it
// stay valid for callers. Position is the only link between a row and its hero: a row inserted in
// the middle would hand every later hero the wrong moves and shift the targets of the notes below.
// The order of moves inside a row matters as much, since it becomes the index in every table.
const std::vector<Row>& rows() {
    static const std::vector<Row> kRows = {
        {{{"Demonic Bomb", "魔光彈", 100, 0, "ball1", 11001, 35},
          {"Demonic Cry", "魔神之怒哮", 250, 0, "redcol", 11111, 34},
          {"Final Demonic Canon", "魔殛終結炮", 200, 0, "laser", 11001, 36}}},
        {{{"Savage Slam", "戰神之鎚", 200, 0, "super_attack", 11000, 5},
          {"Whirlwind Storm", "旋風之鎚", 300, 0, "spin1", 11000, 18}}},
        {{{"Air Blade", "飛龍斬", 60, 0, "ball", 11111, 4},
          {"Uppercut", "昇龍斬", 300, 0, "sing", 11111, 2},
          {"Fierce Slashes", "四連斬", 150, 0, "run_super_attacks", 11110, 3}}},
        {{{"Chasing Blast", "追蹤波", 45, 0, "ball1", 11001, 1},
          {"Big Bang", "魔臨天下", 200, 25, "redcol", 11111, 10},
          {"Demonic Beam", "魔光殺炮", 125, 15, "laser", 11001, 11},
          {"Whirlwind Kick", "旋風腿", 100, 0, "ckick", 11001, 18}}},
        {{{"Double Slash", "二連斬", 60, 0, "ball", 11001, 4},
          {"Air Strike", "捨身斬", 100, 0, "supersword", 11001, 7},
          {"Healing", "治療", 250, 0, "heal", 11001, 8}}},
        {{{"Air Blade", "飛龍斬", 60, 0, "ball", 11111, 4},
          {"Uppercut", "昇龍斬", 300, 0, "sing", 11111, 2},
          {"Sword Rush", "翔龍斬", 125, 0, "run_super_attacks", 11000, 3},
          {"Ground Stab", "落龍斬", 50, 0, "jump_d_attack_from_land", 11000, 17}}},
        {{{"Summon Bats", "噬血咒", 200, 0, "bat", 11001, 15},
          {"Hexagram Curse", "芒星咒", 300, 15, "circle", 11001, 16},
          {"Ground Blaster", "璃光咒", 125, 0, "mp", 11001, 17}}},
        {{{"Energy Blast", "氣功波", 35, 0, "ball1", 11111, 1},
          {"Dragon Uppercut", "昇龍霸", 300, 0, "dragon_punch", 11111, 2},
          {"Fierce Fists", "百烈拳", 75, 0, "many_punch", 11110, 3}}},
        {{{"Power Bash", "迴旋揮擊", 0, 0, "run_attack", 11000, 19},
          {"Flesh Cannonball", "人肉炮彈", 150, 0, "row_attack", 11001, 9},
          {"Thousand Swings", "陀螺碎擊", 100, 0, "spin1", 11000, 18}}},
        {{{"Lightning", "落雷拳", 0, 0, "attack4", 11001, 13},
          {"Thunder Strike", "雷神之怒", 375, 15, "big_col", 11111, 10},
          {"Thunder Bolt", "雷光炮", 200, 0, "big_ball", 11001, 14}}},
        {{{"Ice Ball", "冷凍波", 0, 0, "attack4", 11001, 1},
          {"Ice Burst", "白色極光", 350, 0, "icecol", 11111, 10},
          {"Icicle", "冰封拳", 125, 0, "iceland", 11001, 5}}},
        {{{"Flame Punch", "火焰拳", 100, 0, "firepunch", 11001, 21},
          {"Fire Explosion", "大轟炸", 350, 15, "fire_explode", 11111, 12},
          {"Fire Blast", "火焰炮", 350, 15, "fire_big_ball", 11001, 25}}},
        {{{"Laser", "烈光炮", 75, 0, "laser", 11001, 23},
          {"Shadow Clone", "分身", 250, 20, "clone", 11001, 24},
          {"Energy Shield", "防護罩", 100, 0, "shield", 11001, 20},
          {"Healing", "治療", 250, 0, "heal", 11001, 8}}},
        {{{"Power Stab", "曲突斬", 75, 5, "yellowD", 11001, 28},
          {"Dragon Cleave", "徙身斬", 250, 15, "super", 11111, 37}}},
        {{{"Air Blade", "飛龍斬", 60, 0, "ball", 11111, 4},
          {"Uppercut", "昇龍斬", 300, 0, "sing", 11111, 2}}},
        {{{"Shoulder Charge", "霸王冲鋒", 125, 0, "body_crash_start", 11000, 29},
          {"Hurricane Spin", "迴旋碎擊拳", 150, 0, "rotate_drop_start", 11111, 33},
          {"Mach Punch", "轟天拳", 250, 0, "super_punch", 11000, 22},
          {"Grapple Run", "纏身鎖", 50, 0, "run_catch_start", 11001, 38}}},
        {{{"Phoenix Shot", "破空矢", 250, 0, "superA", 11001, 32},
          {"Arrow Rain", "漫天箭雨", 125, 0, "arrowU", 11001, 31},
          {"Spread Shot", "連珠矢", 60, 0, "five_shots", 11001, 30}}},
        {{{"Energy Drill", "烈風鑽", 250, 0, "drill", 11001, 28},
          {"Whirlwind Shield", "旋風盾", 125, 0, "rot", 11001, 9},
          {"Wind Blade", "風刃", 0, 0, "run_attack", 11001, 4}}},
        {{{"Power Bash", "雷霆一擊", 0, 0, "run_attack", 11000, 19},
          {"Crush Strike", "石破天驚", 275, 0, "jbomb", 11001, 7},
          {"Power Blow", "雷霆萬鈞", 200, 0, "bomb_attack", 11000, 5}}},
        {{{"Dash Attack", "落葉歸根", 0, 0, "attack5", 11000, 7},
          {"Cudgel Bash", "半月冲霄", 120, 0, "upattack", 11000, 19},
          {"Whirlstick", "車輪飛奔", 100, 0, "rrun_start", 11000, 9}}},
        {{{"Daggers Throwing", "飛刀", 60, 0, "3knife", 11001, 26},
          {"Boomerang Throwing", "回力鏢", 275, 0, "boom", 11001, 27}}},
        {{{"Fury Snake", "靈蛇出擊", 200, 0, "superwhip", 11111, 5},
          {"Whip Storm", "飛沙亂舞", 175, 0, "circle", 11111, 9}}},
    };
    return kRows;
}

// The notes of the hero list: row, move (both from 1), English and traditional Chinese.
struct Note {
    int row, move;
    std::string_view en, b5;
};
// Notes point at moves by position, so they must follow when rows or moves are reordered: {5, 3}
// is the third move of the fifth row, Healing. Both numbers must exist in the rows, as the lookup
// does not check them.
constexpr Note kNotes[] = {
    {5, 3, "Restore HP to 50% at max.", "HP最多回復至50%"},
    {13, 4, "Restore HP to 50% at max.", "HP最多回復至50%"},
    {16, 2, "Requirement: Grabbing", "條件：抓住敵人"},
};

// Takes the row index from 0 and adds 1, because hero ids are counted from 1: row 0 asks for hero
// 1.
std::string heroOfRow(std::size_t row) {
    return Data::GameContent::heroId(static_cast<int>(row) + 1);
}

// Shared builder of the per-hero tables: the caller names the table type and passes a function
// that picks one value from a move. Each call builds a new table.
template <class Table, class Value>
Table perHero(Value value) {
    Table table;
    const auto& all = rows();
    for (std::size_t r = 0; r < all.size(); ++r) {
        // The list is created on first use and then appended to, so move i has index i in each
        // table built here. This needs a different id for every row; two rows with the same id
        // would run together in one list.
        auto& list = table[heroOfRow(r)];
        for (const Move& m : all[r].moves) list.push_back(value(m));
    }
    return table;
}

}  // namespace

// The views are copied into strings, so the result does not depend on the rows. Both languages
// come from the same walk and have equal keys and list lengths.
MoveTables::Names MoveTables::names() {
    Names table;
    table["en"] = perHero<Actions>([](const Move& m) { return std::string(m.en); });
    table["b5"] = perHero<Actions>([](const Move& m) { return std::string(m.b5); });
    return table;
}

// Only heroes with a note get a key, so a reader must expect a hero to be absent, unlike in the
// names table.
MoveTables::Names MoveTables::notes() {
    Names table;
    const auto& all = rows();
    for (const Note& n : kNotes) {
        const auto row = static_cast<std::size_t>(n.row - 1);
        const auto count = all[row].moves.size();
        const std::string hero = heroOfRow(row);
        auto& en = table["en"][hero];
        // Adding the second language may rehash the outer map, but references to elements of an
        // unordered_map survive that, so the first one is still good.
        auto& b5 = table["b5"][hero];
        // Padding with empty strings to the hero's move count lets a note share the index of its
        // move: {13, 4} gives three empty strings and then the text. A second note for the same
        // hero would keep the first, as resizing to the same length changes nothing.
        en.resize(count);
        b5.resize(count);
        en[static_cast<std::size_t>(n.move - 1)] = n.en;
        b5[static_cast<std::size_t>(n.move - 1)] = n.b5;
    }
    return table;
}

MoveTables::Ints MoveTables::mpCosts() {
    return perHero<Ints>([](const Move& m) { return m.mp; });
}

MoveTables::Ints MoveTables::hpCosts() {
    return perHero<Ints>([](const Move& m) { return m.hp; });
}

MoveTables::Actions MoveTables::actions() {
    return perHero<Actions>([](const Move& m) { return std::string(m.action); });
}

MoveTables::Flags MoveTables::groupFlags() {
    return perHero<Flags>([](const Move& m) {
        std::vector<int> flags(5);
        int digits = m.flags;
        // Peels digits off the right, so the list is filled from group 4 down to group 0. For
        // 11110 the first step stores 0 for group 4 and leaves 1111, and the end result is {1, 1,
        // 1, 1, 0}.
        for (int k = 4; k >= 0; --k, digits /= 10) flags[static_cast<std::size_t>(k)] = digits % 10;
        return flags;
    });
}

MoveTables::Ints MoveTables::icons() {
    return perHero<Ints>([](const Move& m) { return m.icon; });
}

}  // namespace Tollvane_fla
