#include "rt/display/RenderContext.h"

#include "rt/display/DisplayObject.h"

namespace rt {

RenderContext::RenderContext(cairo_t* cr, const Rectangle& clip, bool highQuality)
    : cr_(cr), clip_(clip), highQuality_(highQuality) {}

bool RenderContext::mayShow(const Rectangle&) const {
    return true;
}
void RenderContext::paintSurface(cairo_surface_t*, bool, double, double) {}
void RenderContext::paintGroup(const std::function<void()>& draw) {
    draw();
}
void RenderContext::drawObject(DisplayObject&, const Matrix&, const ColorTransform&) {}
void RenderContext::drawSource(DisplayObject&, const Matrix&, const ColorTransform&, cairo_operator_t) {}

}  // namespace rt
