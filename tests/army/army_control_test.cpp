// The pass of the computer control over the sides: which sides it leads, and how a new order
// reaches the soldiers of a side.
#include <string>
#include <vector>

#include "ControlFixture.h"

namespace army {
namespace {

class ArmyControl : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Every side attacks the next along a path of its home and the region after it; each
        // side's troops stand at home, and side 0's troops also stand in region 4.
        for (int s = 0; s < 4; ++s)
            for (int t = 0; t < 4; ++t)
                if (t != s) setPath(s, t, {s, t});
        World::bt_q = {100, 100, 100, 100};
        for (int s = 0; s < 4; ++s) regQ(s, s) = 100;
        world.clock = 100;  // before hiring starts
        randomTable({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8});
    }
    // A soldier of the side in objZ, with a troop entry.
    ObjH& soldier(int side, double hp = 100) {
        ObjH* s = world.CreateObjH("soldier", side, -1, -1, 500, 500);
        s->bt_team = side;
        s->bt_troop = World::bt_troop[static_cast<std::size_t>(side)][0].get();
        s->hp = hp;
        s->gox = s->goz = s->gor = -5;
        s->gos = -5;
        s->goAI = ObjH::cmd_Stay;
        return *s;
    }
    static void expectOrder(const ObjH& s, int x, int z, int r, int gos, int command) {
        EXPECT_EQ(s.gox, x);
        EXPECT_EQ(s.goz, z);
        EXPECT_EQ(s.gor, r);
        EXPECT_EQ(s.gos, gos);
        EXPECT_EQ(s.goAI, command);
    }
    static void expectUntouched(const ObjH& s) { expectOrder(s, -5, -5, -5, -5, ObjH::cmd_Stay); }
};

TEST_F(ArmyControl, ANewOrderReachesTheSidesTroopsOnly) {
    // Side 1 fights side 0's troops in its own home region 1; side 2 is led by a human.
    regQ(0, 1) = 1;
    World::bt_with_human[2] = true;
    World::bt_tr0[1] = World::bt_tr[1] = 4;
    Data::Spt& sprite = *Global::sptHash["soldier"];
    sprite.soldierNumber = 7;

    ObjH& alive = soldier(1);
    ObjH& dead = soldier(1, 0);
    ObjH& kneeling = soldier(1);
    kneeling.ai = C::_kneel;
    kneeling.ati = C::_basic;
    ObjH& noTroop = soldier(1);
    noTroop.bt_troop = nullptr;
    ObjH& clone = soldier(1);
    clone.bt_troop = nullptr;
    clone.cloneParent = &alive;
    ObjH& player = soldier(1);
    player.con = 0;
    ObjH& otherSide = soldier(2);

    world.ArmyControl();

    ASSERT_EQ(World::bt_tr[1], 1);
    const int x = 1499, z = 499, r = 1;
    expectOrder(alive, x, z, r, 1, ObjH::cmd_GoThereThenFree);
    expectOrder(dead, x, z, r, 1, ObjH::cmd_GoThereThenFree);
    expectOrder(clone, x, z, r, 1, ObjH::cmd_GoThereThenFree);
    expectUntouched(kneeling);
    expectUntouched(noTroop);
    expectUntouched(player);
    expectUntouched(otherSide);
    // The living soldiers that received it weigh on the order counter; the dead one does not.
    EXPECT_EQ(World::bt_cn[1], 2 * (7 + 15));
}

TEST_F(ArmyControl, WithTheArmySplitHalfOneOnlyMovesFreely) {
    regQ(0, 1) = 1;
    World::bt_half[1] = true;
    ObjH& one = soldier(1);
    one.half_i = 1;
    ObjH& two = soldier(1);
    two.half_i = 2;

    world.ArmyControl();

    expectOrder(one, -5, -5, -5, -5, ObjH::cmd_FreeMove);
    expectOrder(two, 1499, 499, 1, 1, ObjH::cmd_GoThereThenFree);
}

TEST_F(ArmyControl, TheSameRegionAsBeforeReachesNobody) {
    regQ(0, 1) = 1;
    World::bt_tr0[1] = World::bt_tr[1] = 1;
    World::bt_half[1] = true;  // even a changed split is not handed out
    ObjH& s = soldier(1);

    world.ArmyControl();

    EXPECT_EQ(World::bt_tr[1], 1);
    expectUntouched(s);
    EXPECT_EQ(World::bt_cn[1], 0);
}

