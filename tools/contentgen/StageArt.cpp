#include "StageArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "ArtBrush.h"
#include "ArtDice.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"

namespace contentgen {

namespace {

using namespace brush;

// The salt of the stage pictures' dice.
constexpr std::uint32_t kDiceSalt = 12345u;

// A soft shadow on the ground under a prop.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx, ry);
    colour(cr, 0x000000, 0.28);
    cairo_fill(cr);
}
// Draws f at x and again one tile to each side, so that a tiled picture has no seam.
void wrapped(double w, double x, const std::function<void(double)>& f) {
    for (double dx : {-w, 0.0, w}) f(x + dx);
}

// A skyline that repeats every w: the sum of a few waves with whole periods across the tile.
double skyline(double x, double w, double base, const double (&amp)[3], const double (&phase)[3],
               bool sharp) {
    double y = base;
    for (int k = 0; k < 3; ++k) {
        const double s = std::sin(2 * kPi * x * (k + 1) * (k == 0 ? 1 : 2) / w + phase[k]);
        y -= amp[k] * (sharp ? 1 - std::abs(s) * 2 : s);
    }
    return y;
}

void drawSky(cairo_t* cr, const StageArt::Palette& p, double w, double h, ArtDice& d) {
    vGradient(cr, 0, 0, w, h, p.skyTop, p.skyLow);
    if (p.night) {
        for (int i = 0; i < 140; ++i) {
            const double x = d.in(0, w), y = d.in(0, h * 0.7), r = d.in(0.8, 2.2);
            ellipse(cr, x, y, r, r);
            fill(cr, 0xfff8e0, d.in(0.4, 1) * (1 - y / h));
        }
        const double mx = w * 0.3, my = h * 0.14;
        ellipse(cr, mx, my, 70, 70);
        fill(cr, 0xfff2c0, 0.12);
        // A crescent: the disc without the part a second disc covers.
        cairo_save(cr);
        ellipse(cr, mx, my, 38, 38);
        cairo_clip(cr);
        ellipse(cr, mx, my, 38, 38);
        ellipse(cr, mx + 18, my - 9, 32, 32);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fill(cr, 0xf8f0d0);
        cairo_restore(cr);
        return;
    }
    for (double r : {120.0, 80.0}) {
        ellipse(cr, w * 0.42, h * 0.17, r, r);
        fill(cr, 0xfff6d0, 0.18);
    }
    ellipse(cr, w * 0.42, h * 0.17, 42, 42);
    fill(cr, 0xfffbe8);
    for (int c = 0; c < 7; ++c) {
        const double cx = d.in(0, w), cy = d.in(h * 0.08, h * 0.5), s = d.in(0.6, 1.3);
        for (int k = 0; k < 6; ++k) {
            // Drawn last to first, each in its own statement: the order of a call's arguments is
            // the compiler's choice, and the pack must come out the same from every compiler.
            const double ry = d.in(16, 26) * s, rx = d.in(34, 56) * s, dy = d.in(-14, 6), dx = d.in(-8, 8);
            ellipse(cr, cx + (k - 2.5) * 34 * s + dx, cy + dy * s, rx, ry);
            fill(cr, 0xffffff, 0.55);
        }
    }
}

void drawFar(cairo_t* cr, const std::string& kind, const StageArt::Palette& p, double w, double h,
             ArtDice& d) {
    const bool sharp = kind == "forest" || kind == "night" || kind == "fort";
    const std::uint32_t back = mix(p.far, p.skyLow, 0.45);
    for (int range = 0; range < 2; ++range) {
        const double amp[3] = {d.in(30, 60), d.in(18, 36), d.in(6, 14)};
        const double phase[3] = {d.in(0, 6.28), d.in(0, 6.28), d.in(0, 6.28)};
        const double base = range == 0 ? h * 0.3 : h * 0.5;
        cairo_move_to(cr, 0, h);
        for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, skyline(x, w, base, amp, phase, sharp));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        fill(cr, range == 0 ? back : p.far);
        if (range == 0 && sharp && !p.night) {  // snow on the peaks of the back range
            for (double x = 0; x <= w; x += 8) {
                const double y = skyline(x, w, base, amp, phase, sharp);
                if (y < base - 45) {
                    cairo_rectangle(cr, x, y, 8, (base - 45 - y) * 0.5 + 2);
                    fill(cr, lighter(back, 0.6), 0.8);
                }
            }
        }
    }
    vGradient(cr, 0, h * 0.62, w, h * 0.38, mix(p.far, p.skyLow, 0.2),
              darker(p.far, 0.1));  // haze at the foot
}

