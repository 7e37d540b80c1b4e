/*
 * Shows a shared picture on the display list and lets an absent or disposed one count as empty.
 * Bounds, hit testing and drawing all work from the picture's own rectangle, and the scene
 * signature takes in the picture's stamp and the two settings that alter how it is drawn.
 */
#include "rt/display/Bitmap.h"

#include <cmath>

#include "rt/display/PictureStamp.h"
#include "rt/display/RenderContext.h"
#include "rt/display/SceneSignature.h"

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

void Bitmap::addContentTo(SceneSignature& sig) const {
    // The picture's stamp changes with its pixels; a disposed picture draws nothing.
    sig.add(bitmapData_ ? pictureStamp(*bitmapData_) : std::uint64_t(0));
    sig.add(static_cast<int>(pixelSnapping_));
    sig.add(smoothing_);
}

void Bitmap::renderContent(RenderContext& ctx) {
    if (!bitmapData_ || bitmapData_->disposed()) return;
    const Matrix& m = ctx.matrix();
    // Auto snaps a picture only without rotation or skew and within 0.001 of full size: a scale of
    // 1.0005 snaps, while 1.01 or a mirrored -1 does not.
    bool snap = pixelSnapping_ == PixelSnapping::Always ||
                (pixelSnapping_ == PixelSnapping::Auto && m.b == 0 && m.c == 0 && std::abs(m.a - 1) < 0.001 &&
                 std::abs(m.d - 1) < 0.001);
    Matrix place = m;
    if (snap) {
        // Whole-pixel placement keeps unscaled pictures crisp (and on cairo's plain copy path).
        place.tx = std::floor(m.tx + 0.5);
        // Rounds halves upward: 10.5 gives 11 and -0.5 gives 0.
        place.ty = std::floor(m.ty + 0.5);
        if (pixelSnapping_ == PixelSnapping::Auto) place.a = place.d = 1;
    }
    ctx.paintSurface(bitmapData_->surface(), smoothing_, place, 0, 0, pictureOpaque(*bitmapData_));
}

}  // namespace rt
