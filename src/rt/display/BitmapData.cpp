#include "rt/display/BitmapData.h"

#include "rt/display/DisplayError.h"

namespace rt {

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels) {
        throw DisplayError("Invalid BitmapData size");
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}
std::shared_ptr<BitmapData> BitmapData::adopt(cairo_surface_t*, bool) {
    return nullptr;
}
BitmapData::~BitmapData() {
    dispose();
}
void BitmapData::dispose() {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
}
void BitmapData::fillRect(const Rectangle&, std::uint32_t) {}
void BitmapData::copyPixels(const BitmapData&, const Rectangle&, const Point&, const BitmapData*,
                            const Point&, bool) {}
std::uint32_t BitmapData::getPixel32(int, int) const {
    return 0;
}
void BitmapData::setPixel(int, int, std::uint32_t) {}
void BitmapData::setPixel32(int, int, std::uint32_t) {}
void BitmapData::draw(const BitmapData&, const Matrix*, const ColorTransform*, BlendMode, const Rectangle*,
                      bool) {}
void BitmapData::draw(DisplayObject&, const Matrix*, const ColorTransform*, BlendMode, const Rectangle*,
                      bool) {}
void BitmapData::applyFilter(const BitmapData&, const Rectangle&, const Point&, const BitmapFilter&) {}
Rectangle BitmapData::generateFilterRect(const Rectangle& r, const BitmapFilter&) const {
    return r;
}
void BitmapData::colorTransform(const Rectangle&, const ColorTransform&) {}
std::shared_ptr<BitmapData> BitmapData::clone() const {
    return nullptr;
}
std::uint32_t* BitmapData::pixels() const {
    return surface_ ? reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_)) : nullptr;
}
int BitmapData::stride() const {
    return surface_ ? cairo_image_surface_get_stride(surface_) : 0;
}
void BitmapData::markDirty() {
    if (surface_) cairo_surface_mark_dirty(surface_);
}
void BitmapData::forceOpaque(int, int, int, int) {}

}  // namespace rt
