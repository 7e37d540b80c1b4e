#include "rt/display/StageRedraw.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "rt/display/BitmapData.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/SceneSignature.h"
#include "rt/display/Stage.h"
#include "rt/display/StageText.h"
#include "rt/filters/BitmapFilter.h"

namespace rt {

namespace {

// Beyond the exact bounds: half a pixel of smoothing or antialiasing, a snapped picture's shift,
// strokes' joins; kept generous, since a part drawn too small would leave old pixels behind.
constexpr double kMargin = 4;

// A part larger than this share of the frame is drawn as the whole frame.
constexpr double kLargestPart = 0.5;

// A rectangle reaches somewhere when it has a width or a height: a hairline still covers pixels.
bool reaches(const Rectangle& r) {
    return r.width >= 0 && r.height >= 0 && (r.width > 0 || r.height > 0);
}

Rectangle unite(const Rectangle& a, const Rectangle& b) {
    if (!reaches(a)) return b;
    if (!reaches(b)) return a;
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return Rectangle(x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0);
}

Rectangle reachWithin(const DisplayObject& object, const Matrix& parent) {
    if (!object.visible()) return {};
    const Matrix m = object.matrix().then(parent);
    Rectangle r;
    const Rectangle own = object.contentBounds();
    if (reaches(own)) r = m.transformRect(own);
    if (const auto* kids = object.childList())
        for (const auto& child : *kids) r = unite(r, reachWithin(*child, m));
    if (!reaches(r)) return {};
    for (const auto& f : object.filters()) {
        const FilterMargins fm = f->margins();
        r = Rectangle(r.x - fm.left, r.y - fm.top, r.width + fm.left + fm.right,
                      r.height + fm.top + fm.bottom);
    }
    return r;
}

}  // namespace

Rectangle StageRedraw::reach(const DisplayObject& object, const Matrix& parent) {
    Rectangle r = reachWithin(object, parent);
    // A placement beyond numbers (never drawn) is taken as reaching everywhere, to be safe.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return Rectangle(-1e9, -1e9, 2e9, 2e9);
    if (!reaches(r)) return {};
    return Rectangle(r.x - kMargin, r.y - kMargin, r.width + 2 * kMargin, r.height + 2 * kMargin);
}

StageRedraw::Drawn StageRedraw::update(Stage& stage, BitmapData& target, const Matrix& view) {
    drawnArea_ = Rectangle();
    if (target.disposed()) return Drawn::Nothing;
    SceneSignature setting;
    setting.add(target.width());
    setting.add(target.height());
    for (double v : {view.a, view.b, view.c, view.d, view.tx, view.ty}) setting.add(v);
    setting.add(stage.color);
    setting.add(std::string_view(stage.quality));
    const bool overlays = StageText::hasOverlays(stage);
    StageText::addOverlaysTo(stage, setting);

    const auto& kids = *stage.childList();
    std::vector<Child> now(kids.size());
    SceneSignature head;
    head.add(setting.value());
    for (std::size_t i = 0; i < kids.size(); ++i) {
        SceneSignature sig;
        kids[i]->addTo(sig);
        now[i].signature = sig.value();
        head.add(now[i].signature);
    }

    // Native text entries are drawn over the frame: any change under them redraws the whole frame.
    bool whole = !valid_ || setting.value() != setting_ || now.size() != children_.size() || overlays;
    const Rectangle frameRect = target.rect();
    Rectangle part;
    if (!whole) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].signature == children_[i].signature) {
                now[i].reach = children_[i].reach;
                continue;
            }
            now[i].reach = reach(*kids[i], view);
            part = unite(part, unite(children_[i].reach, now[i].reach));
        }
        part = part.intersection(frameRect);
        if (part.isEmpty() && head.value() == head_) {
            children_ = std::move(now);
            return Drawn::Nothing;
        }
        whole = part.width * part.height > kLargestPart * frameRect.width * frameRect.height;
    }
    if (whole) {
        for (std::size_t i = 0; i < now.size(); ++i) now[i].reach = reach(*kids[i], view);
        stage.render(target, view);
        StageText::drawOverlays(stage, target, view);
        part = frameRect;
    } else if (!part.isEmpty()) {
        stage.render(target, view, part);
    }
    valid_ = true;
    setting_ = setting.value();
    head_ = head.value();
    children_ = std::move(now);
    drawnArea_ = part;
    return whole ? Drawn::Whole : part.isEmpty() ? Drawn::Nothing : Drawn::Part;
}

}  // namespace rt
