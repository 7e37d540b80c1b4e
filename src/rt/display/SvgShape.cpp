#include "rt/display/SvgShape.h"

#include "rt/display/RenderContext.h"
#include "rt/display/SceneSignature.h"

namespace rt {

void SvgShape::addContentTo(SceneSignature& sig) const {
    // The picture never changes; this object holds it, so no other picture can take its address.
    sig.add(static_cast<const void*>(picture_.get()));
}

void SvgShape::renderContent(RenderContext& ctx) {
    if (!picture_ || picture_->empty() || !ctx.mayShow(picture_->bounds())) return;
    ctx.paintGroup([&] { picture_->render(ctx.cairo()); });
}

}  // namespace rt
