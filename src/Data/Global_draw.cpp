// Global: drawing straight into a bitmap for code that composes pictures off screen: pictures,
// texts with alignment codes, a glow and a backing box, outlined and rounded rectangles with
// gradient fills, a radial background and the cropping of transparent borders.
#include <cmath>
#include <memory>
#include <numbers>

#include "Data/Global.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"
#include "rt/display/TextField.h"
#include "rt/filters/DropShadowFilter.h"
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"
#include "rt/value/Number.h"

namespace Data {

// Composes pictures, text and shapes straight into a caller's bitmap. Text and shapes are first
// built as temporary display objects and then drawn in, so later calls paint over earlier ones.
// Some results come back through shared members instead of return values: DrawText leaves the
// measured size in textW and textH, and CropBitmap leaves the cut offset in cropX and cropY. Read
// those before the next call overwrites them. The two picture methods also reuse one shared
// matrix, which has to be reset before each use.
void Global::DrawPictureBm(rt::BitmapData& target, const rt::BitmapData& pic, int x, int y,
                           const rt::ColorTransform* colorTransform, double sx, double sy) {
    if (sx > 0.999 && sx < 1.001 && sy > 0.999 && sy < 1.001) {
        // The colour transform has no say on this path: a straight copy that merges alpha.
        target.copyPixels(pic, pic.rect(), rt::Point(x, y), nullptr, {}, true);
        return;
    }
    matrix = rt::Matrix();
    matrix.translate(x, y);
    // With x = 10 and sx = 2 the picture starts at 20, so callers who scale must give the offset
    // in unscaled units.
    if (sx != 1 || sy != 1) matrix.scale(sx, sy);  // the scale applies to the offset too
    target.draw(pic, &matrix, colorTransform, rt::BlendMode::Normal, nullptr, false);
}

// A picture that is not in the table is replaced by a "..." text at the same place, so the caller
// gets no error.
void Global::DrawPicture(rt::BitmapData& target, const std::string& name, int x, int y,
                         const rt::ColorTransform* colorTransform) {
    auto it = bitmapData.find(name);
    if (it == bitmapData.end() || !it->second) {
        DrawText(target, x, y, 100, 20, "...");
        return;
    }
    // An offset recorded under the picture's name shifts it; without one it is drawn at x, y as
    // given.
    if (auto c = crop.find(name); c != crop.end()) {
        x += c->second.x;
        y += c->second.y;
    }
    matrix = rt::Matrix();
    matrix.translate(x, y);
    target.draw(*it->second, &matrix, colorTransform);
}

// Wraps the text to width w, measures it, then places it in the box x, y, w, h by the two codes. A
// code that matches no branch leaves that coordinate at 0, not at x or y. "rlc" aligns the lines
// to the right inside the field but places the field like "l".
void Global::DrawText(rt::BitmapData& bm, int x, int y, int w, int h, const std::string& text,
                      const std::string& align, const std::string& valign, std::uint32_t color, int size,
                      int glowBlur, std::uint32_t glowColor, int glowStrength, bool bold, bool boxed,
                      std::uint32_t boxColor) {
    rt::TextField field;
    field.setAutoSize(rt::TextFieldAutoSize::LEFT);
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setWidth(w);
    field.setHeight(h);
    rt::TextFormat format("Arial Unicode MS", size, color & 0xFFFFFF, bold);
    if (align == "rlc") format.align = rt::TextFormatAlign::RIGHT;
    if (glowBlur > 0)
        // Distance 0 makes the shadow an outline glow around the letters.
        field.setFilters({std::make_shared<rt::DropShadowFilter>(0, 45, glowColor, 1, glowBlur, glowBlur,
                                                                 glowStrength, 1, false, false, false)});
    field.setText(text);
    field.setTextFormat(format);
    // Measured only after text and format are set, since both decide the size that the placement
    // below relies on.
    textW = field.textWidth();
    textH = field.textHeight();

    // The field's 2-pixel gutter is taken off; fractions are cut toward zero.
    int px = 0, py = 0;
    // Centring x = 100, w = 200 and a text 50 wide gives 100 + 100 - 25 = 175.
    if (align == "c")
        px = rt::toInt32(x + w * 0.5 - textW * 0.5);
    else if (align == "l" || align == "rlc")
        px = x - 2;
    else if (align == "r")
        px = rt::toInt32(x + w - textW - 2);
    if (valign == "c")
        py = rt::toInt32(y + h * 0.5 - textH * 0.5 - 2);
    else if (valign == "t")
        py = y - 2;
    else if (valign == "b")
        py = rt::toInt32(y + h - textH - 2);

    // Only px is adjusted. In a target 300 wide, a text of 100 at px = 250 would end at 350, past
    // 295, so it moves to 300 - 100 - 5 = 195. The lower bound of 2 keeps the box's left edge, px
    // - 2, from going negative. The box is filled before the field is drawn, or it would cover the
    // letters.
    if (boxed) {
        // Kept inside the target, even when the text is wider than it.
        if (px + textW > bm.width() - 5)
            px = rt::toInt32(bm.width() - textW - 5);
        else
            px = std::max(px, 2);
        bm.fillRect(rt::Rectangle(px - 2, py - 2, textW + 17, textH + 8),
                    0xFF000000u | (boxColor & 0xFFFFFF));
    }
    rt::Matrix at;
    at.translate(px, py);
    bm.draw(field, &at);
}

// Draws the outline only; what is already inside the rectangle stays visible.
void Global::DrawRectangle(rt::BitmapData& bm, int x, int y, int w, int h, std::uint32_t lineColor,
                           int thickness) {
    rt::Shape s;
    s.graphics().lineStyle(thickness, lineColor, 1, false, "normal", "round", "round", 3);
    s.graphics().drawRect(x, y, w, h);
    bm.draw(s);
}

void Global::DrawRoundedRectangle(rt::BitmapData& bm, int x, int y, int w, int h, int radius, int thickness,
                                  std::uint32_t lineColor, double lineAlpha,
                                  const std::vector<std::uint32_t>* colors, const std::vector<double>* alphas,
                                  const std::vector<double>* ratios, double rotation) {
    static const std::vector<std::uint32_t> kColors = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    static const std::vector<double> kAlphas = {0.1, 0.6, 0, 0.3};
    static const std::vector<double> kRatios = {0, 68, 160, 255};
    // Each null list falls back on its own, so passing just two colours leaves them against four
    // default alphas. The lengths then differ and no fill is drawn, only the outline.
    const auto& c = colors ? *colors : kColors;
    const auto& a = alphas ? *alphas : kAlphas;
    const auto& r = ratios ? *ratios : kRatios;

    rt::Matrix box;
    // The gradient is spread over the rectangle itself, so ratio 0 and ratio 255 fall on its
    // opposite edges for a quarter turn.
    box.createGradientBox(w, h, rotation, x, y);
    rt::Shape s;
    rt::Graphics& g = s.graphics();
    bool filled = false;
    // One colour with one alpha is a plain fill and the ratios are not looked at. An alpha of 0
    // skips the fill altogether.
    if (c.size() == 1 && a.size() == 1) {
        if (a[0] != 0) {
            g.beginFill(c[0], a[0]);
            filled = true;
        }
    } else if (!c.empty() && c.size() == a.size() && c.size() == r.size()) {
        g.beginGradientFill(rt::GradientType::Linear, c, a, r, box, rt::SpreadMethod::Pad,
                            rt::InterpolationMethod::Rgb, 0);
        filled = true;
    }
    if (thickness > 0) g.lineStyle(thickness, lineColor, lineAlpha, false, "normal", "round", "round", 3);
    if (radius < 1)
        g.drawRect(x, y, w, h);
    else
        g.drawRoundRect(x, y, w, h, radius, radius);
    if (filled) g.endFill();
    bm.draw(s);
}

void Global::DrawGradient(rt::BitmapData& bm, std::uint32_t inner, std::uint32_t outer) {
    rt::Matrix box;
    // The circle's centre is fixed at x = 480 and y = -210 + 480 = 270 whatever the size of the
    // bitmap. Beyond its radius of 480 the padding continues the outer colour, so the whole bitmap
    // is painted opaque.
    box.createGradientBox(960, 960, 0, 0, -210);
    rt::Shape s;
    s.graphics().beginGradientFill(rt::GradientType::Radial, {inner, outer}, {1, 1}, {0, 255}, box,
                                   rt::SpreadMethod::Pad, rt::InterpolationMethod::LinearRgb, 0);
    s.graphics().drawRect(0, 0, bm.width(), bm.height());
    s.graphics().endFill();
    bm.draw(s);
}

// Returns a new bitmap holding the smallest rectangle around the visible pixels and leaves the
// source as it is. Visible pixels reaching from (3, 5) to (10, 8) give an 8 by 4 bitmap with cropX
// = 3 and cropY = 5.
std::shared_ptr<rt::BitmapData> Global::CropBitmap(const rt::BitmapData& src) {
    const int W = src.width(), H = src.height();
    // The top byte is alpha: 20 still counts as transparent, 21 as visible, so very faint edges
    // are cut off too.
    auto visible = [&](int px, int py) { return (src.getPixel32(px, py) >> 24) > 0x14; };
    int top = -1;
    for (int py = 0; py < H && top < 0; ++py)
        for (int px = 0; px < W; ++px)
            if (visible(px, py)) {
                top = py;
                break;
            }
    // Nothing visible: a single transparent pixel with zero offsets is returned, so the caller
    // still gets a usable bitmap and not null.
    if (top < 0) {
        cropX = 0;
        cropY = 0;
        return std::make_shared<rt::BitmapData>(1, 1, true, 0);
    }
    // Both start outside the picture, so the first visible pixel sets the two of them. Rows above
    // top are known to be empty and are skipped.
    int left = W, right = -1;
    for (int py = top; py < H; ++py)
        for (int px = 0; px < W; ++px)
            if (visible(px, py)) {
                left = std::min(left, px);
                right = std::max(right, px);
            }
    int bottom = top;
    for (int py = H - 1; py >= top; --py) {
        bool any = false;
        // Columns outside left to right hold nothing visible, so they need no test. The search
        // ends at the top row at the latest, as that row has a visible pixel.
        for (int px = left; px <= right && !any; ++px) any = visible(px, py);
        if (any) {
            bottom = py;
            break;
        }
    }
    cropX = left;
    cropY = top;
    const int cw = right - left + 1, ch = bottom - top + 1;
    auto out = std::make_shared<rt::BitmapData>(cw, ch, true, 0);
    rt::Matrix m;
    // Moves the pixel at (left, top) to (0, 0) of the new bitmap.
    m.translate(-left, -top);
    const rt::Rectangle clip(0, 0, cw, ch);
    out->draw(src, &m, nullptr, rt::BlendMode::Normal, &clip, true);
    return out;
}

}  // namespace Data
