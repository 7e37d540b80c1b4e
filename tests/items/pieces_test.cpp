// Break-up into pieces: debris per piece kind, alternating sides, speeds from the random table, the
// start point in the middle of the body, the dust; and items made from a frame's creation points.
#include "items/ItemFixture.h"

namespace items {
namespace {

std::vector<ObjE*> debris(World& w) {
    std::vector<ObjE*> out;
    for (Obj* o : w.objZ)
        if (auto* e = dynamic_cast<ObjE*>(o)) out.push_back(e);
    return out;
}

TEST_F(ItemTest, PiecesFlyToAlternateSidesWithSpeedsFromTheTable) {
    ObjI& sword = item(kSword, C::_ground, 1000, 0, 300);
    sword.landY = 40;
    sword.CreatePieces();
    EXPECT_TRUE(queued(kSwordBreakSfx));
    const auto e = debris(world);
    ASSERT_EQ(e.size(), 3u);  // two pieces and the dust
    // Draws 0.0, 0.1, 0.2 for the first piece (to the left), 0.3, 0.4, 0.5 for the second.
    EXPECT_DOUBLE_EQ(e[0]->vy, -20);
    EXPECT_DOUBLE_EQ(e[0]->vx, -2.4);
    EXPECT_DOUBLE_EQ(e[0]->vo, -7);
    EXPECT_DOUBLE_EQ(e[1]->vy, -23);
    EXPECT_DOUBLE_EQ(e[1]->vx, 3.6);
    EXPECT_DOUBLE_EQ(e[1]->vo, 10);
    // A head start from the middle of the body (cx 10 to its front).
    EXPECT_DOUBLE_EQ(e[0]->x, 1010 - 8 * 2.4);
    EXPECT_DOUBLE_EQ(e[0]->y, -40);
    EXPECT_EQ(e[0]->o, -35);
    EXPECT_EQ(e[0]->landY, 40);
    EXPECT_TRUE(e[0]->gravitable);
    EXPECT_EQ(e[0]->fi, 7);
    EXPECT_EQ(e[1]->fi, 7);
    // The dust: at the start point, 2 in front, at the item's height.
    EXPECT_EQ(e[2]->x, 1010);
    EXPECT_EQ(e[2]->z, 302);
    EXPECT_EQ(e[2]->y, 0);
    EXPECT_FALSE(e[2]->gravitable);
    EXPECT_EQ(Data::Global::rp, 6);
    EXPECT_EQ(sword.dir, -1);
}

TEST_F(ItemTest, TheSideOfTheNextPieceCarriesOverToTheNextBreakUp) {
    ObjI& crate = item(kCrate, C::_ground);
    crate.CreatePieces();
    crate.CreatePieces();
    const auto e = debris(world);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_LT(e[0]->vx, 0);
    EXPECT_GT(e[2]->vx, 0);
}

TEST_F(ItemTest, APieceOfAnItemFacingLeftStartsToTheLeftOfIt) {
    ObjI& sword = item(kSword, C::_ground, 1000, 0, 300, 1);
    sword.CreatePieces();
    const auto e = debris(world);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[2]->x, 990);
    EXPECT_EQ(e[0]->facing, 1);
}

TEST_F(ItemTest, AKindWithoutPiecesBreaksSilently) {
    ObjI& castle = item(kCastle, C::_sky);
    castle.sfxBreak = 5;
    castle.CreatePieces();
    EXPECT_TRUE(debris(world).empty());
    EXPECT_TRUE(world.sfxQueue.empty());
    EXPECT_EQ(Data::Global::rp, 0);
}

TEST_F(ItemTest, AFrameCreationPointMakesAnArmedItemThatGoesDiagonallyLikeItsMaker) {
    // A thrower item whose frame makes a sword to its front, flying, owned by the maker's owner.
    auto& g = sprite.s.group(21);
    g.type = C::_itemType_blast;
    g.ite_gr = 0;
    g.ite_dura = 5;
    Frame& f = sprite.fr(50, true, false);
    auto p = std::make_shared<Data::Pt>();
    p->x = 40;
    p->y = -10;
    p->z = 5;
    p->ai = C::_sky;
    p->int1 = kSword;
    p->vx = 20;
    p->vy = -3;
    p->vz = 1;
    p->o = 45.7;
    f.cre = std::vector<std::shared_ptr<Data::Pt>>{p};
    sprite.s.action(21, C::_basic, C::_bla_sky, &f, "maker");
    // The sword's sky frame gets a body box so that its attack is armed at once.
    ItemSprite::bodyOf(*sprite.s.spt->actionGroup[kSword]->action[0][C::_sky]->frame, -25, 25);
    sprite.s.group(kSword).ite_atk1 = 12;

    ObjH& owner = character(500);
    ObjI& maker = item(21, C::_bla_sky, 1000, -100, 300, 1, 2);
    maker.aOwner = &owner;
    maker.vz0 = -4;  // thrown up-screen
    const std::size_t before = world.objZ.size();
    tick();
    ASSERT_EQ(world.objZ.size(), before + 1);
    auto* made = dynamic_cast<ObjI*>(world.objZ.back());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, 960);  // facing left: mirrored
    EXPECT_EQ(made->facing, 1);
    EXPECT_EQ(made->y, -110);
    EXPECT_EQ(made->z, 305);
    EXPECT_DOUBLE_EQ(made->vx, -20 * Obj::diaDivCre);
    EXPECT_DOUBLE_EQ(made->vz, 1 - 20 * Obj::zDiaDivCre);
    EXPECT_DOUBLE_EQ(made->vz0, made->vz);
    EXPECT_EQ(made->vy, -3);
    EXPECT_EQ(made->o, 45);
    EXPECT_EQ(made->team, 2);
    EXPECT_EQ(made->aTeam, 2);
    EXPECT_EQ(made->aOwner, &owner);
    EXPECT_TRUE(made->useAb);
    EXPECT_EQ(made->ab->ref, 12);
    EXPECT_EQ(made->ab->x1, -25);
    // Only on the first tick of the frame.
    tick();
    EXPECT_EQ(world.objZ.size(), before + 1);
}

