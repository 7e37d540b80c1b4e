#include "rt/display/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "rt/display/AffineBlit.h"
#include "rt/display/BandedBlits.h"
#include "rt/display/BitmapData.h"
#include "rt/display/BlendMode.h"
#include "rt/display/DisplayObject.h"
#include "rt/filters/BitmapFilter.h"
#include "rt/image/CairoHandles.h"
#include "rt/image/PixelMath.h"

namespace rt {

namespace {

bool finite(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// An object whose colour transform leaves every pixel fully transparent draws nothing.
bool invisibleColour(const ColorTransform& ct) {
    return !(ct.alphaMultiplier > 0) && !(ct.alphaOffset > 0);
}

bool hasContent(const Rectangle& r) {
    return r.width > 0 || r.height > 0;
}

}  // namespace

RenderContext::RenderContext(cairo_t* cr, const Rectangle& clip, bool highQuality, BandedBlits* bands)
    : cr_(cr), bands_(bands), clip_(clip), highQuality_(highQuality), target_(cairo_get_target(cr)) {}

cairo_t* RenderContext::cairo() const {
    flushBands();
    applyMatrix();
    deviceClipKnown_ = false;  // whoever draws may clip
    return cr_;
}

void RenderContext::applyMatrix() const {
    if (!matrixPending_) return;
    cairo_matrix_t cm{matrix_.a, matrix_.b, matrix_.c, matrix_.d, matrix_.tx, matrix_.ty};
    cairo_set_matrix(cr_, &cm);
    matrixPending_ = false;
}

void RenderContext::flushBands() const {
    if (bands_) bands_->flush();
}

bool RenderContext::mayShow(const Rectangle& local) const {
    return mayShowDevice(matrix_.transformRect(local));
}

void RenderContext::paintSurface(cairo_surface_t* surface, bool smoothing, double x, double y, bool opaque) {
    if (!surface || alpha_ <= 0) return;
    applyMatrix();
    cairo_matrix_t cm;
    cairo_get_matrix(cr_, &cm);
    paintSurface(surface, smoothing, Matrix(cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0), x, y, opaque);
}

void RenderContext::paintSurface(cairo_surface_t* surface, bool smoothing, const Matrix& place, double x,
                                 double y, bool opaque) {
    if (!surface || alpha_ <= 0) return;
    bool bilinear = smoothing && highQuality_;
    cairo_matrix_t cm{place.a, place.b, place.c, place.d, place.tx, place.ty};
    cairo_surface_t* const target = target_;
    // Whether cairo draws on the target itself, the clip in target pixels (read with the identity
    // matrix) and the target's pixels, read once: only drawing through cairo (which asks for it with
    // cairo(), or is done here) could change them.
    if (!deviceClipKnown_) {
        direct_ = cairo_get_group_target(cr_) == target;
        if (direct_) {
            double cx1, cy1, cx2, cy2;
            cairo_identity_matrix(cr_);
            matrixPending_ = true;
            cairo_clip_extents(cr_, &cx1, &cy1, &cx2, &cy2);
            deviceClip_ = clip_.intersection(Rectangle(cx1, cy1, cx2 - cx1, cy2 - cy1));
            blitTargetUsable_ = blitTargetOf(target, blitTarget_);
        }
        deviceClipKnown_ = true;
    }
    if (direct_) {
        // Straight onto the target image: the own blitter, within the clip cairo has.
        const Matrix m = Matrix(1, 0, 0, 1, x, y).then(place);
        const Rectangle& clip = deviceClip_;
        if (clip.isEmpty()) return;
        if (bands_ && surface != target) {
            if (blitTargetUsable_) {
                // Set up where it is queued: a copy of the record read it back just after it was
                // written, field by field, which the processor cannot pass on from its stores.
                BlitJob& job = bands_->slot(target);
                const BlitSetup setup =
                    prepareAffineBlit(blitTarget_, clip, surface, m, alpha_, op_, bilinear, opaque, job);
                if (setup == BlitSetup::Ready) {
                    bands_->keep();
                    return;
                }
                bands_->drop();
                if (setup == BlitSetup::Nothing) return;
            }
        } else {
            flushBands();  // a picture drawn onto itself reads what is queued before it
            if (affineBlit(target, clip, surface, m, alpha_, op_, bilinear, opaque)) return;
        }
    }
    // A placement that shrinks the picture to (next to) nothing shows nothing: its ink covers less
    // than a ten-thousandth of a pixel. Handed to cairo, such a matrix puts the context in an error
    // state, and nothing drawn after it in the frame would show.
    const double det = place.a * place.d - place.b * place.c;
    double area = std::abs(det);
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
        area *= static_cast<double>(cairo_image_surface_get_width(surface)) *
                cairo_image_surface_get_height(surface);
    constexpr double kLeastVisibleArea = 1e-4;
    if (!(area >= kLeastVisibleArea) || !std::isfinite(area)) return;
    flushBands();
    deviceClipKnown_ = false;  // cairo draws on the target: read it again before drawing on it directly
    cairo_set_matrix(cr_, &cm);
    matrixPending_ = true;  // the content's matrix, maybe snapped, is not the object's
    cairo_set_source_surface(cr_, surface, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr_), bilinear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr_, op_);
    if (alpha_ >= 1) {
        cairo_paint(cr_);
    } else {
        cairo_paint_with_alpha(cr_, alpha_);
    }
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

void RenderContext::paintGroup(const std::function<void()>& draw) {
    if (alpha_ <= 0) return;
    if (alpha_ >= 1 && op_ == CAIRO_OPERATOR_OVER) {
        draw();
        return;
    }
    flushBands();
    deviceClipKnown_ = false;             // the group, and cairo's drawing of it, change what is drawn on
    const bool pending = matrixPending_;  // as the matrix is again after the group
    // Keep the group as small as the content: a group is as large as the clip.
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    Rectangle area = content_.intersection(clip_);
    cairo_rectangle(cr_, std::floor(area.x) - 1, std::floor(area.y) - 1, std::ceil(area.width) + 3,
                    std::ceil(area.height) + 3);
    cairo_clip(cr_);
    cairo_matrix_t cm{matrix_.a, matrix_.b, matrix_.c, matrix_.d, matrix_.tx, matrix_.ty};
    cairo_set_matrix(cr_, &cm);
    cairo_push_group(cr_);
    draw();
    cairo_pop_group_to_source(cr_);
    cairo_set_operator(cr_, op_);
    cairo_paint_with_alpha(cr_, alpha_);
    cairo_restore(cr_);
    deviceClipKnown_ = false;
    matrixPending_ = pending;
}

void RenderContext::drawObject(DisplayObject& obj, const Matrix& parent, const ColorTransform& inherited) {
    if (!obj.visible()) return;
    ColorTransform ct = inherited;
    ct.concat(obj.colorTransform());
    if (invisibleColour(ct)) return;
    // Most objects blend normally: their operator is known without the call.
    const cairo_operator_t op =
        obj.blendMode() == BlendMode::Normal ? CAIRO_OPERATOR_OVER : operatorFor(obj.blendMode());
    drawTree(obj, obj.matrix().then(parent), ct, op, true);
}

void RenderContext::drawSource(DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                               cairo_operator_t op) {
    if (invisibleColour(ct)) return;
    drawTree(obj, m, ct, op, true);
}

void RenderContext::drawTree(DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                             cairo_operator_t op, bool applyFilters) {
    if (!finite(m)) return;
    bool filters = applyFilters && !obj.filters().empty();
    const auto* kids = obj.childList();
    bool container = kids && !kids->empty();
    // A blend mode on a container blends the composed group, not each child on its own.
    bool layered = filters || !ct.isAlphaOnly() || (op != CAIRO_OPERATOR_OVER && container);
    if (layered) {
        drawLayered(obj, m, ct, op, filters);
    } else {
        drawDirect(obj, m, ct, op);
    }
}

void RenderContext::drawDirect(DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                               cairo_operator_t op) {
    double alpha = std::min(1.0, ct.alphaMultiplier);
    Rectangle own = obj.contentBounds();
    matrix_ = m;
    // The object's device bounds, worked out once for the visibility test and the drawing.
    const bool sized = hasContent(own);
    const Rectangle dev = sized ? m.transformRect(own) : clip_;
    if (!sized || mayShowDevice(dev)) {
        content_ = dev;
        alpha_ = alpha;
        op_ = op;
        // Set on cairo when the content draws through cairo: pictures need it not.
        matrixPending_ = true;
        obj.renderContent(*this);
    }
    if (const auto* kids = obj.childList()) {
        // Children inherit the opacity; each is drawn on its own (they show through each other).
        ColorTransform inherited;
        inherited.alphaMultiplier = alpha;
        for (std::size_t i = 0; i < kids->size(); ++i) drawChild((*kids)[i], m, inherited);
    }
}

void RenderContext::drawLayered(DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                                cairo_operator_t op, bool applyFilters) {
    // Margins of all filters together: the layer must hold what they spread into the clip.
    FilterMargins total;
    if (applyFilters) {
        for (const auto& f : obj.filters()) {
            FilterMargins fm = f->margins();
            total.left += fm.left;
            total.top += fm.top;
            total.right += fm.right;
            total.bottom += fm.bottom;
        }
    }
    Rectangle b = obj.boundsThrough(m);
    if (!hasContent(b)) return;
    b = Rectangle(b.x - total.left, b.y - total.top, b.width + total.left + total.right,
                  b.height + total.top + total.bottom);
    // Content outside the clip may still spread into it through the filters.
    Rectangle reach(clip_.x - total.right, clip_.y - total.bottom, clip_.width + total.left + total.right,
                    clip_.height + total.top + total.bottom);
    Rectangle area = b.intersection(reach);
    if (area.isEmpty()) return;
    int x0 = pixelInt(std::floor(area.x)), y0 = pixelInt(std::floor(area.y));
    int x1 = pixelInt(std::ceil(area.right())), y1 = pixelInt(std::ceil(area.bottom()));
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 4LL * BitmapData::kMaxPixels) return;

