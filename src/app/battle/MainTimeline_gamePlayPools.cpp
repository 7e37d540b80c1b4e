// MainTimeline: the end of a battle update's use of the picture pools. Pictures are shown by borrowing
// pool entries in order; the entries an earlier update showed and this one did not take are hidden and
// let go of their pictures, so no frame creates display objects and idle entries hold no pictures.
#include "Data/G.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"

namespace Tollvane_fla {

using Data::G;

namespace {

void hideUnused(std::vector<std::shared_ptr<rt::Bitmap>>& pool, int used, int& usedBefore) {
    for (int k = used; k < usedBefore; ++k) {
        // A pool shorter than its count (not set up yet, or cleaned up) has nothing more to hide.
        if (k < 0 || static_cast<std::size_t>(k) >= pool.size()) break;
        if (auto& bm = pool[static_cast<std::size_t>(k)]) {
            bm->setVisible(false);
            bm->setBitmapData(nullptr);
        }
    }
    usedBefore = used;
}

}  // namespace

void MainTimeline::GamePlayTidyPools() {
    // A frame that fills the world pool made at set-up makes the drawing save pictures for a while, as
    // a late frame does (the pool grows for that frame all the same: nothing is dropped).
    if (G::bm_i >= G::bm_len - 1) {
        G::fs = 1980;
        G::fs2 = 2310;
    }
    G::ReportDroppedPictures();
    hideUnused(G::bm, G::bm_i, G::bm_len0);
    hideUnused(G::obm, G::obm_i, G::obm_len0);
}

}  // namespace Tollvane_fla
