/*
 * Draws, hit-tests and signs a leaf object by passing each job to its Graphics.
 */
#include "rt/display/Shape.h"

#include "rt/display/RenderContext.h"
#include "rt/display/SceneSignature.h"

namespace rt {

void Shape::addContentTo(SceneSignature& sig) const {
    sig.add(graphics_.stamp());
}

void Shape::renderContent(RenderContext& ctx) {
    if (graphics_.empty()) return;
    // The group is drawn at opacity 1 because paintGroup() applies alpha() itself; passing 0.5
    // there too would show 0.25.
    if (ctx.blendOperator() == CAIRO_OPERATOR_OVER) {
        graphics_.render(ctx.cairo(), ctx.alpha(), ctx.highQuality());
    } else {
        // Blend the whole drawing once, not fill by fill.
        ctx.paintGroup([&] { graphics_.render(ctx.cairo(), 1, ctx.highQuality()); });
    }
}

bool Shape::hitTestContent(double localX, double localY) const {
    return graphics_.hitTest(localX, localY);
}

}  // namespace rt
