// Toolkit buttons: pictures made from art symbols, placement on a centre point and the press test.
//
// A button has no object of its own: its state is the slot's display bitmap, whose scale (scale look)
// or alpha (alpha look) tells whether it is at rest or pressed. A screen tests it once per frame and
// acts in the frame in which CheckPressButton returns true.
#include <cmath>

#include "Data/G.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/geom/ColorTransform.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

namespace {

// The slot's entry, or null when the slot is empty.
template <class Table>
typename Table::mapped_type entry(const Table& table, int index) {
    auto it = table.find(index);
    return it == table.end() ? nullptr : it->second;
}

double entry0(const std::unordered_map<int, double>& table, int index) {
    auto it = table.find(index);
    return it == table.end() ? 0 : it->second;
}

// Strictly inside the box of half sizes (hw, hh) around (cx, cy): a touch on the edge is outside.
bool within(double px, double py, double cx, double cy, double hw, double hh) {
    return cx - hw < px && px < cx + hw && cy - hh < py && py < cy + hh;
}

// Inside the box of a label that counts as part of the button.
bool onLabel(const rt::DisplayObject* label, double px, double py) {
    return label && label->x() < px && px < label->x() + label->width() && label->y() < py &&
           py < label->y() + label->height();
}

}  // namespace

void MainTimeline::AddButton(int index, const std::string& symbol, double widthShare, double heightShare,
                             double glow) {
    if (!entry(buttons_bm, index)) {
        // A missing symbol leaves the slot empty; the log says so once, not every frame.
        auto clip = NewSymbol(symbol);
        if (!clip) return;
        const double cw = clip->width(), ch = clip->height();
        if (!(cw > 0) || !(ch > 0)) {
            ReportMissingOnce(symbol + ":empty", "AddButton: art symbol " + symbol + " draws nothing");
            return;
        }
        if (stage) stage->quality = rt::StageQuality::HIGH;

        // One factor for both directions, so the picture keeps its proportions inside both limits.
        const double maxW = stageW * widthShare / 100, maxH = stageH * heightShare / 100;
        double s = maxW / cw;
        if (ch * s > maxH) s = maxH / ch;
        tempscale = s;
        const rt::Sprite applicationSpace;
        temprect = clip->getBounds(&applicationSpace);
        clip->setScaleY(s);
        clip->setScaleX(s);
        matrix = rt::Matrix();
        matrix.translate(-temprect.x, -temprect.y);
        matrix.scale(s, s);

        const int w = rt::toInt32(std::ceil(clip->width())), h = rt::toInt32(std::ceil(clip->height()));
        if (w < 1 || h < 1) {
            ReportMissingOnce(symbol + ":small",
                              "AddButton: art symbol " + symbol + " is too small at this size");
            if (stage) stage->quality = rt::StageQuality::LOW;
            return;
        }
        auto normal = std::make_shared<rt::BitmapData>(w, h, true, 0);
        normal->draw(*clip, &matrix);
        // The pressed look: the picture brightened by glow of itself.
        auto pressed = std::make_shared<rt::BitmapData>(w, h, true, 0);
        pressed->draw(*clip, &matrix);
        const rt::ColorTransform brighten(1, 1, 1, glow, 0, 0, 0, 0);
        pressed->draw(*clip, &matrix, &brighten, rt::BlendMode::Add);

        if (stage) stage->quality = rt::StageQuality::LOW;
        buttons_bmp[index] = normal;
        buttons_on_bmp[index] = pressed;
        buttons_bm[index] = std::make_shared<rt::Bitmap>(normal, rt::PixelSnapping::Auto, false);
    }
    AddChildIfNotContains(buttons_bm[index], 590);
}

void MainTimeline::AddButtonWithBMP(int index, const std::shared_ptr<rt::BitmapData>& normal,
                                    const std::shared_ptr<rt::BitmapData>& pressed) {
    if (!entry(buttons_bm, index)) {
        buttons_bmp[index] = normal;
        buttons_on_bmp[index] = pressed;
        buttons_bm[index] = std::make_shared<rt::Bitmap>(normal, rt::PixelSnapping::Auto, false);
    }
    AddChildIfNotContains(buttons_bm[index], 590);
}

void MainTimeline::PosButton(int index) {
    auto bm = entry(buttons_bm, index);
    if (!bm) return;
    bm->setX(entry0(buttons_x, index) - bm->width() / 2);
    bm->setY(entry0(buttons_y, index) - bm->height() / 2);
}