void conifer(cairo_t* cr, double x, double base, double height, std::uint32_t c) {
    const double half = height * 0.28;
    for (int t = 0; t < 3; ++t) {
        const double top = base - height + t * height * 0.22,
                     bottom = base - height * 0.18 - (2 - t) * height * 0.16;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half * (0.7 + 0.15 * t), bottom);
        cairo_line_to(cr, x - half * (0.7 + 0.15 * t), bottom);
        cairo_close_path(cr);
        fill(cr, t == 0 ? lighter(c, 0.08) : c);
    }
    cairo_rectangle(cr, x - height * 0.03, base - height * 0.2, height * 0.06, height * 0.2);
    fill(cr, darker(c, 0.45));
}
void roundTree(cairo_t* cr, double x, double base, double height, std::uint32_t c, std::uint32_t trunk) {
    cairo_rectangle(cr, x - height * 0.05, base - height * 0.45, height * 0.1, height * 0.45);
    fill(cr, trunk);
    for (int k = 0; k < 4; ++k) {
        const double dx = (k - 1.5) * height * 0.14, dy = (k % 2) * height * 0.1;
        ellipse(cr, x + dx, base - height * 0.68 + dy, height * 0.26, height * 0.24);
        fill(cr, k % 2 ? c : lighter(c, 0.07));
    }
}
void house(cairo_t* cr, double x, double base, double w, double h, const StageArt::Palette& p, ArtDice& d) {
    const double wallTop = base - h * 0.58;
    cairo_rectangle(cr, x, wallTop, w, base - wallTop);
    fillOutlined(cr, mix(p.stone, 0xe0d0b0, 0.5), darker(p.wood, 0.3));
    cairo_move_to(cr, x - w * 0.08, wallTop);
    cairo_line_to(cr, x + w * 0.5, base - h);
    cairo_line_to(cr, x + w * 1.08, wallTop);
    cairo_close_path(cr);
    fillOutlined(cr, p.roof, darker(p.roof, 0.4));
    for (int k = 1; k < 4; ++k) {  // roof tiles
        cairo_move_to(cr, x + w * 0.5 - k * w * 0.12, wallTop - (h * 0.42) * (1 - k * 0.24));
        cairo_line_to(cr, x + w * 0.5 + k * w * 0.12, wallTop - (h * 0.42) * (1 - k * 0.24));
        colour(cr, darker(p.roof, 0.25));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, x + w * 0.42, base - h * 0.34, w * 0.16, h * 0.34);
    fillOutlined(cr, p.wood, darker(p.wood, 0.4));
    const std::uint32_t glass = p.night ? 0xffd870 : 0x40505c;
    for (double wx : {0.14, 0.72}) {
        cairo_rectangle(cr, x + w * wx, base - h * 0.44, w * 0.14, h * 0.14);
        fillOutlined(cr, d.next() < 0.7 ? glass : 0x40505c, darker(p.wood, 0.3));
    }
}

