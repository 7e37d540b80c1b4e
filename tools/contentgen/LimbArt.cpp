#include "LimbArt.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>

#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

void setColour(cairo_t* cr, std::uint32_t rgb, double alpha = 1) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void spikes(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = turn + i * kPi / points;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void fillAndStroke(cairo_t* cr, std::uint32_t fill, std::uint32_t line, double fillAlpha = 1) {
    setColour(cr, fill, fillAlpha);
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

bool LimbArt::knownShape(const std::string& shape) {
    for (const char* s :
         {"head", "torso", "box", "capsule", "ball", "foot", "blade", "star", "cloud", "burst", "ring"})
        if (shape == s) return true;
    return false;
}

std::vector<std::uint8_t> LimbArt::draw(const std::string& shape, int width, int height, std::uint32_t fill,
                                        std::uint32_t line) {
    if (!knownShape(shape)) throw std::runtime_error("unknown shape " + shape);
    if (width < 1 || height < 1 || width > 1024 || height > 1024)
        throw std::runtime_error("picture size out of range");
    rt::BitmapData bitmap(width, height, true, 0);
    cairo_t* cr = cairo_create(bitmap.surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    const double w = width, h = height, m = 1.5;  // margin keeps the outline inside the picture
    if (shape == "head") {
        ellipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        fillAndStroke(cr, fill, line);
        setColour(cr, line);
        ellipse(cr, w * 0.78, h * 0.42, 2.2, 2.8);  // the eye looks the way the sprite faces
        cairo_fill(cr);
    } else if (shape == "torso") {
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, std::min(w, h) / 4);
        fillAndStroke(cr, fill, line);
        setColour(cr, line, 0.35);
        cairo_rectangle(cr, m + 2, h * 0.62, w - 2 * m - 4, 5);  // a belt line
        cairo_fill(cr);
    } else if (shape == "box") {
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 4);
        fillAndStroke(cr, fill, line);
    } else if (shape == "capsule") {
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, w / 2 - m);
        fillAndStroke(cr, fill, line);
    } else if (shape == "ball") {
        ellipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        fillAndStroke(cr, fill, line);
    } else if (shape == "foot") {
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, h / 3);
        fillAndStroke(cr, fill, line);
        setColour(cr, line, 0.5);
        cairo_rectangle(cr, m + 1, h - m - 4, w - 2 * m - 2, 3);  // the sole
        cairo_fill(cr);
    } else if (shape == "blade") {
        const double guard = h * 0.72;
        cairo_move_to(cr, w / 2, m);
        cairo_line_to(cr, w - 5, 10);
        cairo_line_to(cr, w - 5, guard);
        cairo_line_to(cr, 5, guard);
        cairo_line_to(cr, 5, 10);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
        cairo_rectangle(cr, m, guard, w - 2 * m, 5);
        fillAndStroke(cr, 0x8a6a40, line);
        cairo_rectangle(cr, w / 2 - 3, guard + 5, 6, h - guard - 5 - m);
        fillAndStroke(cr, 0x5a3a20, line);
    } else if (shape == "star") {
        spikes(cr, w / 2, h / 2, std::min(w, h) / 2 - m, std::min(w, h) / 5, 8, 0);
        fillAndStroke(cr, fill, line);
    } else if (shape == "cloud") {
        for (auto [fx, fy, fr] :
             {std::tuple{0.28, 0.6, 0.26}, std::tuple{0.5, 0.42, 0.36}, std::tuple{0.72, 0.6, 0.26}})
            ellipse(cr, w * fx, h * fy, w * fr * 0.8, h * fr);
        setColour(cr, fill, 0.7);
        cairo_fill(cr);
    } else if (shape == "burst") {
        spikes(cr, w / 2, h / 2, std::min(w, h) / 2 - m, std::min(w, h) / 4, 6, kPi / 12);
        fillAndStroke(cr, fill, line);
        ellipse(cr, w / 2, h / 2, w / 8, h / 8);
        setColour(cr, 0xffffff);
        cairo_fill(cr);
    } else {  // ring: a soft shadow
        ellipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        setColour(cr, 0x000000, 0.4);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    bitmap.markDirty();
    return rt::Png::encode(bitmap);
}

}  // namespace contentgen
