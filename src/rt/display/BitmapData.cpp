/*
 * Keeps a picture as a cairo image surface of premultiplied 32-bit pixels, and fills, copies,
 * blends, filters and recolours it. Rectangles arrive as doubles, are truncated to whole pixels by
 * toPixels, cut to the picture by clipTo and then walked row by row. Code that touches the memory
 * directly flushes the surface before and marks the changed area dirty after, so that cairo and
 * the direct writes see each other's work. The pixel loops put alpha 255 back when the picture is
 * opaque. Disposal empties the surface pointer, after which drawing calls return without effect.
 */
#include "rt/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "rt/display/AffineBlit.h"
#include "rt/display/DisplayError.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/PictureStamp.h"
#include "rt/display/RenderContext.h"
#include "rt/filters/BitmapFilter.h"
#include "rt/image/PixelMath.h"

namespace rt {

namespace {

// Pixel rectangle [x0, x1) x [y0, y1).
struct IRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Clipping a rectangle that lies wholly outside leaves x1 below x0, so this covers negative
    // sizes as well as zero; test it before using w() or h() as a count.
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
};

// A rectangle's edges as whole pixels the way the runtime reads them: each of x, y, width and height
// is truncated toward zero (NaN reads as 0).
IRect toPixels(const Rectangle& r) {
    // Position and size are truncated separately, not the far edge: x 2.7 with width 3.9 gives 2
    // and 3, so the columns are 2 up to 5, although 2.7 + 3.9 is 6.6.
    int x = pixelInt(r.x), y = pixelInt(r.y);
    long long w = pixelInt(r.width), h = pixelInt(r.height);
    IRect out;
    out.x0 = x;
    out.y0 = y;
    // The sum is formed in 64 bits and clamped before it is narrowed, so a far position with a
    // huge width cannot wrap round to a negative edge.
    out.x1 = static_cast<int>(std::clamp<long long>(x + w, -kPixelLimit, kPixelLimit));
    out.y1 = static_cast<int>(std::clamp<long long>(y + h, -kPixelLimit, kPixelLimit));
    return out;
}

// Cuts r to a picture of w by h pixels. The result can be inverted: columns 12 to 15 against a
// width of 10 become 12 to 10, which callers catch through empty() or a test of the size.
IRect clipTo(IRect r, int w, int h) {
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, w);
    r.y1 = std::min(r.y1, h);
    return r;
}

void checkSize(long long width, long long height) {
    // The sides are tested before the product, and 64-bit arguments keep the product from
    // overflowing where two int sides could.
    if (width < 1 || height < 1 || width > BitmapData::kMaxSide || height > BitmapData::kMaxSide ||
        width * height > BitmapData::kMaxPixels) {
        throw DisplayError("Invalid BitmapData size " + std::to_string(width) + " x " +
                           std::to_string(height));
    }
}

// The stride is in bytes, so the offset is added before the cast to pixels; widening y first keeps
// the product from overflowing an int. It does not flush, so callers flush the surface before
// using the pointer.
std::uint32_t* row(cairo_surface_t* s, int y) {
    return reinterpret_cast<std::uint32_t*>(
        cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    checkSize(width, height);
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports a failed allocation through the status of the surface it returns, not through
    // a null pointer.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        surface_.reset();
        throw DisplayError("Out of memory for a BitmapData of " + std::to_string(width) + " x " +
                           std::to_string(height));
    }
    // A new image surface has every pixel 0 already, the transparent black most bitmaps start as:
    // filling it again wrote every pixel twice (a clone a third time) and touched pages that the
    // drawing into it may never reach. It is still marked as written, as the fill marked it: cairo
    // draws into a surface it knows to be clear by other means, a few pixels rounding otherwise.
    if (!transparent || premultiply(fillColor) != 0)
        fillRect(rect(), fillColor);
    else
        cairo_surface_mark_dirty(surface_.get());
}

