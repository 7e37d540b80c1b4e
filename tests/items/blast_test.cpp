// Blasts tick by tick: the steered arrow's spread and aim, the boomerang's way out and home, the
// growing ball, homing balls and bats, and how a flight ends: explosions on the ground and on a
// victim, breaking away, vanishing in pieces.
#include "items/ItemFixture.h"

namespace items {
namespace {

struct AimCase {
    const char* name;
    int targetKind;  // 0 none, 1 character, 2 castle
    int castleFacing;
    int tgx, tgz;  // expected aim after the spread is drawn (spread x -3, z -1.2)
};

class ArrowAimTest : public ItemTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ArrowAimTest, ARisingArrowDrawsItsSpreadOnceAndAimsNearItsOwnersTarget) {
    const AimCase& c = GetParam();
    ObjH& owner = character(900);
    Obj& target = world.NewObj("tg", battle_objects::standardSprite());
    target.x = c.targetKind == 2 ? 3000 : 2000;
    target.z = c.targetKind == 2 ? 400 : 500;
    target.facing = c.castleFacing;
    if (c.targetKind == 2) target.ite_type = C::_itemType_castle;
    if (c.targetKind != 0) owner.tg = &target;

    ObjI& arrow = item(kArrow, C::_bla_sky, 1000, -100, 300, 0, 0);
    arrow.aOwner = &owner;
    arrow.vx = 5;
    arrow.vy = -20;
    tick();
    EXPECT_EQ(Data::Global::rp, 2);  // the spread: two draws
    EXPECT_DOUBLE_EQ(arrow.bvx, -3);
    EXPECT_DOUBLE_EQ(arrow.bvz, -1.2);
    EXPECT_EQ(arrow.vx, 14);
    tick();
    EXPECT_EQ(Data::Global::rp, 2);
    if (c.targetKind != 0) {
        EXPECT_EQ(ObjI::tgx, c.tgx);
        EXPECT_EQ(ObjI::tgz, c.tgz);
        EXPECT_EQ(arrow.vx, 16);  // far behind its aim: it speeds up, at most to 16
    } else {
        EXPECT_EQ(arrow.vx, 14);  // no keys held: it keeps its speed
    }
    // It points down as it falls, lands and vanishes in pieces.
    bool pointedDown = false;
    for (int t = 0; t < 40 && !arrow.deleted; ++t) {
        tick();
        if (!arrow.deleted && arrow.vy > 0) pointedDown = pointedDown || arrow.o == 90;
    }
    EXPECT_TRUE(pointedDown);
    EXPECT_TRUE(arrow.deleted);
    EXPECT_EQ(effects(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Blasts, ArrowAimTest,
    ::testing::Values(AimCase{"no_target", 0, 0, 0, 0}, AimCase{"character", 1, 0, 2000 - 240, 500 - 72},
                      AimCase{"castle_facing_left", 2, 1, 3000 + 748 - 72, 400 + 306 - 240},
                      AimCase{"castle_facing_right", 2, 0, 3000 - 748 - 72, 400 + 306 - 240}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, WithoutATargetTheOwnersKeysSteerTheArrow) {
    ObjH& owner = character(900);
    owner.pR = true;
    owner.pU = true;
    ObjI& arrow = item(kArrow, C::_bla_sky, 1000, -300, 300, 0, 0);
    arrow.aOwner = &owner;
    arrow.vy = -40;
    tick();  // spread drawn: vx 14
    tick();
    EXPECT_EQ(arrow.vx, 18);
    EXPECT_EQ(arrow.vz, -2);
}

TEST_F(ItemTest, ABoomerangBrakesTurnsBackAndIsCaughtByItsOwner) {
    ObjH& owner = character(1000);
    owner.mp = 50;
    owner.mMp = 300;
    ObjI& boomerang = item(kBoomer, C::_bla_sky, 1000, -50, 300, 0, 0);
    boomerang.aOwner = &owner;
    boomerang.vx = 30;
    int turnedAt = 0, caughtAt = 0;
    for (int t = 1; t <= 120 && !boomerang.deleted; ++t) {
        const int facing = boomerang.facing;
        tick();
        if (boomerang.deleted) {
            caughtAt = t;
            EXPECT_TRUE(queued(Data::G::sfxSwingSword3));
            break;
        }
        if (boomerang.facing != facing) {
            EXPECT_EQ(turnedAt, 0);
            turnedAt = t;
        }
        if (t == 20) {
            EXPECT_EQ(boomerang.vx, 30);
        }
        if (t == 21) {
            EXPECT_EQ(boomerang.vx, 25);
        }
        if (t == 35) {
            EXPECT_GT(boomerang.vx, 0);
        }
        if (t == 36) {
            EXPECT_EQ(boomerang.vx, -75);
        }
        EXPECT_EQ(boomerang.vy, 0);
    }
    EXPECT_EQ(turnedAt, 33);
    EXPECT_GT(caughtAt, 36);
    EXPECT_EQ(owner.mp, 250);
}

TEST_F(ItemTest, AGrowingBallSpeedsUpAndGrowsThroughItsFourSizes) {
    ObjI& ball = item(kGrowing, C::_bla_sky, 1000, -50, 300, 0, 0);
    const int first = ball.fi;
    std::string sizes;
    for (int t = 1; t <= 40; ++t) {
        tick();
        ASSERT_FALSE(ball.deleted);
        const int size = ball.f->fSpec - C::_fSpec_halvarball;
        // The two frames of the size alternate; it never leaves them but to grow.
        EXPECT_EQ((ball.fi - first) / 2, size) << "tick " << t;
        if (t == 9 || t == 10 || t == 15 || t == 16 || t == 22 || t == 23 || t == 40)
            sizes += std::to_string(size);
    }
    EXPECT_EQ(sizes, "0112233");
    EXPECT_EQ(ball.vx, 60);
}

TEST_F(ItemTest, AHomingBallHomesFor89TicksThenFliesStraightOnSpeedingUp) {
    ObjH& owner = character(500);
    Obj& target = world.NewObj("tg", battle_objects::standardSprite());
    owner.tg = &target;
    ObjI& ball = item(kHoming, C::_bla_sky, 1000, -50, 300, 0, 0);
    ball.aOwner = &owner;
    target.x = 1000;
    target.z = 100000;
    for (int t = 1; t <= 88; ++t) tick();
    EXPECT_EQ(ball.vz, 10);  // homing in depth, held to 10
    EXPECT_EQ(ball.vx, 0);   // level with its target across
    target.z = -100000;
    tick();
    EXPECT_EQ(ball.vz, 9.5);  // tick 89: still homing
    tick();
    EXPECT_EQ(ball.vz, 9.5);  // tick 90: straight on
    EXPECT_EQ(ball.vx, -1.5);
    for (int t = 0; t < 40; ++t) tick();
    EXPECT_EQ(ball.vz, 9.5);
    EXPECT_EQ(ball.vx, -40);
    EXPECT_EQ(ball.f->fSpec, C::_fSpec_chaseball3);  // the largest at top speed
    EXPECT_EQ(ball.facing, 1);
}

TEST_F(ItemTest, AHomingBatOfAPoweredPlayerTiresTenTimesFaster) {
    ObjH& owner = character(500);
    owner.mpu = 400;
    Obj& target = world.NewObj("tg", battle_objects::standardSprite());
    target.x = 5000;
    owner.tg = &target;
    ObjI& bat = item(kBat, C::_bla_sky, 1000, -50, 300, 0, 0);
    bat.aOwner = &owner;
    for (int t = 0; t < 5; ++t) tick();
    EXPECT_EQ(bat.lifeTime, -55);
    for (int t = 0; t < 40; ++t) tick();
    EXPECT_EQ(bat.vx, 35);
    EXPECT_EQ(bat.facing, 0);
}

TEST_F(ItemTest, ABombLandingExplodesFlatAndThrowsDebrisOnEachFrame) {
    ObjI& bomb = item(kBomb, C::_bla_sky, 1000, -10, 300, 0, 0);
    bomb.vy = 20;
    bomb.o = 30;
    tick();
    EXPECT_EQ(bomb.ai, C::_bla_explodeGround);
    EXPECT_TRUE(queued(kBombSfx));
    EXPECT_EQ(bomb.o, 0);
    EXPECT_EQ(bomb.y, 0);
    EXPECT_EQ(bomb.vx, 0);
    EXPECT_FALSE(in(world.obj, &bomb));  // no attack boxes: it hits nothing more
    EXPECT_TRUE(in(world.objZ, &bomb));
    EXPECT_EQ(effects(), 2);
    tick();
    EXPECT_EQ(effects(), 2);
    tick();
    EXPECT_EQ(effects(), 4);  // the second frame's first tick
    tick();
    EXPECT_TRUE(bomb.deleted);
}

TEST_F(ItemTest, ABombThatHitsSticksToItsVictimAndGoesWithIt) {
    ObjH& victim = character(1000, 320);
    ObjI& bomb = item(kBomb, C::_bla_sky, 1100, -50, 300, 0, 0);
    bomb.aedList = {&victim};
    bomb.aedListT = {world.clock};
    bomb.aEnd = true;  // its attack connected
    tick();
    EXPECT_EQ(bomb.ai, C::_bla_explodeAttack);
    EXPECT_EQ(bomb.attachO, &victim);
    EXPECT_EQ(bomb.attachx, 50);  // half the distance to a character
    EXPECT_EQ(bomb.zz, 25);
    EXPECT_EQ(bomb.x, 1050);
    EXPECT_EQ(bomb.y, -75);
    EXPECT_EQ(bomb.z, 325);
    EXPECT_TRUE(bomb.aedList.empty());
    EXPECT_FALSE(in(world.obj, &bomb));

    victim.x = 1200;
    victim.facing = 1;
    tick();
    EXPECT_EQ(bomb.x, 1150);
    EXPECT_EQ(bomb.facing, 1);

    // The victim leaves the scene: the explosion goes with it.
    world.RemoveObjFromObjZ(victim, -1);
    tick();
    EXPECT_TRUE(bomb.deleted);
}

struct FlightEndCase {
    const char* name;
    int group;
    int dura;
    bool aEnd;
    double repelVx;
    bool deleted;   // after the first tick
    int effects;    // debris and dust after the first tick
    int nextState;  // when not deleted
};

class FlightEndTest : public ItemTest, public ::testing::WithParamInterface<FlightEndCase> {};

TEST_P(FlightEndTest, HowAFlightEnds) {
    const FlightEndCase& c = GetParam();
    ObjI& b = item(c.group, C::_bla_sky, 1000, -200, 300, 0, 0);
    b.vx = 10;
    b.dura = c.dura;
    b.aEnd = c.aEnd;
    b.repelVx = c.repelVx;
    tick();
    EXPECT_EQ(b.deleted, c.deleted);
    EXPECT_EQ(effects(), c.effects);
    if (c.deleted) return;
    EXPECT_EQ(b.ai, c.nextState);
    EXPECT_FALSE(in(world.obj, &b));
    EXPECT_EQ(b.dura, b.dura0);  // keeps its full durability while it tumbles
    EXPECT_EQ(Data::Global::rp, 3);
    EXPECT_TRUE(queued(kShardSfx));
    // Away from the push, upward, spinning; gone without debris on touching the ground.
    if (c.repelVx < 0) {
        EXPECT_LT(b.vx, 0);
    }
    if (c.repelVx > 0) {
        EXPECT_GT(b.vx, 0);
    }
    EXPECT_LT(b.vy, 0);
    for (int t = 0; t < 60 && !b.deleted; ++t) tick();
    EXPECT_TRUE(b.deleted);
    EXPECT_EQ(effects(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Blasts, FlightEndTest,
    ::testing::Values(FlightEndCase{"arrow_connected_vanishes", kArrow, 10, true, 0, true, 2, 0},
                      FlightEndCase{"arrow_broken_vanishes", kArrow, 0, false, 0, true, 2, 0},
                      FlightEndCase{"boomerang_that_hits_vanishes", kBoomer, 10, true, 0, true, 0, 0},
                      FlightEndCase{"shard_pushed_left_tumbles_left", kShard, 0, false, -5, false, 0,
                                    C::_bla_breakHit},
                      FlightEndCase{"shard_pushed_right_tumbles_right", kShard, -100, false, 5, false, 0,
                                    C::_bla_breakHit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, AShardLandingBouncesOnInItsDirectionOfFlight) {
    ObjI& shard = item(kShard, C::_bla_sky, 1000, -5, 300, 1, 0);
    shard.vy = 10;
    tick();
    EXPECT_EQ(shard.ai, C::_bla_breakGround);
    EXPECT_EQ(shard.y, -1);
    EXPECT_LT(shard.vy, 0);
    EXPECT_LE(shard.vx, 0);  // facing left: it goes on leftward
    EXPECT_EQ(Data::Global::rp, 3);
    EXPECT_FALSE(in(world.obj, &shard));
}

TEST_F(ItemTest, ABlastWithoutLandBreakFliesOnAtGroundHeight) {
    ObjI& arrow = item(kArrow, C::_bla_sky, 1000, -5, 300, 0, 0);
    arrow.landBreak = false;
    arrow.vy = 30;
    for (int t = 0; t < 5; ++t) tick();
    EXPECT_FALSE(arrow.deleted);
    EXPECT_EQ(arrow.y, 0);
}

}  // namespace
}  // namespace items
