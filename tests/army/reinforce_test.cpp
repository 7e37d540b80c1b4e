// When a computer side gets more troops: an ambush sprung by the first hero's position or by a
// freshly damaged castle, a strike-back below two thirds of the castle, and the hire drawn from the
// shared random table each pass.
#include <optional>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "Data/WordEntry.h"

namespace army {
namespace {

struct TriggerCase {
    const char* name;
    int code = 5;                                         // position code of the pending wave
    bool ambush = true;                                   // a wave is pending
    std::optional<std::pair<int, int>> hero{{300, 800}};  // the first hero's x and z; none: no hero
    int sinceLast = 5000;                                 // ticks since the last ambush of any side
    std::optional<int> castleDura{};  // the castle's durability (of 100 at creation); none: no castle
    int repair = 0;
    bool finalblow = false;
    std::vector<const char*> notices;  // the notices shown, in order
};

// The stage is 6000 wide and 1000 deep: code 5 is the zone 0 .. 600 across, code 50 the zone
// 2700 .. 3300; the near half is z below 500.
const TriggerCase kTriggers[] = {
    {.name = "the hero inside the zone", .notices = {"enemy_ambush"}},
    {.name = "the hero on the zone's far bound", .hero = {{600, 800}}, .notices = {}},
    {.name = "the hero on the zone's near bound", .hero = {{0, 800}}, .notices = {}},
    {.name = "code 105: in the near half", .code = 105, .hero = {{300, 400}}, .notices = {"enemy_ambush"}},
    {.name = "code 105: in the far half", .code = 105, .hero = {{300, 600}}, .notices = {}},
    {.name = "code 200 never springs by position", .code = 200, .hero = {{300, 600}}, .notices = {}},
    {.name = "code 250: in the far half", .code = 250, .hero = {{3000, 600}}, .notices = {"enemy_ambush"}},
    {.name = "code 250: in the near half", .code = 250, .hero = {{3000, 400}}, .notices = {}},
    {.name = "code 350 uses the far half too",
     .code = 350,
     .hero = {{3000, 501}},
     .notices = {"enemy_ambush"}},
    {.name = "exactly two minutes after the last ambush", .sinceLast = 3960, .notices = {}},
    {.name = "no hero: the position never springs it", .hero = std::nullopt, .notices = {}},
    {.name = "no hero, the castle below 60 % and just hit: reinforcement",
     .hero = std::nullopt,
     .castleDura = 59,
     .repair = 989,
     .notices = {"enemy_reinforcement"}},
    {.name = "the castle last hit 990 ticks ago",
     .hero = std::nullopt,
     .castleDura = 59,
     .repair = 990,
     .notices = {}},
    {.name = "the castle at 60 %", .hero = std::nullopt, .castleDura = 60, .repair = 0, .notices = {}},
    {.name = "a minute since the last ambush is not more than a minute",
     .hero = std::nullopt,
     .sinceLast = 1980,
     .castleDura = 10,
     .notices = {}},
    {.name = "sprung by position, the damaged castle is not looked at",
     .castleDura = 10,
     .notices = {"enemy_ambush"}},
    {.name = "no wave pending", .ambush = false, .castleDura = 10, .notices = {}},
    {.name = "a strike-back below 66 %",
     .ambush = false,
     .castleDura = 65,
     .finalblow = true,
     .notices = {"enemy_strikesback"}},
    {.name = "no strike-back at 66 %", .ambush = false, .castleDura = 66, .finalblow = true, .notices = {}},
    {.name = "an ambush and a strike-back in one pass",
     .castleDura = 50,
     .repair = 5000,
     .finalblow = true,
     .notices = {"enemy_ambush", "enemy_strikesback"}},
    {.name = "no castle: neither a reinforcement nor a strike-back",
     .hero = std::nullopt,
     .finalblow = true,
     .notices = {}},
};

TEST_F(ControlTest, AmbushesReinforcementsAndStrikeBacksSpringOnTheirTriggers) {
    // The notices are told apart by texts of their own.
    const auto language = Global::lang;
    Global::lang = std::string("en");
    const auto savedWords = Global::langWords;
    for (const char* key : {"enemy_ambush", "enemy_reinforcement", "enemy_strikesback"})
        Global::langWords.set(key, std::make_shared<const Data::WordEntry>(Data::WordEntry{key, {}}));
    for (const TriggerCase& c : kTriggers) {
        SCOPED_TRACE(c.name);
        clearNotices();
        world.clock = 10000;
        world.last_ambush = world.clock - c.sinceLast;
        World::bt_ambush[1] = c.ambush;
        World::bt_ambush_troop[1] = {c.code, soldierEntry()};
        World::bt_finalblow[1] = c.finalblow;
        World::bt_castle_obj[1] = nullptr;
        if (c.castleDura) castle(1, *c.castleDura, 100, 100, c.repair);
        ObjH* hero = nullptr;
        if (c.hero) {
            hero = world.CreateObjH("hero", 0, 0, -1, c.hero->first, c.hero->second);
            hero->x = c.hero->first;
            hero->z = c.hero->second;
        }
        world.oh1 = hero;

        world.ArmyTriggers(1);

        std::vector<std::string> want, got;
        for (const char* key : c.notices) want.push_back(word(key));
        for (const auto& n : notices()) got.push_back(n.text);
        EXPECT_EQ(got, want);
        const bool sprung = !c.notices.empty() && std::string(c.notices.front()) != "enemy_strikesback";
        EXPECT_EQ(World::bt_ambush[1], c.ambush && !sprung);
        const bool struck = !c.notices.empty() && std::string(c.notices.back()) == "enemy_strikesback";
        EXPECT_EQ(World::bt_finalblow[1], c.finalblow && !struck);
        if (hero) world.Delete(*hero);
    }
    Global::lang = language;
    Global::langWords = savedWords;
}

// ---- Hiring --------------------------------------------------------------------------------------

struct HireCase {
    const char* name;
    int clock = 116;
    int hired = 0;    // active entries of the hire list
    int entries = 3;  // length of the hire list
    double money = 1000;
    double draw = 0.5;  // the next number of the table
    int drawn;          // numbers taken
    int hiredEntry;     // the entry hired; -1 none
};

const HireCase kHires[] = {
    {.name = "the middle of three", .drawn = 1, .hiredEntry = 1},
    {.name = "the last of three", .draw = 0.9999, .drawn = 1, .hiredEntry = 2},
    {.name = "the first of three", .draw = 0, .drawn = 1, .hiredEntry = 0},
    {.name = "at tick 115 nobody is hired and nothing drawn", .clock = 115, .drawn = 0, .hiredEntry = -1},
    {.name = "five entries active", .hired = 5, .drawn = 1, .hiredEntry = 1},
    {.name = "six entries active: nothing drawn", .hired = 6, .drawn = 0, .hiredEntry = -1},
    {.name = "short of money: the draw is spent", .money = 99, .drawn = 1, .hiredEntry = -1},
    {.name = "an empty hire list: the draw is spent", .entries = 0, .drawn = 1, .hiredEntry = -1},
};

TEST_F(ControlTest, AComputerSideHiresAnEntryDrawnFromTheTable) {
    for (const HireCase& c : kHires) {
        SCOPED_TRACE(c.name);
        randomTable({c.draw});
        world.clock = c.clock;
        World::bt_hired_no[1] = c.hired;
        World::bt_money[1] = c.money;
        World::bt_troop[1].clear();
        World::bt_hire_id[1].clear();
        World::bt_hire_price[1].clear();
        World::bt_hire_h[1].clear();
        for (int i = 0; i < c.entries; ++i) {
            World::bt_troop[1].push_back(soldierEntry());
            World::bt_hire_id[1].push_back("soldier");
            World::bt_hire_price[1].push_back(100);
            World::bt_hire_h[1].push_back("");
        }

        world.ComputerHire(1);

        EXPECT_EQ(Global::rp, c.drawn);
        for (int i = 0; i < c.entries; ++i)
            EXPECT_EQ(World::bt_troop[1][static_cast<std::size_t>(i)]->num, i == c.hiredEntry ? 4 : 0) << i;
        EXPECT_EQ(World::bt_money[1], c.hiredEntry >= 0 ? c.money - 100 : c.money);
    }
}

}  // namespace
}  // namespace army
