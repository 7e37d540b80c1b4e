#include "rt/display/Shape.h"

#include "rt/display/RenderContext.h"

namespace rt {

void Shape::renderContent(RenderContext& ctx) {
    if (graphics_.empty()) return;
    graphics_.render(ctx.cairo(), ctx.alpha(), ctx.highQuality());
}

bool Shape::hitTestContent(double localX, double localY) const {
    return graphics_.hitTest(localX, localY);
}

}  // namespace rt
