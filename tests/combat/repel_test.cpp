// Two bodies in contact push apart by weight; soldiers, stunned characters, dash attacks, buildings,
// gates and fences change who is pushed and how.
#include <cmath>

#include "battle_objects/BattleFixture.h"
#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

// Each test places two bodies in contact and calls CheckRepel on that pair alone, then reads the
// push from ax and az. The push is added to these fields and x itself is not compared, so a test
// that reuses a character clears them first. The frames are created with the fixture and get their
// bodies in SetUp, before any character uses them.
class Repel : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        addBody(body);  // 80 wide, 60 thick, 200 high: contact within 68 along x, 48 along z
        addBody(wide, -100, 100).w = 200;
    }
    Frame& body = frame();
    Frame& wide = frame();
};

TEST_F(Repel, SharesOfThePushByWeightAndTheLimitPerTick) {
    struct Row {
        const char* name;
        double weight1, weight2;
        int x1;  // o1's x; o2 stands at 500
        Frame* f;
        double ax1, ax2;
    };
    // The overlap is shared in inverse proportion to weight. At 540 against 500 it is 68 - 40 =
    // 28, so equal weights move 14 each. Equal centres count as 1 apart, giving 67, which is cut
    // to the limit of 50. With weights 3 and 1 the heavy body takes a quarter of 50, 12.5, and the
    // light one 37.5.
    const Row rows[] = {
        {"equal weights", 1, 1, 540, &body, 14, -14},
        {"same centre counts as 1 to the right", 1, 1, 500, &body, 25, -25},
        {"o1 left of o2", 1, 1, 460, &body, -14, 14},
        {"deep overlap at most 50", 3, 1, 510, &wide, 12.5, -37.5},
        {"weights summing to 0 share evenly", 0, 0, 540, &body, 14, -14},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        ObjH& o1 = w.NewObjH("o1", sprite, "o1", 1);
        ObjH& o2 = w.NewObjH("o2", sprite, "o2", 2);
        put(o1, r.x1, 300, r.f, 0);
        put(o2, 500, 300, r.f, 0);
        o1.weight = r.weight1;
        o2.weight = r.weight2;
        w.CheckRepel(o1, o2);
        EXPECT_DOUBLE_EQ(o1.ax, r.ax1);
        EXPECT_DOUBLE_EQ(o2.ax, r.ax2);
        // Equal centres and a weight sum of 0 are the cases where a division by zero could give an
        // infinite or undefined push.
        EXPECT_TRUE(std::isfinite(o1.az) && std::isfinite(o2.az));
    }
}

