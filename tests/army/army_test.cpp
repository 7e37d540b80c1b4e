// The army's soldiers: hiring an empty troop entry, ambush waves and reinforcements, strike-backs,
// and the go point of a command.
#include <memory>
#include <string>
#include <vector>

#include "ArmyFixture.h"
#include "Data/Bg_obs.h"
#include "Data/Bg_obsPt.h"

namespace army {
namespace {

// ---- Hiring --------------------------------------------------------------------------------------

struct HireCase {
    // One attempt to hire: the state of the entry and of the side's purse before it, and whether
    // soldiers must appear. The cases that fail for other reasons than the price have 1000 to
    // spend, so money cannot be what stops them.
    const char* name;
    int side, index, num, reserved;
    double scale, money;
    bool hires;
};

// The price is the base price times the battle scale: 100 * 1.5 = 150. A purse of exactly 150 is
// enough and 149.5 is not, so the comparison must accept equality and must not round.
const HireCase kHires[] = {
    {"priced 100 at scale 1.5, paid exactly", 0, 0, 0, 0, 1.5, 150, true},
    {"one short of the price", 0, 0, 0, 0, 1.5, 149.5, false},
    {"one soldier still on the field", 0, 0, 1, 0, 1, 1000, false},
    {"one soldier still in reserve", 0, 0, 0, 1, 1, 1000, false},
    {"an entry past the hire list", 0, 1, 0, 0, 1, 1000, false},
    {"a side without a start point", 2, 0, 0, 0, 1, 1000, false},
    {"a side out of the battle", 3, 0, 0, 0, 1, 1000, false},
};

TEST_F(ArmyTest, AHireNeedsAnEmptyListedEntryAStartPointAndTheMoney) {
    World::bt_exist[3] = false;
    // With a start point in place, being out of the battle is the only thing left that can refuse
    // side 3 its soldiers.
    World::team_ai[3] = plan(0);  // side 3 would have a start point
    for (const HireCase& c : kHires) {
        SCOPED_TRACE(c.name);
        World::bt_troop[0].push_back(soldierEntry());  // index 1: not on the hire list
        Data::Bt_troop& e =
            *World::bt_troop[static_cast<std::size_t>(c.side)][static_cast<std::size_t>(c.index)];
        e.num = c.num;
        e.reserved = c.reserved;
        World::bt_battle_scale = c.scale;
        World::bt_money[static_cast<std::size_t>(c.side)] = c.money;
        // Soldiers hired in earlier cases stay in the world, so the check below looks at the
        // increase and not at the total.
        const std::size_t before = soldiersOf(c.side).size();

        world.TryHireTroop(c.side, c.index);

        EXPECT_EQ(soldiersOf(c.side).size() - before, c.hires ? 4u : 0u);
        EXPECT_EQ(World::bt_money[static_cast<std::size_t>(c.side)], c.hires ? 0 : c.money);
        EXPECT_EQ(e.num, c.hires ? 4 : c.num);
        // A hire raises twelve soldiers in all: four enter the field at once and eight wait in
        // reserve. A refused hire must leave the entry and the money as they were.
        EXPECT_EQ(e.reserved, c.hires ? 8 : c.reserved);
        // Back to one entry, so that the push at the top of the next pass fills index 1 again.
        World::bt_troop[0].resize(1);
        World::bt_troop[0][0] = soldierEntry();
    }
}

TEST_F(ArmyTest, AHireBringsAFieldGroupInBehindTheStartPoint) {
    // The start points are x 200, z 500 for side 0 and x 1800, z 600 for side 1. Soldiers appear
    // 150 outside the nearer end of the stage, which is 2000 wide: at -150 or at 2000 + 150 =
    // 2150. The start point itself goes into ix and iz.
    struct Case {
        int side;
        double x;
        int facing;
        int ix, z;
        const char* app;
        const char* who;
    } cases[] = {
        {0, -150, 0, 200, 500, "a", "_you_"},     // left half: from the left
        {1, 2150, 1, 1800, 600, "b", "_enemy_"},  // right half: from the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Without this the second pass would find the first side's message in the log too, and the
        // check for exactly one entry would fail.
        G::ClearGameLog();
        Data::Bt_troop& e = *World::bt_troop[static_cast<std::size_t>(c.side)][0];
        world.TryHireTroop(c.side, 0);

        const auto raised = soldiersOf(c.side);
        ASSERT_EQ(raised.size(), 4u);
        for (std::size_t i = 0; i < raised.size(); ++i) {
            const ObjH& s = *raised[i];
            EXPECT_EQ(s.x, c.x);
            EXPECT_EQ(s.ix, c.ix);
            EXPECT_EQ(s.z, c.z);
            EXPECT_EQ(s.iz, c.z);
            EXPECT_EQ(s.facing, c.facing);
            EXPECT_EQ(s.app, c.app);
            EXPECT_EQ(s.team, c.side);
            EXPECT_EQ(s.invC, -60);
            // The halves alternate as soldiers are raised, giving 1, 2, 1, 2, so each field group
            // splits evenly.
            EXPECT_EQ(s.half_i, static_cast<int>(i % 2) + 1);
            EXPECT_EQ(s.commanderObj, nullptr) << "a side without heroes gives no commander";
            EXPECT_TRUE(s.listenAllHuman);
            EXPECT_EQ(s.LabelBig, -2);
            EXPECT_EQ(s.bt_troop, &e);
            EXPECT_EQ(s.rid, nullptr);
            EXPECT_EQ(s.mMp, 500);
        }
        EXPECT_EQ(e.obj_list.size(), 4u);
        EXPECT_EQ(e.reborn_period, 132);
        EXPECT_EQ(World::bt_hired_no[static_cast<std::size_t>(c.side)], 1);
        const std::string colour = c.side == 0 ? "4f9bff" : "FF7777";
        ASSERT_EQ(G::gameLogs.size(), 1u);
        EXPECT_EQ(G::gameLogs[0], "<font color='#" + colour + "'>" + word(c.who) + "</font>" + word("hired") +
                                      "<font color='#" + colour + "'>" + word("soldier") + "</font>");
    }
    // The clock does not move between the two hires, so the second one falls in the same tick and
    // stays silent.
    EXPECT_EQ(hireSfx->plays, 1) << "one hire sound per tick";
}

TEST_F(ArmyTest, AutomaticHiringIsQuietAndMarkedAndAnAlliedSideIsNamedSo) {
    // Sharing team 0 with the player changes the name in the log to the ally word, but the colour
    // remains the one used for an enemy side.
    World::bt_team[1] = 0;
    World::bt_hire_h[1][0] = "h";
    World::bt_troop[1][0]->h = "h";
    world.TryHireTroop(1, 0, true);
    EXPECT_EQ(hireSfx->plays, 0);
    ASSERT_EQ(G::gameLogs.size(), 1u);
    EXPECT_EQ(G::gameLogs[0], "<font color='#FF7777'>" + word("_ally_") + "</font>" + word("hired") +
                                  "<font color='#FF7777'>" + word("soldier") + word("_horse") + "</font>" +
                                  word("auto"));
}

TEST_F(ArmyTest, ThePlayersNewSoldiersTakeTheLastOrderOfTheirHalf) {
    // The plain last_command fields belong to half 2 and the ones ending in _half to half 1.
    // Different numbers in the two sets reveal a swap.
    World::last_command_ai = ObjH::cmd_KeepClose;
    World::last_command_x = 11, World::last_command_y = 12, World::last_command_r = 13;
    World::last_command_ai_half = ObjH::cmd_Stay;
    World::last_command_x_half = 21, World::last_command_y_half = 22, World::last_command_r_half = 23;
    world.TryHireTroop(0, 0);
    world.TryHireTroop(1, 0);
    for (const ObjH* s : soldiersOf(0)) {
        const bool second = s->half_i == 2;
        EXPECT_EQ(s->goAI, second ? ObjH::cmd_Come : ObjH::cmd_Stay) << "keep close becomes come";
        EXPECT_EQ(s->gox, second ? 11 : 21);
        EXPECT_EQ(s->goz, second ? 12 : 22);
        EXPECT_EQ(s->gor, second ? 13 : 23);
    }
    // The orders belong to the player's side alone: side 1's soldiers are not split by half, and
    // their cmd_KeepClose is not turned into cmd_Come.
    for (const ObjH* s : soldiersOf(1)) EXPECT_EQ(s->goAI, ObjH::cmd_KeepClose);
}

TEST_F(ArmyTest, HeroesLeadTheNewSoldiersInTurn) {
    ObjH& h1 = addHero(0);
    ObjH& h2 = addHero(0);
    auto noCharacter = soldierEntry();
    noCharacter->troop_type = C::_troopType_hero;
    // This entry still takes a place in the rotation. With three hero entries, soldiers 0 to 3 get
    // the first hero, the second, nobody, and then 3 % 3 = 0, the first again. Skipping the empty
    // place would give soldier 2 the first hero.
    World::bt_troop[0].push_back(noCharacter);  // a hero entry whose hero is not on the field
    world.TryHireTroop(0, 0);
    const auto raised = soldiersOf(0);
    ASSERT_EQ(raised.size(), 4u);
    const Obj* want[] = {&h1, &h2, nullptr, &h1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(raised[i]->commanderObj, want[i]) << i;
}

TEST_F(ArmyTest, MountsByCode) {
    struct Case {
        std::string code;
        bool spriteHasHorse;
        const char* mount;  // null: on foot
    } cases[] = {
        {"", false, nullptr},
        {"", true, "horse"},
        {"h", false, "horse"},
        {"m", false, "horse_monster"},
        {"t", false, "horse_triceratops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + (c.spriteHasHorse ? " (mounted sprite)" : ""));
        World::bt_troop[0][0] = soldierEntry();
        // The code on the hire list decides the mount; the entry's own h is left alone here. With
        // an empty code the sprite's hasHorse flag decides instead.
        World::bt_hire_h[0][0] = c.code;
        Global::sptHash["soldier"]->hasHorse = c.spriteHasHorse;
        const std::size_t before = soldiersOf(0).size();
        world.TryHireTroop(0, 0);
        const auto raised = soldiersOf(0);
        ASSERT_EQ(raised.size(), before + 4);
        const ObjH& s = *raised.back();
        if (!c.mount) {
            EXPECT_EQ(s.rid, nullptr);
            continue;
        }
        // The cast gives null both for a missing mount and for one that is no ObjH, so the
        // assertion has to come before the mount is read.
        const auto* m = dynamic_cast<const ObjH*>(s.rid);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->spt->id, c.mount);
        // Rider and mount point at each other, rid one way and rod the other, and the ownership
        // link runs both ways too. A change to one end has to keep the other in step.
        EXPECT_EQ(m->rod, &s);
        EXPECT_EQ(m->team, s.team);
        EXPECT_EQ(m->aTeam, s.team);
        EXPECT_EQ(m->invC, -120);
        EXPECT_EQ(m->app, "a");
        EXPECT_EQ(m->x, s.x);
        EXPECT_EQ(m->facing, s.facing);
        EXPECT_EQ(s.agi, C::_rid);
        EXPECT_EQ(s.ownHorse, m) << "a soldier sprite owns its mount";
        EXPECT_EQ(m->horseOwner, &s);
        EXPECT_TRUE(m->quiet && m->disableDust);
    }
    // The sprite sits in a global table, so the flag is cleared here instead of being left on for
    // whoever uses the sprite next.
    Global::sptHash["soldier"]->hasHorse = false;
}

// ---- Ambushes and reinforcements -----------------------------------------------------------------

TEST_F(ArmyTest, OneCallPlacesOneWaveAndArmsTheNext) {
    auto a = soldierEntry(), b = soldierEntry(), c = soldierEntry();
    // An int in the list starts a wave and the entries after it belong to that wave. The first
    // call takes 101, a and b, which makes 2 * 4 = 8 soldiers, and stops before 250. What remains
    // is 250 and c, two elements.
    World::bt_ambush_troop[1] = {101, a, b, 250, c};

    world.AmbushOut(1);
    EXPECT_EQ(soldiersOf(1).size(), 8u);
    EXPECT_TRUE(World::bt_ambush[1]);
    ASSERT_EQ(World::bt_ambush_troop[1].size(), 2u);
    EXPECT_EQ(std::get<int>(World::bt_ambush_troop[1][0]), 250);
    EXPECT_EQ(world.last_ambush, world.clock);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].code, 7159);
    EXPECT_EQ(notices()[0].text, word("enemy_ambush"));
    EXPECT_EQ(notices()[0].colour, 0xFF7777);
    EXPECT_FALSE(notices()[0].html);
    EXPECT_EQ(hireSfx->plays, 1);

