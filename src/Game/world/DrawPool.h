#pragma once
// The display pool of G as the battle drawing uses it: the next free pool bitmap (null when the pool
// is used up), placed either by a whole matrix or at a point, after which the free index moves on.
#include <cstddef>
#include <memory>
#include <optional>

#include "Data/DisplayPool.h"
#include "Data/G.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/geom/Matrix.h"

namespace Game::drawpool {

inline rt::Bitmap* next() {
    using Data::G;
    return Data::DisplayPoolAt(G::bm_i);
}

// Whether n more pool bitmaps are free.
inline bool hasRoom(int n) {
    using Data::G;
    return G::bm_i >= 0 && G::bm_i + n <= Data::kDisplayPoolCap;
}

// Takes the next pool bitmap for pic with the matrix; null (nothing placed) when the pool is used up.
// A blend mode or smoothing left empty keeps the one of the bitmap's previous use.
inline rt::Bitmap* place(const std::shared_ptr<rt::BitmapData>& pic, const rt::Matrix& m,
                         std::optional<rt::BlendMode> blend = rt::BlendMode::Normal,
                         std::optional<bool> smoothing = true) {
    rt::Bitmap* b = next();
    if (!b) {
        ++Data::G::bm_dropped;
        return nullptr;
    }
    b->setVisible(true);
    b->setBitmapData(pic);
    b->setMatrix(m);
    if (blend) b->setBlendMode(*blend);
    if (smoothing) b->setSmoothing(*smoothing);
    ++Data::G::bm_i;
    return b;
}

// The same at a point, unscaled and unturned.
inline rt::Bitmap* placeAt(const std::shared_ptr<rt::BitmapData>& pic, double x, double y) {
    return place(pic, rt::Matrix(1, 0, 0, 1, x, y));
}

}  // namespace Game::drawpool