TEST_F(Repel, WhoIsPushed) {
    struct Row {
        const char* name;
        bool soldier1, soldier2;
        int team2;
        int stun2;
        bool pushed;
    };
    const Row rows[] = {
        {"leader walks through its own soldiers", false, true, 1, 0, false},
        {"two soldiers of one side push", true, true, 1, 0, true},
        {"a soldier and an enemy leader push", false, true, 2, 0, true},
        {"stun 5 is still pushed", false, false, 2, 5, true},
        {"stun 6 is not", false, false, 2, 6, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        ObjH& o1 = w.NewObjH("o1", sprite, "o1", 1);
        ObjH& o2 = w.NewObjH("o2", sprite, "o2", r.team2);
        put(o1, 540, 300, &body, 0);
        put(o2, 500, 300, &body, 0);
        o1.isSoldier = r.soldier1;
        o2.isSoldier = r.soldier2;
        o2.stun = r.stun2;
        w.CheckRepel(o1, o2);
        // Reading o1 is enough. In the stun rows it is o2 that is stunned, yet o1 is not pushed
        // either, so the contact is dropped for both.
        EXPECT_EQ(o1.ax != 0, r.pushed);
    }
}

TEST_F(Repel, DepthPushOnlyWhenTheContactIsSteepOrForSoldiers) {
    ObjH& o1 = man("o1", 540, 330, 1, &body);
    ObjH& o2 = man("o2", 500, 300, 2, &body);
    o1.repelable = o2.repelable = true;
    world.CheckRepel(o1, o2);  // diffS = 30 * 68 / 48 / 40 = 1.06: both axes
    EXPECT_DOUBLE_EQ(o1.ax, 14);
    EXPECT_DOUBLE_EQ(o1.az, 9);  // (48 - 30) / 2
    EXPECT_DOUBLE_EQ(o2.az, -9);

    // Without this reset the first push would still be in az and the check for 0 would fail.
    o1.ax = o1.az = o2.ax = o2.az = 0;
    o1.z = o1.iz = 310;  // diffS 0.35: side by side, x only
    world.CheckRepel(o1, o2);
    EXPECT_DOUBLE_EQ(o1.az, 0);
    // One soldier in the pair is enough for a depth push at any angle. The overlap of 38 is cut to
    // 35 and halved, giving 17.5.
    o1.isSoldier = true;
    world.CheckRepel(o1, o2);
    EXPECT_DOUBLE_EQ(o1.az, 17.5);  // 48 - 10 is beyond the limit of 35
}

TEST_F(Repel, DashAttackPassesThroughCharactersButNotBuildings) {
    ObjH& runner = man("r", 540, 300, 1, &body);
    ObjH& other = man("o", 500, 300, 2, &body);
    // The dash is set straight into the action fields. The second call uses the same distance of
    // 40 against a castle, so the kind of object is the one thing that explains the push of 14.
    runner.ati = C::_attack;
    runner.ai = C::_dash_attack;
    world.CheckRepel(runner, other);
    EXPECT_DOUBLE_EQ(runner.ax, 0);
    ObjI& castle = item("castle", 500, 300, 2, C::_itemType_castle, &body);
    world.CheckRepel(runner, castle);
    EXPECT_DOUBLE_EQ(runner.ax, 14);
}

TEST_F(Repel, RunnerStopsAtAnEnemyGateAndTakesItAsTarget) {
    battle_objects::SpriteBuilder b;
    Frame& stand = b.frame();
    // Stopping the runner switches it to run_stop, so the sprite needs that action. All three can
    // share a frame because just the action number is checked.
    b.action(0, C::_basic, C::_stand, &stand, "stand");
    b.action(0, C::_basic, C::_run, &stand, "run");
    b.action(0, C::_basic, C::_run_stop, &stand, "run_stop");
    ObjH& runner = world.NewObjH("r", b.spt, "r", 1);
    runner.SetA(C::_nor, C::_basic, C::_run);
    put(runner, 500, 300, &body, 0);
    // Both speeds start above zero so that the fence clearing them can be seen.
    runner.vx = 30;
    runner.vz = 5;
    ObjI& fence = item("fence", 540, 300, 2, C::_itemType_fence, &body);
    world.CheckRepel(runner, fence);
    EXPECT_EQ(runner.ai, C::_run_stop);
    EXPECT_EQ(runner.vx, 0);  // a fence also takes the speed
    EXPECT_EQ(runner.vz, 0);
    EXPECT_EQ(runner.stucking, 10);
    EXPECT_EQ(runner.tg, &fence);
    EXPECT_DOUBLE_EQ(runner.ax, -14);

    // With the runner's centre right of the gate's, only the push applies.
    ObjH& other = world.NewObjH("o", b.spt, "o", 1);
    other.SetA(C::_nor, C::_basic, C::_run);
    // This runner is 40 to the right of the gate, facing it, and is pushed back by the usual 14
    // while it keeps running.
    put(other, 560, 300, &body, 1);
    ObjI& gate = item("gate", 520, 300, 2, C::_itemType_gate, &body);
    world.CheckRepel(other, gate);
    EXPECT_EQ(other.ai, C::_run);
    EXPECT_DOUBLE_EQ(other.ax, 14);

    // The same side's gate is walked through.
    ObjI& own = item("own", 540, 300, 1, C::_itemType_gate, &body);
    // The gate before left 14 in ax. At 20 apart the bodies overlap, so the 0 comes from the gate
    // being on the runner's own side.
    other.ax = 0;
    world.CheckRepel(other, own);
    EXPECT_DOUBLE_EQ(other.ax, 0);
}

TEST_F(Repel, BeingStuckPassesOn) {
    ObjH& o1 = man("o1", 540, 300, 1, &body);
    ObjH& o2 = man("o2", 500, 300, 2, &body);
    // The other character gets the full 10, not the 3 that are left on the one already stuck.
    o1.stucking = 3;
    o2.stucking = -1;
    world.CheckRepel(o1, o2);
    EXPECT_EQ(o2.stucking, 10);
}

}  // namespace
}  // namespace combat_test
