#include "WayRound.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "Data/Bg.h"
#include "Data/Bg_obs.h"
#include "Data/Bg_obsPt.h"

namespace testplay {

namespace {

// The ground's cells: about a third of a body's width across, and half that in depth, where walking
// is slower.
constexpr double kCellX = 16;
constexpr double kCellZ = 8;
// Close enough to where it goes: within a punch's reach.
constexpr double kThereX = 48;
constexpr double kThereZ = 16;
// Frames between two looks for the way, and how far the goal may move before it is looked for again.
constexpr int kLookAgain = 10;
constexpr double kGoalMoved = 60;

// An obstacle a walking character cannot step up onto: a stream, a house, a tall rock. A low one
// it stands on is no wall.
bool isWall(const Data::Bg_obs& o) {
    return !(o.stand && o.h < 120);
}

// A point strictly inside an obstacle: the test the world pushes characters out by.
bool inside(const Data::Bg_obs& o, double x, double z) {
    if (!(o.x < x && x < o.x2 && o.y < z && z < o.y2)) return false;
    for (std::size_t i = 1; i < o.pt.size(); ++i) {
        const Data::Bg_obsPt* e = o.pt[i].get();
        if (!e || !std::isfinite(e->a) || !std::isfinite(e->b) || !std::isfinite(e->c)) continue;
        if (e->a * x + e->b * z + e->c > 0) return false;
    }
    return true;
}

bool inWall(const Data::Bg& stage, double x, double z) {
    for (const auto& o : stage.obs)
        if (o && isWall(*o) && inside(*o, x, z)) return true;
    return false;
}

// On top of an obstacle one can stand on, a high rock too: up there after a jump or a throw, and
// reached the same way, or by waiting for him to come down.
bool onTop(const Data::Bg& stage, double x, double z) {
    for (const auto& o : stage.obs)
        if (o && o->stand && inside(*o, x, z)) return true;
    return false;
}

}  // namespace

bool WayRound::open(const Data::Bg& stage, Point from, Point to) {
    const double dx = to.first - from.first, dz = to.second - from.second;
    const int steps = std::max(1, static_cast<int>(std::max(std::abs(dx), std::abs(dz) * 2) / 8));
    for (int i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (inWall(stage, from.first + dx * t, from.second + dz * t)) return false;
    }
    return true;
}

std::optional<WayRound::Point> WayRound::wayOut(const Data::Bg& stage, Point from, double left,
                                                double right) {
    if (!inWall(stage, from.first, from.second)) return std::nullopt;
    // Across only: in depth the push out holds the hero where it is, across it walks freely.
    constexpr double kStep = 8, kFarthest = 1200;
    for (double d = kStep; d <= kFarthest; d += kStep)
        for (const double x : {from.first - d, from.first + d})
            if (x - kCellX > left && x + kCellX < right && !inWall(stage, x, from.second))
                return Point{x + (x < from.first ? -kCellX : kCellX), from.second};
    return std::nullopt;
}

void WayRound::buildGrid(const std::shared_ptr<Data::Bg>& shared, int left, int right) {
    gridOf_ = shared;
    const Data::Bg& stage = *shared;
    gridLeft_ = left;
    gridRight_ = right;
    x0_ = left;
    z0_ = stage.topY2;
    w_ = std::max(1, static_cast<int>((right - left) / kCellX) + 1);
    h_ = std::max(1, static_cast<int>((stage.botY2 - stage.topY2) / kCellZ) + 1);
    wall_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 0);
    for (int j = 0; j < h_; ++j)
        for (int i = 0; i < w_; ++i)
            wall_[static_cast<std::size_t>(j * w_ + i)] = inWall(stage, x0_ + i * kCellX, z0_ + j * kCellZ);
}