    CairoSurfacePtr owner(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_surface_t* layer = owner.get();
    if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) return;
    {
        CairoPtr lcr(cairo_create(layer));
        RenderContext sub(lcr.get(), Rectangle(0, 0, w, h), highQuality_);
        // The layer's device space is the target's, shifted by the layer's corner.
        Matrix lm = m.then(Matrix(1, 0, 0, 1, -x0, -y0));
        ColorTransform plain;
        sub.drawDirect(obj, lm, plain, CAIRO_OPERATOR_OVER);
    }
    cairo_surface_flush(layer);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(layer));
    int stride = cairo_image_surface_get_stride(layer);
    double alpha = 1;
    if (ct.isAlphaOnly()) {
        alpha = std::min(1.0, ct.alphaMultiplier);
    } else {
        for (int y = 0; y < h; ++y) {
            auto* r = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(px) + y * stride);
            for (int x = 0; x < w; ++x) r[x] = applyColorTransform(ct, r[x]);
        }
    }
    if (applyFilters) {
        for (const auto& f : obj.filters()) f->apply(px, w, h, stride);
    }
    cairo_surface_mark_dirty(layer);

    flushBands();
    deviceClipKnown_ = false;  // cairo draws the layer on the target
    cairo_identity_matrix(cr_);
    matrixPending_ = true;
    cairo_set_source_surface(cr_, layer, x0, y0);
    cairo_set_operator(cr_, op);
    if (alpha >= 1) {
        cairo_paint(cr_);
    } else {
        cairo_paint_with_alpha(cr_, alpha);
    }
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(cr_, 0, 0, 0);
}

}  // namespace rt
