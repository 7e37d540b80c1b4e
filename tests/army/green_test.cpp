// The Green side as the player's ally: bought, turning to Red or Orange, bought back; its
// characters, mounts' riders and shots in flight change team with it.
#include <string>
#include <vector>

#include "ArmyFixture.h"
#include "Game/items/ObjI.h"

namespace army {
namespace {

// Sides are numbered 0 for the player, 1 for Red, 2 for Green and 3 for Orange, and so are the
// teams. Green starts without money, so whatever it holds later is what it was paid.
class GreenAlly : public ArmyTest {
  protected:
    void SetUp() override {
        ArmyTest::SetUp();
        World::bt_money = {1000, 500, 0, 500};
    }
    int greenTeam() const { return World::bt_team[2]; }
};

// One call of AllyGreen or GreenTurn from a given state, with the state, the team and the message
// that must follow. redMoney and the two existence flags decide between a sale, a turn to Red and
// a turn to Orange.
struct Step {
    const char* name;
    int state;
    bool buy;  // AllyGreen, else GreenTurn
    bool red, orange;
    double redMoney;
    int greenTeamBefore;
    int wantState;
    const char* wantKey;
    int wantGreenTeam;
};

// Red outbids only from state 12 and only with more than 300: 301 leads to state 13, while 300
// ends the deal at 0. State 22 goes to 0 even when Red has 500. With both enemies gone the message
// is Orange's but Green still joins team 1.
const Step kSteps[] = {
    {"bought once", 1, true, true, true, 500, 2, 0, "allygreen", 0},
    {"bought in the first scenario", 11, true, true, true, 500, 2, 12, "allygreen", 0},
    {"bought in the second scenario", 21, true, true, true, 500, 2, 22, "allygreen", 0},
    {"bought back", 14, true, true, true, 500, 2, 0, "allygreen", 0},
    {"afraid of the player, joins Red", 11, false, true, true, 500, 2, 0, "greenafraid", 1},
    {"afraid of the player, joins Orange", 11, false, false, true, 500, 2, 0, "greenafraid3", 3},
    {"sold to Red", 12, false, true, true, 301, 0, 13, "greenturn300", 1},
    {"Red with exactly $300 buys nothing", 12, false, true, true, 300, 0, 0, "greenrebel", 1},
    {"rebels to Orange", 12, false, false, true, 300, 0, 0, "greenrebel3", 3},
    {"the second scenario's ally rebels", 22, false, true, true, 500, 0, 0, "greenrebel", 1},
    {"the second scenario's neutral turns", 21, false, true, true, 500, 2, 0, "greenafraid", 1},
    {"neither Red nor Orange: Red all the same", 22, false, false, false, 500, 0, 0, "greenrebel3", 1},
};

TEST_F(GreenAlly, StateSteps) {
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        World::bt_ally_green = s.state;
        World::bt_ally_money = s.state == 14 ? 900 : 100;
        World::bt_exist = {true, s.red, true, s.orange};
        World::bt_money = {1000, s.redMoney, 0, 500};
        World::bt_team[2] = s.greenTeamBefore;
        clearNotices();
        // A new tick for each step, so that the alliance time checked below cannot be one left
        // over from an earlier purchase.
        world.clock += 1;

        if (s.buy)
            world.AllyGreen();
        else
            world.GreenTurn();

        EXPECT_EQ(World::bt_ally_green, s.wantState);
        EXPECT_EQ(greenTeam(), s.wantGreenTeam);
        ASSERT_EQ(notices().size(), 1u);
        const auto notice = notices()[0];
        EXPECT_EQ(notice.text, word(s.wantKey));
        EXPECT_EQ(notice.code, s.buy ? 7159 : 7245);
        EXPECT_EQ(notice.colour, s.buy ? 0x99FF99 : 0xFFFFFF);
        EXPECT_TRUE(notice.html);
        EXPECT_EQ(G::gameLogs.back(), word(s.wantKey));
        if (s.buy) {
            // The price moves whole from the player to Green: 1000 - 100 = 900 and 0 + 100 = 100,
            // or 100 and 900 when Green is bought back from state 14.
            EXPECT_EQ(World::bt_money[0], 1000 - World::bt_ally_money);
            EXPECT_EQ(World::bt_money[2], World::bt_ally_money);
            EXPECT_EQ(World::bt_ally_time, world.clock);
        }
    }
}

TEST_F(GreenAlly, SoldToRedAndBoughtBack) {
    World::bt_ally_green = 11;
    World::bt_ally_money = 100;
    world.AllyGreen();
    EXPECT_EQ(World::bt_ally_green, 12);
    EXPECT_EQ(greenTeam(), 0);

    // This is beyond the 3960 ticks for which GreenArmyTurn lets an alliance hold. GreenTurn,
    // called directly here, does not look at the age; StateSteps sells Green only a few ticks
    // after a purchase.
    world.clock += 4000;
    World::bt_money[1] = 800;
    world.GreenTurn();
    EXPECT_EQ(World::bt_ally_green, 13);
    // The sale moves 300 from Red to Green, 800 - 300 = 500 and 100 + 300 = 400, and sets the
    // price of buying Green back to 900.
    EXPECT_EQ(World::bt_ally_money, 900);
    EXPECT_EQ(World::bt_money[1], 500);
    EXPECT_EQ(World::bt_money[2], 400);
    EXPECT_EQ(greenTeam(), 1);

    World::bt_ally_green = 14;  // the world tick's next look asks the player for $900
    world.clock += 1;
    world.AllyGreen();
    EXPECT_EQ(World::bt_ally_green, 0);
    EXPECT_EQ(World::bt_money[0], 1000 - 100 - 900);
    EXPECT_EQ(World::bt_money[2], 1300);
    EXPECT_EQ(greenTeam(), 0);
    // Three payments were made on three different ticks but only two sounds played: the player's
    // purchases are heard, Red's is not.
    EXPECT_EQ(moneySfx->plays, 2);
}

TEST_F(GreenAlly, GreenCharactersRidersAndShotsChangeTeam) {
    auto sprite = battle_objects::standardSprite();
    auto add = [&](const char* id, int btTeam, int team) -> Obj& {
        ObjH& o = world.NewObjH(id, sprite, id, team);
        o.bt_team = btTeam;
        o.aTeam = team;
        // The objects are put into objZ by hand.
        world.objZ.push_back(&o);
        return o;
    };
    Obj& soldier = add("soldier", 2, 2);
    Obj& mount = add("mount", 2, 2);
    // Neither its team nor its bt_team is Green's, so the rider can change sides only through the
    // mount's rod link. The red soldier and its shot below are the counter-check and must stay in
    // team 1.
    Obj& rider = add("rider", -1, 5);
    mount.rod = &rider;
    Obj& shot = add("shot", -1, 2);
    shot.aOwner = &soldier;
    Obj& redSoldier = add("red", 1, 1);
    Obj& redShot = add("redShot", -1, 1);
    redShot.aOwner = &redSoldier;

    World::bt_ally_green = 21;
    world.AllyGreen();
    for (Obj* o : {&soldier, &mount, &rider, &shot}) {
        EXPECT_EQ(o->team, 0) << o->id;
        EXPECT_EQ(o->aTeam, 0) << o->id;
    }
    for (Obj* o : {&redSoldier, &redShot}) EXPECT_EQ(o->team, 1) << o->id;

    // The purchase left state 22, from which Green rebels without being sold. The characters go
    // from team 0 to team 1 although they were only just moved.
    world.GreenTurn();  // the same tick: Green leaves for Red
    EXPECT_EQ(World::bt_ally_green, 0);
    for (Obj* o : {&soldier, &mount, &rider, &shot}) EXPECT_EQ(o->aTeam, 1) << o->id;
    EXPECT_EQ(hireSfx->plays, 1) << "two changes in one tick, one sound";
    EXPECT_EQ(moneySfx->plays, 1);
}

// The tick's look at the green deal: when green asks to be bought again, and when it turns.
class GreenArmyTurn : public GreenAlly {
  protected:
    void SetUp() override {
        GreenAlly::SetUp();
        auto sprite = battle_objects::standardSprite();
        World::bt_castle_obj.assign(4, nullptr);
        for (int side = 0; side < 4; ++side) {
            ObjI& castle = world.NewObjI("castle" + std::to_string(side), sprite);
            // All castles start whole, at 1000 of 1000, so no side counts as beaten down until a
            // case lowers dura.
            castle.duraFull = 1000;
            castle.dura = 1000;
            World::bt_castle_obj[side] = &castle;
        }
    }
    void TearDown() override {
        // The links are set to null while the world still holds the castles, so the base teardown
        // finds no pointer to one that is gone.
        World::bt_castle_obj.assign(4, nullptr);
        GreenAlly::TearDown();
    }
};

// One look at the deal. The castle values decide whether the player dominates, and the age of the
// alliance together with Red's money decides whether Red can outbid.
struct TurnCase {
    const char* name;
    int state;
    bool green, red, orange;
    int redCastleDura, orangeCastleDura;
    int ticksSinceAlliance;
    double redMoney;
    int wantState;
    // The dominance result left in tempi: 1 if the player dominates, 0 if not, and -1 if the look
    // ended before working it out.
    int wantTempi;
};

TEST_F(GreenArmyTurn, WhenGreenTurns) {
    // An enemy is beaten down below 60 %: 599 of 1000 counts and 600 does not. One that is out of
    // the battle is not considered, but a healthy Orange prevents dominance even with Red at 100.
    // The outbid needs both 3961 ticks and 301 in Red's purse.
    const TurnCase cases[] = {
        {"no green army", 12, false, true, true, 1000, 1000, 9999, 900, 12, -1},
        {"no enemy left: the deal ends quietly", 14, true, false, false, 1000, 1000, 0, 900, 0, -1},
        {"state 1 is never touched", 1, true, true, true, 100, 1000, 9999, 900, 1, -1},
        {"an alliance of exactly two minutes holds", 12, true, true, true, 1000, 1000, 3960, 900, 12, 0},
        {"an older one is outbid by red", 12, true, true, true, 1000, 1000, 3961, 301, 13, 0},
        {"red with exactly 300 does not outbid", 12, true, true, true, 1000, 1000, 3961, 300, 12, 0},
        {"a dominating player makes it turn at once", 12, true, true, false, 599, 1000, 0, 0, 0, 1},
        {"a castle at exactly 60 % is not beaten down", 12, true, true, false, 600, 1000, 0, 0, 12, 0},
        {"red low but orange still there", 11, true, true, true, 100, 1000, 0, 0, 11, 0},
        {"orange low and red gone", 11, true, false, true, 1000, 100, 0, 0, 0, 1},
        {"state 11 without dominance", 11, true, true, false, 1000, 1000, 9999, 900, 11, 0},
        {"state 21 dominated", 21, true, true, false, 100, 1000, 0, 0, 0, 1},
        {"state 22 dominated", 22, true, true, false, 100, 1000, 0, 0, 0, 1},
        {"state 22 without dominance", 22, true, true, false, 1000, 1000, 9999, 900, 22, 0},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        World::bt_ally_green = c.state;
        World::bt_exist = {true, c.red, c.green, c.orange};
        World::bt_money = {1000, c.redMoney, 0, 500};
        World::bt_team = {0, 1, 0, 3};
        World::bt_castle_obj[1]->dura = c.redCastleDura;
        World::bt_castle_obj[3]->dura = c.orangeCastleDura;
        world.clock = 10000;
        World::bt_ally_time = world.clock - c.ticksSinceAlliance;
        // Set to a value that the dominance check does not produce, so an early exit can be told
        // from a result of 0.
        world.tempi = -1;
        clearNotices();
        world.GreenArmyTurn();
        EXPECT_EQ(World::bt_ally_green, c.wantState);
        EXPECT_EQ(world.tempi, c.wantTempi);
        // A notice is due only when the state changes, and a deal that ends from state 14 for lack
        // of enemies stays silent as well.
        if (c.wantState == c.state || c.state == 14) {
            EXPECT_TRUE(notices().empty());
        }
    }
}

TEST_F(GreenArmyTurn, SoldGreenAsksNineHundredOnTheNextLook) {
    World::bt_ally_green = 13;
    // Red is rich and its castle is nearly down, yet from state 13 the look only asks for the 900
    // and moves to 14.
    World::bt_money = {1000, 5000, 0, 500};
    World::bt_castle_obj[1]->dura = 10;
    world.GreenArmyTurn();
    EXPECT_EQ(World::bt_ally_green, 14);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].code, 7165);
    EXPECT_EQ(notices()[0].text, word("greenask900"));
    EXPECT_EQ(notices()[0].colour, 0xFFFFFFu);
    EXPECT_TRUE(notices()[0].html);
    EXPECT_EQ(G::gameLogs.back(), word("greenask900"));
    world.GreenArmyTurn();  // state 14 waits for the player
    EXPECT_EQ(World::bt_ally_green, 14);
}

TEST_F(GreenArmyTurn, OnlyInArmyBattles) {
    World::bt_ally_green = 12;
    // After 5000 ticks, and with Red holding 500, this alliance is old enough to be outbid, so the
    // unchanged state is owed to battleMode being off.
    World::bt_ally_time = world.clock - 5000;
    Global::battleMode = false;
    world.GreenArmyTurn();
    EXPECT_EQ(World::bt_ally_green, 12);
}

}  // namespace
}  // namespace army
