// Stand-ins for the drawing helpers of the screen toolkit that the battle drawing calls. The toolkit
// work replaces them; each does what the battle drawing relies on and no more.
#include <memory>

#include "Data/Global.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"
#include "rt/display/TextField.h"
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"

namespace Data {

// The real one is the same: a copy at unit scale, else a draw scaled about the origin.
void Global::DrawPictureBm(rt::BitmapData& target, const rt::BitmapData& pic, int x, int y,
                           const rt::ColorTransform* colorTransform, double sx, double sy) {
    if (sx > 0.999 && sx < 1.001 && sy > 0.999 && sy < 1.001) {
        target.copyPixels(pic, pic.rect(), rt::Point(x, y), nullptr, {}, true);
        return;
    }
    rt::Matrix m;
    m.translate(x, y);
    if (sx != 1 || sy != 1) m.scale(sx, sy);
    target.draw(pic, &m, colorTransform, rt::BlendMode::Normal, nullptr, false);
}

// The real one also draws the glow and the box and fits the text; this one writes the text in the
// box with its alignment, colour, size and weight.
void Global::DrawText(rt::BitmapData& bm, int x, int y, int w, int h, const std::string& text,
                      const std::string& align, const std::string& valign, std::uint32_t color, int size,
                      int /*glowBlur*/, std::uint32_t /*glowColor*/, int /*glowStrength*/, bool bold,
                      bool /*boxed*/, std::uint32_t /*boxColor*/) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("Arial Unicode MS", size, color & 0xFFFFFF, bold));
    tf.setText(text);
    tf.setWidth(w + 4);
    tf.setHeight(h + 4);
    const double tw = tf.textWidth(), th = tf.textHeight();
    double px = x - 2, py = y - 2;
    if (align == "c") px = x + (w - tw) * 0.5 - 2;
    if (align == "r") px = x + w - tw - 2;
    if (valign == "c") py = y + (h - th) * 0.5 - 2 - 2;
    if (valign == "b") py = y + h - th - 2;
    rt::Matrix m;
    m.translate(px, py);
    bm.draw(tf, &m);
}

// The real one also draws gradients and rounded corners.
void Global::DrawRoundedRectangle(rt::BitmapData& bm, int x, int y, int w, int h, int /*radius*/,
                                  int thickness, std::uint32_t lineColor, double lineAlpha,
                                  const std::vector<std::uint32_t>* colors,
                                  const std::vector<double>* alphas) {
    rt::Shape s;
    rt::Graphics& g = s.graphics();
    if (thickness > 0) g.lineStyle(thickness, lineColor, lineAlpha);
    const bool fill = colors && alphas && colors->size() == 1 && alphas->size() == 1 && (*alphas)[0] > 0;
    if (fill) g.beginFill((*colors)[0], (*alphas)[0]);
    g.drawRect(x, y, w, h);
    if (fill) g.endFill();
    bm.draw(s);
}

}  // namespace Data
