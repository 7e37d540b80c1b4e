// Character physics and guard values: the frame's impulse, motion, gravity, ground friction and
// landing, tick by tick, and the guard values of a frame.
#include <memory>

#include "Data/Body.h"
#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

// A character standing on the ground (landY 0) in an action of one frame that a case shapes.
struct Rig {
    // The rig holds the builder, while fr, act and h are plain pointers. The character was created
    // by the World passed in, so a rig must not be used once that World is gone; the tests declare
    // the World first for this reason.
    SpriteBuilder b;
    Frame* fr;
    Data::Action* act;
    ObjH* h;
    explicit Rig(World& w) {
        fr = &b.frame();
        act = &b.action(0, C::_basic, C::_stand, fr, "stand");
        h = &w.NewObjH("h", b.spt);
        h->SetA(0, C::_basic, C::_stand);
        // These fields are set by hand after SetA, so nothing that entering the action did to them
        // can leak into a case. With dur 0 and both nextAi and stunAi at -1, the next Physics call
        // is one that gives the frame's impulse; a case that wants no impulse changes one of the
        // three.
        h->x = 0;
        h->y = 0;
        h->z = 0;
        h->landY = 0;
        h->foot = 0;
        h->dur = 0;
        h->nextAi = -1;
        h->stunAi = -1;
    }
};

