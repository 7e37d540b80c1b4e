// The test player's way round a stage's walls: a stream crossed at its bridge, a tall rock walked
// round, a low rock walked over. A walker that steps as the hero does (farther across than in depth
// a frame, stopped by walls) follows the points the way gives until it stands by its goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "Data/Bg.h"
#include "Data/Bg_obs.h"
#include "Data/Bg_obsPt.h"
#include "WayRound.h"

namespace {

using testplay::WayRound;
using Point = WayRound::Point;

// A four-cornered obstacle, corners listed the way the pack lists them.
std::shared_ptr<Data::Bg_obs> block(std::initializer_list<std::pair<int, int>> corners, bool stand, int h) {
    auto o = std::make_shared<Data::Bg_obs>();
    o->stand = stand;
    o->h = h;
    o->x = o->y = 1 << 30;
    o->x2 = o->y2 = -(1 << 30);
    auto add = [&o](std::pair<int, int> c) {
        auto p = std::make_shared<Data::Bg_obsPt>();
        p->x = c.first;
        p->y = c.second;
        o->AddPt(p);
        o->x = std::min(o->x, c.first);
        o->x2 = std::max(o->x2, c.first);
        o->y = std::min(o->y, c.second);
        o->y2 = std::max(o->y2, c.second);
    };
    for (auto c : corners) add(c);
    add(*corners.begin());
    return o;
}

std::shared_ptr<Data::Bg> ground() {
    auto bg = std::make_shared<Data::Bg>();
    bg->topY2 = 760;
    bg->botY2 = 1240;
    return bg;
}

// A stream across the whole depth but for a bridge between depths 942 and 1036.
std::shared_ptr<Data::Bg> riverStage() {
    auto bg = ground();
    bg->obs.push_back(block({{3428, 700}, {3692, 700}, {3640, 942}, {3376, 942}}, false, 19998));
    bg->obs.push_back(block({{3358, 1036}, {3622, 1036}, {3572, 1280}, {3308, 1280}}, false, 19998));
    return bg;
}

// The straight way looks at points 8 apart strictly between its ends: across 16, at the middle only.
bool inWall(const Data::Bg& bg, Point p) {
    return !WayRound::open(bg, {p.first - 8, p.second}, {p.first + 8, p.second});
}

struct Walk {
    bool arrived = false;
    int frames = 0;
    bool asked = false;   // the way gave a point at least once
    bool cutOff = false;  // the way found no way to the goal at least once
    std::vector<Point> track;
};

// Steps of at most 8 across and 4 in depth a frame toward the way's point (or straight at the goal
// when the way is open, or toward the nearest spot the walls let it reach when no way is), stopped by
// walls, until within a punch's reach of the goal; the ground runs from 0 to `right` across.
Walk walk(const std::shared_ptr<Data::Bg>& bg, Point from, Point to, int frames = 2000, int right = 8000) {
    WayRound way;
    Walk w;
    Point at = from;
    for (; w.frames < frames; ++w.frames) {
        if (std::abs(at.first - to.first) < 60 && std::abs(at.second - to.second) < 20) {
            w.arrived = true;
            break;
        }
        auto next = way.next(bg, 0, right, at, to, w.frames);
        w.asked = w.asked || next.has_value();
        if (!next) next = way.nearer();
        w.cutOff = w.cutOff || way.cutOff();
        const Point aim = next.value_or(to);
        const Point step{at.first + std::clamp(aim.first - at.first, -8.0, 8.0),
                         at.second + std::clamp(aim.second - at.second, -4.0, 4.0)};
        if (step.first > right) continue;
        if (!inWall(*bg, step))
            at = step;
        else if (!inWall(*bg, {step.first, at.second}))
            at.first = step.first;
        else if (!inWall(*bg, {at.first, step.second}))
            at.second = step.second;
        w.track.push_back(at);
    }
    return w;
}

TEST(TestPlayerWayRound, CrossesAStreamAtItsBridge) {
    const auto bg = riverStage();
    for (const double depth : {780.0, 1200.0}) {
        SCOPED_TRACE(depth);
        const Walk w = walk(bg, {3000, depth}, {4000, depth});
        EXPECT_TRUE(w.arrived) << "stopped after " << w.frames << " frames";
        EXPECT_TRUE(w.asked);
        for (const Point& p : w.track) {
            const bool overTheStream = p.first > 3450 && p.first < 3550;
            EXPECT_TRUE(!overTheStream || (p.second > 942 && p.second < 1036)) << p.first << ", " << p.second;
        }
    }
}

// A foe who fell into the stream where it meets the bottom of the stage stands there (deep inside,
// the push out of the water goes down, off the stage, and the stage's edge holds him): no way leads to
// him, and the hero goes to the bank on his line, from where its blows reach him, instead of walking
// into the water from the bridge for good.
TEST(TestPlayerWayRound, GoesAsNearAsItCanToAFoeInTheStream) {
    const auto bg = riverStage();
    const Point foe{3468, 1240};
    const Walk w = walk(bg, {3580, 1000}, foe, 600);
    EXPECT_TRUE(w.cutOff);
    ASSERT_FALSE(w.track.empty());
    const Point end = w.track.back();
    EXPECT_LT(std::abs(end.first - foe.first), 140) << end.first << ", " << end.second;
    EXPECT_LT(std::abs(end.second - foe.second), 40) << end.first << ", " << end.second;
    for (std::size_t k = w.track.size() - 100; k < w.track.size(); ++k)
        EXPECT_EQ(w.track[k], end) << "it stands where it got to";
}

// Thrown over the stream into the corner between the water, the bottom of the stage and the screen's
// edge (the ground ends at 3600 until this stretch's foes fall), the hero has no way to a potion on
// the far bank: the way says so, and it does not walk on into the water.
TEST(TestPlayerWayRound, SaysSoWhenWallsAndTheScreensEdgeCloseTheHeroIn) {
    const auto bg = riverStage();
    WayRound way;
    EXPECT_FALSE(way.next(bg, 0, 3600, {3584, 1240}, {3241, 1233}, 0));
    EXPECT_TRUE(way.cutOff());
    const auto nearer = way.nearer();
    ASSERT_TRUE(nearer);
    EXPECT_FALSE(inWall(*bg, *nearer)) << nearer->first << ", " << nearer->second;
    EXPECT_GE(nearer->first, 3580) << "not into the water";

    // With the ground open beyond the screen's edge, the way round by the bridge is there again.
    EXPECT_TRUE(way.next(bg, 0, 8000, {3584, 1240}, {3241, 1233}, 100));
    EXPECT_FALSE(way.cutOff());
    EXPECT_FALSE(way.nearer());
}

TEST(TestPlayerWayRound, WalksRoundATallRockAndStraightOverALowOne) {
    const auto tall = ground();
    tall->obs.push_back(block({{1416, 958}, {1674, 958}, {1674, 1046}, {1416, 1046}}, true, 160));
    const Walk round = walk(tall, {1545, 900}, {1545, 1100});
    EXPECT_TRUE(round.arrived) << "stopped after " << round.frames << " frames";
    EXPECT_TRUE(round.asked);

    const auto low = ground();
    low->obs.push_back(block({{1416, 958}, {1674, 958}, {1674, 1046}, {1416, 1046}}, true, 60));
    WayRound way;
    EXPECT_FALSE(way.next(low, 0, 8000, {1545, 900}, {1545, 1100}, 0)) << "a rock stood on is no wall";
}

TEST(TestPlayerWayRound, GivesNothingWhereTheWayIsOpenOrThereIsNone) {
    const auto bg = riverStage();
    WayRound way;
    EXPECT_FALSE(way.next(bg, 0, 8000, {1000, 800}, {2000, 1200}, 0)) << "nothing stands between";
    EXPECT_FALSE(way.next(nullptr, 0, 8000, {3000, 800}, {4000, 800}, 0)) << "no stage";

    const auto wall = ground();
    wall->obs.push_back(block({{2000, 700}, {2100, 700}, {2100, 1300}, {2000, 1300}}, false, 9999));
    EXPECT_FALSE(way.next(wall, 0, 8000, {1500, 1000}, {2500, 1000}, 0)) << "a wall across all the depth";
}

}  // namespace

