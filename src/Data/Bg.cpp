/*
 * Defines the static members of Bg and rebuilds the layer lists of the groups from each layer's
 * groupId.
 */
#include "Data/Bg.h"

namespace Data {

std::shared_ptr<rt::BitmapData> Bg::snapshot2, Bg::snapshot3, Bg::snapshot4;
rt::Bitmap* Bg::tempBitmap = nullptr;
Game::ObjI* Bg::tempItem = nullptr;

void Bg::ReallocateLayersToGroup() {
    for (const auto& g : group) {
        if (!g) continue;
        g->layer.clear();
        if (g->id == "0") {
            // The default group always spans the whole stage.
            g->x = 0;
            g->y = 0;
            g->w = w;
            g->h = h;
        }
    }
    // Relies on the lists cleared above; otherwise a second call would list layers twice.
    for (const auto& l : layer) {
        if (!l || !l->id) continue;
        for (const auto& g : group)
            if (g && g->id == l->groupId) g->layer.push_back(l);
    }
}

}  // namespace Data