// Takes over the caller's reference to the surface, also when it throws: owned holds it from the
// first statement on. An ARGB32 surface is kept as it is, so its pixels are not copied; other
// image formats are converted into a new one.
std::shared_ptr<BitmapData> BitmapData::adopt(cairo_surface_t* surface, bool transparent) {
    CairoSurfacePtr owned(surface);
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        throw DisplayError("Not a usable image surface");
    }
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    checkSize(w, h);
    std::shared_ptr<BitmapData> bd(new BitmapData());
    bd->width_ = w;
    bd->height_ = h;
    bd->transparent_ = transparent;
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format == CAIRO_FORMAT_ARGB32) {
        bd->surface_ = std::move(owned);
    } else {
        bd->surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        CairoPtr cr(cairo_create(bd->surface_.get()));
        cairo_set_source_surface(cr.get(), surface, 0, 0);
        // SOURCE replaces the new surface's pixels, alpha included, instead of blending onto them.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
        // The context still refers to the source surface, so it is released before the source is.
        cr.reset();
        owned.reset();
        if (format == CAIRO_FORMAT_RGB24) bd->forceOpaque(0, 0, w, h);
    }
    // The loops that write single pixels keep an opaque picture's alpha at 255, so adopted pixels
    // have to start out that way.
    if (!transparent) bd->forceOpaque(0, 0, w, h);
    return bd;
}

BitmapData::~BitmapData() = default;

void BitmapData::dispose() {
    // Has to come before the reset, which leaves no surface to pass. The width and height keep
    // their values after disposal, so they do not tell whether the picture still has pixels.
    noteChange(surface_.get());
    surface_.reset();
}

// Null after disposal. The flush brings pending cairo drawing into memory first; whoever writes
// through the pointer calls markDirty() afterwards, and steps from row to row by stride(), which
// is in bytes.
std::uint32_t* BitmapData::pixels() const {
    if (!surface_) return nullptr;
    cairo_surface_flush(surface_.get());
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_.get()));
}

int BitmapData::stride() const {
    return surface_ ? cairo_image_surface_get_stride(surface_.get()) : 0;
}

void BitmapData::markDirty() {
    noteChange(surface_.get());
    if (surface_) cairo_surface_mark_dirty(surface_.get());
}

// Sets alpha without touching the colour channels, so a premultiplied half-transparent red
// 0x80800000 becomes the dark red 0xFF800000. The bounds are not clipped here and must lie within
// the surface.
void BitmapData::forceOpaque(int x0, int y0, int x1, int y1) {
    noteChange(surface_.get());
    cairo_surface_flush(surface_.get());
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* p = row(surface_.get(), y);
        for (int x = x0; x < x1; ++x) p[x] |= 0xFF000000u;
    }
    cairo_surface_mark_dirty_rectangle(surface_.get(), x0, y0, x1 - x0, y1 - y0);
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    noteChange(surface_.get());
    if (!surface_) return;
    IRect ir = clipTo(toPixels(r), width_, height_);
    if (ir.empty()) return;
    // In a transparent picture 0x80FF0000 is stored premultiplied as 0x80800000; in an opaque one
    // the alpha is ignored and 0xFF0000 is stored at full strength.
    std::uint32_t px = transparent_ ? premultiply(argb) : (argb | 0xFF000000u);
    cairo_surface_flush(surface_.get());
    for (int y = ir.y0; y < ir.y1; ++y) fillPixels(row(surface_.get(), y) + ir.x0, ir.w(), px);
    cairo_surface_mark_dirty_rectangle(surface_.get(), ir.x0, ir.y0, ir.w(), ir.h());
}

// Gives the colour with its alpha divided out again, and 0 outside the picture or after disposal.
// Faint pixels lose precision on the way: at alpha 1 a stored channel is 0 or 1, so it can only
// read back as 0 or 255.
std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_.get());
    return unpremultiply(row(surface_.get(), y)[x]);
}

// On a fully transparent pixel the new colour is lost, as premultiplying by alpha 0 leaves nothing
// of it; setPixel32 sets both together.
void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    noteChange(surface_.get());
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_.get());
    std::uint32_t& p = row(surface_.get(), y)[x];
    // Keeps the pixel's alpha, replaces its colour.
    std::uint32_t a = transparent_ ? (unpremultiply(p) & 0xFF000000u) : 0xFF000000u;
    p = premultiply(a | (rgb & 0xFFFFFF));
    cairo_surface_mark_dirty_rectangle(surface_.get(), x, y, 1, 1);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    noteChange(surface_.get());
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_.get());
    row(surface_.get(), y)[x] = transparent_ ? premultiply(argb) : (argb | 0xFF000000u);
    cairo_surface_mark_dirty_rectangle(surface_.get(), x, y, 1, 1);
}

