#pragma once
// The way round the walls of a stage (a stream with its bridge, a house, a tall rock) as a person
// sees it on the screen: when the straight way to where the hero goes runs into one, the point to
// walk to next on the shortest way round.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Data {
class Bg;
}

namespace testplay {

class WayRound {
  public:
    using Point = std::pair<double, double>;  // x, depth

    // The point to walk to next from `from` on the way to `to`, on the ground between left and right
    // across; nothing when the straight way is open, when the stage has no walls, or when no way round
    // reaches `to` (then cutOff() tells so). `frame` counts the player's frames: the way is looked for
    // again now and then and when `to` moves on.
    std::optional<Point> next(const std::shared_ptr<Data::Bg>& stage, int left, int right, Point from,
                              Point to, int frame);

    // True when the last look found no way to `to`: it stands in a stream, or the hero was thrown where
    // walls and the edge of the screen close it in.
    bool cutOff() const { return cutOff_; }
    // Cut off and already standing as near as the walls let.
    bool asNearAsItGets() const { return cutOff_ && staying_; }
    // Then the point to walk to next on the way to the spot nearest `to` that the walls let the hero
    // reach, as a person goes as near as he can (`from` itself when it stands there); nothing otherwise.
    std::optional<Point> nearer() const;

    // True when the straight way from `from` to `to` meets no wall of the stage.
    static bool open(const Data::Bg& stage, Point from, Point to);

    // Standing inside a wall (in a stream, where the push out across its nearest edge runs into the
    // edge of the ground and the hero is held there): the nearest point on its depth, to the left or
    // the right, outside every wall and between left and right across (a bank beyond the stretch's
    // bound is no way out); nothing when `from` is in no wall or no such point is near.
    static std::optional<Point> wayOut(const Data::Bg& stage, Point from, double left = -1e300,
                                       double right = 1e300);

  private:
    void buildGrid(const std::shared_ptr<Data::Bg>& stage, int left, int right);
    std::optional<Point> find(const Data::Bg& stage, Point from, Point to);

    // The ground in cells of kCellX by kCellZ, a cell marked where its middle is inside a wall; the
    // stage it was made for is held, so that no other stage can take its place unseen.
    std::shared_ptr<const Data::Bg> gridOf_;
    int gridLeft_ = 0, gridRight_ = 0;
    double x0_ = 0, z0_ = 0;
    int w_ = 0, h_ = 0;
    std::vector<char> wall_;

    // The last way found: the point walked to (on the way to the nearest spot when cut off), for whom,
    // and until when.
    std::optional<Point> waypoint_;
    Point goal_{};
    int again_ = 0;
    bool cutOff_ = false;
    bool staying_ = false;  // cut off and already at the nearest spot
};

}  // namespace testplay
