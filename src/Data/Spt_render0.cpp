// Rendering of a frame half whose crop box is not known yet: the half is composed on the whole
// work canvas, the box of its drawn pixels is measured and kept with the frame, and the cropped
// picture goes to the rendered-picture cache.
//
// Measuring never touches what the game plays with (foot height, bodies, attack boxes): the draw
// lists and placement matrices of the half are moved into the cropped picture space directly, so a
// frame behaves the same whether or not it was drawn before.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/Limb.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "rt/display/BitmapData.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

constexpr int kMaxPictureSide = 8192;

int pictureSide(double size) {
    const double r = G::ren_r > 0 ? G::ren_r : 1;
    return std::clamp(rt::toInt32(std::ceil(size / r)), 1, kMaxPictureSide);
}

rt::BitmapData& workCanvas() {
    if (!Spt::frameBitmapData)
        Spt::frameBitmapData = std::make_shared<rt::BitmapData>(Game::C::rfW, Game::C::rfH, true, 0);
    Spt::frameBitmapData->fillRect({0, 0, double(Game::C::rfW), double(Game::C::rfH)}, 0);
    return *Spt::frameBitmapData;
}

bool inHalf(const Frame& f, std::int32_t slot, bool upper) {
    const bool up = !f.ULseparate || Limb::LimbIsUpperBody(slot);
    return upper ? up : (f.ULseparate && !up);
}

// Moves the draw list and the placement matrices of one half from the composition space into the
// cropped picture space of the box just stored (what the pose computation does for a measured box).
// The entries and matrices are replaced, not changed: a sprite file stores a repeated one once, and
// other frames (or the other list of this one) may hold the same object.
void cropHalf(Frame& f, bool upper) {
    const double x1 = upper ? f.cx1 : f.cx1_2;
    const double y1 = upper ? f.cy1 : f.cy1_2;
    auto cropped = [&](const rt::Matrix& m) {
        auto c = std::make_shared<rt::Matrix>(m);
        c->translate(-x1, -y1);
        c->scale(f.r, f.r);
        return c;
    };
    auto& list = upper ? f.uz : f.lz;
    if (list)
        for (std::size_t k = 0; k < list->size(); ++k)
            if (const LZ* z = (*list)[k].get(); z && z->m) {
                auto moved = std::make_shared<LZ>(*z);
                moved->m = cropped(*z->m);
                list->set(k, std::move(moved));
            }
    if (f.lmat)
        for (std::size_t s = 0; s < f.lmat->size(); ++s)
            if ((*f.lmat)[s] && inHalf(f, static_cast<std::int32_t>(s), upper))
                f.lmat->set(s, cropped(*(*f.lmat)[s]));
}

}  // namespace

Spt::CropBox Spt::MeasureDrawnBox(const rt::BitmapData& bmp) {
    const int w = bmp.width();
    const int h = bmp.height();
    const auto* base = reinterpret_cast<const unsigned char*>(bmp.pixels());
    const int stride = bmp.stride();
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; base && y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) > 20) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) return {};
    return {left, top, right, bottom};
}

