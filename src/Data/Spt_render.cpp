// Frame rendering into the rendered-picture cache: a frame half whose crop box is known is composed
// straight at its cropped size and render scale from the frame's draw list.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "rt/display/BitmapData.h"
#include "rt/value/Number.h"

namespace Data {

// The result refers to a pointer held inside sl, so it must not outlive the slot or a change to
// its limbs.
const std::shared_ptr<Limb>& Spt::LimbFor(const SpriteLimb& sl, const std::string& app) {
    auto it = sl.limbs.find(app);
    if (it != sl.limbs.end() && it->second) return it->second;
    return sl.limb;
}

LimbPic* Spt::DrawnPicture(const LZ& z, const std::string& app) const {
    if (z.i < 0 || static_cast<std::size_t>(z.i) >= spriteLimb.size()) return nullptr;
    const auto& sl = spriteLimb[static_cast<std::size_t>(z.i)];
    if (!sl || !sl->limb) return nullptr;
    const auto& limb = LimbFor(*sl, app);
    // The index was chosen with the default limb, and the variant for this app may have fewer
    // pictures, so it is checked again here.
    if (z.p < 0 || static_cast<std::size_t>(z.p) >= limb->limbPic.size()) return nullptr;
    return limb->limbPic[static_cast<std::size_t>(z.p)].get();
}

bool Spt::PictureAwaited(const LimbPic& pic) {
    return !pic.disabled && (pic.embeded || pic.bmRefIndex != -1);
}

// Tells whether app still lacks limb pictures, and attaches those that have arrived. The scan does
// not stop at the first gap, so one call attaches everything available. Once complete, app is
// entered in all_limb_loaded and later calls return at once, so limbs bound afterwards are not
// examined while that entry stands.
bool Spt::LimbPicturesPending(const std::string& app, bool namedSlotsWait) {
    if (all_limb_loaded.count(app)) return false;
    bool loading = false;
    for (const auto& sl : spriteLimb) {
        if (!sl) continue;
        if (!sl->limb) {
            if (namedSlotsWait && sl->limbName && !sl->limbName->empty()) loading = true;
            continue;
        }
        const auto& limb = LimbFor(*sl, app);
        for (const auto& pic : limb->limbPic) {
            if (!pic || !PictureAwaited(*pic)) continue;
            auto it = Global::bitmapData.find(pic->filename);
            if (it == Global::bitmapData.end() || !it->second)
                loading = true;
            else
                pic->bitmap = it->second;
        }
    }
    if (loading) return true;
    all_limb_loaded.insert(app);
    return false;
}

bool Spt::AttachPicture(LimbPic& pic) {
    if (pic.bitmap) return true;
    auto it = Global::bitmapData.find(pic.filename);
    if (it != Global::bitmapData.end() && it->second) {
        pic.bitmap = it->second;
        return true;
    }
    // Only a filename with no entry at all is queued; an entry that holds null is not. The search
    // below keeps each name in the queue once.
    if (it == Global::bitmapData.end() && G::pic_r > 1.1 && this != globalSpt.get() &&
        this != itemSpt.get()) {
        auto& halved = Global::bmp_need_halved;
        if (std::find(halved.begin(), halved.end(), pic.filename) == halved.end())
            halved.push_back(pic.filename);
    }
    return false;
}

// fi must not be negative, since the cast would turn it into a huge size; RenderFrame has ruled
// that out. The returned reference survives a later growth of the list, because the record lives
// behind a shared pointer.
RenderedPic& Spt::RenderedPicRecord(const std::string& app, std::int32_t fi, bool upper) {
    RenderedPicTable& table = upper ? renderedPic : renderedPic_2;
    RenderedPicTable& half = upper ? renderedPicH : renderedPic_2H;
    auto it = table.find(app);
    if (it == table.end()) {
        it = table.emplace(app, std::vector<std::shared_ptr<RenderedPic>>{}).first;
        half[app] = {};
    }
    auto& list = it->second;
    const auto i = static_cast<std::size_t>(fi);
    if (list.size() <= i) list.resize(i + 1);
    if (!list[i]) list[i] = std::make_shared<RenderedPic>();
    return *list[i];
}

namespace {

// Cropped pictures of damaged boxes stay within this many pixels a side.
constexpr int kMaxPictureSide = 8192;

int pictureSide(double size) {
    const double r = G::ren_r > 0 ? G::ren_r : 1;
    // A size of 301 at ren_r 2 gives 150.5 and so 151 pixels. The lower bound of 1 keeps an empty
    // or inverted box from asking for a bitmap without area.
    return std::clamp(rt::toInt32(std::ceil(size / r)), 1, kMaxPictureSide);
}

}  // namespace

// Returns false once a picture has been composed and stored. True means that nothing was stored
// here, either because there is no such frame or because limb pictures are still awaited. Without
// a crop box, RenderFrame0 does the work and its result is passed on.
bool Spt::RenderFrame(const std::string& app, std::int32_t fi, bool upper, double scale) {
    if (fi == -1) return true;
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return true;
    Frame& f = *frame[static_cast<std::size_t>(fi)];
    std::int32_t x1, y1, x2, y2;
    if (upper && f.cx1 != -1) {
        x1 = f.cx1, y1 = f.cy1, x2 = f.cx2, y2 = f.cy2;
    } else if (!upper && f.cx1_2 != -1) {
        x1 = f.cx1_2, y1 = f.cy1_2, x2 = f.cx2_2, y2 = f.cy2_2;
    } else {
        return RenderFrame0(app, fi, upper, scale);
    }
    // Moves the corner back to match a whole pixel of the scaled picture: x1 101 at scale 0.5
    // gives 50.5, then 50, then 100. With x2 200 the width is 101 * 0.5, rounded up to 51.
    x1 = rt::toInt32(std::floor(std::floor(x1 * scale) / scale));
    y1 = rt::toInt32(std::floor(std::floor(y1 * scale) / scale));
    const double w = std::ceil((x2 - x1 + 1) * scale);
    const double h = std::ceil((y2 - y1 + 1) * scale);
    c_matrix.identity();
    auto bmp = std::make_shared<rt::BitmapData>(pictureSide(w), pictureSide(h), true, 0);

    const auto& limbs = upper ? f.uz : f.lz;
    if (LimbPicturesPending(app, true)) return true;
    if (limbs) {
        for (const auto& z : *limbs) {
            if (!z || !z->m) continue;
            const auto pic = DrawnPicture(*z, app);
            if (!pic) continue;
            if (!AttachPicture(*pic)) {
                // Composed again once the picture is there; never cached without the limb.
                if (PictureAwaited(*pic)) return true;
                continue;
            }
            if (G::ren_r > 1) {
                // The reduction is applied to a copy, because z->m stays in the draw list and
                // would shrink further with every rendering.
                c_matrix = *z->m;
                c_matrix.scale(1 / G::ren_r, 1 / G::ren_r);
                bmp->draw(*pic->bitmap, &c_matrix, nullptr, rt::BlendMode::Normal, nullptr, smoothing);
            } else {
                bmp->draw(*pic->bitmap, z->m.get(), nullptr, rt::BlendMode::Normal, nullptr, smoothing);
            }
        }
    }

    // The record is fetched only after all limbs are drawn, so an early return leaves an earlier
    // picture untouched.
    RenderedPic& rp = RenderedPicRecord(app, fi, upper);
    rp.bitmap = std::move(bmp);
    // The root is measured from the adjusted corner, in pixels at scale, without the division by
    // ren_r that the bitmap size has.
    rp.rootX = rt::toInt32((Game::C::rfW_2 - x1) * scale);
    rp.rootY = rt::toInt32((Game::C::rfH_2 - y1) * scale);
    return false;
}

}  // namespace Data
