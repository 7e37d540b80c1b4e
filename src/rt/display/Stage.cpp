#include "rt/display/Stage.h"

#include "rt/display/BitmapData.h"
#include "rt/display/RenderContext.h"
#include "rt/display/StageOrientationEvent.h"
#include "rt/image/CairoHandles.h"

namespace rt {

Stage::Stage(int stageWidth, int stageHeight)
    : fullScreenWidth(stageWidth),
      fullScreenHeight(stageHeight),
      stageWidth_(stageWidth),
      stageHeight_(stageHeight) {}

void Stage::setStageSize(int width, int height) {
    stageWidth_ = width;
    stageHeight_ = height;
}

void Stage::setOrientation(const std::string& orientation) {
    std::string before = orientation_;
    orientation_ = orientation;
    StageOrientationEvent ev(StageOrientationEvent::ORIENTATION_CHANGE, false, before, orientation);
    dispatchEvent(ev);
}

bool Stage::deviceOrientationChange(const std::string& afterOrientation) {
    deviceOrientation = afterOrientation;
    if (!autoOrients) return false;
    StageOrientationEvent changing(StageOrientationEvent::ORIENTATION_CHANGING, true, orientation_,
                                   afterOrientation);
    if (!dispatchEvent(changing)) return false;
    setOrientation(afterOrientation);
    return true;
}

void Stage::render(BitmapData& target) {
    render(target, Matrix());
}

void Stage::render(BitmapData& target, const Matrix& view) {
    if (target.disposed()) return;
    target.fillRect(target.rect(), 0xFF000000 | (color & 0xFFFFFF));
    CairoPtr cr(cairo_create(target.surface()));
    // Low quality: hard vector edges and unsmoothed bitmaps (names compare without case).
    bool high = !(quality.size() == 3 && (quality[0] | 0x20) == 'l' && (quality[1] | 0x20) == 'o' &&
                  (quality[2] | 0x20) == 'w');
    RenderContext ctx(cr.get(), target.rect(), high);
    ColorTransform none;
    const auto& kids = *childList();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        auto child = kids[i];  // stays alive even if drawing changes the list
        ctx.drawObject(*child, view, none);
    }
    cr.reset();
    target.markDirty();
}

}  // namespace rt
