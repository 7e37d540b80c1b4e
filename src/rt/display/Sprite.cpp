/*
 * Draws and hit-tests only the container's own vector drawing; its children are left to the
 * compositor's tree walk.
 */
#include "rt/display/Sprite.h"

#include "rt/display/RenderContext.h"

namespace rt {

void Sprite::renderContent(RenderContext& ctx) {
    if (graphics_.empty()) return;
    graphics_.render(ctx.cairo(), ctx.alpha(), ctx.highQuality());
}

bool Sprite::hitTestContent(double localX, double localY) const {
    return graphics_.hitTest(localX, localY);
}

}  // namespace rt