void drawMid(cairo_t* cr, const std::string& kind, const StageArt::Palette& p, double w, double h,
             ArtDice& d) {
    const double base = h * 0.53;
    cairo_rectangle(cr, 0, base - 6, w, h - base + 6);
    fill(cr, darker(p.mid, 0.1));
    if (kind == "forest" || kind == "night") {
        for (int row = 0; row < 2; ++row) {
            const std::uint32_t c = row == 0 ? mix(p.mid, p.far, 0.35) : p.mid;
            for (int i = 0; i < 26; ++i) {
                const double x = d.in(0, w), height = d.in(120, 190) * (row == 0 ? 0.85 : 1);
                const double b = base - (row == 0 ? 14 : 0);
                const bool pine = d.next() < 0.6;
                wrapped(w, x, [&](double at) {
                    if (pine)
                        conifer(cr, at, b, height, c);
                    else
                        roundTree(cr, at, b, height * 0.9, c, darker(p.wood, 0.3));
                });
            }
        }
    } else if (kind == "village") {
        for (int i = 0; i < 6; ++i) {
            const double x = i * w / 6 + d.in(0, w / 12), hw = d.in(110, 150), hh = d.in(110, 150);
            wrapped(w, x, [&](double at) { house(cr, at, base, hw, hh, p, d); });
            const double tx = x + hw + d.in(10, 40);
            wrapped(w, tx, [&](double at) { roundTree(cr, at, base, d.in(90, 130), p.mid, p.wood); });
        }
    } else if (kind == "fort") {
        const double top = base - 80;
        cairo_rectangle(cr, 0, top, w, base - top);
        fill(cr, p.stone);
        for (double y = top + 20; y < base; y += 20)  // courses of stone
            for (double x = (static_cast<int>(y) / 20 % 2) * 20; x < w; x += 40) {
                cairo_rectangle(cr, x + 1, y - 19, 38, 18);
                fill(cr, d.next() < 0.5 ? lighter(p.stone, 0.08) : darker(p.stone, 0.08));
            }
        for (double x = 0; x < w; x += 50) {  // battlements
            cairo_rectangle(cr, x, top - 24, 28, 24);
            fill(cr, p.stone);
        }
        for (int t = 0; t < 3; ++t) {
            const double tx = w * (t + 0.5) / 3 - 45;
            cairo_rectangle(cr, tx, top - 45, 90, base - top + 45);
            fillOutlined(cr, lighter(p.stone, 0.06), darker(p.stone, 0.35));
            cairo_move_to(cr, tx - 10, top - 45);
            cairo_line_to(cr, tx + 45, top - 88);
            cairo_line_to(cr, tx + 100, top - 45);
            cairo_close_path(cr);
            fillOutlined(cr, p.roof, darker(p.roof, 0.4));
            cairo_rectangle(cr, tx + 36, top - 30, 18, 26);
            fill(cr, p.night ? 0xffd870 : 0x303030);
        }
        cairo_rectangle(cr, 0, top, w, base - top);
        colour(cr, darker(p.stone, 0.4));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {  // field and river: rolling meadows with hedges and lone trees
        const double amp[3] = {18, 8, 4};
        const double phase[3] = {d.in(0, 6.28), d.in(0, 6.28), d.in(0, 6.28)};
        cairo_move_to(cr, 0, h);
        for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, skyline(x, w, base - 50, amp, phase, false));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        fill(cr, mix(p.mid, p.far, 0.3));
        for (int i = 0; i < 10; ++i) {
            const double x = d.in(0, w), height = d.in(70, 120);
            const bool pine = kind == "river" ? false : d.next() < 0.3;
            wrapped(w, x, [&](double at) {
                pine ? conifer(cr, at, base - 20, height, p.mid)
                     : roundTree(cr, at, base - 16, height, p.mid, p.wood);
            });
        }
        for (int i = 0; i < 18; ++i) {
            const double x = d.in(0, w);
            wrapped(w, x, [&](double at) {
                const double ry = d.in(12, 20), rx = d.in(30, 60);
                ellipse(cr, at, base - 8, rx, ry);
                fill(cr, darker(p.mid, 0.12));
            });
        }
    }
}

