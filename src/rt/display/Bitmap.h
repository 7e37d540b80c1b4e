#pragma once
// Shows a BitmapData on the display list (top-left corner at the local origin). Several Bitmaps may
// share one BitmapData.
#include <memory>

#include "rt/display/BitmapData.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/PixelSnapping.h"

namespace rt {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr,
                    PixelSnapping pixelSnapping = PixelSnapping::Auto, bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
    // May be null: the bitmap then shows nothing and has no size.
    void setBitmapData(std::shared_ptr<BitmapData> bd) { bitmapData_ = std::move(bd); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; }
    PixelSnapping pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(PixelSnapping v) { pixelSnapping_ = v; }

    void renderContent(RenderContext& ctx) override;
    void addContentTo(SceneSignature& sig) const override;
    Rectangle contentBounds() const override;
    bool hitTestContent(double localX, double localY) const override;

  private:
    std::shared_ptr<BitmapData> bitmapData_;
    PixelSnapping pixelSnapping_;
    bool smoothing_;
};

}  // namespace rt
