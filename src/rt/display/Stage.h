#pragma once
// The root of the display list. Each frame the backend asks it to compose the whole tree into one
// bitmap (render); its settings (size, frame rate, quality, background colour, scale mode, align,
// orientation, focus) are read and written by the game and the backend.
#include <cstdint>
#include <memory>
#include <string>

#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/StageOrientation.h"
#include "rt/display/StageQuality.h"

namespace rt {

class BandedBlits;
class BitmapData;

class Stage : public DisplayObjectContainer {
  public:
    explicit Stage(int stageWidth = 960, int stageHeight = 640);
    ~Stage() override;

    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    // Set by the backend when the logical stage size changes (it also sends the resize event); kept
    // within the smallest and largest stage below.
    void setStageSize(int width, int height);

    // A window can take any size, but the stage keeps between these: the smallest is the smallest
    // phone screen the screens are laid out for, the largest covers a 4K screen pixel for pixel while
    // the frame and the screens' stage-wide pictures stay well inside a bitmap's limits. A window
    // outside them shows the stage scaled to fit.
    static constexpr int kMinWidth = 480, kMinHeight = 320;
    static constexpr int kMaxWidth = 4096, kMaxHeight = 2560;
    struct Size {
        int width = 0, height = 0;
    };
    // The stage a window of windowW x windowH pixels holds when the stage follows the window: the
    // window's size, never taller than wide (the game is played in landscape: a window narrower than
    // tall gets a square stage); a larger one is shrunk keeping its shape, so that it still fills the
    // window, and a smaller one grows to the smallest stage on each side that is short.
    static Size sizeForWindow(int windowW, int windowH);
    // The size of the whole screen (the window on desktop); the stage size by default.
    int fullScreenWidth = 960;
    int fullScreenHeight = 640;

    double frameRate = 30;
    // One of the StageQuality names; LOW draws without antialiasing and smoothing.
    std::string quality = StageQuality::HIGH;
    std::uint32_t color = 0xFFFFFF;
    std::string scaleMode = "showAll";
    std::string align;

    // Orientation: the game may set it; a turn of the device goes through deviceOrientationChange.
    const std::string& orientation() const { return orientation_; }
    std::string deviceOrientation = StageOrientation::DEFAULT;
    bool autoOrients = true;
    bool supportsOrientationChange = true;
    // Turns the stage and sends "orientationChange".
    void setOrientation(const std::string& orientation);
    // The device turned: sends the cancelable "orientationChanging"; when no listener prevents it, the
    // stage turns and "orientationChange" follows. Returns whether it turned.
    bool deviceOrientationChange(const std::string& afterOrientation);

    // The object with the keyboard focus, or null.
    std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<DisplayObject>& object) { focus_ = object; }

    // Fills target with the background colour and draws the tree over it, at 1:1 or through view
    // (stage coordinates to target pixels).
    void render(BitmapData& target);
    void render(BitmapData& target, const Matrix& view);
    // The same for the target pixels in area only (whole pixels); the rest of target is kept.
    void render(BitmapData& target, const Matrix& view, const Rectangle& area);

    // How many threads draw the pictures of a frame, in horizontal bands (the same pixels whatever
    // the number); 1 draws on the calling thread only. A few by default, never more than the cores.
    int drawThreads() const { return drawThreads_; }
    void setDrawThreads(int threads);

  private:
    int stageWidth_;
    int stageHeight_;
    std::string orientation_ = StageOrientation::DEFAULT;
    std::weak_ptr<DisplayObject> focus_;
    int drawThreads_;
    std::unique_ptr<BandedBlits> bands_;  // started with the first frame drawn
};

}  // namespace rt
