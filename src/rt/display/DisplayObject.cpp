/*
 * Keeps an object's placement and works out bounds, coordinate conversions, hit tests and a
 * signature of its looks. The matrix is what the geometry here reads; scale and rotation are a
 * second form of it, written into it by their setters and read back only on demand. Bounds,
 * signature and shape hits recurse down through childList(), while the concatenated transforms and
 * root() walk up the raw parent links.
 */
#include "rt/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/RenderContext.h"
#include "rt/display/SceneSignature.h"
#include "rt/display/Stage.h"
#include "rt/filters/BitmapFilter.h"

namespace rt {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// Keeps angles in -180 .. 180 like the runtime's rotation property.
double normaliseDegrees(double deg) {
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 270 becomes
    // -90 and -270 becomes 90. Both 180 and -180 stay as they are.
    if (!std::isfinite(deg)) return 0;
    deg = std::fmod(deg, 360.0);
    if (deg > 180) deg -= 360;
    if (deg < -180) deg += 360;
    return deg;
}

// Accumulates the bounds of several rectangles; an empty-area rectangle still counts when it has a
// position (a straight hairline has no height but is drawn).
struct BoundsAcc {
    bool has = false;
    double l = 0, t = 0, r = 0, b = 0;
    void add(const Rectangle& q) {
        if (!has) {
            l = q.x, t = q.y, r = q.right(), b = q.bottom();
            has = true;
            return;
        }
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        r = std::max(r, q.right());
        b = std::max(b, q.bottom());
    }
    Rectangle rect() const { return has ? Rectangle(l, t, r - l, b - t) : Rectangle(); }
};

// One side is enough, so a 10 by 0 hairline counts, while the 0 by 0 default of contentBounds()
// does not stretch the bounds to an empty group's position.
bool hasContent(const Rectangle& r) {
    return r.width > 0 || r.height > 0;
}

void collectBounds(const DisplayObject& obj, const Matrix& m, BoundsAcc& acc) {
    Rectangle own = obj.contentBounds();
    if (hasContent(own)) acc.add(m.transformRect(own));
    if (const auto* kids = obj.childList()) {
        for (const auto& child : *kids) collectBounds(*child, child->matrix().then(m), acc);
    }
}

}  // namespace

DisplayObject::DisplayObject() : id_(SceneSignature::nextStamp()) {}

DisplayObject::~DisplayObject() = default;

void DisplayObject::addTo(SceneSignature& sig) const {
    sig.add(id_);
    sig.add(visible_);
    if (!visible_) return;
    for (double v : {matrix_.a, matrix_.b, matrix_.c, matrix_.d, matrix_.tx, matrix_.ty}) sig.add(v);
    const ColorTransform& ct = colorTransform_;
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                     ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset})
        sig.add(v);
    sig.add(static_cast<int>(blendMode_));
    sig.add(int(filters_.size()));
    for (const auto& f : filters_) f->addTo(sig);
    addContentTo(sig);
    if (const auto* kids = childList()) {
        sig.add(int(kids->size()));
        for (const auto& child : *kids) child->addTo(sig);
    }
}

// Writes only the four linear terms, so x and y stay. One angle serves both axes, so a skew that
// came in through setMatrix() is gone after this.
void DisplayObject::rebuildMatrix() {
    double r = rotation_ / kDegPerRad;
    double cs = std::cos(r), sn = std::sin(r);
    if (rotation_ == 0) cs = 1, sn = 0;  // keep unrotated objects exact
    matrix_.a = scaleX_ * cs;
    matrix_.b = scaleX_ * sn;
    matrix_.c = -scaleY_ * sn;
    matrix_.d = scaleY_ * cs;
}

void DisplayObject::setScaleX(double v) {
    // The parts must be read before one is replaced: after setMatrix() the other scale and the
    // angle are still old values, and a flag left set would make the next getter overwrite the new
    // scale.
    readParts();
    scaleX_ = v;
    rebuildMatrix();
}

void DisplayObject::setScaleY(double v) {
    readParts();
    scaleY_ = v;
    rebuildMatrix();
}

void DisplayObject::setRotation(double degrees) {
    readParts();
    rotation_ = normaliseDegrees(degrees);
    rebuildMatrix();
}

void DisplayObject::setMatrix(const Matrix& m) {
    matrix_ = m;
    partsStale_ = true;
}

