#pragma once
// The SVG transform attribute ("translate(10,5) rotate(30) scale(2)", "matrix(a b c d e f)", ...) as a
// runtime Matrix. The functions of a list apply right to left, as in SVG: the last one acts on the
// element's content first.
#include <string_view>

#include "rt/geom/Matrix.h"

namespace rt {

class SvgTransform {
  public:
    // The identity for an empty attribute. A list that cannot be read entirely is ignored as a
    // whole (identity), as SVG renderers do, and ok (when given) is set to false.
    static Matrix parse(std::string_view attribute, bool* ok = nullptr);
};

}  // namespace rt
