// Binding a stage: limits, walkable band and army map; the old stage's pieces and flags leave
// play; the region under a ground point.
#include <memory>
#include <vector>

#include "Data/Bg.h"
#include "Data/Bg_keypoint.h"
#include "Data/Bg_region.h"
#include "Data/Bg_team_ai.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "battle_objects/BattleFixture.h"

namespace army {
namespace {

using namespace Game;

// Binds small hand-made stages with SetBg and checks what the world derives from them. The helpers
// fill in only the raw fields of key points, plans and regions; SetBg works out the rest and
// shares the same lists with World and Obj. Further tests look up regions by ground point, bind a
// stage without regions, swap stages while pieces and a flag are in play, and pass no stage at
// all.
std::shared_ptr<Data::Bg_keypoint> keypoint(int x, int z) {
    auto k = std::make_shared<Data::Bg_keypoint>();
    k->x = x;
    k->z = z;
    return k;
}

std::shared_ptr<Data::Bg_team_ai> plan(int start) {
    auto p = std::make_shared<Data::Bg_team_ai>();
    p->start_pt = start;
    return p;
}

// Leaves the far bounds x2 and z2 and the centre mx and mz unset, because SetBg derives them. A
// region is not ready for a lookup until its stage is bound.
std::shared_ptr<Data::Bg_region> region(int x, int z, int w, int h) {
    auto r = std::make_shared<Data::Bg_region>();
    r->x = x;
    r->z = z;
    r->w = w;
    r->h = h;
    return r;
}

using StageBinding = battle_objects::BattleTest;

TEST_F(StageBinding, LimitsBandAndArmyMapFollowTheStage) {
    // Stale limits, and below a flag saying the pieces are already made, so the zeros and the
    // false expected later must come from SetBg.
    world.left = world.leftTarget = 77;
    world.objBgGened = true;
    auto stage = std::make_shared<Data::Bg>();
    stage->w = 1200;
    stage->h = 1148;
    stage->topY2 = 300;
    stage->botY2 = 1300;
    // For the first region x2 = 10 + 5 = 15 and z2 = 20 + 9 = 29; its centre, 12.5 and 24.5, is
    // cut to 12 and 24.
    stage->region = {region(10, 20, 5, 9), region(100, 0, 50, 40)};
    stage->keypoint = {keypoint(1, 2)};
    stage->team_ai = {plan(0)};

    world.SetBg(stage);

    EXPECT_EQ(world.bg, stage);
    EXPECT_FALSE(world.objBgGened) << "the new stage's pieces are made on a later update";
    for (int v : {world.left, world.leftFrom, world.leftTarget, world.leftTarget2}) EXPECT_EQ(v, 0);
    // Twice the stage's width: 2 x 1200.
    for (int v : {world.right, world.rightFrom, world.rightTarget, world.rightTarget2}) EXPECT_EQ(v, 2400);
    EXPECT_EQ(world.topy2, 300);
    EXPECT_EQ(world.boty2, 1300);
    EXPECT_EQ(world.boty_topy_2, 1000);
    EXPECT_EQ(world.bgh2, 2296);
    EXPECT_DOUBLE_EQ(world.mapsyr, 0.5);

    // The stage's own region object, not a copy: SetBg writes the derived bounds into the stage it
    // is given.
    const Data::Bg_region& odd = *stage->region[0];
    EXPECT_EQ(odd.x2, 15);
    EXPECT_EQ(odd.z2, 29);
    EXPECT_EQ(odd.mx, 12) << "the centre is truncated";
    EXPECT_EQ(odd.mz, 24);
    EXPECT_EQ(World::region, stage->region);
    ASSERT_TRUE(Obj::region);
    EXPECT_EQ(*Obj::region, stage->region);
    EXPECT_EQ(World::keypoint, stage->keypoint);
    EXPECT_EQ(*Obj::keypoint, stage->keypoint);
    EXPECT_EQ(World::team_ai, stage->team_ai);
    EXPECT_EQ(*Obj::team_ai, stage->team_ai);

    // Moves the current limit, its start and both targets together, so no slide from an older
    // limit is left over.
    world.SetLeft(40);
    world.SetRight(900);
    for (int v : {world.left, world.leftFrom, world.leftTarget, world.leftTarget2}) EXPECT_EQ(v, 40);
    for (int v : {world.right, world.rightFrom, world.rightTarget, world.rightTarget2}) EXPECT_EQ(v, 900);
}

TEST_F(StageBinding, RegionLookup) {
    auto stage = std::make_shared<Data::Bg>();
    // 0: x 0..100, 1: x 100..150 (both z 0..100), 2: far away.
    stage->region = {region(0, 0, 100, 100), region(100, 0, 50, 100), region(5000, 5000, 10, 10)};
    world.SetBg(stage);
    struct Case {
        int x, z, want;
    } cases[] = {
        {50, 50, 0},
        {100, 50, 0} /* shared edge: the lowest index */,
        {101, 50, 1},
        {150, 100, 1} /* bounds inclusive */,
        {151, 50, 0} /* outside every region */,
        {5005, 5010, 2},
        {-1, 0, 0},
    };
    // A point outside every region gives 0, the same answer as a point in region 0, so a caller
    // cannot tell the two apart.
    for (const Case& c : cases) EXPECT_EQ(world.GetRegionFromPoint(c.x, c.z), c.want) << c.x << "," << c.z;
}

TEST_F(StageBinding, AStageWithoutRegionsGetsTheCatchAllRegion) {
    world.SetBg(std::make_shared<Data::Bg>());
    ASSERT_EQ(World::region.size(), 1u);
    const Data::Bg_region& r = *World::region[0];
    EXPECT_EQ(r.x, -9999);
    EXPECT_EQ(r.x2, 999999);
    // A fixed value, not the middle of the bounds, which would be (-9999 + 999999) / 2 = 495000.
    EXPECT_EQ(r.mx, 100);
    ASSERT_EQ(r.near.size(), 12u);
    EXPECT_TRUE(r.near[0].toBoolean());
    EXPECT_FALSE(r.near[1].toBoolean());
    EXPECT_EQ(world.GetRegionFromPoint(-5000, 90000), 0);
    EXPECT_EQ(Obj::region->size(), 1u);
}

TEST_F(StageBinding, TheOldStagesPiecesAndFlagsLeavePlayEntirely) {
    auto sprite = battle_objects::standardSprite();
    Obj& piece = world.NewObj("piece", nullptr);
    piece.type = Data::Spt::OBJBG;
    // The piece goes into the drawing list alone, while the flag and its bearer below are also in
    // obj and objHash. inObjZ is set by hand to match, since pushing to the list does not do it.
    world.objZ.push_back(&piece);
    piece.inObjZ = true;
    ObjI& flag = world.NewObjI("flag", sprite);
    flag.ite_type = C::_itemType_flag;
    ObjH& bearer = world.NewObjH("bearer", sprite);
    for (Obj* o : {static_cast<Obj*>(&flag), static_cast<Obj*>(&bearer)}) {
        world.AddObjToObj(*o);
        world.objZ.push_back(o);
        o->inObjZ = true;
        world.objHash[o->id] = o;
    }
    bearer.flagObj = &flag;

    world.SetBg(std::make_shared<Data::Bg>());

    const std::vector<Obj*> left{&bearer};
    EXPECT_EQ(world.objZ, left);
    EXPECT_EQ(world.obj, left) << "a flag kept in obj would still collide unseen";
    EXPECT_EQ(world.objHash.count("flag"), 0u);
    EXPECT_EQ(world.objHash.count("bearer"), 1u);
    // Read after the switch, so the objects must outlive their removal from the lists.
    EXPECT_FALSE(flag.inObj || flag.inObjZ || piece.inObjZ);
    // The bearer stays in play and must not keep pointing at a flag that has left it.
    EXPECT_EQ(bearer.flagObj, nullptr);
}

TEST_F(StageBinding, NoStageLeavesTheBindingAsItWas) {
    auto stage = std::make_shared<Data::Bg>();
    stage->w = 500;
    world.SetBg(stage);
    // A null stage is ignored, so the limit from the first stage stays at 2 x 500 = 1000.
    world.SetBg(nullptr);
    EXPECT_EQ(world.bg, stage);
    EXPECT_EQ(world.right, 1000);
}

}  // namespace
}  // namespace army