void DisplayObject::readPartsFromMatrix() const {
    partsStale_ = false;
    const Matrix& m = matrix_;
    // The axis lengths are never negative, so a mirror shows only in the determinant below. A
    // matrix with a = -1 and d = 1 reads as scaleX 1, rotation 180 and scaleY -1, not as scaleX
    // -1.
    scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
    scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.a == 0 && m.b == 0) {
        // No x axis to read the angle from: take it from the y axis.
        rotation_ = (m.c == 0 && m.d == 0) ? 0 : normaliseDegrees(std::atan2(-m.c, m.d) * kDegPerRad);
    } else {
        rotation_ = normaliseDegrees(std::atan2(m.b, m.a) * kDegPerRad);
    }
    // A mirrored matrix reads as a turn plus a negative vertical scale.
    if (m.determinant() < 0) scaleY_ = -scaleY_;
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    colorTransform_ = ct;
}

void DisplayObject::setAlpha(double v) {
    // std::clamp would let NaN through, since its comparisons are all false.
    if (std::isnan(v)) v = 0;
    colorTransform_.alphaMultiplier = std::clamp(v, 0.0, 1.0);
}

void DisplayObject::setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters) {
    std::erase(filters, nullptr);
    filters_ = std::move(filters);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix_;
    for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->matrix_);
    return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = colorTransform_;
    // The outer transform receives the inner one here, the reverse of the matrix walk above. With
    // offsets the order changes the result, so the roles cannot be swapped.
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        ColorTransform outer = p->colorTransform_;
        outer.concat(ct);
        ct = outer;
    }
    return ct;
}

Rectangle DisplayObject::boundsThrough(const Matrix& m) const {
    BoundsAcc acc;
    collectBounds(*this, m, acc);
    return acc.rect();
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (targetSpace == this || targetSpace == nullptr) return boundsThrough(Matrix());
    // Goes by way of the root's coordinates, so targetSpace may be a sibling or cousin in the same
    // tree as well as an ancestor.
    Matrix toTarget = targetSpace->concatenatedMatrix();
    toTarget.invert();
    return boundsThrough(concatenatedMatrix().then(toTarget));
}

// The size leaves the object's own position out: a size worked out at one position may differ in its
// last bit from the same at another, and a screen that centres an object by its width each frame
// would then move it back and forth by that bit forever (and never rest).
double DisplayObject::width() const {
    Matrix m = matrix_;
    m.tx = m.ty = 0;
    return boundsThrough(m).width;
}
double DisplayObject::height() const {
    Matrix m = matrix_;
    m.tx = m.ty = 0;
    return boundsThrough(m).height;
}

void DisplayObject::setWidth(double w) {
    // Measured without the object's own matrix, so even a scale of 0 can be undone: content 50
    // wide set to 100 gets scaleX 2 whatever it had before. After a quarter turn that length shows
    // up in height() instead.
    double base = boundsThrough(Matrix()).width;
    if (!(base > 0) || !std::isfinite(w)) return;
    setScaleX(w / base);
}

void DisplayObject::setHeight(double h) {
    double base = boundsThrough(Matrix()).height;
    if (!(base > 0) || !std::isfinite(h)) return;
    setScaleY(h / base);
}

Point DisplayObject::localToGlobal(const Point& p) const {
    return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
    Matrix m = concatenatedMatrix();
    m.invert();
    return m.transformPoint(p);
}

bool DisplayObject::hitTestPoint(double globalX, double globalY, bool shapeFlag) const {
    if (!shapeFlag) {
        return boundsThrough(concatenatedMatrix()).contains(globalX, globalY);
    }
    Point local = globalToLocal({globalX, globalY});
    if (hitTestContent(local.x, local.y)) return true;
    if (const auto* kids = childList()) {
        for (const auto& child : *kids) {
            // Global coordinates go down unchanged, as each child inverts its own full matrix.
            // Hidden children are skipped here, whereas the bounds test above counts them; this
            // object's own visibility is not looked at.
            if (child->visible() && child->hitTestPoint(globalX, globalY, true)) return true;
        }
    }
    return false;
}

bool DisplayObject::hitTestContent(double localX, double localY) const {
    return contentBounds().contains(localX, localY);
}

Stage* DisplayObject::stage() const {
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root()));
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

void DisplayObject::renderContent(RenderContext&) {}

}  // namespace rt
