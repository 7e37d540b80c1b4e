// Obstacles and stage bounds in the tick: objects pushed out of outlines, standing on standable
// tops, stopping at walls, projectiles breaking on edges, and everything held inside the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Data/Frame.h"
#include "world_tick/TickFixture.h"

namespace world_tick {
namespace {

// The square 1000..1400 across and 400..800 in depth, walked with its inside on the negative side:
// corner 1 ends the back edge, 2 the right, 3 the front, 4 the left.
std::shared_ptr<Data::Bg_obs> box(int h = 9999, bool stand = false, const std::vector<int>& kinds = {},
                                  const std::vector<bool>& xOnly = {}) {
    // The last point repeats the first to close the square, so five points make four edges. An
    // edge belongs to the point it ends at, which leaves entry 0 of kinds and xOnly without an
    // edge: {0, 0, 0, 0, 3} gives kind 3 to the left edge alone.
    return outline({{1000, 400}, {1400, 400}, {1400, 800}, {1000, 800}, {1000, 400}}, h, stand, kinds, xOnly);
}

TEST(ObstacleOutline, EdgeLinesAreFiniteForEveryOutline) {
    // A zero-length edge gets the zero line; an x-only edge along x pushes along its normal.
    auto o = outline({{0, 0}, {0, 0}, {100, 0}, {100, 50}}, 9999, false, {}, {false, true, true, true});
    // The loop starts at 1 because point 0 ends no edge and so has no line of its own to check.
    for (std::size_t k = 1; k < o->pt.size(); ++k) {
        const auto& p = *o->pt[k];
        for (double v : {p.a, p.b, p.c, p.ra, p.rb}) EXPECT_TRUE(std::isfinite(v)) << "corner " << k;
    }
    EXPECT_EQ(o->pt[1]->a, 0);
    EXPECT_EQ(o->pt[1]->ra, 0);
    // Edge 2 runs along x, so moving a point along x never brings it nearer to the line. A push by
    // horizontal distance would divide by zero here, and the ordinary normal is used in spite of
    // the x-only mark.
    EXPECT_EQ(o->pt[2]->ra, o->pt[2]->a);
    EXPECT_EQ(o->pt[2]->rb, o->pt[2]->b);
    // A steep x-only edge pushes along x by the horizontal distance to its line.
    auto s = outline({{0, 0}, {10, 100}}, 9999, false, {}, {false, true});
    // Moving x by v changes a*x + b*z + c by a*v. A point whose line value is d therefore reaches
    // the line with a shift of d/a, hence the factor 1/a, and rb = 0 leaves its depth alone.
    EXPECT_EQ(s->pt[1]->rb, 0);
    EXPECT_NEAR(s->pt[1]->ra, 1 / s->pt[1]->a, 1e-12);
}

TEST_F(TickTest, ObjectsArePushedOutOfObstaclesOrStandOnThem) {
    struct Case {
        const char* what;
        std::shared_ptr<Data::Bg_obs> obs;
        double x, y, z;
        double xAfter, zAfter;
        int landY;
    };
    // At (1050, 600) the left edge is 50 away, the right 350 and the others 200, so the push goes
    // to x = 1000; at (1200, 420) the back edge is nearest, at 20. With the left edge
    // walk-through, back and front tie at 200 and the back one, earlier in the outline, wins.
    // Height is negative y: a wall of 40 has its top at -40, so y = -50 clears it and y = -30 does
    // not.
    const std::vector<Case> cases = {
        {"on the footprint's edge: not tested", box(), 1000, 0, 600, 1000, 600, 0},
        {"across the nearest edge", box(), 1050, 0, 600, 1000, 600, 0},
        {"out the back", box(), 1200, 0, 420, 1200, 400, 0},
        {"above a low wall", box(40), 1050, -50, 600, 1050, 600, 0},
        {"below the top of a low wall", box(40), 1050, -30, 600, 1000, 600, 0},
        {"inside a standable box", box(60, true), 1050, 0, 600, 1050, 600, -60},
        {"far below a standable top", box(60, true), 1050, 70, 600, 1000, 600, 0},
        {"a walk-through edge is never the nearest", box(9999, false, {0, 0, 0, 0, 3}), 1050, 0, 600, 1050,
         400, 0},
        {"every edge walk-through", box(9999, false, {0, 3, 3, 3, 3}), 1050, 0, 600, 1050, 600, 0},
    };
    world.bg = std::make_shared<Data::Bg>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.bg->obs = {c.obs};
        ObjH& h = human(0, 0, 0);
        place(h, c.x, c.y, c.z);
        // The ground level is set before the check, so an expected landY of 0 means that no top
        // was taken as ground, and -60 is the top of the box of height 60.
        h.landY = 0;
        world.ObsCheck(h);
        EXPECT_DOUBLE_EQ(h.x, c.xAfter);
        EXPECT_DOUBLE_EQ(h.z, c.zAfter);
        // The integer copy has to follow x within the same call, or later code reading ix would
        // still see the object inside the obstacle.
        EXPECT_EQ(h.ix, static_cast<int>(c.xAfter));
        EXPECT_EQ(h.landY, c.landY);
    }
}

TEST_F(TickTest, ARunnerStopsAtAnXOnlyWallInFront) {
    world.bg = std::make_shared<Data::Bg>();
    // The last flag marks the left edge alone as x-only. It is also the nearest edge to x = 1050,
    // so it is the one that pushes.
    world.bg->obs = {box(9999, false, {}, {false, false, false, false, true})};
    for (int facing : {0, 1}) {
        ObjH& h = human(0, 1050, 600, -1, facing);
        h.SetA(0, C::_basic, C::_run);
        world.ObsCheck(h);
        EXPECT_EQ(h.x, 1000);
        // obsx keeps the sign of the push along x. It is the same for both facings; what differs
        // is whether the push opposes the run.
        EXPECT_EQ(h.obsx, -1);
        // The wall is pushing to the left: against a runner facing right.
        EXPECT_EQ(h.ai, facing == 0 ? C::_run_stop : C::_run) << "facing " << facing;
    }
}

TEST_F(TickTest, ProjectilesBreakOnEdgesInsteadOfBeingPushed) {
    Data::Frame plain, boomerang, chasing;
    // The three frames differ in fSpec alone, so any difference between rows with equal speeds and
    // edges comes from that field.
    boomerang.fSpec = C::_fSpec_boomerang;
    chasing.fSpec = 60;
    struct Case {
        const char* what;
        std::vector<int> kinds;
        Data::Frame* f;
        double vy, vz, z;
        int duraAfter;
        double repelVx;
    };
    // A breaking edge sets repelVx to -1 in all three rows, but dura depends on the fall: vy 12
    // gives -100, vy 5 gives 0, and a boomerang keeps its 50. At z = 410 the ordinary back edge is
    // 10 away: vz 6 ends the projectile with dura 0, while vz 2 leaves it whole.
    const std::vector<Case> cases = {
        {"breaking edge, falling fast", {0, 0, 0, 0, 1}, &plain, 12, 0, 600, -100, -1},
        {"breaking edge, falling slowly", {0, 0, 0, 0, 1}, &plain, 5, 0, 600, 0, -1},
        {"breaking edge, boomerang", {0, 0, 0, 0, 1}, &boomerang, 12, 0, 600, 50, -1},
        {"ordinary edge, flying into it along depth", {}, &plain, 5, 6, 410, 0, 0},
        {"ordinary edge, drifting", {}, &plain, 5, 2, 410, 50, 0},
        {"ordinary edge, chasing", {}, &chasing, 5, 6, 410, 50, 0},
        {"kind 2 edges are skipped", {0, 2, 0, 0, 0}, &plain, 5, 6, 410, 50, 0},
    };
    world.bg = std::make_shared<Data::Bg>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.bg->obs = {box(9999, false, c.kinds)};
        ObjI& blast = item(C::_itemType_blast, 1, 1050, c.z);
        blast.f = c.f;
        // Starting from 50 keeps the three outcomes apart: untouched stays 50, a plain break gives
        // 0 and a hard one -100.
        blast.dura = 50;
        blast.vy = c.vy;
        blast.vz = c.vz;
        world.ObsCheck(blast);
        EXPECT_EQ(blast.dura, c.duraAfter);
        EXPECT_EQ(blast.repelVx, c.repelVx);
        EXPECT_EQ(blast.x, 1050);  // never moved
        EXPECT_EQ(blast.z, c.z);
        // The frames are locals of this test, so the pointer is dropped before they go out of
        // scope.
        blast.f = nullptr;
    }
}

