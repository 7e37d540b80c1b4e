#pragma once
// The colour and shape helpers the cairo-drawn art shares: colours as 0xRRGGBB, mixed towards another
// colour, and the few paths and fills the stage and map pictures are built from.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace contentgen::brush {

inline constexpr double kPi = 3.14159265358979323846;

inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    std::uint32_t out = 0;
    for (int sh : {16, 8, 0}) {
        const double ca = (a >> sh) & 0xff, cb = (b >> sh) & 0xff;
        out |= static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t)) << sh;
    }
    return out;
}
inline std::uint32_t darker(std::uint32_t c, double t) {
    return mix(c, 0x000000, t);
}
inline std::uint32_t lighter(std::uint32_t c, double t) {
    return mix(c, 0xffffff, t);
}

inline void colour(cairo_t* cr, std::uint32_t rgb, double alpha = 1) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha);
}
inline void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}
inline void fill(cairo_t* cr, std::uint32_t rgb, double alpha = 1) {
    colour(cr, rgb, alpha);
    cairo_fill(cr);
}
inline void fillOutlined(cairo_t* cr, std::uint32_t rgb, std::uint32_t line, double width = 2) {
    colour(cr, rgb);
    cairo_fill_preserve(cr);
    colour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
// A rectangle filled from top to bottom with a gradient between the two colours.
inline void vGradient(cairo_t* cr, double x, double y, double w, double h, std::uint32_t top,
                      std::uint32_t bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    for (auto [at, c] : {std::pair{0.0, top}, std::pair{1.0, bottom}})
        cairo_pattern_add_color_stop_rgb(g, at, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                                         (c & 0xff) / 255.0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace contentgen::brush
