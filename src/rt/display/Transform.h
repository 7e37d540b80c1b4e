#pragma once
// The transform view of a display object: its matrix and colour transform, and the ones it gets
// through its parents. Reading gives copies; changing a copy changes nothing until it is set back.
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"

namespace rt {

class DisplayObject;

class Transform {
  public:
    explicit Transform(DisplayObject& owner) : owner_(&owner) {}

    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    ColorTransform colorTransform() const;
    void setColorTransform(const ColorTransform& ct);
    // Local space to the root of the object's tree (the stage when it is on stage).
    Matrix concatenatedMatrix() const;
    ColorTransform concatenatedColorTransform() const;

  private:
    DisplayObject* owner_;
};

}  // namespace rt