bool MainTimeline::CheckInsideButton(int index, bool, double hit_scale, bool,
                                     const std::shared_ptr<rt::DisplayObject>& hit_text) {
    if (!entry(buttons_bm, index)) return false;
    double w = 0, h = 0;
    if (auto normal = entry(buttons_bmp, index)) {
        w = normal->width();
        h = normal->height();
    }
    const double cx = entry0(buttons_x, index), cy = entry0(buttons_y, index);
    return within(touchx, touchy, cx, cy, w * 0.5 * hit_scale, h * 0.5 * hit_scale) ||
           onLabel(hit_text.get(), touchx, touchy);
}

bool MainTimeline::CheckPressButton(int index, bool by_scale, double hit_scale, bool enabled,
                                    const std::shared_ptr<rt::DisplayObject>& hit_text, bool show_pressed,
                                    int sound, bool on_press) {
    auto bm = entry(buttons_bm, index);
    if (!bm) return false;

    bool inside;
    if (by_scale) {
        // The hit box keeps the unscaled picture's size while the button shrinks.
        inside = CheckInsideButton(index, true, hit_scale, true, hit_text);
    } else {
        const double cx = entry0(buttons_x, index), cy = entry0(buttons_y, index);
        inside =
            within(touchx, touchy, cx, cy, bm->width() * 0.5 * hit_scale, bm->height() * 0.5 * hit_scale) ||
            onLabel(hit_text.get(), touchx, touchy);
    }
    const int refusal = Data::G::_sfx_brick_burst;

    if (!inside) {
        bm->setBitmapData(entry(buttons_bmp, index));
        if (by_scale) {
            if (bm->scaleX() < 0.99) {
                bm->setScaleX(bm->scaleX() + 0.02);
                bm->setScaleY(bm->scaleY() + 0.02);
                if (bm->scaleX() >= 0.99) {
                    bm->setScaleX(1);
                    bm->setScaleY(1);
                }
            } else {
                bm->setScaleX(1);
                bm->setScaleY(1);
            }
        } else {
            bm->setAlpha(1);
        }
        return false;
    }

    const bool pressed = by_scale ? bm->scaleX() < 1 : bm->alpha() < 1;
    if (show_pressed && pressed) bm->setBitmapData(entry(buttons_on_bmp, index));

    const bool atRest = by_scale ? bm->scaleX() == 1 : bm->alpha() == 1;
    if (atRest && touchcount != 0 && touchcount0 == 0) {
        if (by_scale) {
            bm->setScaleX(bm->scaleX() - 0.005);
            bm->setScaleY(bm->scaleY() - 0.005);
        } else {
            bm->setAlpha(0.99);
        }
        if (on_press) {
            touchcount0 = touchcount;  // no later button sees this press edge
            Data::G::PlaySfx(enabled ? sound : refusal, 1);
            if (enabled) return true;
        }
    }

    bool complete;
    if (by_scale) {
        if (0.9 < bm->scaleX() && bm->scaleX() < 1) {
            bm->setScaleX(bm->scaleX() - 0.02);
            bm->setScaleY(bm->scaleY() - 0.02);
        }
        complete = bm->scaleX() < 0.91 && touchcount == 0;
    } else {
        complete = bm->alpha() < 1 && touchcount == 0;
    }
    if (!complete) return false;

    // The touch point leaves the button, so it regrows and buttons tested later see no touch on them.
    touchx = 0;
    touchy = 0;
    if (on_press) return false;
    Data::G::PlaySfx(enabled ? sound : refusal, 1);
    return enabled;
}

void MainTimeline::BlinkButton(const std::shared_ptr<rt::Bitmap>& glow,
                               const std::shared_ptr<rt::Bitmap>& base, int phase, double strength, int) {
    if (!glow || !base) {
        rt::trace("BlinkButton: a glow and a base bitmap are needed");
        return;
    }
    blink_t = static_cast<unsigned>(rt::getTimer());
    glow->setVisible(true);
    AddChildIfNotContains(glow);
    glow->setX(base->x());
    glow->setY(base->y());
    const double pi = std::acos(-1.0);
    const double p = (std::cos(pi * (phase + static_cast<double>(blink_t)) / 750) + 1) / 2;
    blink_a = p;
    glow->setAlpha(strength < 0.7 ? p * strength : p * p * p * strength);
    glow->setBlendMode(rt::BlendMode::Add);
}

}  // namespace Tollvane_fla
