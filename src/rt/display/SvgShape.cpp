#include "rt/display/SvgShape.h"

#include "rt/display/RenderContext.h"

namespace rt {

void SvgShape::renderContent(RenderContext& ctx) {
    if (!picture_ || picture_->empty() || !ctx.mayShow(picture_->bounds())) return;
    ctx.paintGroup([&] { picture_->render(ctx.cairo()); });
}

}  // namespace rt