// Copies a block without scaling. Distinct bitmaps without a mask are handled row by row in place;
// a mask, or a copy within one bitmap, goes through a temporary block.
void BitmapData::copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point& alphaPoint, bool mergeAlpha) {
    noteChange(surface_.get());
    if (!surface_ || !src.surface_) return;
    if (alphaBitmap && alphaBitmap->disposed()) alphaBitmap = nullptr;
    IRect s = toPixels(srcRect);
    int dx = pixelInt(destPoint.x), dy = pixelInt(destPoint.y);
    // Clip against the source, then against the destination, moving the other side along.
    IRect sc = clipTo(s, src.width_, src.height_);
    // A source rectangle at x = -3, 10 wide, is cut to columns 0 to 7; the target and mask
    // positions move right by the same 3, so the remaining pixels land where they would have
    // without the cut.
    dx += sc.x0 - s.x0;
    dy += sc.y0 - s.y0;
    int ax = pixelInt(alphaPoint.x) + (sc.x0 - s.x0), ay = pixelInt(alphaPoint.y) + (sc.y0 - s.y0);
    int w = sc.w(), h = sc.h();
    if (w <= 0 || h <= 0) return;
    // With dx = -4 the source and mask start 4 columns further on, the width shrinks by 4 and the
    // target column becomes 0.
    if (dx < 0) {
        sc.x0 -= dx;
        ax -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sc.y0 -= dy;
        ay -= dy;
        h += dy;
        dy = 0;
    }
    // Comes after the negative offsets are dealt with. A target beyond the right or bottom edge
    // makes the size negative here, which the next test catches.
    w = std::min(w, width_ - dx);
    h = std::min(h, height_ - dy);
    if (w <= 0 || h <= 0) return;

    // Without mergeAlpha or a mask the source replaces the target, alpha included.
    bool blend = (mergeAlpha || alphaBitmap) && src.transparent_;
    if (&src != this && !alphaBitmap) {
        if (blend && transparent_) {
            // Blending a block is the blitter's case at a whole-pixel offset.
            affineBlit(surface_.get(), Rectangle(dx, dy, w, h), src.surface_.get(),
                       Matrix(1, 0, 0, 1, dx - sc.x0, dy - sc.y0), 1, CAIRO_OPERATOR_OVER, false);
            return;
        }
        cairo_surface_flush(src.surface_.get());
        cairo_surface_flush(surface_.get());
        for (int y = 0; y < h; ++y) {
            std::uint32_t* d = row(surface_.get(), dy + y) + dx;
            const std::uint32_t* b = row(src.surface_.get(), sc.y0 + y) + sc.x0;
            if (!blend) {
                std::memcpy(d, b, sizeof(std::uint32_t) * w);
            } else {
                for (int x = 0; x < w; ++x) d[x] = over(b[x], d[x]);
            }
            // Copied pixels may be translucent, so an opaque target gets its alpha set back to 255
            // after each row.
            if (!transparent_) {
                for (int x = 0; x < w; ++x) d[x] |= 0xFF000000u;
            }
        }
        cairo_surface_mark_dirty_rectangle(surface_.get(), dx, dy, w, h);
        return;
    }

    cairo_surface_flush(src.surface_.get());
    cairo_surface_flush(surface_.get());
    // Copy the source block first so that copying within one bitmap works with overlap.
    std::vector<std::uint32_t> block(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&block[static_cast<std::size_t>(y) * w], row(src.surface_.get(), sc.y0 + y) + sc.x0,
                    sizeof(std::uint32_t) * w);
    }
    // The mask is read completely before the first target row is written, so the target itself can
    // serve as the mask.
    if (alphaBitmap) {
        cairo_surface_flush(alphaBitmap->surface_.get());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int px = ax + x, py = ay + y;
                std::uint32_t m = 0;
                // Places outside the mask count as alpha 0, so the source pixels there fade out
                // entirely.
                if (px >= 0 && py >= 0 && px < alphaBitmap->width_ && py < alphaBitmap->height_) {
                    m = row(alphaBitmap->surface_.get(), py)[px] >> 24;
                }
                std::uint32_t& p = block[static_cast<std::size_t>(y) * w + x];
                p = scalePremultiplied(p, m);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        std::uint32_t* d = row(surface_.get(), dy + y) + dx;
        const std::uint32_t* b = &block[static_cast<std::size_t>(y) * w];
        if (!blend) {
            std::memcpy(d, b, sizeof(std::uint32_t) * w);
        } else {
            for (int x = 0; x < w; ++x) d[x] = over(b[x], d[x]);
        }
        if (!transparent_) {
            for (int x = 0; x < w; ++x) d[x] |= 0xFF000000u;
        }
    }
    cairo_surface_mark_dirty_rectangle(surface_.get(), dx, dy, w, h);
}