TEST_F(ArmyControl, ASideWithoutTargetKeepsItsOrders) {
    World::bt_tr0[1] = World::bt_tr[1] = 3;
    for (int t : {0, 2, 3}) setPath(1, t, {});
    ObjH& s = soldier(1);

    world.ArmyControl();

    EXPECT_EQ(World::bt_tg[1], -1);
    EXPECT_EQ(World::bt_tr[1], 3);
    expectUntouched(s);
}

struct SideCase {
    const char* name;
    bool human = false;
    bool exist = true;
    bool lost = false;
    int alliance = 1;
    bool triggers;  // springs its ambush
    bool leads;     // hires and gives orders
};

const SideCase kSides[] = {
    {.name = "a computer side", .triggers = true, .leads = true},
    {.name = "a human-led side", .human = true, .triggers = false, .leads = false},
    {.name = "a side without a castle", .exist = false, .triggers = false, .leads = false},
    {.name = "a side that has lost", .lost = true, .triggers = false, .leads = true},
    {.name = "a side allied to the player's", .alliance = 0, .triggers = false, .leads = true},
};

TEST_F(ArmyControl, OnlySidesNoHumanLeadsAreLed) {
    std::vector<std::shared_ptr<Data::Bt_troop>> entries;  // the soldiers hired keep theirs
    for (const SideCase& c : kSides) {
        SCOPED_TRACE(c.name);
        clearNotices();
        world.clock = 5000;
        world.last_ambush = -99999;
        Global::rp = 0;
        // Only side 1 takes part: the others are led by humans.
        World::bt_with_human = {true, c.human, true, true};
        World::bt_exist[1] = c.exist;
        World::bt_lose[1] = c.lost;
        World::bt_team[1] = c.alliance;
        World::bt_tr0[1] = World::bt_tr[1] = -1;
        World::bt_troop[1] = {soldierEntry()};
        entries.push_back(World::bt_troop[1][0]);
        World::bt_hired_no[1] = 0;
        World::bt_money[1] = 1000;
        World::bt_ambush[1] = true;
        World::bt_ambush_troop[1] = {5};
        ObjH* hero = world.CreateObjH("hero", 0, 0, -1, 300, 800);
        hero->x = 300;
        hero->z = 800;
        world.oh1 = hero;
        ObjH& s = soldier(1);

        world.ArmyControl();

        EXPECT_EQ(!World::bt_ambush[1], c.triggers);
        EXPECT_EQ(Global::rp, c.leads ? 1 : 0);
        EXPECT_EQ(World::bt_troop[1][0]->num, c.leads ? 4 : 0);
        EXPECT_EQ(s.goAI, c.leads ? ObjH::cmd_GoThereThenFree : ObjH::cmd_Stay);
        EXPECT_EQ(world.oh1, nullptr);
        world.Delete(*hero);
        world.Delete(s);
    }
}

TEST_F(ArmyControl, AFallenCastleLeavesItsSidesLinks) {
    ObjI& k = castle(2, 100);
    world.Delete(k);
    EXPECT_EQ(World::bt_castle_obj[2], nullptr);
    // A side with a pending strike-back and no castle any more has nothing to strike back for.
    World::bt_finalblow[2] = true;
    world.ArmyTriggers(2);
    EXPECT_TRUE(World::bt_finalblow[2]);
    EXPECT_TRUE(notices().empty());
}

TEST_F(ArmyControl, AReleasedWorldTakesItsCastlesAlong) {
    castle(0, 100);
    World other;
    World::bt_castle_obj[1] = &other.NewObjI("castle", nullptr, "castle", 1);
    world.ReleaseAll();
    EXPECT_EQ(World::bt_castle_obj[0], nullptr);
    // Another world's castle stays.
    EXPECT_NE(World::bt_castle_obj[1], nullptr);
    other.ReleaseAll();
    EXPECT_EQ(World::bt_castle_obj[1], nullptr);
}

TEST_F(ArmyControl, ADamagedSetUpIsGivenTheDefaults) {
    // Arrays the set-up left short are filled in rather than read past their end.
    World::bt_tg.clear();
    World::bt_reg_q = {{1}};
    World::bt_castle_obj.clear();
    World::bt_half.clear();
    world.ArmyControl();
    EXPECT_EQ(World::bt_tg.size(), 4u);
    EXPECT_EQ(World::bt_reg_q[0].size(), 12u);
}

}  // namespace
}  // namespace army
