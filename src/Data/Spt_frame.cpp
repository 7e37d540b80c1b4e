// A whole frame as one picture: the cached pictures of its halves (each at its own render scale and
// reduced by G::ren_r) brought back to composition size and joined at the frame's root point, the
// lower half behind the upper one, mirrored about the root when asked.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/Spt.h"
#include "rt/display/BitmapData.h"

namespace Data {

namespace {

constexpr int kMaxPictureSide = 8192;

}  // namespace

std::int32_t Spt::DrawingFrameIndex(std::int32_t fi, bool upper) const {
    if (fi < 0 || static_cast<std::size_t>(fi) >= frame.size() || !frame[static_cast<std::size_t>(fi)])
        return fi;
    const Frame& f = *frame[static_cast<std::size_t>(fi)];
    const Frame* lender = upper ? f.ref : f.ref_2;
    if (!lender) return fi;
    for (std::size_t i = 0; i < frame.size(); ++i)
        if (frame[i].get() == lender) return static_cast<std::int32_t>(i);
    return upper ? f.refIndex : f.refIndex_2;
}

std::optional<Spt::FramePicture> Spt::ComposeFrame(const std::string& app, std::int32_t fi, bool mirror) {
    auto valid = [this](std::int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < frame.size() && frame[static_cast<std::size_t>(i)];
    };
    if (!valid(fi)) return std::nullopt;
    struct Piece {
        std::shared_ptr<rt::BitmapData> bitmap;
        double x, y;  // top-left corner relative to the root point, composition pixels
        double k;     // composition pixels per picture pixel
    };
    std::vector<Piece> pieces;
    const bool split = frame[static_cast<std::size_t>(fi)]->ULseparate;
    for (bool upper : split ? std::vector<bool>{false, true} : std::vector<bool>{true}) {
        const std::int32_t di = DrawingFrameIndex(fi, upper);
        if (!valid(di)) continue;  // borrowed from a frame that is not there: nothing to show
        const double r =
            frame[static_cast<std::size_t>(di)]->r > 0 ? frame[static_cast<std::size_t>(di)]->r : 0.5;
        if (RenderFrame(app, di, upper, r)) return std::nullopt;
        const auto& rp = (upper ? renderedPic : renderedPic_2)[app][static_cast<std::size_t>(di)];
        if (!rp || !rp->bitmap) continue;
        const double reduction = G::ren_r > 1 ? G::ren_r : 1;
        pieces.push_back({rp->bitmap, -rp->rootX / r, -rp->rootY / r, reduction / r});
    }

    double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const Piece& p = pieces[n];
        const double w = p.bitmap->width() * p.k, h = p.bitmap->height() * p.k;
        const double left = mirror ? -(p.x + w) : p.x;
        if (n == 0) x0 = left, y0 = p.y, x1 = left + w, y1 = p.y + h;
        x0 = std::min(x0, left), y0 = std::min(y0, p.y);
        x1 = std::max(x1, left + w), y1 = std::max(y1, p.y + h);
    }
    x0 = std::floor(x0), y0 = std::floor(y0);
    const int width = std::clamp(static_cast<int>(std::ceil(x1 - x0)), 1, kMaxPictureSide);
    const int height = std::clamp(static_cast<int>(std::ceil(y1 - y0)), 1, kMaxPictureSide);

    FramePicture out;
    out.bitmap = std::make_shared<rt::BitmapData>(width, height, true, 0);
    out.rootX = -x0;
    out.rootY = -y0;
    for (const Piece& p : pieces) {
        rt::Matrix m;
        m.scale(p.k, p.k);
        m.translate(p.x, p.y);
        if (mirror) m.scale(-1, 1);
        m.translate(-x0, -y0);
        out.bitmap->draw(*p.bitmap, &m, nullptr, rt::BlendMode::Normal, nullptr, smoothing);
    }
    return out;
}

}  // namespace Data