TEST_F(TickTest, BuildingsAndFlagsStandInsideObstacles) {
    world.bg = std::make_shared<Data::Bg>();
    world.bg->obs = {box()};
    ObjI& flag = item(C::_itemType_flag, 0, 1050, 600);
    ObjI& gate = item(C::_itemType_gate, 0, 1060, 600);
    // The character is the control: it stands in the same box and is pushed to x = 1000, which
    // shows that the phase did run and passed over the flag and the gate on purpose.
    ObjH& h = human(0, 1070, 600);
    world.ObstaclesAndBounds();
    EXPECT_EQ(flag.x, 1050);
    EXPECT_EQ(gate.x, 1060);
    EXPECT_EQ(h.x, 1000);
}

TEST_F(TickTest, ObjectsAreHeldInsideTheStage) {
    Data::Frame plain, boomerang, chasing;
    boomerang.fSpec = C::_fSpec_boomerang;
    chasing.fSpec = 60;
    enum Kind { Character, Outer, Blast };
    struct Case {
        const char* what;
        Kind kind;
        int mode;
        Data::Frame* f;
        double x, z, vz;
        double xAfter, zAfter;
        int duraAfter;
    };
    // The stage spans x 0 to 4000 and z 300 to 900. With outerBound set, a character may go 1500
    // further in story, so -1600 comes back to -1500 and 5600 to 5500, but a duel holds it at 0. A
    // plain projectile at -801 is put back to -800 and ends. Behind the back line, vz -6 ends it
    // where it is, at z = 290, whereas vz -2 moves it to 300 and spares it.
    const std::vector<Case> cases = {
        {"left of the stage", Character, C::mode_story, &plain, -1, 600, 0, 0, 600, 50},
        {"on the left bound", Character, C::mode_story, &plain, 0, 600, 0, 0, 600, 50},
        {"right of the stage", Character, C::mode_story, &plain, 4001, 600, 0, 4000, 600, 50},
        {"behind the back line", Character, C::mode_story, &plain, 100, 200, 0, 100, 300, 50},
        {"before the front line", Character, C::mode_story, &plain, 100, 950, 0, 100, 900, 50},
        {"outside allowed, story", Outer, C::mode_story, &plain, -1400, 600, 0, -1400, 600, 50},
        {"outside allowed, far left", Outer, C::mode_story, &plain, -1600, 600, 0, -1500, 600, 50},
        {"outside allowed, far right", Outer, C::mode_story, &plain, 5600, 600, 0, 5500, 600, 50},
        {"outside allowed, duel left", Outer, C::mode_duel, &plain, -10, 600, 0, 0, 600, 50},
        {"outside allowed, versus right", Outer, C::mode_vs, &plain, 5400, 600, 0, 5400, 600, 50},
        {"projectile far left", Blast, C::mode_story, &plain, -801, 600, 0, -800, 600, 0},
        {"boomerang far left", Blast, C::mode_story, &boomerang, -801, 600, 0, -800, 600, 50},
        {"projectile out the back", Blast, C::mode_story, &plain, 100, 290, -6, 100, 290, 0},
        {"projectile drifting back", Blast, C::mode_story, &plain, 100, 290, -2, 100, 300, 50},
        {"chasing projectile out the front", Blast, C::mode_story, &chasing, 100, 950, 10, 100, 900, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global::playing_mode = c.mode;
        Obj* o = nullptr;
        if (c.kind == Blast) {
            ObjI& b = item(C::_itemType_blast, 1, 0, 600);
            b.dura = 50;
            o = &b;
        } else {
            ObjH& h = human(0, 0, 600);
            // Character and Outer rows build the same object; this flag is the whole difference
            // between them.
            h.outerBound = c.kind == Outer;
            o = &h;
        }
        o->f = c.f;
        place(*o, c.x, 0, c.z);
        o->vz = c.vz;
        world.BoundCheck(*o);
        EXPECT_EQ(o->x, c.xAfter);
        EXPECT_EQ(o->z, c.zAfter);
        EXPECT_EQ(o->ix, static_cast<int>(c.xAfter));
        EXPECT_EQ(o->iz, static_cast<int>(c.zAfter));
        // Characters have no dura to compare, so the 50 in their rows is filler and is not
        // checked.
        if (auto* b = dynamic_cast<ObjI*>(o)) {
            EXPECT_EQ(b->dura, c.duraAfter);
        }
        o->f = nullptr;
    }
}

TEST_F(TickTest, DamagedEdgeDataPushesNowhere) {
    world.bg = std::make_shared<Data::Bg>();
    auto o = box();
    // Corner 4 ends the left edge, the nearest to x = 1050, so this factor is the one the push
    // would use: 50 times infinity would throw the character out of the world.
    o->pt[4]->ra = std::numeric_limits<double>::infinity();
    world.bg->obs = {o};
    ObjH& h = human(0, 1050, 600);
    world.ObsCheck(h);
    // Both coordinates must stay. A fall back to the next nearest edge would show as a changed z.
    EXPECT_EQ(h.x, 1050);
    EXPECT_EQ(h.z, 600);
}

}  // namespace
}  // namespace world_tick