// The frame's speed is a minimum in the facing direction, not something added on: 8 facing left
// gives -8 from rest, leaves -12 alone and turns an opposite motion round. Holding up or down
// splits the speed between the two ground axes, so 20 becomes 14 across and 7 in depth.
TEST_F(BattleTest, TheFrameImpulseOnItsFirstTick) {
    struct Case {
        const char* what;
        int facing;
        double fvx, fvy;
        int fSpec, special;
        bool up, down;
        double vx0, vy0, vz0;
        int dur, stunAi, nextAi;
        double wantVx, wantVy, wantVz;
    };
    const int none = -1;
    // With an upward frame speed the split is different: 20 gives 18 across and 4.5 in depth.
    // Halving comes before the split, so 20 is taken as 10 and yields 7 and 3.5. The last three
    // rows each break one condition for the impulse: dur past 0, a deferred stun action, or an
    // action already queued.
    const Case cases[] = {
        {"walk left", 1, 8, 0, 0, none, false, false, 0, 0, 0, 0, -1, -1, -8, 0, 0},
        {"already faster left", 1, 8, 0, 0, none, false, false, -12, 0, 0, 0, -1, -1, -12, 0, 0},
        {"diagonal up", 0, 20, 0, 0, none, true, false, 0, 0, 0, 0, -1, -1, 14, 0, -7},
        {"diagonal down", 0, 20, 0, 0, none, false, true, 0, 0, 0, 0, -1, -1, 14, 0, 7},
        {"up and down: up wins", 0, 20, 0, 0, none, true, true, 0, 0, 0, 0, -1, -1, 14, 0, -7},
        {"diagonal dash up", 0, 20, -30, 0, none, true, false, 0, 0, 0, 0, -1, -1, 18, -30, -4.5},
        {"diagonal facing left", 1, 20, 0, 0, none, false, true, 0, 0, 0, 0, -1, -1, -14, 0, 7},
        {"faster motion kept", 0, 20, 0, 0, none, false, false, 40, 0, 0, 0, -1, -1, 40, 0, 0},
        {"opposite motion turned", 0, 20, 0, 0, none, false, false, -30, 0, 0, 0, -1, -1, 20, 0, 0},
        {"depth kept when faster", 0, 20, 0, 0, none, true, false, 0, 0, -9, 0, -1, -1, 14, 0, -9},
        {"no depth", 0, 20, 0, C::_fSpec_notDz, none, true, false, 0, 0, 0, 0, -1, -1, 20, 0, 0},
        {"run speed action", 0, 20, 0, 0, C::_spec_runVx, false, false, 3, 0, 0, 0, -1, -1, 3, 0, 0},
        {"take-off backward facing left", 1, 0, -50, 0, none, false, false, 30, 0, 0, 0, -1, -1, 20, -50, 0},
        {"take-off backward facing right", 0, 0, -50, 0, none, false, false, -30, 0, 0, 0, -1, -1, -20, -50,
         0},
        {"take-off forward", 0, 0, -50, 0, none, false, false, 30, -60, 0, 0, -1, -1, 30, -60, 0},
        {"push down", 0, 0, 15, 0, none, false, false, 0, 5, 0, 0, -1, -1, 0, 15, 0},
        {"push down slower", 0, 0, 15, 0, none, false, false, 0, 20, 0, 0, -1, -1, 0, 20, 0},
        {"half", 0, 20, 0, C::_fSpec_halfDx, none, false, true, 0, 0, 0, 0, -1, -1, 7, 0, 3.5},
        {"stop", 0, 0, 0, C::_fSpec_stopVxy, none, false, false, 5, 0, 3, 0, -1, -1, 0, 0, 0},
        {"later tick", 1, 8, -20, 0, none, false, false, 0, 0, 0, 1, -1, -1, 0, 0, 0},
        {"behind a hit stun", 1, 8, -20, 0, none, false, false, 0, 0, 0, 0, 3, -1, 0, 0, 0},
        {"action chosen", 1, 8, -20, 0, none, false, false, 0, 0, 0, 0, -1, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh World for each row keeps the mount and character of one row out of the next.
        World w;
        Rig r(w);
        // A rider is moved by its mount, which leaves the impulse alone to look at.
        Obj& mount = w.NewObj("mount", standardSprite());
        ObjH& h = *r.h;
        h.rid = &mount;
        r.fr->vx = c.fvx;
        r.fr->vy = c.fvy;
        r.fr->fSpec = c.fSpec;
        r.act->special = c.special;
        h.facing = c.facing;
        h.pU = c.up;
        h.pD = c.down;
        h.vx = c.vx0;
        h.vy = c.vy0;
        h.vz = c.vz0;
        h.dur = c.dur;
        h.stunAi = c.stunAi;
        h.nextAi = c.nextAi;
        h.Physics();
        EXPECT_DOUBLE_EQ(h.vx, c.wantVx);
        EXPECT_DOUBLE_EQ(h.vy, c.wantVy);
        EXPECT_DOUBLE_EQ(h.vz, c.wantVz);
        // The rider stays where its mount put it.
        EXPECT_EQ(h.y, 0);
        EXPECT_EQ(h.ax, 0);
        EXPECT_EQ(h.az, 0);
    }
}

// The position moves by the old velocity before gravity changes it: rising at -30 from 0 gives y
// -30 and then vy -23. Friction takes 1.6 across and 1.05 in depth, stopping at zero rather than
// reversing, and does not act even one unit above the ground.
TEST_F(BattleTest, OneTickOfMotionGravityFrictionAndLanding) {
    struct Case {
        const char* what;
        double y0;
        int foot;
        bool onGround;
        int fSpec;
        double vx0, vy0, vz0;
        double wantY, wantVx, wantVy, wantVz, wantLandVx;
    };
    // Landing cuts the ground speeds to a third, 9 and 6 to 3 and 2, with no braking in that tick.
    // A ground frame also clears vy. An air frame keeps vy at 20 and stores the earlier 9 in
    // landVx, leaving that to whatever handles the landing. The foot offset counts too: foot 40
    // stops at y -40.
    const Case cases[] = {
        {"standing still", 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, -1},
        {"slow stops", 0, 0, true, 0, 1.0, 0, 0.5, 0, 0, 0, 0, -1},
        {"braked left", 0, 0, true, 0, -5, 0, -2, 0, -3.4, 0, -0.95, -1},
        {"braked right", 0, 0, true, 0, 5, 0, 2, 0, 3.4, 0, 0.95, -1},
        {"sliding", 0, 0, true, C::_fSpec_noFriction, 5, 0, 2, 0, 5, 0, 2, -1},
        {"one unit up", -1, 0, true, 0, 5, 0, 0, -1, 5, 7, 0, -1},
        {"rising", 0, 0, true, 0, 5, -30, 0, -30, 5, -23, 0, -1},
        {"in the air on a raised foot", -50, 40, false, 0, 0, 5, 0, -45, 0, 12, 0, -1},
        {"landing on a ground frame", -10, 0, true, 0, 9, 20, 6, 0, 3, 0, 2, -1},
        {"landing on an air frame", -50, 40, false, 0, 9, 20, 6, -40, 3, 20, 2, 9},
        {"below the ground, not falling", 5, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Rig r(w);
        ObjH& h = *r.h;
        r.fr->onGround = c.onGround;
        r.fr->fSpec = c.fSpec;
        h.dur = 1;  // no impulse
        h.y = c.y0;
        h.foot = c.foot;
        h.vx = c.vx0;
        h.vy = c.vy0;
        h.vz = c.vz0;
        // No landing in the table produces -1, so finding it afterwards shows that landVx was not
        // written.
        h.landVx = -1;
        h.Physics();
        EXPECT_DOUBLE_EQ(h.y, c.wantY);
        EXPECT_DOUBLE_EQ(h.vx, c.wantVx);
        EXPECT_DOUBLE_EQ(h.vy, c.wantVy);
        EXPECT_DOUBLE_EQ(h.vz, c.wantVz);
        EXPECT_DOUBLE_EQ(h.landVx, c.wantLandVx);
        // The displacement is the velocity before braking; the tick applies it later.
        EXPECT_DOUBLE_EQ(h.ax, c.vx0);
        EXPECT_DOUBLE_EQ(h.az, c.vz0);
        EXPECT_EQ(h.x, 0);
    }
}

// Runs the frame for ticks ticks the way the character tick does: Physics, then the frame's tick
// count, then the displacement applied.
void runTicks(ObjH& h, int ticks) {
    for (int t = 0; t < ticks; ++t) {
        // Clearing the queue matters, since Physics withholds the impulse when an action is
        // already chosen. Counting dur after Physics lets the first call see 0 and later calls see
        // a frame already begun.
        h.nextAi = -1;
        h.Physics();
        ++h.dur;
        h.x += h.ax;
        h.z += h.az;
        h.ax = h.az = 0;
    }
}

TEST_F(BattleTest, AFrameHeldForSeveralTicksGivesItsImpulseOnce) {
    Rig r(world);
    ObjH& h = *r.h;
    r.fr->vx = 8;
    h.facing = 1;
    runTicks(h, 4);
    // -8, then braked by 1.6 each tick on the ground.
    EXPECT_NEAR(h.x, -8 - 6.4 - 4.8 - 3.2, 1e-9);
    EXPECT_NEAR(h.vx, -1.6, 1e-9);
    // The fifth tick still moves by the remaining 1.6, from -22.4 to -24, and its braking brings
    // the speed to zero. The sixth adds nothing, so the impulse has not come back.
    runTicks(h, 2);
    EXPECT_EQ(h.vx, 0);
    EXPECT_NEAR(h.x, -24, 1e-9);
}

TEST_F(BattleTest, AJumpRisesFallsAndLandsExactlyOnTheGround) {
    Rig r(world);
    ObjH& h = *r.h;
    r.fr->vy = -40;
    r.fr->vx = 12;
    world.gravity = 7;
    std::vector<double> heights;
    int ticks = 0;
    do {
        runTicks(h, 1);
        heights.push_back(h.y);
        // The tick limit ends the loop if the character never comes down, so a broken landing
        // fails the comparison below instead of hanging.
        ++ticks;
    } while (h.y + h.foot < h.landY && ticks < 100);
    // The steps between heights are the speeds -40, -33, -26 and so on, 7 more each tick. The
    // thirteenth would be 44, from -18 to 26, which is below the ground, so the height is set to
    // 0.
    const std::vector<double> want = {-40, -73, -99, -118, -130, -135, -133, -124, -108, -85, -55, -18, 0};
    EXPECT_EQ(heights, want);
    EXPECT_EQ(h.vy, 0);  // the frame is marked on the ground
    // 12 to the right for twelve ticks in the air, then a third of it on landing.
    EXPECT_DOUBLE_EQ(h.vx, 4);
    // Thirteen steps of 12, not twelve: the landing tick still moves by the speed it had before
    // the cut to a third.
    EXPECT_DOUBLE_EQ(h.x, 12 * 13);
    // On the ground it now brakes.
    runTicks(h, 1);
    EXPECT_DOUBLE_EQ(h.vx, 4 - 1.6);
}

TEST_F(BattleTest, ObjectsOnARisingCharacterRiseWithIt) {
    Rig r(world);
    ObjH& h = *r.h;
    Obj& box = world.NewObj("box", standardSprite());
    box.y = -200;
    h.standedBy = {&box};
    h.vy = -30;
    // With dur past 0 the frame's impulse cannot alter the -30, so the box has to rise by exactly
    // that much.
    h.dur = 1;
    h.Physics();
    EXPECT_EQ(box.y, -230);
    EXPECT_EQ(h.standedO, &box);
    // Moving down must not carry the box along: it stays at -230 when the character has a downward
    // speed.
    h.vy = 10;
    h.Physics();
    EXPECT_EQ(box.y, -230);
}

TEST_F(BattleTest, PhysicsOutOfPlayDoesNothing) {
    Rig r(world);
    ObjH& h = *r.h;
    h.vy = 10;
    h.y = -50;
    h.world = nullptr;
    h.Physics();
    EXPECT_EQ(h.y, -50);
    // The world is put back before the frame is taken away, so each missing pointer is tested
    // alone. Both calls must return before the speed of 10 moves y.
    h.world = &world;
    h.f = nullptr;
    h.Physics();
    EXPECT_EQ(h.y, -50);
}

// Front and back are handled apart, each taking the larger of the group's value and the first
// body's. For shields 0.5 and 0.2 and a body of 0.8 and 0.1, the result is 0.8 and 0.2. With the
// default body in use, the frame's own bodies are ignored.
TEST_F(BattleTest, GuardValuesComeFromTheGroupRaisedByTheFirstBody) {
    struct Case {
        const char* what;
        double shield0, shield1;
        bool useDefBody;
        int bodies;
        double bodyG0, bodyG1;
        double want0, want1;
    };
    const Case cases[] = {
        {"default body", 0.5, 0.2, true, 1, 0.9, 0.9, 0.5, 0.2},
        {"no body", 0.5, 0.2, false, 0, 0, 0, 0.5, 0.2},
        {"body raises front", 0.5, 0.2, false, 1, 0.8, 0.1, 0.8, 0.2},
        {"body raises back", 0.5, 0.2, false, 1, 0.3, 0.6, 0.5, 0.6},
        {"only the first body counts", 0, 0, false, 2, 0.4, 0.3, 0.4, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Rig r(w);
        ObjH& h = *r.h;
        h.ag->shield0 = c.shield0;
        h.ag->shield1 = c.shield1;
        r.fr->UseDefBody = c.useDefBody;
        for (int i = 0; i < c.bodies; ++i) {
            auto body = std::make_shared<Data::Body>();
            // Later bodies get 1, above every value expected here, so counting one of them by
            // mistake would show at once.
            body->g0 = i == 0 ? c.bodyG0 : 1;
            body->g1 = i == 0 ? c.bodyG1 : 1;
            r.fr->body.push_back(body);
        }
        h.g0 = h.g1 = 7;  // last tick's values do not carry over
        h.CalcGuard();
        EXPECT_DOUBLE_EQ(h.g0, c.want0);
        EXPECT_DOUBLE_EQ(h.g1, c.want1);
    }
}

}  // namespace
}  // namespace battle_objects
