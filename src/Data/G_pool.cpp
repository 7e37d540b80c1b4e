// G: the display pool's growth, and the report of pictures it could not show.
#include <string>

#include "Data/DisplayPool.h"
#include "Data/G.h"
#include "rt/display/Bitmap.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/system/Log.h"

namespace Data {

int G::bm_dropped = 0;
bool G::bm_dropReported = false;

void G::StartPictureFrame() {
    for (auto* pool : {&bm, &obm})
        for (auto& b : *pool)
            if (b) b->setVisible(false);
    bm_i = 0;
    obm_i = 0;
}

// Traces one message at most: bm_dropReported is set with it and nothing here clears it, so a pool
// that stays full does not fill the log on each call.
void G::ReportDroppedPictures() {
    if (bm_dropped > 0 && !bm_dropReported) {
        bm_dropReported = true;
        rt::trace("Drawing: the picture pool (" + std::to_string(kDisplayPoolCap) +
                  " pictures) is used up; " + std::to_string(bm_dropped) +
                  " pictures of this frame are not shown");
    }
    // The count starts over on each call, traced or not, so it covers just what was dropped since
    // the last one.
    bm_dropped = 0;
}

rt::Bitmap* DisplayPoolAt(int i) {
    auto& bm = G::bm;
    if (i < 0 || i >= kDisplayPoolCap) return nullptr;
    while (static_cast<int>(bm.size()) <= i) {
        auto b = std::make_shared<rt::Bitmap>();
        b->setVisible(false);
        // The new picture joins the last one's parent one place above it, so a higher index is
        // drawn over a lower one.
        if (!bm.empty() && bm.back()) {
            const rt::Bitmap& last = *bm.back();
            b->setSmoothing(last.smoothing());
            if (rt::DisplayObjectContainer* list = last.parent())
                list->addChildAt(b, list->getChildIndex(&last) + 1);
        }
        bm.push_back(std::move(b));
    }
    return bm[static_cast<std::size_t>(i)].get();
}

}  // namespace Data
