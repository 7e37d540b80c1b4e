// Buildings of army battles tick by tick: repair after being left alone, earnings, a gate that
// breaks when its building changes hands and is rebuilt for the new owner, castles and mines that
// fall.
#include "items/ItemFixture.h"

namespace items {
namespace {

// Sets up castles, mines and gates directly in a state such as damaged, captured or fallen, then
// runs ticks and checks what the building does by itself. dura is the current durability and dura0
// the full one; repair counts the quiet ticks since the last hit, and the tests write to it to
// imitate a hit or a long rest. bt_team names the army that owns a building and decides its
// earnings, the colours of a gate and the flag of a mine. A gate follows its castle through
// attachO, while a castle or mine reaches its flag through flagObj.
TEST_F(ItemTest, ABuildingLeftAloneRepairsOnePointEverySixTicksThenTwo) {
    ObjI& castle = item(kCastle, C::_sky);
    castle.dura = 400;
    // The first 300 quiet ticks bring no repair at all.
    for (int t = 0; t < 300; ++t) tick();
    EXPECT_EQ(castle.dura, 400);
    // One point every sixth tick: 300 / 6 = 50, from 400 to 450.
    for (int t = 0; t < 300; ++t) tick();
    EXPECT_EQ(castle.dura, 450);
    // After 600 quiet ticks the rate doubles: ten steps of two points, from 450 to 470.
    for (int t = 0; t < 60; ++t) tick();
    EXPECT_EQ(castle.dura, 470);
    // A hit starts the wait again.
    castle.repair = 1;
    // 290 ticks from a count of 1 stay below the 300 of the first wait, so nothing is repaired
    // yet.
    for (int t = 0; t < 290; ++t) tick();
    EXPECT_EQ(castle.dura, 470);
}

TEST_F(ItemTest, RepairStopsAtTheFullDurability) {
    ObjI& mine = item(kMine, C::_sky);
    mine.dura = 199;
    // 1000 quiet ticks is well into the two-point rate, so a step from 199 would reach 201 if it
    // were not held to 200.
    mine.repair = 1000;
    for (int t = 0; t < 30; ++t) tick();
    EXPECT_EQ(mine.dura, 200);
}

// money is the expected World::bt_money after one payment, indexed by bt_team. The basic payment
// is 3 and grows with the battle scale; fixMoney holds back only the share of team 0, as the team
// 3 case shows.
struct EarnCase {
    const char* name;
    int group;
    int btTeam;
    bool fixMoney;
    double scale;
    std::vector<double> money;
};

class EarnTest : public ItemTest, public ::testing::WithParamInterface<EarnCase> {};

TEST_P(EarnTest, EarningsComeOnceAPeriod) {
    const EarnCase& c = GetParam();
    Data::Global::player_fix_money = c.fixMoney;
    World::bt_battle_scale = c.scale;
    ObjI& b = item(c.group, C::_sky);
    b.bt_team = c.btTeam;
    world.clock = 320;
    // Nine ticks end at clock 329, one short of the payment.
    for (int t = 0; t < 9; ++t) tick();
    EXPECT_EQ(World::bt_money, (std::vector<double>{0, 0, 0, 0}));
    tick();  // clock 330
    EXPECT_EQ(World::bt_money, c.money);
    // This ends at clock 659, just before 660, so a second payment here would mean too short a
    // period.
    for (int t = 0; t < 329; ++t) tick();
    EXPECT_EQ(World::bt_money, c.money);
}

INSTANTIATE_TEST_SUITE_P(
    Buildings, EarnTest,
    ::testing::Values(EarnCase{"mine_of_team_2", kMine, 2, false, 1, {0, 0, 3, 0}},
                      EarnCase{"mine_scaled", kMine, 2, false, 2, {0, 0, 6, 0}},
                      EarnCase{"castle_of_team_1", kCastle, 1, false, 1, {0, 3, 0, 0}},
                      EarnCase{"player_mine", kMine, 0, false, 1, {3, 0, 0, 0}},
                      EarnCase{"player_mine_money_fixed", kMine, 0, true, 1, {0, 0, 0, 0}},
                      EarnCase{"other_team_money_fixed", kMine, 3, true, 1, {0, 0, 0, 3}},
                      EarnCase{"mine_of_nobody", kMine, -1, false, 1, {0, 0, 0, 0}},
                      EarnCase{"gate_earns_nothing", kGate, 1, false, 1, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, AGateBreaksWhenItsBuildingIsCapturedAndIsRebuiltForTheNewOwner) {
    ObjI& castle = item(kCastle, C::_sky, 3000, 0, 300, 0, 1);
    castle.bt_team = 1;
    ObjI& gate = item(kGate, C::_sky, 2500, 0, 300, 0, 1);
    gate.bt_team = 1;
    gate.attachO = &castle;
    // attachf is the gate's first frame. Two plain frames come first, then a pair per team: broken
    // at attachf + 2 + 2 * team, intact right after it.
    gate.attachf = sprite.gateFirst;
    tick();
    EXPECT_TRUE(in(world.obj, &gate));

    // The gate takes over these three values when it is rebuilt, so a capture has to change them
    // together.
    castle.bt_team = 0;  // captured
    castle.team = 0;
    castle.aTeam = 0;
    tick();
    EXPECT_FALSE(in(world.obj, &gate));  // a ruin: drawn, never touched
    EXPECT_TRUE(in(world.objZ, &gate));
    EXPECT_EQ(gate.fi, sprite.gateFirst + 2 + 2 * 1);  // broken, in team 1's colours
    EXPECT_TRUE(queued(Data::G::sfxWoodBreak));
    // The gate took no damage: the change of owner alone broke it.
    EXPECT_EQ(gate.dura, gate.dura0);

    tick();
    EXPECT_TRUE(in(world.obj, &gate));
    EXPECT_EQ(gate.bt_team, 0);
    EXPECT_EQ(gate.team, 0);
    EXPECT_EQ(gate.aTeam, 0);
    EXPECT_EQ(gate.fi, sprite.gateFirst + 2 + 0 + 1);  // intact, in team 0's colours
    EXPECT_EQ(gate.invC, -32);                         // blinks for 33 ticks
    // 40 ticks outlast the 32 left, which shows that the count stops at 0.
    for (int t = 0; t < 40; ++t) tick();
    EXPECT_EQ(gate.invC, 0);
}

TEST_F(ItemTest, AGateBrokenWhileItsBuildingKeepsItsOwnerIsRebuiltOnlyAfterLongQuiet) {
    ObjI& castle = item(kCastle, C::_sky, 3000, 0, 300, 0, 1);
    castle.bt_team = 1;
    ObjI& gate = item(kGate, C::_sky, 2500, 0, 300, 0, 1);
    gate.bt_team = 1;
    gate.attachO = &castle;
    gate.attachf = sprite.gateFirst;
    gate.dura = 0;
    tick();
    ASSERT_FALSE(in(world.obj, &gate));
    int rebuiltAt = 0;
    // The fixture gives the team pictures frames of 2000 ticks, so the broken picture's counter
    // can pass 990 without starting over. The bound of 1600 leaves room for the expected 1491; a
    // gate that never returns leaves rebuiltAt at 0.
    for (int t = 1; t <= 1600 && !rebuiltAt; ++t) {
        tick();
        if (in(world.obj, &gate)) rebuiltAt = t;
        if (t == 500) castle.repair = 1;  // the castle is hit meanwhile
    }
    // Both its own frame counter and the castle's quiet time must pass 990.
    EXPECT_EQ(rebuiltAt, 500 + 991);
}

TEST_F(ItemTest, ACastleFallsOnceWithFiveExplosionsAndItsFlagBreaks) {
    ObjI& castle = item(kCastle, C::_sky, 5000, 0, 300, 1, 1);
    castle.bt_team = 1;
    const int intact = castle.fi;
    ObjI& flag = item(kFlag, C::_sky, 5000, -400, 300, 1, 1);
    castle.flagObj = &flag;
    const std::size_t before = world.objZ.size();
    castle.dura = 0;
    tick();
    // The fall puts dura back to 100 but sets dura0 to 0, and that zero is what tells a fallen
    // castle from a standing one.
    EXPECT_EQ(castle.dura, 100);
    EXPECT_EQ(castle.dura0, 0);
    EXPECT_EQ(castle.fi, intact + 1);  // the ruin
    EXPECT_TRUE(queued(Data::G::sfxRockBreak));
    ASSERT_EQ(world.objZ.size(), before + 5);
    // Each explosion lies 165 further along x and 210 deeper in z than the one before, starting at
    // the castle's own x.
    const int expected[5][2] = {{5000, 302}, {5165, 512}, {5330, 722}, {5495, 932}, {5660, 1142}};
    for (int k = 0; k < 5; ++k) {
        auto* boom = dynamic_cast<ObjI*>(world.objZ[before + static_cast<std::size_t>(k)]);
        ASSERT_NE(boom, nullptr);
        EXPECT_EQ(boom->agi, kFire);
        EXPECT_EQ(boom->x, expected[k][0]);
        EXPECT_EQ(boom->z, expected[k][1]);
        EXPECT_FALSE(in(world.obj, boom));
        EXPECT_EQ(boom->team, 1);
    }
    EXPECT_EQ(flag.dura, 0);
    EXPECT_FALSE(flag.deleted);
    tick();
    EXPECT_TRUE(flag.deleted);  // on its own next tick

    // A fallen castle falls no further and never repairs: it keeps 100.
    const std::size_t after = world.objZ.size();
    castle.dura = 0;
    // So long a rest would repair a standing castle at two points a step; here dura must stay at
    // 100.
    castle.repair = 5000;
    for (int t = 0; t < 30; ++t) tick();
    EXPECT_EQ(castle.dura, 100);
    EXPECT_EQ(castle.dura0, 0);
    EXPECT_EQ(castle.fi, intact + 1);
    EXPECT_EQ(world.objZ.size(), after);
}

TEST_F(ItemTest, ACastleFacingRightThrowsItsExplosionsToTheLeft) {
    ObjI& castle = item(kCastle, C::_sky, 5000, 0, 300, 0, 1);
    const std::size_t before = world.objZ.size();
    // A value below zero counts as fallen just like zero.
    castle.dura = -20;
    tick();
    ASSERT_EQ(world.objZ.size(), before + 5);
    // Facing 0 mirrors the row: the fifth explosion is 4 * 165 = 660 to the left.
    EXPECT_EQ(world.objZ[before + 4]->x, 5000 - 660);
}

struct MineFallCase {
    const char* name;
    int btTeam;
    int flagGroup;
};

class MineFallTest : public ItemTest, public ::testing::WithParamInterface<MineFallCase> {};

// Unlike a castle, a mine keeps its dura0 of 200 and comes back with half of it. Its flag is not
// broken but switched to the group of the mine's bt_team.
TEST_P(MineFallTest, AFallenMineKeepsHalfItsDurabilityAndItsFlagShowsItsTeam) {
    const MineFallCase& c = GetParam();
    // The mine's team is 2 in each case while bt_team varies, so the flag can only match by
    // following bt_team; -1 gives the flag of nobody.
    ObjI& mine = item(kMine, C::_sky, 4000, 0, 300, 1, 2);
    mine.bt_team = c.btTeam;
    ObjI& flag = item(kFlag, C::_sky, 4000, -300, 300, 0, 2);
    mine.flagObj = &flag;
    const std::size_t before = world.objZ.size();
    mine.dura = 0;
    tick();
    EXPECT_EQ(mine.dura, 100);
    EXPECT_EQ(mine.dura0, 200);
    EXPECT_TRUE(queued(Data::G::sfxRockBreak));
    ASSERT_EQ(world.objZ.size(), before + 3);
    // One explosion in front of the mine and one 200 to either side, 50 less deep.
    const int expected[3][2] = {{4000, 352}, {4200, 302}, {3800, 302}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(world.objZ[before + static_cast<std::size_t>(k)]->x, expected[k][0]);
        EXPECT_EQ(world.objZ[before + static_cast<std::size_t>(k)]->z, expected[k][1]);
    }
    EXPECT_EQ(flag.agi, c.flagGroup);
    EXPECT_EQ(flag.ai, C::_sky);
}

INSTANTIATE_TEST_SUITE_P(Buildings, MineFallTest,
                         ::testing::Values(MineFallCase{"team_0", 0, kFlag},
                                           MineFallCase{"team_1", 1, kFlagB},
                                           MineFallCase{"team_2", 2, kFlagC},
                                           MineFallCase{"nobody", -1, kFlag0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace items
