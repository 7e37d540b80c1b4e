// Items of the generated content pack, tick by tick: a thrown sword, an arrow that explodes where
// it lands, a castle that stands, repairs and falls with its explosions, a mine whose flag shows the
// army that held it.
#include "Game/items/ObjI.h"
#include "battle_duel/DuelWorld.h"
#include "battle_objects/BattleFixture.h"

namespace items {
namespace {

using namespace Game;
using Data::Global;

// Runs real pack items in a bare world without a duel. SetUp fills static tables that outlive the
// fixture, so TearDown has to empty them again for the next test.
class PackItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        battle_duel::loadPack({"global", "item"});
        // Comes after the pack is loaded; group() looks names up in this table, and at() throws
        // for a name that is not there.
        Global::GenerateIteHash();
        battle_duel::seedTable(7);
        World::bt_money = {0, 0, 0, 0};
        World::dig6 = 0;
    }
    void TearDown() override {
        World::bt_money.clear();
        World::dig6 = 0;
        Global::iteHash.clear();
        testsupport::resetLoadedData();
        battle_objects::resetStatics();
    }
    int group(const std::string& name) const { return Global::iteHash.at(name); }
    ObjI& item(const std::string& name, int state, int x, int y = 0, int facing = 0, int team = -1) {
        ObjI* it = world.AddObjI(group(name), state, x, 400, y, facing, team);
        EXPECT_NE(it, nullptr);
        return *it;
    }
    void tick() {
        world.clock += 1;
        World::dig6 = world.clock % 6;
        // Walks from the back because Run can change the list: removing entry k leaves the lower
        // indexes valid, and entries appended past k wait for the next tick.
        for (int k = static_cast<int>(world.objZ.size()) - 1; k >= 0; --k) {
            // One Run may remove several entries. If a list of 3 shrinks to 1 at k = 2, index 1 no
            // longer exists and is skipped, then 0 runs.
            if (k >= static_cast<int>(world.objZ.size())) continue;
            world.objZ[static_cast<std::size_t>(k)]->Run();
        }
        for (int k = static_cast<int>(world.objT.size()) - 1; k >= 0; --k) {
            if (k >= static_cast<int>(world.objT.size())) continue;
            Obj* e = world.objT[static_cast<std::size_t>(k)];
            e->Run();
            // Entries of objT are taken out here once deleted, while the loop over objZ erases
            // nothing itself.
            if (e->deleted) world.objT.erase(world.objT.begin() + k);
        }
    }
    int liveItems() const {
        int n = 0;
        for (Obj* o : world.objZ) n += dynamic_cast<ObjI*>(o) && !o->deleted ? 1 : 0;
        return n;
    }
    World world;
};

TEST_F(PackItemTest, AThrownSwordLandsAndLiesReadyToBePickedUp) {
    ObjI& sword = item("sword", C::_throw, 1000, -200);
    sword.vx = 15;
    for (int t = 0; t < 60; ++t) tick();
    EXPECT_EQ(sword.ai, C::_ground);
    EXPECT_EQ(sword.y, 0);
    EXPECT_EQ(sword.dura, sword.dura0 - 30);
    EXPECT_EQ(sword.vx, 0);  // friction stopped it
    EXPECT_EQ(sword.team, -1);
}

TEST_F(PackItemTest, AnArrowExplodesWhereItLandsAndIsGone) {
    ObjI& arrow = item("arrow", C::_bla_sky, 1000, -100);
    arrow.vx = 20;
    int explodedAt = 0, goneAt = 0;
    for (int t = 1; t <= 200 && !goneAt; ++t) {
        tick();
        // Deletion is tested first, so a tick that removes the arrow does not also count as its
        // explosion.
        if (arrow.deleted)
            goneAt = t;
        else if (!explodedAt && arrow.ai == C::_bla_explodeGround)
            explodedAt = t;
    }
    EXPECT_GT(explodedAt, 0);
    EXPECT_GT(goneAt, explodedAt);
    EXPECT_TRUE(world.obj.empty());
}

TEST_F(PackItemTest, ACastleStandsRepairsAndFallsOnceWithItsExplosions) {
    ObjI& castle = item("castle", C::_sky, 3000, 0, 1, 1);
    castle.bt_team = 1;
    // Starts 100 below full so that a repair can show.
    castle.dura = castle.dura0 - 100;
    for (int t = 0; t < 700; ++t) tick();
    EXPECT_EQ(castle.ai, C::_sky);
    EXPECT_EQ(castle.y, 0);
    EXPECT_GT(castle.dura, castle.dura0 - 100);
    // Two payments of 3 go to the army named by bt_team; the next would fall at clock 990, after
    // the 700 ticks.
    EXPECT_EQ(World::bt_money[1], 2 * 3);  // clocks 330 and 660

    castle.dura = 0;
    tick();
    EXPECT_EQ(castle.dura0, 0);
    EXPECT_EQ(liveItems(), 6);  // the castle and five explosions
    // The count dropping to 1 shows that the castle itself stays and sets off no second round of
    // explosions.
    for (int t = 0; t < 60; ++t) tick();
    EXPECT_EQ(liveItems(), 1);  // the explosions burnt out
    EXPECT_EQ(castle.dura, 100);
}

TEST_F(PackItemTest, AMineThatFallsShowsTheFlagOfItsArmy) {
    ObjI& mine = item("goldmine", C::_sky, 3000, 0, 0, 2);
    mine.bt_team = 2;
    ObjI& flag = item("flag0", C::_sky, 3000, -500, 0, 2);
    // The mine reaches its flag through this pointer; when it falls, the flag's group changes in
    // place, with no new flag made.
    mine.flagObj = &flag;
    mine.dura = 0;
    tick();
    EXPECT_EQ(flag.agi, group("flagc"));
    // A fallen mine is not removed but goes on with half its full durability.
    EXPECT_EQ(mine.dura, mine.dura0 / 2);
    for (int t = 0; t < 100; ++t) tick();
    EXPECT_EQ(flag.y, -500);  // flags stay where they are put
    EXPECT_EQ(flag.ai, C::_sky);
}

}  // namespace
}  // namespace items
