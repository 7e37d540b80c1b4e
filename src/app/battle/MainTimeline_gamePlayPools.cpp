// MainTimeline: the end of a battle update's use of the picture pools. Pictures are shown by borrowing
// pool entries in order; the entries an earlier update showed and this one did not take are hidden and
// let go of their pictures, so no frame creates display objects and idle entries hold no pictures.
#include <unordered_set>

#include "Data/G.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"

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

void MainTimeline::HideBattleMarkers() {
    // The markers are exactly the pool pictures that show one of the HUD's marker pictures.
    std::unordered_set<const rt::BitmapData*> markers;
    for (const auto* table : {&G::hp_bars_bmps, &G::hp_bars_back_bmps, &G::player_label_bmps,
                              &G::command_label_bmps, &G::x_num_bmps, &G::earn_bmps})
        if (*table)
            for (const auto& picture : **table)
                if (picture) markers.insert(picture.get());
    if (markers.empty()) return;
    for (auto& bm : G::bm) {
        if (!bm || !bm->visible() || !markers.count(bm->bitmapData().get())) continue;
        bm->setVisible(false);
        bm->setBitmapData(nullptr);
    }
}

}  // namespace Tollvane_fla
