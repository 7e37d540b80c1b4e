#pragma once
// Base of everything on the display list: placement (x, y, scale, rotation or a whole matrix),
// opacity, colour transform, blend mode, filters and visibility, plus the parent link.
//
// Subclasses draw their own content by overriding renderContent() (in local coordinates) and report
// its extent through contentBounds(); children of containers are drawn after (over) the content.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/BlendMode.h"
#include "rt/display/Transform.h"
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"
#include "rt/system/Event.h"

namespace rt {

class BitmapFilter;
class DisplayObjectContainer;
class RenderContext;
class SceneSignature;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Placement in the parent's coordinates.
    double x() const { return matrix_.tx; }
    void setX(double v) { matrix_.tx = v; }
    double y() const { return matrix_.ty; }
    void setY(double v) { matrix_.ty = v; }
    double scaleX() const {
        readParts();
        return scaleX_;
    }
    void setScaleX(double v);
    double scaleY() const {
        readParts();
        return scaleY_;
    }
    void setScaleY(double v);
    // Degrees, clockwise on screen; kept in -180 .. 180.
    double rotation() const {
        readParts();
        return rotation_;
    }
    void setRotation(double degrees);

    // The full local-to-parent matrix; setting it also updates x, y, scale and rotation (read back
    // from the matrix when first asked for: most objects placed by a matrix, a character's limbs
    // every frame, never are asked, and the angle costs an arc tangent).
    const Matrix& matrix() const { return matrix_; }
    void setMatrix(const Matrix& m);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    // Keeps the alpha property in step with the alpha multiplier, as the runtime does.
    void setColorTransform(const ColorTransform& ct);
    Transform transform() { return Transform(*this); }
    Matrix concatenatedMatrix() const;
    ColorTransform concatenatedColorTransform() const;

    // Opacity 0..1 (the colour transform's alpha multiplier).
    double alpha() const { return colorTransform_.alphaMultiplier; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    void setBlendMode(std::string_view name) { blendMode_ = blendModeFromString(name); }
    const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return filters_; }
    // Null entries are dropped.
    void setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters);
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // Size of the bounds in the parent's coordinates (so after scale and rotation). Setting one
    // changes the scale so that the unrotated content gets that size; an object without content
    // keeps its scale.
    double width() const;
    void setWidth(double w);
    double height() const;
    void setHeight(double h);

    // Bounds of the content and all children (visible or not; filters not included) in the coordinates
    // of targetSpace; null means this object's own space.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Same, ignoring the width of strokes (the runtime's getRect); equal to getBounds for most objects.
    Rectangle getRect(const DisplayObject* targetSpace) const { return getBounds(targetSpace); }
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Whether the global point lies on this object: inside its bounds, or on drawn content when shapeFlag.
    bool hitTestPoint(double globalX, double globalY, bool shapeFlag = false) const;

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The top of this object's tree (itself when it has no parent).
    const DisplayObject* root() const;

    // --- hooks for subclasses ---
    // Draws the object's own content in local coordinates; the context's cairo matrix is already set.
    virtual void renderContent(RenderContext& ctx);
    // Local bounds of the own content (children excluded); empty when there is none.
    virtual Rectangle contentBounds() const { return {}; }
    // Whether a local point lies on drawn content (used for shape hit tests); default: in contentBounds.
    virtual bool hitTestContent(double localX, double localY) const;
    // Children, for containers; plain objects have none.
    virtual const std::vector<std::shared_ptr<DisplayObject>>* childList() const { return nullptr; }

    // Bounds of content and children after transforming by m (local space to some target).
    Rectangle boundsThrough(const Matrix& m) const;

    // Adds what decides this object's drawing, children included, to sig (nothing but its hiding when
    // it is hidden, since it then draws nothing).
    void addTo(SceneSignature& sig) const;
    // Adds what decides the own content's pixels; every subclass that draws content says what that is.
    virtual void addContentTo(SceneSignature&) const {}

  private:
    friend class DisplayObjectContainer;
    void rebuildMatrix();
    void readParts() const {
        if (partsStale_) readPartsFromMatrix();
    }
    void readPartsFromMatrix() const;

    Matrix matrix_;
    // The parts matrix_ was built from, or, while partsStale_, still to be read from it. The const
    // getters fill them in, so, like every other property, they are read on the one thread that
    // places and draws the display list (the drawing threads see only pixel jobs, never objects).
    mutable double scaleX_ = 1;
    mutable double scaleY_ = 1;
    mutable double rotation_ = 0;
    mutable bool partsStale_ = false;
    ColorTransform colorTransform_;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    BlendMode blendMode_ = BlendMode::Normal;
    std::string name_;
    std::vector<std::shared_ptr<BitmapFilter>> filters_;
    DisplayObjectContainer* parent_ = nullptr;
    std::uint64_t id_;  // never shared with another object, for the scene signature
};

}  // namespace rt
