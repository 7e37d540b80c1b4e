#pragma once
// A container with its own vector drawing underneath its children.
#include <memory>

#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
  public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool buttonMode = false;
    // Another object whose shape receives this sprite's touches in its place (may be invisible).
    std::shared_ptr<DisplayObject> hitArea;

    void renderContent(RenderContext& ctx) override;
    void addContentTo(SceneSignature& sig) const override;
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(double localX, double localY) const override;

  private:
    Graphics graphics_;
};

}  // namespace rt
