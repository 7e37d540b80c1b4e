// Obstacles: outlines in stage units, the obstacles generated from them in world units (twice as
// large), and the edge lines used to test and push points out.
#include "Data/Bg_obs.h"

#include <algorithm>
#include <cmath>

#include "Data/Bg.h"
#include "Data/Global.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

constexpr double kMaxCopies = 4096;

// The normalised line of the edge from q to p, stored on p: a*x + b*y + c is the signed distance.
// An edge of length 0 has no line: it gets the zero line, which puts every point on it, so it
// neither keeps a point out nor pushes one anywhere.
void setEdgeLine(const Bg_obsPt& q, Bg_obsPt& p) {
    const double x0 = q.x, y0 = q.y, x1 = p.x, y1 = p.y;
    const double L = std::sqrt((x0 - x1) * (x0 - x1) + (y1 - y0) * (y1 - y0));
    if (L == 0) {
        p.a = p.b = p.c = 0;
        return;
    }
    p.a = (y1 - y0) / L;
    p.b = (x0 - x1) / L;
    p.c = (y0 * x1 - x0 * y1) / L;
}

}  // namespace

void Bg_obs::AddPt(const std::shared_ptr<Bg_obsPt>& point) {
    pt.push_back(point);
    if (pt.size() < 2 || !point || !pt[pt.size() - 2]) return;
    setEdgeLine(*pt[pt.size() - 2], *point);
    // Pushing out along x only needs an edge that crosses x; one parallel to x (a = 0) is left
    // through its normal instead of infinitely far.
    if (point->xro && point->a != 0) {
        point->ra = point->a + point->b * point->b / point->a;
        point->rb = 0;
    } else {
        point->ra = point->a;
        point->rb = point->b;
    }
}

void Bg_obs::SetAttributes(const Bg_obsEdit& edit, std::int32_t dx,
                           const std::vector<std::shared_ptr<Bg_layerGroup>>& groups) {
    id = edit.id.value_or("");
    double gx = 0, gy = 0;
    for (const auto& g : groups) {
        if (g && g->id == edit.groupId) {
            gx = g->x;
            gy = g->y;
            break;
        }
    }
    x = rt::toInt32(2 * (gx + dx + edit.bx1));
    x2 = rt::toInt32(2 * (gx + dx + edit.bx2));
    y = rt::toInt32(2 * (gy + edit.by1));
    y2 = rt::toInt32(2 * (gy + edit.by2));
    h = rt::toInt32(2.0 * edit.h);
    stand = edit.stand;
    for (const auto& v : edit.pt) {
        if (!v) continue;
        auto p = std::make_shared<Bg_obsPt>();
        p->x = rt::toInt32(2 * (gx + dx + v->x));
        p->y = rt::toInt32(2 * (gy + v->y));
        p->t = v->t;
        p->xro = v->xro;
        AddPt(p);
    }
}

void Bg_obsEdit::AddPt(const std::shared_ptr<Bg_obsPt>& point) {
    pt.push_back(point);
    if (pt.size() >= 2 && point && pt[pt.size() - 2]) setEdgeLine(*pt[pt.size() - 2], *point);
    MeasureBB();
}

void Bg_obsEdit::AddBPt(const std::shared_ptr<Bg_obsPt>& point) {
    bPt.push_back(point);
    MeasureBB();
}

void Bg_obsEdit::MeasureBB() {
    std::vector<Bg_obsPt*> pts, bpts;
    for (const auto& p : pt)
        if (p) pts.push_back(p.get());
    for (const auto& p : bPt)
        if (p) bpts.push_back(p.get());
    if (pts.empty() && bpts.empty()) {
        bx1 = bx2 = by1 = by2 = -1;
        return;
    }
    const Bg_obsPt& first = pts.empty() ? *bpts.front() : *pts.front();
    bx1 = bx2 = first.x;
    by1 = by2 = first.y;
    for (std::size_t k = 1; k < pts.size(); ++k) {
        bx2 = std::max(bx2, pts[k]->x);
        bx1 = std::min(bx1, pts[k]->x);
        by2 = std::max(by2, pts[k]->y);
        by1 = std::min(by1, pts[k]->y);
        setEdgeLine(*pts[k - 1], *pts[k]);
    }
    for (const Bg_obsPt* p : bpts) {
        bx2 = std::max(bx2, p->x);
        bx1 = std::min(bx1, p->x);
        by2 = std::max(by2, p->y);
        by1 = std::min(by1, p->y);
    }
}

void Bg::GenObs() {
    // A stage whose id starts with two backslashes uses the outlines of the stage it names.
    const Bg* source = this;
    if (id && id->size() > 2 && (*id)[0] == '\\' && (*id)[1] == '\\') {
        if (const auto* other = Global::bg.find(id->substr(2)); other && *other) source = other->get();
    }
    w2 = rt::toInt32(2.0 * w);
    topY2 = rt::toInt32(2.0 * topY);
    botY2 = rt::toInt32(2.0 * botY);
    obs.clear();
    obsCam.clear();
    // Copy the outline list: source may be this stage.
    const auto outlines = source->obsEdit;
    auto make = [&](const Bg_obsEdit& e, std::int32_t dx) {
        auto o = std::make_shared<Bg_obs>();
        o->SetAttributes(e, dx, group);
        return o;
    };
    // Copies of one outline are bounded: stage files come from outside.
    auto tooMany = [&](const Bg_obsEdit& e, double copies) {
        if (copies <= kMaxCopies) return false;
        rt::trace("Warning! obstacle " + e.id.value_or("null") + " of stage " + id.value_or("null") +
                  " repeats more than " + std::to_string(kMaxCopies) + " times; it is left out.");
        return true;
    };
    for (const auto& ep : outlines) {
        if (!ep) continue;
        const Bg_obsEdit& e = *ep;
        if (e.forCamera) {
            if (e.xDiv == 0) obsCam.push_back(make(e, 0));
        } else if (e.xRepeatNo > 0) {
            if (tooMany(e, e.xRepeatNo)) continue;
            for (std::int32_t k = 0; k < e.xRepeatNo; ++k)
                obs.push_back(make(e, rt::toInt32(static_cast<double>(k) * e.xDiv)));
        } else if (e.xRepeatNo < 0) {
            // nothing
        } else if (e.xDiv != 0) {
            // Tiled: copies while their start lies before the stage's end less xEnd. A step that does
            // not move forward would never end, so it gives no copies.
            if (e.xDiv > 0) {
                const double limit = static_cast<double>(w) - e.xEnd;
                if (tooMany(e, (limit - e.bx1) / e.xDiv)) continue;
                for (double o = e.bx1; o < limit; o += e.xDiv) obs.push_back(make(e, rt::toInt32(o - e.bx1)));
            }
        } else {
            obs.push_back(make(e, 0));
        }
    }
    if (obs.size() > 1) Global::ObsSortOnXDesc(obs, 0, static_cast<int>(obs.size()) - 1);
    if (obsCam.size() > 1) Global::ObsSortOnXDesc(obsCam, 0, static_cast<int>(obsCam.size()) - 1);
}

}  // namespace Data
