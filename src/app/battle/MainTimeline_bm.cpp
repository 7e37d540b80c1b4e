// MainTimeline: the two picture pools the battle drawing takes its display pictures from. They are
// made once, stay on the stage for good and are only emptied between battles.
#include <memory>

#include "Data/G.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"

namespace Tollvane_fla {

namespace {

void fillPool(MainTimeline& m, std::vector<std::shared_ptr<rt::Bitmap>>& pool, int size, bool smooth) {
    if (static_cast<int>(pool.size()) < size) pool.resize(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        auto& b = pool[static_cast<std::size_t>(i)];
        if (!b) b = std::make_shared<rt::Bitmap>();
        b->setSmoothing(smooth);
        if (m.stage && !m.stage->contains(b)) m.stage->addChild(b);
    }
}

void emptyPool(std::vector<std::shared_ptr<rt::Bitmap>>& pool, int size) {
    // Only pictures that exist: the pools may not have been made yet.
    for (int i = 0; i < size && i < static_cast<int>(pool.size()); ++i) {
        auto& b = pool[static_cast<std::size_t>(i)];
        if (!b) continue;
        b->setVisible(false);
        b->setBitmapData(nullptr);
    }
}

}  // namespace

void MainTimeline::SetUpG_bm() {
    fillPool(*this, Data::G::bm, Data::G::bm_len, run_on_Mac);
    fillPool(*this, Data::G::obm, Data::G::obm_len, run_on_Mac);
}

void MainTimeline::CleanUpG_bm() {
    Data::G::bm_i = 0;
    Data::G::bm_dropped = 0;
    Data::G::bm_dropReported = false;
    emptyPool(Data::G::bm, static_cast<int>(Data::G::bm.size()));  // grown ones too
    Data::G::obm_i = 0;
    emptyPool(Data::G::obm, Data::G::obm_len);
}

}  // namespace Tollvane_fla
