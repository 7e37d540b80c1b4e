// Framed boxes drawn from the nine parts of the ui_box art, outlined rectangles, and the two measures
// that set a screen title into the top border.
#include <algorithm>
#include <cmath>

#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Shape.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

void MainTimeline::GenBoxBmpOnBmp(double w, double h, rt::BitmapData& target) {
    auto box = NewSymbol("ui_box");
    if (!box) return;
    temp_mc = box;
    const double t = std::ceil(stageH * 0.025);  // edge thickness, the same on every side
    if (stage) stage->quality = rt::StageQuality::HIGH;

    // A part the art lacks is left out; the box keeps the parts it has.
    auto part = [&](const char* name) {
        auto p = box->getChildByName(name);
        if (!p)
            ReportMissingOnce(std::string("ui_box.") + name, "the box art has no part " + std::string(name));
        return p;
    };
    // Sizes are set unrotated, so that an edge's width is its length and its height its thickness;
    // the rotation then turns it into place about its registration point.
    auto edge = [&](const char* name, double length, double x, double y, double rotation) {
        if (auto e = part(name)) {
            e->setRotation(0);
            e->setHeight(t);
            e->setWidth(length);
            e->setX(x);
            e->setY(y);
            e->setRotation(rotation);
        }
    };
    double k = 1;  // the edges' vertical scale, which the corners share
    if (auto body = part("body")) {
        body->setWidth(w);
        body->setHeight(h);
    }
    if (auto top = part("c8")) {
        top->setWidth(w);
        top->setHeight(t);
        top->setX(0);
        top->setY(0);
        k = top->scaleY();
    }
    auto corner = [&](const char* name, double x, double y, bool place) {
        if (auto c = part(name)) {
            c->setScaleX(k);
            c->setScaleY(k);
            if (place) {
                c->setX(x);
                c->setY(y);
            }
        }
    };
    corner("c7", 0, 0, false);  // stays where the art has it: the top-left corner
    edge("c6", h, w, 0, 90);
    corner("c9", w, 0, true);
    edge("c2", w, w, h, 180);
    corner("c3", w, h, true);
    edge("c4", h, 0, h, 270);
    corner("c1", 0, h, true);

    target.draw(*box, nullptr, nullptr, rt::BlendMode::Normal, nullptr, false);
    if (stage) stage->quality = rt::StageQuality::LOW;
}

void MainTimeline::GenBoxBmp(double w, double h) {
    box_bmp =
        std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(w)), std::max(1, rt::toInt32(h)), true, 0);
    GenBoxBmpOnBmp(w, h, *box_bmp);
}

void MainTimeline::DrawRect(rt::BitmapData& target, int x, int y, int width, int height, unsigned colour,
                            double alpha, unsigned fill) {
    rt::Shape shape;
    auto& g = shape.graphics();
    g.lineStyle(1, colour, alpha);
    g.moveTo(x, y);
    if (fill != kNoFill) g.beginFill(fill, 1);
    g.lineTo(x + width, y);
    g.lineTo(x + width, y + height);
    g.lineTo(x, y + height);
    g.lineTo(x, y);
    if (fill != kNoFill) g.endFill();
    target.draw(shape);
}

double MainTimeline::TopTitleH() const {
    return std::min(stageW * 0.06, gamemap_border_h * 0.85);
}

double MainTimeline::TopTitleY() const {
    return (gamemap_border_h - TopTitleH()) / 2;
}

}  // namespace Tollvane_fla