void drawGround(cairo_t* cr, const std::string& kind, const StageArt::Palette& p, double w, double h,
                ArtDice& d) {
    constexpr double kFringe = 70;  // the back edge above the walkable ground
    vGradient(cr, 0, kFringe, w, h - kFringe, p.ground, p.groundDark);
    if (kind == "fort") {
        // Flagstones whose rows grow toward the front, set in dark mortar.
        cairo_rectangle(cr, 0, kFringe, w, h - kFringe);
        fill(cr, darker(p.groundDark, 0.35));
        double y = kFringe, rowH = 24;
        for (int row = 0; y < h; ++row) {
            const double stone = 60 + rowH * 2, shift = (row % 2) * stone / 2;
            for (double x = -shift; x < w; x += stone) {
                cairo_rectangle(cr, x + 2, y + 2, stone - 4, rowH - 4);
                fill(cr, mix(mix(p.ground, p.groundDark, (y - kFringe) / h), p.stone, d.in(0.0, 0.5)));
            }
            y += rowH;
            rowH = std::min(rowH * 1.12, 64.0);
        }
        cairo_rectangle(cr, 0, 0, w, kFringe + 8);
        fill(cr, darker(p.stone, 0.15));
        for (double x = 0; x < w; x += 80) {
            cairo_rectangle(cr, x + 2, 4, 76, kFringe - 4);
            fill(cr, d.next() < 0.5 ? p.stone : lighter(p.stone, 0.06));
        }
        return;
    }
    if (kind == "village") {  // a cobbled road across the middle of the ground
        const double y0 = kFringe + (h - kFringe) * 0.38, y1 = y0 + (h - kFringe) * 0.26;
        cairo_rectangle(cr, 0, y0, w, y1 - y0);
        fill(cr, mix(p.ground, p.stone, 0.55));
        for (double y = y0 + 4; y < y1 - 10; y += 18)
            for (double x = (static_cast<int>(y) / 18 % 2) * 14; x < w; x += 28) {
                ellipse(cr, x + 12, y + 8, 11, 7);
                fill(cr, mix(p.stone, p.ground, d.in(0.1, 0.4)));
            }
    }
    for (int i = 0; i < 60; ++i) {  // patches of lighter and darker earth
        const double x = d.in(0, w), y = d.in(kFringe + 10, h), s = 0.5 + (y - kFringe) / h;
        const std::uint32_t c = d.next() < 0.5 ? lighter(p.ground, 0.12) : darker(p.ground, 0.18);
        const double rx = d.in(40, 110) * s, ry = d.in(8, 20) * s;
        wrapped(w, x, [&](double at) {
            ellipse(cr, at, y, rx, ry);
            fill(cr, c, 0.35);
        });
    }
    for (int i = 0; i < 90; ++i) {  // pebbles and tufts
        const double x = d.in(0, w), y = d.in(kFringe + 6, h), s = 0.6 + (y - kFringe) / h;
        const bool tuft = d.next() < 0.55 && kind != "night";
        wrapped(w, x, [&](double at) {
            if (tuft) {
                for (int k = -2; k <= 2; ++k) {
                    cairo_move_to(cr, at + k * 3 * s, y);
                    cairo_line_to(cr, at + k * 6 * s, y - 12 * s);
                }
                colour(cr, darker(p.edge, 0.05));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            } else {
                ellipse(cr, at, y, 5 * s, 3 * s);
                fill(cr, mix(p.stone, p.ground, 0.3));
            }
        });
    }
    // The back edge: a hedge of undergrowth whose foot fades into the ground.
    vGradient(cr, 0, 0, w, kFringe + 4, darker(p.edge, 0.15), mix(p.edge, p.ground, 0.7));
    const bool tall = kind == "forest" || kind == "night";
    for (double x = 0; x < w; x += 22) {
        const double r = d.in(14, tall ? 30 : 22);
        wrapped(w, x, [&](double at) {
            ellipse(cr, at, r * 0.6, r, r * 0.8);
            fill(cr, darker(p.edge, 0.25));
        });
    }
    for (double x = 0; x < w; x += 6) {
        const double blade = d.in(10, tall ? 30 : 22), y = kFringe + 6 - d.in(0, 18);
        cairo_move_to(cr, x - 3, y);
        cairo_line_to(cr, x + d.in(-4, 4), y - blade);
        cairo_line_to(cr, x + 3, y);
        cairo_close_path(cr);
        fill(cr, d.next() < 0.5 ? p.edge : mix(p.edge, p.ground, 0.5));
    }
}

