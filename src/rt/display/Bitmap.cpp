#include "rt/display/Bitmap.h"

#include "rt/display/RenderContext.h"

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, PixelSnapping pixelSnapping, bool smoothing)
    : bitmapData_(std::move(bitmapData)), pixelSnapping_(pixelSnapping), smoothing_(smoothing) {}

Rectangle Bitmap::contentBounds() const {
    if (!bitmapData_ || bitmapData_->disposed()) return {};
    return bitmapData_->rect();
}

bool Bitmap::hitTestContent(double localX, double localY) const {
    return contentBounds().contains(localX, localY);
}

void Bitmap::renderContent(RenderContext& ctx) {
    if (!bitmapData_ || bitmapData_->disposed()) return;
    ctx.paintSurface(bitmapData_->surface(), smoothing_);
}

}  // namespace rt
