#include "rt/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "rt/display/BandedBlits.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/PictureStamp.h"
#include "rt/display/RenderContext.h"
#include "rt/display/StageOrientationEvent.h"
#include "rt/image/CairoHandles.h"
#include "rt/image/PixelMath.h"

namespace rt {

Stage::Stage(int stageWidth, int stageHeight)
    : fullScreenWidth(stageWidth),
      fullScreenHeight(stageHeight),
      stageWidth_(stageWidth),
      stageHeight_(stageHeight),
      drawThreads_(BandedBlits::defaultThreads()) {}

Stage::~Stage() = default;

void Stage::setDrawThreads(int threads) {
    threads = std::max(threads, 1);
    if (threads == drawThreads_) return;
    drawThreads_ = threads;
    bands_.reset();
}

void Stage::setStageSize(int width, int height) {
    stageWidth_ = std::clamp(width, kMinWidth, kMaxWidth);
    stageHeight_ = std::clamp(height, kMinHeight, kMaxHeight);
}

Stage::Size Stage::sizeForWindow(int windowW, int windowH) {
    const long long w = std::max(windowW, 1);
    const long long h = std::clamp(windowH, 1, static_cast<int>(w));
    Size s{static_cast<int>(w), static_cast<int>(h)};
    if (w > kMaxWidth || h > kMaxHeight) {
        // The same shape, as large as the largest stage allows (whole pixels, rounded down).
        if (w * kMaxHeight >= h * kMaxWidth) {
            s.width = kMaxWidth;
            s.height = static_cast<int>(h * kMaxWidth / w);
        } else {
            s.width = static_cast<int>(w * kMaxHeight / h);
            s.height = kMaxHeight;
        }
    }
    s.width = std::clamp(s.width, kMinWidth, kMaxWidth);
    s.height = std::clamp(s.height, kMinHeight, std::min(s.width, kMaxHeight));
    return s;
}

void Stage::setOrientation(const std::string& orientation) {
    std::string before = orientation_;
    orientation_ = orientation;
    StageOrientationEvent ev(StageOrientationEvent::ORIENTATION_CHANGE, false, before, orientation);
    dispatchEvent(ev);
}

bool Stage::deviceOrientationChange(const std::string& afterOrientation) {
    deviceOrientation = afterOrientation;
    if (!autoOrients) return false;
    StageOrientationEvent changing(StageOrientationEvent::ORIENTATION_CHANGING, true, orientation_,
                                   afterOrientation);
    if (!dispatchEvent(changing)) return false;
    setOrientation(afterOrientation);
    return true;
}

void Stage::render(BitmapData& target) {
    render(target, Matrix());
}

namespace {

// The child as a Bitmap, or null: a plain Bitmap (every picture of a battle) known by its type alone,
// without the search of a dynamic cast.
const Bitmap* asBitmap(const DisplayObject& child) {
    if (typeid(child) == typeid(Bitmap)) return static_cast<const Bitmap*>(&child);
    return dynamic_cast<const Bitmap*>(&child);
}

// The target pixels a child of the stage paints fully opaque, whatever lies below: an opaque picture
// drawn straight (no filter, colour change or transparency), unrotated, on a whole pixel grid or not.
// Two pixels are taken off each side, for smoothed edges and snapping. Empty for any other child, and
// for a picture covering less than minArea, which could not serve as the cover anyway (its pixels
// are then not read: a battle places thousands of small pictures).
Rectangle opaqueCover(DisplayObject& child, const Matrix& view, double minArea) {
    if (!child.visible() || !child.filters().empty() || !child.colorTransform().isIdentity() ||
        child.blendMode() != BlendMode::Normal)
        return {};
    // The placement first: it rules out most of a battle's pictures (turned limbs) without asking
    // for the child's type.
    const Matrix m = child.matrix().then(view);
    if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0) || !std::isfinite(m.tx) || !std::isfinite(m.ty))
        return {};
    auto* bitmap = asBitmap(child);
    if (!bitmap) return {};
    const auto& bd = bitmap->bitmapData();
    if (!bd || bd->disposed()) return {};
    // A picture at nearly its own size is drawn at exactly its own size (pixel snapping).
    double a = m.a, d = m.d;
    if (std::abs(a - 1) < 0.001 && std::abs(d - 1) < 0.001) a = d = std::min({a, d, 1.0});
    const double x0 = std::ceil(m.tx) + 2, y0 = std::ceil(m.ty) + 2;
    const double x1 = std::floor(m.tx + a * bd->width()) - 2, y1 = std::floor(m.ty + d * bd->height()) - 2;
    if (!(x1 > x0 && y1 > y0) || (x1 - x0) * (y1 - y0) < minArea || !pictureOpaque(*bd)) return {};
    return Rectangle(x0, y0, x1 - x0, y1 - y0);
}

// A child drawn the same when drawn band by band: a picture with no filter or colour change.
bool drawsPerPixel(const DisplayObject& child) {
    return asBitmap(child) && child.filters().empty() && child.colorTransform().isAlphaOnly();
}