bool Spt::RenderFrame0(const std::string& app, std::int32_t fi, bool upper, double scale) {
    if (fi == -1) return true;
    rt::BitmapData& work = workCanvas();
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return true;
    Frame& f = *frame[static_cast<std::size_t>(fi)];
    const auto& limbs = upper ? f.uz : f.lz;
    if (LimbPicturesPending(app, false)) return true;

    // A limb left out for want of its picture would make the measured box too small and the cached
    // picture incomplete: nothing is measured or stored until every picture is there.
    if (limbs) {
        for (const auto& z : *limbs) {
            if (!z || !z->m) continue;
            const auto pic = DrawnPicture(*z, app);
            if (!pic) continue;
            if (!AttachPicture(*pic)) {
                if (PictureAwaited(*pic)) return true;
                continue;
            }
            work.draw(*pic->bitmap, z->m.get(), nullptr, rt::BlendMode::Normal, nullptr, smoothing);
        }
    }

    rt::trace("Warning -  Spt[" + name + "] Now measuring cropping area of frame[" + std::to_string(f.index) +
              "]" + (upper ? "" : ".Lower"));
    const CropBox box = MeasureDrawnBox(work);
    if (upper) {
        f.cx1 = box.x1, f.cy1 = box.y1, f.cx2 = box.x2, f.cy2 = box.y2;
    } else {
        f.cx1_2 = box.x1, f.cy1_2 = box.y1, f.cx2_2 = box.x2, f.cy2_2 = box.y2;
    }
    cropHalf(f, upper);

    const std::int32_t x1 = rt::toInt32(std::floor(std::floor(box.x1 * scale) / scale));
    const std::int32_t y1 = rt::toInt32(std::floor(std::floor(box.y1 * scale) / scale));
    const double w = std::ceil((box.x2 - x1 + 1) * scale);
    const double h = std::ceil((box.y2 - y1 + 1) * scale);
    c_matrix.identity();
    c_matrix.scale(scale, scale);
    c_matrix.translate(-x1 * scale, -y1 * scale);
    if (G::ren_r > 1) c_matrix.scale(1 / G::ren_r, 1 / G::ren_r);
    auto bmp = std::make_shared<rt::BitmapData>(pictureSide(w), pictureSide(h), true, 0);
    const rt::Rectangle clip{0, 0, w, h};
    bmp->draw(work, &c_matrix, nullptr, rt::BlendMode::Normal, &clip, renderSmoothing);

    RenderedPic& rp = RenderedPicRecord(app, fi, upper);
    rp.bitmap = std::move(bmp);
    rp.rootX = rt::toInt32((Game::C::rfW_2 - x1) * scale);
    rp.rootY = rt::toInt32((Game::C::rfH_2 - y1) * scale);
    return false;
}

Spt::CropBox Spt::MeasureFrameCrop(std::int32_t fi, bool upper) {
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return {};
    Frame& f = *frame[static_cast<std::size_t>(fi)];
    if (upper ? f.ref != nullptr : (!f.ULseparate || f.ref_2 != nullptr)) return {};
    // Lay the half out uncropped, measure it, then lay the frame out again for the stored box.
    if (upper)
        f.cx1 = f.cy1 = f.cx2 = f.cy2 = -1;
    else
        f.cx1_2 = f.cy1_2 = f.cx2_2 = f.cy2_2 = -1;
    CalculatePoses(fi, Game::C::rfW_2, Game::C::rfH_2);
    rt::BitmapData& work = workCanvas();
    const auto& limbs = upper ? f.uz : f.lz;
    if (limbs) {
        for (const auto& z : *limbs) {
            if (!z || !z->m || z->i < 0 || static_cast<std::size_t>(z->i) >= spriteLimb.size()) continue;
            const auto& sl = spriteLimb[static_cast<std::size_t>(z->i)];
            if (!sl || !sl->limb || z->p < 0 || static_cast<std::size_t>(z->p) >= sl->limb->limbPic.size())
                continue;
            const auto& pic = sl->limb->limbPic[static_cast<std::size_t>(z->p)];
            if (!pic || !pic->bitmap) continue;
            work.draw(*pic->bitmap, z->m.get(), nullptr, rt::BlendMode::Normal, nullptr, smoothing);
        }
    }
    const CropBox box = MeasureDrawnBox(work);
    if (upper) {
        f.cx1 = box.x1, f.cy1 = box.y1, f.cx2 = box.x2, f.cy2 = box.y2;
    } else {
        f.cx1_2 = box.x1, f.cy1_2 = box.y1, f.cx2_2 = box.x2, f.cy2_2 = box.y2;
    }
    CalculatePoses(fi, Game::C::rfW_2, Game::C::rfH_2);
    return box;
}

}  // namespace Data
