// Obstacle geometry: the edge lines and push-out directions, the box, placement by group and
// repeat, the order of the generated lists, and degenerate outlines that must stay finite.
#include <cmath>

#include "stage/StageFixture.h"

namespace stage {
namespace {

class Obstacles : public StageTest {};

struct EdgeCase {
    const char* what;
    int x0, y0, x1, y1;
    bool xro;
    double a, b, c, ra, rb;
};

TEST_F(Obstacles, EdgeLinesAndPushOutDirections) {
    const double s = 1 / 0.6;
    const EdgeCase cases[] = {
        {"along x", 0, 0, 20, 0, false, 0, -1, 0, 0, -1},
        {"down", 20, 0, 20, 20, false, 1, 0, -20, 1, 0},
        {"back along x", 20, 20, 0, 20, false, 0, 1, -20, 0, 1},
        {"slanted", 0, 0, -8, 6, false, 0.6, 0.8, 0, 0.6, 0.8},
        {"slanted, pushed along x", 0, 0, -8, 6, true, 0.6, 0.8, 0, s, 0},
        {"down, pushed along x", 20, 0, 20, 20, true, 1, 0, -20, 1, 0},
        // Degenerate data stays finite.
        {"length 0", 5, 5, 5, 5, false, 0, 0, 0, 0, 0},
        {"length 0, pushed along x", 5, 5, 5, 5, true, 0, 0, 0, 0, 0},
        {"along x, pushed along x", 0, 0, 20, 0, true, 0, -1, 0, 0, -1},
    };
    for (const EdgeCase& c : cases) {
        Bg_obs o;
        o.AddPt(vertex(c.x0, c.y0));
        auto p = vertex(c.x1, c.y1, c.xro);
        o.AddPt(p);
        EXPECT_NEAR(p->a, c.a, 1e-12) << c.what;
        EXPECT_NEAR(p->b, c.b, 1e-12) << c.what;
        EXPECT_NEAR(p->c, c.c, 1e-12) << c.what;
        EXPECT_NEAR(p->ra, c.ra, 1e-12) << c.what;
        EXPECT_NEAR(p->rb, c.rb, 1e-12) << c.what;
        for (double v : {p->a, p->b, p->c, p->ra, p->rb}) EXPECT_TRUE(std::isfinite(v)) << c.what;
        EXPECT_TRUE(std::isnan(o.pt[0]->a)) << "the first vertex carries no edge";
    }
}

// The square of stage units (0, 0) to (10, 10) becomes (0, 0) to (20, 20) in world units; points are
// inside when no edge has them on its outer side, and a user moves a point by -d along (ra, rb).
TEST_F(Obstacles, InsideOutsideAndPushOut) {
    auto bg = stage("s");
    bg->obsEdit.push_back(square(0, 0, 10));
    bg->GenObs();
    ASSERT_EQ(bg->obs.size(), 1u);
    const Bg_obs& o = *bg->obs[0];
    EXPECT_EQ(std::make_tuple(o.x, o.x2, o.y, o.y2), std::make_tuple(0, 20, 0, 20));
    auto worst = [&](double x, double y) {
        double d = -1e300;
        for (std::size_t k = 1; k < o.pt.size(); ++k)
            d = std::max(d, o.pt[k]->a * x + o.pt[k]->b * y + o.pt[k]->c);
        return d;
    };
    struct Case {
        double x, y, worst;
    };
    for (const Case& c :
         {Case{10, 10, -10}, Case{10, 25, 5}, Case{0, 0, 0}, Case{19, 2, -1}, Case{-3, 10, 3}})
        EXPECT_EQ(worst(c.x, c.y), c.worst) << c.x << "," << c.y;
    // (19, 2) is 1 inside the right edge; pushed out through it, it lands on the edge.
    const Bg_obsPt& right = *o.pt[2];
    const double d = right.a * 19 + right.b * 2 + right.c;
    EXPECT_EQ(std::make_pair(19 - d * right.ra, 2 - d * right.rb), std::make_pair(20.0, 2.0));
}

TEST_F(Obstacles, BoxesAreMeasuredOverVerticesAndBoxPoints) {
    struct Case {
        std::vector<std::pair<int, int>> pt, bPt;
        std::array<int, 4> box;  // bx1, bx2, by1, by2
    };
    const Case cases[] = {
        {{}, {}, {-1, -1, -1, -1}},
        {{{5, 7}}, {}, {5, 5, 7, 7}},
        {{{0, 0}, {30, 10}, {-4, 20}}, {}, {-4, 30, 0, 20}},
        {{{0, 0}, {10, 10}}, {{50, -5}}, {0, 50, -5, 10}},
        {{}, {{3, 4}, {-2, 9}}, {-2, 3, 4, 9}},
    };
    for (const Case& c : cases) {
        Bg_obsEdit e;
        for (auto [x, y] : c.pt) e.AddPt(vertex(x, y));
        for (auto [x, y] : c.bPt) e.AddBPt(vertex(x, y));
        e.MeasureBB();
        EXPECT_EQ((std::array{e.bx1, e.bx2, e.by1, e.by2}), c.box);
    }
}

// Placement: dx moves along x, the outline's group moves both ways, all doubled; the height too.
TEST_F(Obstacles, PlacementByGroupAndShift) {
    struct Case {
        std::string groupId;
        int dx;
        std::array<int, 4> box;  // x, x2, y, y2
        int firstX, firstY;
    };
    const Case cases[] = {
        {"0", 0, {20, 40, 10, 30}, 20, 10},       {"0", 15, {50, 70, 10, 30}, 50, 10},
        {"hall", 0, {220, 240, 70, 90}, 220, 70}, {"hall", -5, {210, 230, 70, 90}, 210, 70},
        {"nowhere", 0, {20, 40, 10, 30}, 20, 10},  // an unknown group moves nothing
    };
    std::vector<std::shared_ptr<Bg_layerGroup>> groups{std::make_shared<Bg_layerGroup>("0"),
                                                       std::make_shared<Bg_layerGroup>("hall")};
    groups[1]->x = 100;
    groups[1]->y = 30;
    for (const Case& c : cases) {
        auto e = square(10, 5, 10);
        e->groupId = c.groupId;
        e->h = 45;
        Bg_obs o;
        o.SetAttributes(*e, c.dx, groups);
        EXPECT_EQ((std::array{o.x, o.x2, o.y, o.y2}), c.box) << c.groupId << " " << c.dx;
        EXPECT_EQ(std::make_pair(o.pt[0]->x, o.pt[0]->y), std::make_pair(c.firstX, c.firstY));
        EXPECT_EQ(o.h, 90);
        EXPECT_EQ(o.id, "o");
    }
}

// Repeats, and the lists ordered by x from the largest.
TEST_F(Obstacles, RepeatsAndOrder) {
    struct Case {
        int bx1, xDiv, xEnd, xRepeatNo;
        std::vector<int> xs;  // world x of the obstacles, in list order
    };
    const Case cases[] = {
        {100, 300, 200, 0, {1400, 800, 200}},  // tiled on a stage 1000 wide: 100, 400, 700
        {0, 50, 0, 3, {200, 100, 0}},          // counted
        {0, 400, 0, 0, {1600, 800, 0}},        // tiled to the stage's end
        {990, 400, 0, 0, {1980}},              // one copy fits
        {0, 0, 0, -1, {}},                     // a negative count makes none
    };
    for (const Case& c : cases) {
        auto bg = stage("s");
        auto e = square(c.bx1, 0, 10);
        e->xDiv = c.xDiv;
        e->xEnd = c.xEnd;
        e->xRepeatNo = c.xRepeatNo;
        bg->obsEdit.push_back(e);
        bg->GenObs();
        std::vector<int> xs;
        for (const auto& o : bg->obs) xs.push_back(o->x);
        EXPECT_EQ(xs, c.xs) << c.bx1 << " " << c.xDiv << " " << c.xRepeatNo;
    }
    // Several outlines, camera ones apart.
    auto bg = stage("s");
    for (int x : {300, 0, 700, 100}) bg->obsEdit.push_back(square(x, 0, 10));
    for (int x : {50, 900}) {
        auto cam = square(x, 0, 10);
        cam->forCamera = true;
        bg->obsEdit.push_back(cam);
    }
    bg->GenObs();
    std::vector<int> xs, cams;
    for (const auto& o : bg->obs) xs.push_back(o->x);
    for (const auto& o : bg->obsCam) cams.push_back(o->x);
    EXPECT_EQ(xs, (std::vector{1400, 600, 200, 0}));
    EXPECT_EQ(cams, (std::vector{1800, 100}));
}

// Degenerate outlines made in code (the reader turns such stages away) still give finite lines.
TEST_F(Obstacles, DegenerateOutlinesGiveFiniteObstacles) {
    auto bg = stage("s");
    auto e = outline({{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}});
    e->pt[2]->xro = true;
    e->pt[3]->xro = true;
    bg->obsEdit.push_back(e);
    bg->GenObs();
    ASSERT_EQ(bg->obs.size(), 1u);
    for (std::size_t k = 1; k < bg->obs[0]->pt.size(); ++k) {
        const Bg_obsPt& p = *bg->obs[0]->pt[k];
        for (double v : {p.a, p.b, p.c, p.ra, p.rb}) EXPECT_TRUE(std::isfinite(v)) << k;
    }
    for (std::size_t k = 1; k < e->pt.size(); ++k)
        for (double v : {e->pt[k]->a, e->pt[k]->b, e->pt[k]->c}) EXPECT_TRUE(std::isfinite(v)) << k;
}

}  // namespace
}  // namespace stage
