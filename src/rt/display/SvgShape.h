#pragma once
// A leaf display object showing one piece of a symbol's drawing: the drawing of a frame that lies
// above one of its named child clips.
#include <memory>

#include "rt/display/DisplayObject.h"
#include "rt/symbols/SvgPicture.h"

namespace rt {

class SvgShape : public DisplayObject {
  public:
    explicit SvgShape(std::shared_ptr<SvgPicture> picture) : picture_(std::move(picture)) {}

    void renderContent(RenderContext& ctx) override;
    void addContentTo(SceneSignature& sig) const override;
    Rectangle contentBounds() const override { return picture_ ? picture_->bounds() : Rectangle(); }

  private:
    std::shared_ptr<SvgPicture> picture_;
};

}  // namespace rt