namespace {

// A hero held in the water of a stream (below the bridge, where the push out of the water once ran
// into the ground's edge) is given a way out across, to the nearer bank, on its own depth; on dry
// ground it is given none.
TEST(TestPlayerWayRound, LeadsAHeroHeldInTheStreamOutAcrossToTheNearerBank) {
    const auto bg = riverStage();
    struct Case {
        Point in;
        bool toTheLeft;
    };
    for (const Case& c : {Case{{3380, 1200}, true}, Case{{3560, 1200}, false}, Case{{3480, 800}, true}}) {
        const auto out = WayRound::wayOut(*bg, c.in);
        ASSERT_TRUE(out) << c.in.first << "," << c.in.second;
        EXPECT_EQ(out->second, c.in.second);
        EXPECT_EQ(out->first < c.in.first, c.toTheLeft) << c.in.first << " -> " << out->first;
        EXPECT_TRUE(WayRound::open(*bg, *out, {out->first + (c.toTheLeft ? -40 : 40), out->second}));
    }
    // With the stretch's right bound in the water, the way out is the left bank, though the right
    // one is nearer.
    const auto bounded = WayRound::wayOut(*bg, {3560, 1200}, 0, 3600);
    ASSERT_TRUE(bounded);
    EXPECT_LT(bounded->first, 3400);
    EXPECT_FALSE(WayRound::wayOut(*bg, {3000, 1200}));
    EXPECT_FALSE(WayRound::wayOut(*bg, {3500, 990})) << "the bridge is dry ground";
}

}  // namespace
