#pragma once
// Keeps a frame bitmap up to date with a stage while drawing as little as it can: nothing when no
// child of the stage changed what it draws, only the part of the frame the changed children covered
// before and cover now when that part is small (a loading percentage over a still screen), and the
// whole frame otherwise. Native text entries are drawn over the frame as the stage's last layer.
#include <cstdint>
#include <vector>

#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"

namespace rt {

class BitmapData;
class DisplayObject;
class Stage;

class StageRedraw {
  public:
    enum class Drawn { Nothing, Part, Whole };

    // Brings target up to what stage draws through view; says how much it drew. The first update, and
    // the first after forget() or a change of the target's size, draws the whole frame.
    Drawn update(Stage& stage, BitmapData& target, const Matrix& view = Matrix());
    // The part of the frame the last update drew (empty when it drew nothing).
    const Rectangle& drawnArea() const { return drawnArea_; }
    // Signature of what the frame shows since the last update.
    std::uint64_t signature() const { return head_; }
    void forget() { valid_ = false; }

    // The target pixels object may touch when drawn under parent (its filters' spread and a margin
    // for smoothed edges included); empty when it is hidden.
    static Rectangle reach(const DisplayObject& object, const Matrix& parent);

  private:
    struct Child {
        std::uint64_t signature = 0;
        Rectangle reach;
    };
    bool valid_ = false;
    std::uint64_t head_ = 0;     // the whole frame's signature
    std::uint64_t setting_ = 0;  // the stage's own settings, the target size, the view and the overlays
    std::vector<Child> children_;
    Rectangle drawnArea_;
};

}  // namespace rt
