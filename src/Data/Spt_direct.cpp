// Direct frame drawing: every limb of a frame half shown by its own pooled display bitmap, placed
// by the limb's matrix followed by the caller's matrix, instead of one cached frame picture.
#include <cmath>

#include "Data/DisplayPool.h"
#include "Data/G.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "rt/display/Bitmap.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Data {

bool Spt::RenderFrameRootXYonly(const std::string& app, std::int32_t fi, bool upper, double scale) {
    if (fi == -1) return true;
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return true;
    const Frame& f = *frame[static_cast<std::size_t>(fi)];
    // A half with no measured box has its root at the middle of the composition space, as the
    // uncropped draw lists place it; its later rendering measures the box and replaces the record.
    std::int32_t x1 = 0, y1 = 0;
    if (upper && f.cx1 != -1) {
        x1 = f.cx1, y1 = f.cy1;
    } else if (!upper && f.cx1_2 != -1) {
        x1 = f.cx1_2, y1 = f.cy1_2;
    }
    x1 = rt::toInt32(std::floor(std::floor(x1 * scale) / scale));
    y1 = rt::toInt32(std::floor(std::floor(y1 * scale) / scale));
    RenderedPic& rp = RenderedPicRecord(app, fi, upper);
    rp.bitmap = nullptr;
    rp.rootX = rt::toInt32((Game::C::rfW_2 - x1) * scale);
    rp.rootY = rt::toInt32((Game::C::rfH_2 - y1) * scale);
    return false;
}

bool Spt::DrawCombinedFrame(const std::string& app, std::int32_t fi, bool upper, double /*scale*/,
                            const rt::Matrix& matrix, const std::optional<std::string>& blend) {
    if (fi == -1) return true;
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return true;
    const Frame& f = *frame[static_cast<std::size_t>(fi)];
    const auto& limbs = upper ? f.uz : f.lz;
    if (!limbs) return false;
    bool overReported = false;
    for (const auto& z : *limbs) {
        if (!z || !z->m) continue;
        const auto pic = DrawnPicture(*z, app);
        // A limb whose picture has not arrived yet is left out of this display frame only.
        if (!pic || !AttachPicture(*pic)) continue;
        rt::Bitmap* const slot = Data::DisplayPoolAt(G::bm_i);
        if (!slot) {
            // Said once a call; the rest of the sprite's limbs cannot be shown either.
            if (!overReported) rt::trace("Spt G.bm_i over!!! " + id);
            overReported = true;
            ++G::bm_dropped;
            continue;
        }
        rt::Bitmap& bm = *slot;
        bm.setVisible(true);
        bm.setBitmapData(pic->bitmap);
        rt::Matrix mat = *z->m;
        mat.concat(matrix);
        bm.setMatrix(mat);
        bm.setBlendMode(blend ? rt::BlendMode::Add : rt::BlendMode::Normal);
        ++G::bm_i;
    }
    return false;
}

}  // namespace Data
