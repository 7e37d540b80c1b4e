#pragma once
// A picture in memory: a cairo image surface in premultiplied ARGB32. Colours at the interface are
// un-premultiplied 0xAARRGGBB, as the runtime gives them. An opaque bitmap (transparent false) keeps
// every pixel fully opaque.
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "rt/display/BlendMode.h"
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"
#include "rt/image/CairoHandles.h"

namespace rt {

class BitmapFilter;
class DisplayObject;

class BitmapData {
  public:
    // Largest side and largest pixel count a bitmap may have.
    static constexpr int kMaxSide = 8191;
    static constexpr long long kMaxPixels = 16777215;

    // Throws DisplayError when a side is below 1 or the size is over the limits.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    // Takes over a cairo image surface (ARGB32 or RGB24, converted to ARGB32); throws DisplayError when
    // it is not a usable image surface or too large.
    static std::shared_ptr<BitmapData> adopt(cairo_surface_t* surface, bool transparent = true);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // After dispose() the size reads 0 and every operation is a no-op (reads give 0).
    int width() const { return surface_ ? width_ : 0; }
    int height() const { return surface_ ? height_ : 0; }
    Rectangle rect() const { return {0, 0, double(width()), double(height())}; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return surface_ == nullptr; }
    void dispose();

    void fillRect(const Rectangle& rect, std::uint32_t argb);
    // Copies a rectangle of src to destPoint. Without mergeAlpha the pixels replace the destination's;
    // with it they are blended over them. alphaBitmap, when given, multiplies the source alpha by its
    // alpha at alphaPoint + (offset inside the source rectangle).
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                    const BitmapData* alphaBitmap = nullptr, const Point& alphaPoint = {},
                    bool mergeAlpha = false);
    // Out-of-range coordinates read 0 and ignore writes.
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t rgb);
    void setPixel32(int x, int y, std::uint32_t argb);

    // Draws source through matrix (null: identity), colour transform, blend mode and clip rectangle
    // (in this bitmap's pixels). A display object is drawn with its content, children and filters but
    // without its own matrix, colour transform, blend mode and visibility.
    void draw(const BitmapData& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::Normal,
              const Rectangle* clipRect = nullptr, bool smoothing = false);
    void draw(DisplayObject& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::Normal,
              const Rectangle* clipRect = nullptr, bool smoothing = false);

    // Filters the srcRect part of src (pixels outside it count as transparent) and writes the result,
    // which may reach beyond srcRect by the filter's margins, at destPoint, replacing those pixels.
    void applyFilter(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                     const BitmapFilter& filter);
    // The area applyFilter would write for sourceRect.
    Rectangle generateFilterRect(const Rectangle& sourceRect, const BitmapFilter& filter) const;
    void colorTransform(const Rectangle& rect, const ColorTransform& ct);
    std::shared_ptr<BitmapData> clone() const;

    // For other runtime code that draws with cairo: null after dispose(). After writing pixels
    // directly, call markDirty().
    cairo_surface_t* surface() const { return surface_.get(); }
    std::uint32_t* pixels() const;
    // Bytes per row.
    int stride() const;
    void markDirty();

  private:
    BitmapData() = default;
    void forceOpaque(int x0, int y0, int x1, int y1);

    CairoSurfacePtr surface_;
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
};

}  // namespace rt
