// G: the report of pictures the display pool could not show.
#include <string>

#include "Data/G.h"
#include "rt/system/Log.h"

namespace Data {

int G::bm_dropped = 0;
bool G::bm_dropReported = false;

void G::ReportDroppedPictures() {
    if (bm_dropped > 0 && !bm_dropReported) {
        bm_dropReported = true;
        rt::trace("Drawing: the picture pool (" + std::to_string(bm_len) + " pictures) is used up; " +
                  std::to_string(bm_dropped) + " pictures of this frame are not shown");
    }
    bm_dropped = 0;
}

}  // namespace Data
