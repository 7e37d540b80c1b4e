// The army census and the mini-map of army battles.
#include <gtest/gtest.h>

#include <memory>

#include "Data/MapGadget.h"
#include "rt/display/BitmapData.h"
#include "world_tick/TickFixture.h"

namespace world_tick {
namespace {

TEST(ArmyCensus, ValueOfACharacterByStrengthRating) {
    const std::vector<std::pair<int, double>> cases = {{0, 15},  {4, 19},  {49, 64},
                                                       {50, 65}, {55, 66}, {100, 75}};
    for (const auto& [q, value] : cases) EXPECT_DOUBLE_EQ(World::CensusValue(q), value) << "rating " << q;
}

class CensusTest : public TickTest {
  protected:
    ObjH& soldier(int team, int region, int gor, int rating = 4) {
        ObjH& h = human(team, 0, 500);
        if (rating != 4) {
            auto strong = std::make_shared<Spt>(*h.spt);
            strong->soldierQ = rating;
            h.spt = strong;
        }
        h.bt_region = region;
        h.gor = gor;
        return h;
    }
    ObjI& building(int kind, int team, int region, int dura0) {
        ObjI& b = item(kind, team, 0, 500);
        b.bt_region = region;
        b.dura0 = b.dura = dura0;
        return b;
    }
};

TEST_F(CensusTest, CountsEveryTeamInAllAndByRegion) {
    Global::battleMode = true;
    Global::battleTeamNo = 3;
    World::bt_with_human = {true, false, false, false};
    World::bt_rand_q = {0.5, 0.25, 7, 0};
    World::bt_tg = {1, 0, 0, 2};
    World::bt_tr = {4, 5, 6, 7};
    soldier(1, 2, 3);
    soldier(1, 2, 2, 100);
    soldier(1, 2, 3).hp = 0;  // fallen: counts nowhere
    soldier(-1, 2, 3);        // of no team
    soldier(2, 4, 4);         // a team without a castle
    building(C::_itemType_castle, 1, 2, 100);
    building(C::_itemType_castle, 0, 0, 100);
    building(C::_itemType_mine, -1, 5, 50);  // belongs to nobody
    building(C::_itemType_mine, 2, 4, 0);    // fallen: counts nowhere
    building(C::_itemType_castle, 2, 4, 0);  // a fallen castle keeps nobody in the battle

    world.ArmyCensus();
    const auto& q = World::bt_q;
    EXPECT_DOUBLE_EQ(q[0], 1 + 0.5);
    EXPECT_DOUBLE_EQ(q[1], 19 + 75 + 1 + 0.25);
    EXPECT_DOUBLE_EQ(q[2], 19);  // no castle: no random addend
    const auto& rq = World::bt_reg_q;
    const auto& rqa = World::bt_reg_qa;
    EXPECT_DOUBLE_EQ(rqa[1][2], 19 + 75);
    EXPECT_DOUBLE_EQ(rq[1][3], 19);
    EXPECT_DOUBLE_EQ(rq[1][2], 75 + 1);
    EXPECT_DOUBLE_EQ(rq[2][4], 19);
    EXPECT_DOUBLE_EQ(rqa[2][4], 19);
    for (int t = 0; t < 4; ++t) EXPECT_DOUBLE_EQ(rq[static_cast<std::size_t>(t)][5], 100) << "team " << t;
    EXPECT_EQ(World::bt_exist, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(World::bt_com_no, 1);
    // The last pass's decisions are kept aside and cleared.
    EXPECT_EQ(World::bt_tg0, (std::vector<int>{1, 0, 0, -1}));
    EXPECT_EQ(World::bt_tg, (std::vector<int>{-1, -1, -1, 2}));
    EXPECT_EQ(World::bt_tr0[1], 5);
    EXPECT_EQ(World::bt_tr[1], 5);
    EXPECT_EQ(World::bt_af[0], -1);

    // A team outside the battle is never cleared: the ownerless mine adds up there.
    world.ArmyCensus();
    EXPECT_DOUBLE_EQ(World::bt_reg_q[3][5], 200);
    EXPECT_DOUBLE_EQ(World::bt_reg_q[2][5], 100);
    EXPECT_DOUBLE_EQ(World::bt_q[1], 19 + 75 + 1 + 0.25);
}

TEST_F(CensusTest, RegionsOutsideTheKeptRangeCountOnlyInTheTotals) {
    Global::battleMode = true;
    soldier(1, 40, -3);
    building(C::_itemType_castle, 1, 99, 10);
    world.ArmyCensus();
    EXPECT_DOUBLE_EQ(World::bt_q[1], 20);
    for (double v : World::bt_reg_q[1]) EXPECT_EQ(v, 0);
    for (double v : World::bt_reg_qa[1]) EXPECT_EQ(v, 0);
}

class MiniMapTest : public TickTest {
  protected:
    void SetUp() override {
        TickTest::SetUp();
        Global::battleMode = true;
        world.mapBm = std::make_shared<rt::BitmapData>(340, 120, true, 0);
        world.mapRect = rt::Rectangle(0, 0, 4, 4);
        world.mapRect2 = rt::Rectangle(0, 0, 8, 8);
        world.mapRect2f = rt::Rectangle(0, 0, 8, 6);
        world.mapRect3 = rt::Rectangle(0, 0, 12, 12);
        // One map pixel is 10 stage units across and in depth (z 0 to 900 over 90 rows below 30).
        world.left = 0;
        world.right = 3400;
        world.boty2 = 900;
    }
    std::uint32_t px(int x, int y) const { return world.mapBm->getPixel32(x, y); }
    static constexpr std::uint32_t blue = 0xFF4F9BFF, red = 0xFFFF7777, white = 0xFFFFFFFF,
                                   brown = 0xFF572900;
};

TEST_F(MiniMapTest, DotsByKindOfObject) {
    human(0, 1000, 300, 0, 0);          // at (100, 60)
    ObjH& hero = human(1, 2000, 300);   // at (200, 60)
    ObjH& rider = human(1, 3000, 300);  // at (300, 60)
    rider.isSoldier = true;
    ObjH& horse = human(-1, 3000, 300);
    horse.type = Spt::HORSE;
    horse.rod = &rider;
    rider.rid = &horse;
    ObjH& dying = human(1, 500, 600);  // at (50, 90)
    dying.die = true;
    ObjI& castle = item(C::_itemType_castle, -1, 1500, 600);  // at (150, 90): nobody's
    ObjI& heavy = item(C::_itemType_heavy, -1, 2500, 600);    // at (250, 90)
    heavy.hdr = &hero;
    for (Obj* o : world.objZ) world.DrawMapDot(*o);

    // This device's player: a 2-pixel frame around an 8 x 8 white square.
    EXPECT_EQ(px(95, 55), blue);
    EXPECT_EQ(px(96, 56), white);
    EXPECT_EQ(px(103, 63), white);
    // A computer hero: a 4 x 4 white centre.
    EXPECT_EQ(px(196, 56), red);
    EXPECT_EQ(px(198, 58), white);
    EXPECT_EQ(px(201, 61), white);
    // A soldier on its mount: the mount's brown dot 4 pixels lower; the ridden mount draws nothing.
    EXPECT_EQ(px(299, 59), red);
    EXPECT_EQ(px(299, 63), brown);
    EXPECT_EQ(px(50, 90), 0u);
    EXPECT_EQ(px(150, 88), 0u);
    EXPECT_EQ(px(250, 90), 0u);

    // Dropped, the heavy object is grey again; a castle with a team shows.
    heavy.hdr = nullptr;
    castle.bt_team = 1;
    world.DrawMapDot(heavy);
    world.DrawMapDot(castle);
    EXPECT_EQ(px(250, 90), 0xFF656565u);
    EXPECT_EQ(px(150, 86), red);
}

TEST_F(MiniMapTest, AStageWithoutWidthOrDepthDrawsNothing) {
    ObjH& me = human(0, 1000, 300, 0, 0);
    world.right = world.left;
    world.DrawMapDot(me);
    world.right = 3400;
    world.boty2 = 0;
    world.DrawMapDot(me);
    for (int y = 0; y < 120; y += 3)
        for (int x = 0; x < 340; x += 3) ASSERT_EQ(px(x, y), 0u) << x << "," << y;
    world.drawMapC = 0;
    world.MiniMapFrame();
    EXPECT_EQ(world.drawMapC, 1);
}

}  // namespace
}  // namespace world_tick