void drawRiver(cairo_t* cr, const StageArt::Palette& p, double w, double h, ArtDice& d) {
    // Banks, then water from top to bottom, leaning a little; a bridge across the middle.
    const double lean = w * 0.2, in = w * 0.18;
    auto band = [&](double inset) {
        cairo_move_to(cr, lean + inset, 0);
        cairo_line_to(cr, w - inset, 0);
        cairo_line_to(cr, w - lean - inset, h);
        cairo_line_to(cr, inset, h);
        cairo_close_path(cr);
    };
    band(in * 0.4);
    fill(cr, mix(p.ground, p.stone, 0.5));
    band(in);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, ((p.water >> 16) & 0xff) / 300.0, ((p.water >> 8) & 0xff) / 300.0,
                                     (p.water & 0xff) / 300.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((p.water >> 16) & 0xff) / 255.0, ((p.water >> 8) & 0xff) / 255.0,
                                     (p.water & 0xff) / 255.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 40; ++i) {  // ripples
        const double y = d.in(0, h), x = lean * (1 - y / h) + d.in(in + 10, w - lean - in - 10);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + d.in(12, 30), y);
        colour(cr, lighter(p.water, 0.5), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    const double by = h * 0.42, bh = h * 0.16;  // the bridge's planks
    cairo_rectangle(cr, 0, by, w, bh);
    fillOutlined(cr, p.wood, darker(p.wood, 0.45), 3);
    for (double x = 0; x < w; x += 18) {
        cairo_move_to(cr, x, by);
        cairo_line_to(cr, x, by + bh);
        colour(cr, darker(p.wood, 0.3));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (double y : {by - 4, by + bh - 4}) {
        cairo_rectangle(cr, 0, y, w, 8);
        fillOutlined(cr, lighter(p.wood, 0.1), darker(p.wood, 0.5));
    }
}

void drawProp(cairo_t* cr, const std::string& part, const StageArt::Palette& p, double w, double h,
              ArtDice& d) {
    const double base = h - 12;
    if (part == "rock") {
        groundShadow(cr, w / 2, base, w * 0.48, 12);
        cairo_move_to(cr, w * 0.06, base);
        cairo_line_to(cr, w * 0.12, h * 0.4);
        cairo_line_to(cr, w * 0.36, h * 0.12);
        cairo_line_to(cr, w * 0.7, h * 0.08);
        cairo_line_to(cr, w * 0.92, h * 0.38);
        cairo_line_to(cr, w * 0.96, base);
        cairo_close_path(cr);
        fillOutlined(cr, p.stone, darker(p.stone, 0.5), 3);
        cairo_move_to(cr, w * 0.36, h * 0.12);
        cairo_line_to(cr, w * 0.44, h * 0.55);
        cairo_line_to(cr, w * 0.92, h * 0.38);
        colour(cr, darker(p.stone, 0.3));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.14, h * 0.42);
        cairo_line_to(cr, w * 0.36, h * 0.14);
        cairo_line_to(cr, w * 0.4, h * 0.5);
        cairo_close_path(cr);
        fill(cr, lighter(p.stone, 0.25), 0.6);
    } else if (part == "tree") {
        groundShadow(cr, w / 2, base, w * 0.4, 14);
        {  // trunk with roots, then the crown
            cairo_move_to(cr, w * 0.4, base);
            cairo_line_to(cr, w * 0.44, h * 0.3);
            cairo_line_to(cr, w * 0.56, h * 0.3);
            cairo_line_to(cr, w * 0.6, base);
            cairo_line_to(cr, w * 0.68, base + 4);
            cairo_line_to(cr, w * 0.32, base + 4);
            cairo_close_path(cr);
            fillOutlined(cr, p.wood, darker(p.wood, 0.5));
        }
        for (int k = 0; k < 7; ++k) {
            const double a = k * 2 * kPi / 7;
            ellipse(cr, w * 0.5 + std::cos(a) * w * 0.22, h * 0.3 + std::sin(a) * h * 0.1, w * 0.24,
                    h * 0.14);
            fill(cr, k % 2 ? p.mid : lighter(p.mid, 0.1));
        }
        ellipse(cr, w * 0.46, h * 0.24, w * 0.22, h * 0.12);
        fill(cr, lighter(p.mid, 0.18));
    } else if (part == "bush") {
        groundShadow(cr, w / 2, base, w * 0.46, 8);
        for (int k = 0; k < 5; ++k) {
            ellipse(cr, w * (0.2 + 0.15 * k), base - h * (0.3 + 0.15 * (k % 2)), w * 0.2, h * 0.32);
            fill(cr, k % 2 ? p.mid : lighter(p.mid, 0.12));
        }
    } else if (part == "house") {
        groundShadow(cr, w / 2, base, w * 0.52, 16);
        house(cr, w * 0.08, base, w * 0.84, h - 16, p, d);
    } else if (part == "crate") {
        groundShadow(cr, w / 2, base, w * 0.5, 8);
        const double s = w * 0.8;
        cairo_move_to(cr, w * 0.05, base - s * 0.8);
        cairo_line_to(cr, w * 0.25, base - s * 0.8 - w * 0.2);
        cairo_line_to(cr, w * 0.25 + s * 0.95, base - s * 0.8 - w * 0.2);
        cairo_line_to(cr, w * 0.05 + s * 0.95, base - s * 0.8);
        cairo_close_path(cr);
        fillOutlined(cr, lighter(p.wood, 0.2), darker(p.wood, 0.5));
        cairo_rectangle(cr, w * 0.05, base - s * 0.8, s * 0.95, s * 0.8);
        fillOutlined(cr, p.wood, darker(p.wood, 0.5));
        cairo_move_to(cr, w * 0.05, base - s * 0.8);
        cairo_line_to(cr, w * 0.05 + s * 0.95, base);
        cairo_move_to(cr, w * 0.05 + s * 0.95, base - s * 0.8);
        cairo_line_to(cr, w * 0.05, base);
        colour(cr, darker(p.wood, 0.35));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else if (part == "pillar") {
        groundShadow(cr, w / 2, base, w * 0.5, 10);
        cairo_rectangle(cr, w * 0.06, base - 30, w * 0.88, 30);
        fillOutlined(cr, darker(p.stone, 0.05), darker(p.stone, 0.5));
        vGradient(cr, w * 0.18, 40, w * 0.64, base - 70, lighter(p.stone, 0.15), darker(p.stone, 0.1));
        cairo_rectangle(cr, w * 0.18, 40, w * 0.64, base - 70);
        colour(cr, darker(p.stone, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (double x : {0.34, 0.5, 0.66}) {
            cairo_move_to(cr, w * x, 44);
            cairo_line_to(cr, w * x, base - 34);
            colour(cr, darker(p.stone, 0.25));
            cairo_stroke(cr);
        }
        cairo_rectangle(cr, w * 0.06, 14, w * 0.88, 28);
        fillOutlined(cr, lighter(p.stone, 0.1), darker(p.stone, 0.5));
    } else if (part == "tent") {
        groundShadow(cr, w / 2, base, w * 0.5, 12);
        cairo_move_to(cr, w * 0.04, base);
        cairo_line_to(cr, w * 0.5, h * 0.08);
        cairo_line_to(cr, w * 0.96, base);
        cairo_close_path(cr);
        fillOutlined(cr, 0xe0d4b0, darker(p.wood, 0.4), 3);
        cairo_move_to(cr, w * 0.5, h * 0.08);
        cairo_line_to(cr, w * 0.4, base);
        cairo_line_to(cr, w * 0.6, base);
        cairo_close_path(cr);
        fill(cr, darker(0xe0d4b0, 0.45));
    } else {  // well
        groundShadow(cr, w / 2, base, w * 0.5, 10);
        for (double x : {0.14, 0.8}) {
            cairo_rectangle(cr, w * x, h * 0.18, w * 0.06, base - h * 0.18);
            fill(cr, p.wood);
        }
        cairo_move_to(cr, w * 0.02, h * 0.24);
        cairo_line_to(cr, w * 0.5, h * 0.04);
        cairo_line_to(cr, w * 0.98, h * 0.24);
        cairo_close_path(cr);
        fillOutlined(cr, p.roof, darker(p.roof, 0.4));
        cairo_rectangle(cr, w * 0.06, base - h * 0.38, w * 0.88, h * 0.38);
        fillOutlined(cr, p.stone, darker(p.stone, 0.5));
        ellipse(cr, w * 0.5, base - h * 0.38, w * 0.44, h * 0.08);
        fillOutlined(cr, 0x203040, darker(p.stone, 0.5));
    }
}

}  // namespace

bool StageArt::knownPart(const std::string& part) {
    for (const char* s : {"sky", "far", "mid", "ground", "river", "rock", "tree", "bush", "house", "crate",
                          "pillar", "tent", "well"})
        if (part == s) return true;
    return false;
}

std::vector<std::uint8_t> StageArt::draw(const std::string& part, const std::string& kind, const Palette& p,
                                         int w, int h, double scale, std::uint32_t seed) {
    if (!knownPart(part)) throw std::runtime_error("unknown stage picture " + part);
    const int pw = static_cast<int>(std::ceil(w * scale)), ph = static_cast<int>(std::ceil(h * scale));
    if (w < 1 || h < 1 || pw < 1 || ph < 1 || pw > 2048 || ph > 2048)
        throw std::runtime_error("stage picture size out of range");
    rt::BitmapData bitmap(pw, ph, true, 0);
    cairo_t* cr = cairo_create(bitmap.surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_scale(cr, scale, scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ArtDice d(seed, kDiceSalt);
    if (part == "sky")
        drawSky(cr, p, w, h, d);
    else if (part == "far")
        drawFar(cr, kind, p, w, h, d);
    else if (part == "mid")
        drawMid(cr, kind, p, w, h, d);
    else if (part == "ground")
        drawGround(cr, kind, p, w, h, d);
    else if (part == "river")
        drawRiver(cr, p, w, h, d);
    else
        drawProp(cr, part, p, w, h, d);
    cairo_destroy(cr);
    bitmap.markDirty();
    return rt::Png::encode(bitmap);
}

}  // namespace contentgen
