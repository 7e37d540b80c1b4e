#pragma once
// A leaf display object that shows a vector drawing.
#include "rt/display/DisplayObject.h"
#include "rt/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
  public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    void renderContent(RenderContext& ctx) override;
    void addContentTo(SceneSignature& sig) const override;
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(double localX, double localY) const override;

  private:
    Graphics graphics_;
};

}  // namespace rt
