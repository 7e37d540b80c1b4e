// Stand-ins for the screen toolkit of the application shell that the game pad uses. Each does what the
// pad needs of it; the shell's own toolkit replaces these definitions.
#include <cmath>

#include "app/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/system/Log.h"

namespace Tollvane_fla {

rt::Rectangle MainTimeline::GetMCbounds(rt::MovieClip& clip, const std::string& label) {
    clip.gotoAndStop(label);
    // The HUD's instances stand on no stage: their bounds are in their own coordinates.
    return clip.getBounds(&clip);
}

MainTimeline::Pictures MainTimeline::GetMCbmps(rt::MovieClip& clip, const std::string& label,
                                               const rt::Matrix& matrix, int width, int height,
                                               rt::MovieClip* /*second*/) {
    Pictures list;
    if (width < 1 || height < 1) return list;
    clip.gotoAndStop(label);
    int count = 0;
    for (int drawn = 0;; ++drawn) {
        if (clip.height() <= 2) break;
        if (drawn > 200) {
            rt::trace("WARNING!!! more than 200 frames generated!!!" + clip.className());
            break;
        }
        if (store_mod_2 < 0 || count % 2 == store_mod_2) {
            auto picture = std::make_shared<rt::BitmapData>(width, height, true, 0);
            picture->draw(clip, &matrix);
            list.push_back(picture);
        }
        ++count;
        const int before = clip.currentFrame();
        clip.nextFrame();
        if (clip.currentFrame() <= before) break;
    }
    return list;
}

void MainTimeline::AddChildIfNotContains(const std::shared_ptr<rt::DisplayObject>& object, int /*tag*/) {
    if (!stage || !object) return;
    if (!stage->contains(object)) stage->addChild(object);
    stage->setChildIndex(object, stage->numChildren() - 1);
}

void MainTimeline::RemoveChildIfContainsBitmap(const std::shared_ptr<rt::Bitmap>& bitmap) {
    if (!stage || !bitmap) return;
    if (stage->contains(bitmap)) stage->removeChild(bitmap);
}

// Pictures are freed when the last holder drops them; there is nothing to collect.
void MainTimeline::System_gc() {}

}  // namespace Tollvane_fla
