#pragma once
// Composes display objects onto a cairo target. The compositor walks the tree and, for each object,
// sets the cairo matrix to the object's local-to-target transform and calls its renderContent(); the
// object then draws its own content at the local origin, multiplied by alpha() and combined with
// blendOperator(). Colour transforms other than alpha, container blend modes and filters are handled by
// the compositor through an intermediate surface, so renderContent() never has to apply them.
#include <cairo.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "rt/display/AffineBlit.h"
#include "rt/display/Bitmap.h"
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"

namespace rt {

class BandedBlits;

class RenderContext {
  public:
    // clip: the area of the target to draw, in target pixels. highQuality false: no antialiasing of
    // vector edges and no bitmap smoothing. bands: pictures painted straight onto the target are
    // queued there and drawn when it is flushed, which happens before anything else draws through
    // cairo; the caller flushes it at the end.
    RenderContext(cairo_t* cr, const Rectangle& clip, bool highQuality = true, BandedBlits* bands = nullptr);

    // --- for renderContent() ---
    // The drawing context, with every picture queued so far drawn.
    cairo_t* cairo() const;
    // Local space of the object being drawn to target pixels (the cairo matrix too, from cairo()).
    const Matrix& matrix() const { return matrix_; }
    // Opacity to draw the own content with, 0..1.
    double alpha() const { return alpha_; }
    cairo_operator_t blendOperator() const { return op_; }
    bool highQuality() const { return highQuality_; }
    // Area being drawn, in target pixels.
    const Rectangle& clip() const { return clip_; }
    // Whether a local rectangle can show in the clip at all.
    bool mayShow(const Rectangle& local) const;
    // Paints an image with its top-left corner at the local point (x, y) with alpha() and the blend
    // operator; smoothing is ignored at low quality. opaque: every pixel of the image is fully opaque.
    void paintSurface(cairo_surface_t* surface, bool smoothing, double x = 0, double y = 0,
                      bool opaque = false);
    // The same through place (local space to target pixels) instead of the cairo matrix. Either
    // leaves the cairo matrix unspecified: the drawing sets it before each object's content.
    void paintSurface(cairo_surface_t* surface, bool smoothing, const Matrix& place, double x, double y,
                      bool opaque);
    // For content drawn in several overlapping steps: when alpha() < 1 or the operator is not
    // plain "over", draw() runs into a group that is then painted once with alpha and operator;
    // otherwise draw() runs straight on the target. draw() should draw at full opacity.
    void paintGroup(const std::function<void()>& draw);

    // --- used by the compositor (Stage::render, BitmapData::draw) ---
    // Draws obj and its children with obj's own placement, opacity, colour transform, blend mode and
    // filters, on top of parent (parent's local space to target pixels) and the inherited colour.
    void drawObject(DisplayObject& obj, const Matrix& parent, const ColorTransform& inherited);
    // Draws obj's content and children through m, ignoring obj's own placement, colour transform,
    // blend mode and visibility, but with its filters (BitmapData::draw of a display object).
    void drawSource(DisplayObject& obj, const Matrix& m, const ColorTransform& ct, cairo_operator_t op);
    // drawObject of a child of a display list being walked, which stays alive while it draws even if
    // its drawing takes it off the list. (child refers into the list: it is read before anything is
    // drawn.)
    void drawChild(const std::shared_ptr<DisplayObject>& child, const Matrix& parent,
                   const ColorTransform& inherited) {
        if (keepsLists(*child)) {
            drawObject(*child, parent, inherited);
            return;
        }
        const std::shared_ptr<DisplayObject> hold = child;
        drawObject(*hold, parent, inherited);
    }

  private:
    // Whether drawing obj runs only code that leaves every display list as it is: true for a plain
    // Bitmap (its picture's pixels and its filters'). A list walked for drawing need not then keep
    // obj alive with a share of it, which costs two atomic counts for each of a frame's thousands of
    // pictures; anything else may run code that removes it while it draws.
    static bool keepsLists(const DisplayObject& obj) { return typeid(obj) == typeid(Bitmap); }
    // mayShow of bounds already in target pixels; inline, as every object drawn asks.
    bool mayShowDevice(const Rectangle& dev) const {
        // Grow by a pixel: smoothing and antialiasing reach half a pixel past the exact edge.
        return dev.right() + 1 > clip_.x && dev.x - 1 < clip_.right() && dev.bottom() + 1 > clip_.y &&
               dev.y - 1 < clip_.bottom();
    }
    void drawTree(DisplayObject& obj, const Matrix& m, const ColorTransform& ct, cairo_operator_t op,
                  bool applyFilters);
    void drawDirect(DisplayObject& obj, const Matrix& m, const ColorTransform& ct, cairo_operator_t op);
    void drawLayered(DisplayObject& obj, const Matrix& m, const ColorTransform& ct, cairo_operator_t op,
                     bool applyFilters);
    void flushBands() const;
    // Sets the cairo matrix to matrix() when it was left to be set.
    void applyMatrix() const;

    cairo_t* cr_;
    BandedBlits* bands_;
    Rectangle clip_;
    bool highQuality_;
    Matrix matrix_;
    mutable bool matrixPending_ = false;  // the cairo matrix is not matrix_ yet
    mutable bool deviceClipKnown_ = false;
    mutable Rectangle deviceClip_;  // clip_ within cairo's clip, in target pixels
    // Read with the device clip, for the pictures drawn straight onto the target: whether cairo draws
    // on the target itself (not into a group), and the target's pixels (blitTarget_ usable).
    mutable bool direct_ = false, blitTargetUsable_ = false;
    mutable BlitTarget blitTarget_;
    cairo_surface_t* target_;  // cairo's own target, which a context keeps for its life
    Rectangle content_;        // device bounds of the object being drawn
    double alpha_ = 1;
    cairo_operator_t op_ = CAIRO_OPERATOR_OVER;
};

}  // namespace rt