// Draws through the blitter where it accepts the job and through cairo otherwise. Source changes
// that neither takes as a parameter are worked into a temporary surface first, and img then points
// to that.
void BitmapData::draw(const BitmapData& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing) {
    noteChange(surface_.get());
    if (!surface_ || !source.surface_) return;
    Matrix m = matrix ? *matrix : Matrix();
    cairo_surface_t* img = source.surface_.get();
    CairoSurfacePtr temp;
    double alpha = 1;
    if (colorTransform && !colorTransform->isIdentity()) {
        // A pure fade needs no copy of the source, as both drawing paths take an alpha. A
        // multiplier of 1.5 is clamped to 1; NaN passes through clamp unchanged and is turned into
        // 0 separately.
        if (colorTransform->isAlphaOnly()) {
            alpha = std::clamp(colorTransform->alphaMultiplier, 0.0, 1.0);
            if (std::isnan(alpha)) alpha = 0;
        } else {
            // Colour changes go onto a copy of the source, which is then drawn as usual.
            temp.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, source.width_, source.height_));
            cairo_surface_flush(img);
            for (int y = 0; y < source.height_; ++y) {
                const std::uint32_t* s = row(img, y);
                std::uint32_t* d = row(temp.get(), y);
                for (int x = 0; x < source.width_; ++x) d[x] = applyColorTransform(*colorTransform, s[x]);
            }
            cairo_surface_mark_dirty(temp.get());
            img = temp.get();
        }
    }
    // After a colour change img is already the recoloured copy, so no second snapshot is made even
    // when the source is this bitmap.
    if (img == surface_.get()) {
        // Drawing a bitmap into itself reads from a snapshot.
        temp.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
        cairo_surface_flush(surface_.get());
        for (int y = 0; y < height_; ++y) std::memcpy(row(temp.get(), y), row(surface_.get(), y), 4 * width_);
        cairo_surface_mark_dirty(temp.get());
        img = temp.get();
    }
    // A matrix with determinant 0 has no inverse to map target pixels back to the source, and
    // cairo would put the context into an error state for it.
    if (alpha > 0 && std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
        std::isfinite(m.tx) && std::isfinite(m.ty) && m.determinant() != 0) {
        Rectangle clip = rect();
        if (clipRect) {
            IRect c = toPixels(*clipRect);
            // A negative clip width or height becomes 0 and draws nothing.
            clip = clip.intersection(Rectangle(c.x0, c.y0, std::max(0, c.w()), std::max(0, c.h())));
        }
        // A false result means the blitter did not take the job, and cairo draws it below.
        if (!clip.isEmpty() &&
            !affineBlit(surface_.get(), clip, img, m, alpha, operatorFor(blendMode), smoothing)) {
            CairoPtr owner(cairo_create(surface_.get()));
            cairo_t* cr = owner.get();
            // The clip is set before the matrix, so it is in target pixels and not in the source's
            // coordinates.
            cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
            cairo_clip(cr);
            cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
            cairo_set_matrix(cr, &cm);
            // Cairo ties a source to the matrix in force when it is set, so the matrix has to be
            // in place by now. The filter belongs to the pattern created here and can only be
            // chosen afterwards.
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            cairo_set_operator(cr, operatorFor(blendMode));
            if (alpha >= 1) {
                cairo_paint(cr);
            } else {
                cairo_paint_with_alpha(cr, alpha);
            }
        }
    }
}

// Renders a display object with m as its placement, through a context made for this call alone. A
// matrix that flattens the object to a line or a point draws nothing.
void BitmapData::draw(DisplayObject& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing) {
    noteChange(surface_.get());
    (void)smoothing;  // bitmaps inside the object draw with their own smoothing setting
    if (!surface_) return;
    Matrix m = matrix ? *matrix : Matrix();
    if (m.determinant() == 0 || !std::isfinite(m.determinant()) || !std::isfinite(m.tx) ||
        !std::isfinite(m.ty)) {
        return;
    }
    Rectangle clip = rect();
    CairoPtr owner(cairo_create(surface_.get()));
    cairo_t* cr = owner.get();
    if (clipRect) {
        IRect c = toPixels(*clipRect);
        clip = rect().intersection(Rectangle(c.x0, c.y0, c.w(), c.h()));
        cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
        cairo_clip(cr);
    }
    if (!clip.isEmpty()) {
        // The clip is handed over as well as set on cairo. The context goes out of scope before
        // owner, so the cairo context outlives its use.
        RenderContext ctx(cr, clip, true);
        ctx.drawSource(source, m, colorTransform ? *colorTransform : ColorTransform(),
                       operatorFor(blendMode));
    }
}