// The parts of area outside hole (which lies within it): up to four bands.
std::vector<Rectangle> around(const Rectangle& area, const Rectangle& hole) {
    std::vector<Rectangle> bands;
    auto add = [&bands](double x0, double y0, double x1, double y1) {
        if (x1 > x0 && y1 > y0) bands.emplace_back(x0, y0, x1 - x0, y1 - y0);
    };
    add(area.x, area.y, area.right(), hole.y);
    add(area.x, hole.bottom(), area.right(), area.bottom());
    add(area.x, hole.y, hole.x, hole.bottom());
    add(hole.right(), hole.y, area.right(), hole.bottom());
    return bands;
}

}  // namespace

void Stage::render(BitmapData& target, const Matrix& view) {
    render(target, view, target.rect());
}

void Stage::render(BitmapData& target, const Matrix& view, const Rectangle& area) {
    if (target.disposed()) return;
    const Rectangle whole = target.rect();
    Rectangle all = whole;
    if (!(area.x <= 0 && area.y <= 0 && area.right() >= whole.width && area.bottom() >= whole.height)) {
        const double x0 = std::floor(area.x), y0 = std::floor(area.y);
        all = Rectangle(x0, y0, std::ceil(area.right()) - x0, std::ceil(area.bottom()) - y0)
                  .intersection(whole);
        if (all.isEmpty()) return;
    }
    const auto& kids = *childList();
    // The largest opaque picture over a good part of the stage hides what is drawn below it: the
    // background colour and the pictures under it are drawn only around it. Only pictures are cut
    // into bands (their pixels do not depend on each other); anything else below it is drawn whole.
    Rectangle cover;
    std::size_t coverIndex = 0;
    const double minCover = all.width * all.height / 4;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // Most children cover nothing, and an empty rectangle meets nothing: no intersection is
        // worked out for them.
        const Rectangle own = opaqueCover(*kids[i], view, minCover);
        if (own.isEmpty()) continue;
        const Rectangle r = own.intersection(all);
        if (!r.isEmpty() && r.width * r.height > cover.width * cover.height) {
            cover = r;
            coverIndex = i;
        }
    }
    if (cover.width * cover.height < all.width * all.height / 4) {
        cover = Rectangle();
        coverIndex = 0;
    }
    const std::vector<Rectangle> bands = cover.isEmpty() ? std::vector<Rectangle>{all} : around(all, cover);
    // The blits are queued and drawn together, on one thread too: set up one after another and
    // then drawn one after another, they take less time than each drawn as soon as it is set up,
    // and the target is marked changed once instead of for each.
    if (!bands_) {
        try {
            bands_ = std::make_unique<BandedBlits>(drawThreads_);
        } catch (const std::system_error&) {
            drawThreads_ = 1;  // no threads to be had: draw on this one
            bands_ = std::make_unique<BandedBlits>(1);
        }
    }
    BandedBlits* const queued = bands_.get();
    // When drawing fails part way, the target keeps what was drawn before the failure, as drawn on
    // one thread; and nothing queued outlives this frame, whose pictures it points into.
    struct DrawQueued {
        BandedBlits* bands;
        ~DrawQueued() { bands->flush(); }
    } drawQueued{queued};
    const std::uint32_t background = 0xFF000000 | (color & 0xFFFFFF);
    for (const Rectangle& band : bands) {
        // The bands of the stage are whole pixels within the target; the threads fill their rows.
        const int x0 = std::max(0, pixelInt(band.x)), y0 = std::max(0, pixelInt(band.y));
        const int x1 = std::min(target.width(), pixelInt(band.x) + pixelInt(band.width));
        const int y1 = std::min(target.height(), pixelInt(band.y) + pixelInt(band.height));
        queued->fill(target.surface(), x0, y0, x1, y1, background);
    }
    CairoPtr cr(cairo_create(target.surface()));
    if (all.x != whole.x || all.y != whole.y || all.width != whole.width || all.height != whole.height) {
        cairo_rectangle(cr.get(), all.x, all.y, all.width, all.height);
        cairo_clip(cr.get());
    }
    // Low quality: hard vector edges and unsmoothed bitmaps (names compare without case).
    bool high = !(quality.size() == 3 && (quality[0] | 0x20) == 'l' && (quality[1] | 0x20) == 'o' &&
                  (quality[2] | 0x20) == 'w');
    RenderContext ctx(cr.get(), all, high, queued);
    ColorTransform none;
    std::size_t i = 0;
    while (i < kids.size()) {
        if (i >= coverIndex || !drawsPerPixel(*kids[i])) {
            ctx.drawChild(kids[i++], view, none);
            continue;
        }
        // A run of pictures below the cover, drawn band by band.
        std::vector<std::shared_ptr<DisplayObject>> run;
        while (i < coverIndex && drawsPerPixel(*kids[i])) run.push_back(kids[i++]);
        for (const Rectangle& band : bands) {
            cairo_save(cr.get());
            cairo_identity_matrix(cr.get());
            cairo_rectangle(cr.get(), band.x, band.y, band.width, band.height);
            cairo_clip(cr.get());
            RenderContext part(cr.get(), band, high, queued);
            for (const auto& child : run) part.drawObject(*child, view, none);
            cairo_restore(cr.get());
        }
    }
    queued->flush();
    cr.reset();
    target.markDirty();
}

}  // namespace rt
