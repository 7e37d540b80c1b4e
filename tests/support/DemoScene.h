#pragma once
// A scene of the runtime for its end-to-end checks: a few bitmaps (one rotated and mirrored), vector
// shapes with gradients, filtered text in English and traditional Chinese, an art symbol, a spinning
// square that shows frames are running, and a marker wherever the stage is touched.
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {
class Shape;
class Sprite;
class Stage;
}  // namespace rt

class DemoScene {
  public:
    // The colour of a touch marker's centre, so tests can find it in a screenshot.
    static constexpr std::uint32_t kMarkerColor = 0xFFD000;
    static constexpr int kMaxMarkers = 16;
    // Art symbols the scene shows, the first one the content pack has.
    static constexpr const char* kSymbolNames[] = {"demo_symbol", "box_ok_button", "button_cross2",
                                                   "loading_circle"};

    // Builds the scene on stage and registers its frame and touch listeners there.
    static std::unique_ptr<DemoScene> build(rt::Stage& stage);
    ~DemoScene();

    int markerCount() const { return static_cast<int>(markers_.size()); }

  private:
    explicit DemoScene(rt::Stage& stage);
    void addMarker(double x, double y);
    void onFrame();

    rt::Stage& stage_;
    std::shared_ptr<rt::Sprite> root_;
    std::shared_ptr<rt::Shape> spinner_;
    std::vector<std::shared_ptr<rt::Shape>> markers_;
    std::vector<int> listeners_;
    int frames_ = 0;
};