// Computes the area a filter's result covers, without clipping or rounding and without reading
// this picture's pixels: a 20 by 10 source at the origin with margins of 4 on each side gives -4,
// -4, 28, 18.
Rectangle BitmapData::generateFilterRect(const Rectangle& sourceRect, const BitmapFilter& filter) const {
    FilterMargins fm = filter.margins();
    return {sourceRect.x - fm.left, sourceRect.y - fm.top, sourceRect.width + fm.left + fm.right,
            sourceRect.height + fm.top + fm.bottom};
}

// Filters a copy of the source block and writes the result over the target, transparent margins
// included, without blending. As the source is copied out before anything is written, src may be
// this bitmap.
void BitmapData::applyFilter(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                             const BitmapFilter& filter) {
    noteChange(surface_.get());
    if (!surface_ || !src.surface_) return;
    IRect s = clipTo(toPixels(srcRect), src.width_, src.height_);
    if (s.empty()) return;
    IRect orig = toPixels(srcRect);
    FilterMargins fm = filter.margins();
    long long lw = static_cast<long long>(s.w()) + fm.left + fm.right;
    long long lh = static_cast<long long>(s.h()) + fm.top + fm.bottom;
    if (lw > kMaxSide * 2LL || lh > kMaxSide * 2LL) return;  // margins are capped; this is only a guard
    int w = static_cast<int>(lw), h = static_cast<int>(lh);
    // The zeroes form a transparent border round the source, which gives the filter room to spread
    // into.
    std::vector<std::uint32_t> buf(static_cast<std::size_t>(w) * h, 0);
    cairo_surface_flush(src.surface_.get());
    for (int y = 0; y < s.h(); ++y) {
        // With margins of 4 and a source 10 wide, w is 18 and the first source pixel goes to index
        // 4 * 18 + 4 = 76.
        std::memcpy(&buf[static_cast<std::size_t>(y + fm.top) * w + fm.left],
                    row(src.surface_.get(), s.y0 + y) + s.x0, sizeof(std::uint32_t) * s.w());
    }
    filter.apply(buf.data(), w, h, w * 4);
    // Place the result so that the source rectangle's corner lands on destPoint.
    int ox = pixelInt(destPoint.x) + (s.x0 - orig.x0) - fm.left;
    // A source rectangle at y = -5 drawn to y = 10 with a top margin of 4 gives 10 + 5 - 4 = 11.
    // Source row 0 is buffer row 4, so it lands on row 15, 5 below destPoint as it lay 5 below the
    // rectangle's top.
    int oy = pixelInt(destPoint.y) + (s.y0 - orig.y0) - fm.top;
    IRect d = clipTo(IRect{ox, oy, ox + w, oy + h}, width_, height_);
    if (d.empty()) return;
    cairo_surface_flush(surface_.get());
    // Clipping can move d's corner away from ox and oy, so buffer positions are counted from those
    // and not from d.
    for (int y = d.y0; y < d.y1; ++y) {
        std::uint32_t* out = row(surface_.get(), y);
        const std::uint32_t* in = &buf[static_cast<std::size_t>(y - oy) * w];
        for (int x = d.x0; x < d.x1; ++x) out[x] = transparent_ ? in[x - ox] : (in[x - ox] | 0xFF000000u);
    }
    cairo_surface_mark_dirty_rectangle(surface_.get(), d.x0, d.y0, d.w(), d.h());
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    noteChange(surface_.get());
    if (!surface_) return;
    IRect ir = clipTo(toPixels(r), width_, height_);
    if (ir.empty()) return;
    cairo_surface_flush(surface_.get());
    for (int y = ir.y0; y < ir.y1; ++y) {
        std::uint32_t* p = row(surface_.get(), y);
        for (int x = ir.x0; x < ir.x1; ++x) {
            p[x] = applyColorTransform(ct, p[x]);
            // The transform may lower the alpha, which an opaque picture must not keep.
            if (!transparent_) p[x] |= 0xFF000000u;
        }
    }
    cairo_surface_mark_dirty_rectangle(surface_.get(), ir.x0, ir.y0, ir.w(), ir.h());
}

// Makes an independent copy with the same size and transparency, or returns null once disposed.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    if (!surface_) return nullptr;
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    cairo_surface_flush(surface_.get());
    for (int y = 0; y < height_; ++y)
        std::memcpy(row(copy->surface_.get(), y), row(surface_.get(), y), 4 * width_);
    // The rows were written behind cairo's back, so the copy has to be marked before cairo draws
    // from it.
    copy->markDirty();
    return copy;
}

}  // namespace rt
