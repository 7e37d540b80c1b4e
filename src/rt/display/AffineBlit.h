#pragma once
// The hot path of frame composition: one premultiplied ARGB32 picture drawn through an affine
// matrix onto an ARGB32 image, with opacity, blend operator (over, add, screen) and nearest or
// bilinear sampling, clipped to a rectangle. It does the same as painting the picture with cairo,
// without cairo's per-call set-up, and skips transparent source pixels.
#include <cairo.h>

#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"

namespace rt {

// Returns false (having drawn nothing) when it cannot take the case (other surface formats or
// operators, a singular matrix, a picture larger than the limits); the caller then paints with cairo.
// clip is in target pixels and is rounded outward to whole pixels. opaqueSource says every source
// pixel is fully opaque: drawn over at full opacity, the samples inside the picture are then copied.
bool affineBlit(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source, const Matrix& m,
                double alpha, cairo_operator_t op, bool bilinear, bool opaqueSource = false);

}  // namespace rt