    World::bt_ambush[1] = false;  // the caller clears it when the wave triggers
    // The hire sound plays once per tick at most, so the clock must move on before a second sound
    // can be counted.
    world.clock += 1;
    world.AmbushOut(1, true);
    EXPECT_EQ(soldiersOf(1).size(), 12u);
    EXPECT_FALSE(World::bt_ambush[1]) << "no further wave";
    EXPECT_TRUE(World::bt_ambush_troop[1].empty());
    EXPECT_EQ(notices().back().text, word("enemy_reinforcement"));
    EXPECT_EQ(hireSfx->plays, 2);
    for (const ObjH* s : soldiersOf(1)) EXPECT_EQ(s->bt_troop, nullptr) << "ambush soldiers have no entry";
}

TEST_F(ArmyTest, WavePlacement) {
    ObjH& target = addHero(0);
    world.oh1 = &target;
    Global::r.assign(Global::randomTableSize, 0.0);
    // Soldier 0 draws 0.25 and 0.5, soldier 1 draws 0.75 and 0. Around 700, 400 the wanted places
    // fit x = 700 + 2000 * draw - 1000 and z = 400 + 1000 * draw - 500, which gives 200, 400 and
    // 1200, -100.
    Global::r[0] = 0.25, Global::r[1] = 0.5, Global::r[2] = 0.75, Global::r[3] = 0;
    // The index is set once for the whole table of cases. Only the last case draws, so it gets the
    // prepared numbers; another case that draws, placed before it, would use them up.
    Global::rp = 0;
    // An x and z of -1 mean that no point is given. Reinforcements then stand 1000 ahead of their
    // start point: 1800 - 1000 = 800 for side 1 and 200 + 1000 = 1200 for side 0, each at the z of
    // its start.
    struct Case {
        const char* name;
        int side;
        bool reinforce;
        int x, z;
        double wantX[2], wantZ[2];
        int wantIz[2], wantFacing[2];
    } cases[] = {
        {"ambush at the view's edges", 1, false, -1, -1, {1460, 100}, {150, 150}, {150, 150}, {1, 0}},
        {"reinforcements ahead of a right-hand start",
         1,
         true,
         -1,
         -1,
         {800, 800},
         {600, 600},
         {600, 600},
         {1, 1}},
        {"reinforcements ahead of a left-hand start",
         0,
         true,
         -1,
         -1,
         {1200, 1200},
         {500, 500},
         {500, 500},
         {0, 0}},
        {"around a point, from the shared table",
         1,
         false,
         700,
         400,
         {200, 1200},
         {400, -100},
         {0, 0},
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = soldiersOf(c.side).size();
        World::bt_ambush_troop[static_cast<std::size_t>(c.side)] = {soldierEntry()};
        world.AmbushOut(c.side, c.reinforce, c.x, c.z);
        const auto raised = soldiersOf(c.side);
        ASSERT_EQ(raised.size(), before + 4);
        // Two of the four soldiers are enough to show both edges or both sides of the point. The
        // other two draw only zeros from the table.
        for (int i = 0; i < 2; ++i) {
            const ObjH& s = *raised[before + static_cast<std::size_t>(i)];
            EXPECT_EQ(s.x, c.wantX[i]) << i;
            EXPECT_EQ(s.ix, static_cast<int>(c.wantX[i])) << i;
            EXPECT_EQ(s.z, c.wantZ[i]) << i;
            EXPECT_EQ(s.iz, c.wantIz[i]) << i;
            EXPECT_EQ(s.facing, c.wantFacing[i]) << i;
            EXPECT_EQ(s.goAI, ObjH::cmd_FreeMove);
            EXPECT_EQ(s.tg, &target);
        }
    }
    EXPECT_EQ(Global::rp, 8) << "two draws per soldier placed around a point, none elsewhere";
}

TEST_F(ArmyTest, ReinforcementsOfASideWithoutAStartPointStayAway) {
    World::bt_ambush_troop[2] = {soldierEntry()};
    // Reinforcements are placed relative to the side's start point, and side 2 has none, so its
    // wave is dropped.
    world.AmbushOut(2, true);
    EXPECT_TRUE(soldiersOf(2).empty());
    EXPECT_EQ(notices().size(), 1u) << "the notice is still given";
}

// Refill of the first entries: an entry with a field group tops up to 12, one without pays its
// refill price to the side.
struct RefillCase {
    int num, reserved, wantReserved;
    double wantGain;
};
// The group counts soldiers on the field and in reserve together, and four are needed. 2 + 1 = 3
// is too few and pays 30, while 3 + 1 = 4 is topped up with 9 in reserve, as 3 + 9 = 12. An entry
// already at twelve neither grows nor pays.
const RefillCase kRefills[] = {
    {2, 1, 1, 30}, {3, 1, 9, 0}, {4, 8, 8, 0}, {0, 0, 0, 30}, {12, 0, 0, 0},
};

TEST_F(ArmyTest, AnEmptyListStillNotifiesRefillsAndRallies) {
    ObjH& hero = addHero(1, 10);
    hero.hp_add = 3;
    for (const RefillCase& c : kRefills) {
        Data::Bt_troop& e = *World::bt_troop[1][0];
        e.num = c.num;
        e.reserved = c.reserved;
        World::bt_money[1] = 0;
        world.AmbushOut(1);
        EXPECT_EQ(e.reserved, c.wantReserved) << c.num << "+" << c.reserved;
        EXPECT_EQ(World::bt_money[1], c.wantGain) << c.num << "+" << c.reserved;
    }
    EXPECT_EQ(soldiersOf(1).size(), 0u);
    EXPECT_EQ(notices().size(), std::size(kRefills));
    // Five rallies leave the hero at 28, the same as one strike-back gives a hero who starts at
    // 10. The heal therefore lifts a weak hero to a level and does not add up over calls.
    EXPECT_DOUBLE_EQ(hero.hp, 28);
    EXPECT_EQ(hero.hp_add, 25);
}

TEST_F(ArmyTest, AStrikeBackRefillsByActAndPays) {
    struct Case {
        int act;
        int refilled;
        double gain;
    } cases[] = {{0, 3, 50}, {1, 3, 100}, {2, 4, 150}, {5, 5, 200}};
    // The pay rises by 50 per act, from 50 in act 0 to 150 in act 2, but act 5 gives 200 and not
    // 300. The number of refilled entries grows more slowly, from three to all five.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        Global::playing_act = c.act;
        World::bt_troop[1].clear();
        for (int k = 0; k < 5; ++k) {
            World::bt_troop[1].push_back(soldierEntry());
            // Four on the field make each entry a full group that can be topped up. An empty one
            // would pay its refill price instead and blur the gain checked below.
            World::bt_troop[1].back()->num = 4;
        }
        World::bt_money[1] = 0;
        world.StrikeBack(1);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(World::bt_troop[1][static_cast<std::size_t>(k)]->reserved, k < c.refilled ? 8 : 0) << k;
        EXPECT_EQ(World::bt_money[1], c.gain);
        EXPECT_EQ(notices().back().text, word("enemy_strikesback"));
    }
}

TEST_F(ArmyTest, TheRallyHealsLiveHeroesAndHurriesTheLastLifeOfFallenOnes) {
    ObjH& weak = addHero(1, 10);
    ObjH& strong = addHero(1, 50);
    strong.hp_add = 30;
    ObjH& fallen = addHero(1, 0);
    ObjH& fallenWithLives = addHero(1, 0);
    fallenWithLives.bt_troop->reserved = 1;
    fallenWithLives.bt_troop->born_time = 7;
    ObjH& other = addHero(3, 10);
    world.StrikeBack(1);
    EXPECT_DOUBLE_EQ(weak.hp, 28);
    EXPECT_EQ(weak.hp_add, 25);
    EXPECT_EQ(strong.hp, 50);
    EXPECT_EQ(strong.hp_add, 30);
    // The birth time is moved into the past only for a fallen hero with nothing in reserve. One
    // reserved life is enough to keep the old time, here 7.
    EXPECT_EQ(fallen.bt_troop->born_time, world.clock - 999);
    EXPECT_EQ(fallenWithLives.bt_troop->born_time, 7);
    EXPECT_EQ(other.hp, 10);
}

TEST_F(ArmyTest, RaisedSoldiersLeaveTheirEntryWhenTheyLeavePlay) {
    world.TryHireTroop(0, 0);
    Data::Bt_troop& e = *World::bt_troop[0][0];
    ASSERT_EQ(e.obj_list.size(), 4u);
    // The entry lists its soldiers by pointer, so a soldier that left play without being struck
    // off would leave a dead pointer there. After the deletion this address is only compared, not
    // followed.
    Obj* first = e.obj_list.front();
    world.Delete(*first);
    EXPECT_EQ(e.obj_list.size(), 3u);
    EXPECT_NE(e.obj_list.front(), first);
}

// ---- The go point of a command -------------------------------------------------------------------

std::shared_ptr<Data::Bg_obsPt> edge(double a, double b, double c, int kind) {
    auto p = std::make_shared<Data::Bg_obsPt>();
    // An edge is the line a * x + b * z + c = 0, with a and b pointing out of the obstacle. As
    // they have length 1, the value at a point is its distance from the line, negative inside.
    p->a = p->ra = a;
    p->b = p->rb = b;
    p->c = c;
    p->t = kind;
    return p;
}

// The square x 100..300, z 100..300; its edges left, top, right, bottom.
std::shared_ptr<Data::Bg_obs> square(int leftKind, int otherKind) {
    auto o = std::make_shared<Data::Bg_obs>();
    o->x = o->y = 100;
    o->x2 = o->y2 = 300;
    // Element 0 is an empty edge and the real ones start at index 1. At 120, 200 they give -20,
    // -100, -180 and -100, so the left edge is nearest, 20 away.
    o->pt = {edge(0, 0, 0, 0), edge(-1, 0, 100, leftKind), edge(0, -1, 100, otherKind),
             edge(1, 0, -300, otherKind), edge(0, 1, -300, otherKind)};
    return o;
}

TEST_F(ArmyTest, TheGoPointLeavesObstaclesAndStaysInBounds) {
    // The bounds are x 0 to 2000 and z 100 to 900. When the left edge has kind 3, the top and
    // bottom edges tie at distance 100, and the wanted z of 100 means that the top, listed first,
    // wins.
    struct Case {
        const char* name;
        bool stage;
        int leftKind, otherKind;
        int x, z, wantX, wantZ;
        bool moved;
    } cases[] = {
        {"free ground", true, 0, 0, 50, 500, 50, 500, false},
        {"left of the stage", true, 0, 0, -30, 500, 0, 500, true},
        {"past the right and the bottom", true, 0, 0, 2500, 950, 2000, 900, true},
        {"above the walkable band", true, 0, 0, 500, 40, 500, 100, true},
        {"inside: out across the nearest edge", true, 0, 0, 120, 200, 100, 200, true},
        {"inside: never across an edge of kind 3", true, 3, 0, 120, 200, 120, 100, true},
        {"inside an obstacle with edges of kind 3 only", true, 3, 3, 120, 200, 120, 200, false},
        {"no stage bound", false, 0, 0, -30, 5000, -30, 5000, false},
    };
    // Keeps the stage alive and within reach while world.bg is null in the case without a stage.
    auto stage = world.bg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->obs = {square(c.leftKind, c.otherKind)};
        world.bg = c.stage ? stage : nullptr;
        world.GoPointObsCheck(c.x, 7, c.z);
        EXPECT_EQ(world.gopointx, c.wantX);
        EXPECT_EQ(world.gopointz, c.wantZ);
        EXPECT_EQ(world.gopointy, 7);
        // The flag reports any shift of the point, so being pulled back to the stage bounds sets
        // it just as leaving an obstacle does.
        EXPECT_EQ(world.gopointObs, c.moved);
    }
}

}  // namespace
}  // namespace army