TEST_F(ItemTest, ABlastThatVanishesOnLandingMakesNothingFromItsCreationPoints) {
    auto& g = sprite.s.group(21);
    g.type = C::_itemType_blast;
    g.ite_gr = 1;
    g.ite_dura = 5;
    Frame& f = sprite.fr(50, true, false);
    auto p = std::make_shared<Data::Pt>();
    p->int1 = kSword;
    p->ai = C::_sky;
    f.cre = std::vector<std::shared_ptr<Data::Pt>>{p};
    sprite.s.action(21, C::_basic, C::_bla_sky, &f, "maker");
    ObjI& maker = item(21, C::_bla_sky, 1000, -2, 300, 0, 2);
    maker.vy = 10;
    const std::size_t before = world.objZ.size();
    tick();
    EXPECT_TRUE(maker.deleted);
    EXPECT_EQ(world.objZ.size(), before - 1);  // gone, and nothing made by the released blast
}

TEST_F(ItemTest, AnEffectItemFollowsItsActorUntilItsActionEnds) {
    auto& g = sprite.s.group(22);
    g.type = C::_itemType_effect;
    g.ite_gr = 0;
    Frame& a = sprite.fr(3, false, true, C::_fSpec_Zminus80);
    sprite.fr(3, true);
    sprite.s.action(22, C::_basic, C::_sky, &a, "aura");
    ObjH& actor = character(700, 400);
    ObjI& aura = item(22, C::_sky, 0, 0, 0);
    aura.attachO2 = &actor;
    aura.attachx = 10;
    aura.attachy = -50;
    aura.attachz = 3;
    aura.landY = 0;
    tick();
    EXPECT_EQ(aura.x, 710);
    EXPECT_EQ(aura.z, 403);
    EXPECT_EQ(aura.y, -50);
    // Small height changes of the actor are ignored; leaving the depth list is not leaving.
    actor.y = -20;
    actor.x = 800;
    actor.inObjZ = false;
    tick();
    EXPECT_EQ(aura.x, 810);
    EXPECT_EQ(aura.y, -50);
    int ticks = 2;
    while (!aura.deleted && ticks < 20) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 8);  // both frames played to their end
}

}  // namespace
}  // namespace items