std::optional<WayRound::Point> WayRound::find(const Data::Bg& stage, Point from, Point to) {
    auto cellOf = [&](Point p) {
        const int i = std::clamp(static_cast<int>(std::lround((p.first - x0_) / kCellX)), 0, w_ - 1);
        const int j = std::clamp(static_cast<int>(std::lround((p.second - z0_) / kCellZ)), 0, h_ - 1);
        return j * w_ + i;
    };
    auto middle = [&](int c) { return Point{x0_ + (c % w_) * kCellX, z0_ + (c / w_) * kCellZ}; };
    // How far a cell looks from the goal: across plus three times in depth, as a person judges by eye.
    auto farFromGoal = [&](int c) {
        const Point m = middle(c);
        return std::abs(m.first - to.first) + 3 * std::abs(m.second - to.second);
    };
    // Breadth first over the free cells, the eight neighbours of each; the start may lie on a wall's
    // edge, where the push out of the wall left the hero. The free cell nearest the goal is kept on the
    // way, for when no way reaches the goal.
    std::vector<int> cameFrom(wall_.size(), -1);
    const int start = cellOf(from);
    cameFrom[static_cast<std::size_t>(start)] = start;
    std::deque<int> queue{start};
    int goal = -1;
    int nearest = start;
    double nearestFar = wall_[static_cast<std::size_t>(start)] ? 1e300 : farFromGoal(start);
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        const Point m = middle(c);
        if (std::abs(m.first - to.first) < kThereX && std::abs(m.second - to.second) < kThereZ) {
            goal = c;
            break;
        }
        if (c != start && farFromGoal(c) < nearestFar) {
            nearest = c;
            nearestFar = farFromGoal(c);
        }
        const int ci = c % w_, cj = c / w_;
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                const int i = ci + di, j = cj + dj;
                if ((di == 0 && dj == 0) || i < 0 || j < 0 || i >= w_ || j >= h_) continue;
                const int n = j * w_ + i;
                const auto un = static_cast<std::size_t>(n);
                if (cameFrom[un] >= 0 || wall_[un]) continue;
                cameFrom[un] = c;
                queue.push_back(n);
            }
    }
    // A goal beyond the screen's edge is on its way in, and one on a rock is up there for a moment:
    // neither is cut off, and the hero walks straight at it.
    cutOff_ =
        goal < 0 && to.first >= gridLeft_ && to.first <= gridRight_ && !onTop(stage, to.first, to.second);
    staying_ = false;
    if (goal < 0 && !cutOff_) return std::nullopt;
    if (cutOff_) {
        // Deep in a wall with no free ground round it (where the push out of a stream goes off the
        // stage and the stage's edge holds him): no way to give, the hero walks as it would.
        if (nearest == start && wall_[static_cast<std::size_t>(start)]) return std::nullopt;
        // Already as near as it gets: the hero stays where it stands.
        if (nearest == start) {
            staying_ = true;
            return from;
        }
        goal = nearest;
    }
    std::vector<int> way;
    for (int c = goal; c != start; c = cameFrom[static_cast<std::size_t>(c)]) way.push_back(c);
    if (way.empty()) return std::nullopt;
    // The farthest point of the way that the hero sees in a straight line from where it stands.
    std::reverse(way.begin(), way.end());
    for (std::size_t k = way.size(); k-- > 0;) {
        if (k % 4 != 0 && k + 1 != way.size()) continue;
        const Point p = middle(way[k]);
        if (open(stage, from, p)) return p;
    }
    return middle(way.front());
}

std::optional<WayRound::Point> WayRound::next(const std::shared_ptr<Data::Bg>& stage, int left, int right,
                                              Point from, Point to, int frame) {
    if (!stage || stage->obs.empty() || right <= left) {
        cutOff_ = false;
        return std::nullopt;
    }
    if (open(*stage, from, to)) {
        cutOff_ = false;
        waypoint_.reset();
        again_ = 0;
        return std::nullopt;
    }
    if (gridOf_ != stage || gridLeft_ != left || gridRight_ != right) buildGrid(stage, left, right);
    // Standing as near as it gets, it looks again only now and then.
    const bool reached = waypoint_ && !staying_ && std::abs(waypoint_->first - from.first) < kCellX &&
                         std::abs(waypoint_->second - from.second) < kCellZ;
    const bool goalMoved =
        std::abs(goal_.first - to.first) > kGoalMoved || std::abs(goal_.second - to.second) > kGoalMoved / 3;
    if (reached || goalMoved || frame >= again_) {
        waypoint_ = find(*stage, from, to);
        goal_ = to;
        again_ = frame + kLookAgain;
    }
    return cutOff_ ? std::nullopt : waypoint_;
}

std::optional<WayRound::Point> WayRound::nearer() const {
    return cutOff_ ? waypoint_ : std::nullopt;
}

}  // namespace testplay
