/*
 * Passes each call straight to the owning display object and keeps nothing but a plain pointer to
 * it, so a Transform must not be used once its owner is gone.
 */
#include "rt/display/Transform.h"

#include "rt/display/DisplayObject.h"

namespace rt {

Matrix Transform::matrix() const {
    return owner_->matrix();
}
void Transform::setMatrix(const Matrix& m) {
    owner_->setMatrix(m);
}
ColorTransform Transform::colorTransform() const {
    return owner_->colorTransform();
}
void Transform::setColorTransform(const ColorTransform& ct) {
    owner_->setColorTransform(ct);
}
Matrix Transform::concatenatedMatrix() const {
    return owner_->concatenatedMatrix();
}
ColorTransform Transform::concatenatedColorTransform() const {
    return owner_->concatenatedColorTransform();
}

}  // namespace rt
