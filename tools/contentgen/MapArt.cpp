/*
 * Paints the campaign pictures, namely the map of an act, the go arrow and the clear mark, and
 * returns them as PNG bytes. The three public methods pass a drawing function to paint, which owns
 * the bitmap and the context around it. act works from back to front: land lays the scenery, then
 * comes the road, then place sets down the ground and props of the single places. One ArtDice,
 * made from the seed, is handed through all of these steps, so adding, dropping or moving a draw
 * changes whatever is placed after it.
 */
#include "MapArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "ArtBrush.h"
#include "ArtDice.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"

namespace contentgen {

namespace {

using namespace brush;

// The salt of the map pictures' dice.
constexpr std::uint32_t kDiceSalt = 977u;

// A picture of w x h pixels drawn by f and encoded as PNG.
template <class F>
std::vector<std::uint8_t> paint(int w, int h, F&& f) {
    rt::BitmapData bitmap(w, h, true, 0);
    cairo_t* cr = cairo_create(bitmap.surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // f runs here, before paint returns, so the callers' lambdas may capture their locals by
    // reference. It inherits the round joins and caps set above and must leave the context alive.
    f(cr);
    cairo_destroy(cr);
    bitmap.markDirty();
    return rt::Png::encode(bitmap);
}

// ---- the props of the places, seen from above at an angle, as on the stages ----
void conifer(cairo_t* cr, double x, double base, double h, std::uint32_t c) {
    // x is the middle of the trunk and base the ground line, so the tree grows upwards from base.
    // The shadow goes first, under everything else.
    ellipse(cr, x, base, h * 0.3, h * 0.09);
    fill(cr, 0x000000, 0.25);
    for (int t = 0; t < 3; ++t) {
        // The tiers widen and overlap downwards. For h = 100, measured up from base, they span 100
        // to 50, 78 to 34 and 56 to 18, with half widths of 19.6, 23.8 and 28. The lower tiers are
        // painted over the upper ones.
        const double top = base - h + t * h * 0.22, bottom = base - h * 0.18 - (2 - t) * h * 0.16,
                     half = h * 0.28 * (0.7 + 0.15 * t);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
        fill(cr, t == 0 ? lighter(c, 0.1) : c);
    }
    cairo_rectangle(cr, x - h * 0.04, base - h * 0.2, h * 0.08, h * 0.2);
    fill(cr, darker(c, 0.5));
}
void roundTree(cairo_t* cr, double x, double base, double h, std::uint32_t c, std::uint32_t trunk) {
    ellipse(cr, x, base, h * 0.3, h * 0.09);
    fill(cr, 0x000000, 0.25);
    cairo_rectangle(cr, x - h * 0.05, base - h * 0.45, h * 0.1, h * 0.45);
    fill(cr, trunk);
    for (int k = 0; k < 4; ++k) {
        // Four overlapping blobs sit side by side around x, the odd ones lower and in the plain
        // colour. They hide the top of the trunk, which is why the trunk is drawn first.
        ellipse(cr, x + (k - 1.5) * h * 0.13, base - h * 0.68 + (k % 2) * h * 0.1, h * 0.25, h * 0.23);
        fill(cr, k % 2 ? c : lighter(c, 0.1));
    }
}
// x is the left wall, not the middle as with the trees, so a caller that wants the house centred
// has to subtract half of w. The roof overhangs by a tenth of w on both sides.
void house(cairo_t* cr, double x, double base, double w, const StageArt::Palette& p) {
    const double h = w * 0.9, wallTop = base - h * 0.55;
    ellipse(cr, x + w * 0.5, base, w * 0.7, w * 0.14);
    fill(cr, 0x000000, 0.22);
    cairo_rectangle(cr, x, wallTop, w, base - wallTop);
    fillOutlined(cr, mix(p.stone, 0xe8d8b8, 0.55), darker(p.wood, 0.3));
    cairo_move_to(cr, x - w * 0.1, wallTop);
    cairo_line_to(cr, x + w * 0.5, base - h);
    cairo_line_to(cr, x + w * 1.1, wallTop);
    cairo_close_path(cr);
    fillOutlined(cr, p.roof, darker(p.roof, 0.4));
    cairo_rectangle(cr, x + w * 0.38, base - h * 0.3, w * 0.24, h * 0.3);
    fill(cr, darker(p.wood, 0.2));
}
void tower(cairo_t* cr, double x, double base, double w, double h, const StageArt::Palette& p) {
    cairo_rectangle(cr, x, base - h, w, h);
    fillOutlined(cr, p.stone, darker(p.stone, 0.5));
    for (int k = 0; k < 3; ++k) {
        // Three battlements 0.2 w wide start at 0, 0.4 w and 0.8 w, so the outer two are flush
        // with the walls. They rise above h by another quarter of w.
        cairo_rectangle(cr, x + k * w * 0.4, base - h - w * 0.25, w * 0.2, w * 0.25);
        fillOutlined(cr, p.stone, darker(p.stone, 0.5), 1.5);
    }
    cairo_rectangle(cr, x + w * 0.4, base - h * 0.7, w * 0.2, h * 0.22);
    fill(cr, darker(p.stone, 0.6));
}
void rock(cairo_t* cr, double x, double base, double r, std::uint32_t c) {
    cairo_move_to(cr, x - r, base);
    cairo_line_to(cr, x - r * 0.7, base - r * 0.8);
    cairo_line_to(cr, x, base - r);
    cairo_line_to(cr, x + r * 0.8, base - r * 0.6);
    cairo_line_to(cr, x + r, base);
    cairo_close_path(cr);
    fillOutlined(cr, c, darker(c, 0.45), 1.5);
}
void tuft(cairo_t* cr, double x, double base, double s, std::uint32_t c) {
    colour(cr, c);
    // The blades thicken with the size: 1.8 pixels for a tuft 10 high. All three fan out from one
    // root.
    cairo_set_line_width(cr, s * 0.18);
    for (double a : {-0.5, 0.0, 0.5}) {
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x + a * s, base - s);
        cairo_stroke(cr);
    }
}

// The ground patch of a place and what stands on it; (x, y) is the centre, r the reach.
void place(cairo_t* cr, const MapArt::Place& pl, double x, double y, double r, ArtDice& d) {
    const auto& p = pl.palette;
    // A darker, slightly larger and lower ellipse peeks out below the ground patch as its rim; the
    // small light one, up and to the left, suggests a slope.
    ellipse(cr, x, y + r * 0.1, r * 1.15, r * 0.7);
    fill(cr, darker(p.ground, 0.25), 0.55);
    ellipse(cr, x, y, r * 1.1, r * 0.64);
    fill(cr, p.ground);
    ellipse(cr, x - r * 0.2, y - r * 0.12, r * 0.7, r * 0.3);
    fill(cr, lighter(p.ground, 0.12), 0.7);
    // Props around the centre, where the icon leaves room: behind first, in front last.
    struct Spot {
        double dx, dy;
    };
    const Spot spots[] = {{-0.85, -0.25}, {0.8, -0.3},  {-0.45, -0.5}, {0.4, -0.52},
                          {-0.95, 0.2},   {0.95, 0.15}, {-0.55, 0.45}, {0.6, 0.42}};
    const std::string& k = pl.kind;
    for (const Spot& s : spots) {
        // The initialisers run from left to right, so the draws are always taken in the order px,
        // base, size. With r = 78 the size falls between 42.9 and 58.5.
        const double px = x + s.dx * r + d.in(-4, 4), base = y + s.dy * r + d.in(-3, 3);
        const double size = r * d.in(0.55, 0.75);
        // Some kinds take one more draw for choosing the prop and others do not, so changing the
        // kind of a place also shifts the props of the places drawn after it.
        if (k == "forest")
            (d.next() < 0.5 ? conifer(cr, px, base, size, p.mid)
                            : roundTree(cr, px, base, size * 0.9, lighter(p.mid, 0.05), p.wood));
        else if (k == "night")
            conifer(cr, px, base, size, mix(p.mid, 0x203040, 0.3));
        else if (k == "village")
            (d.next() < 0.6 ? house(cr, px - size * 0.3, base, size * 0.6, p)
                            : roundTree(cr, px, base, size * 0.8, p.mid, p.wood));
        else if (k == "fort")
            tower(cr, px - size * 0.18, base, size * 0.36, size * 0.8, p);
        else if (k == "river")
            (d.next() < 0.5 ? rock(cr, px, base, size * 0.25, p.stone)
                            : tuft(cr, px, base, size * 0.3, p.edge));
        else
            (d.next() < 0.4 ? rock(cr, px, base, size * 0.22, p.stone)
                            : tuft(cr, px, base, size * 0.28, p.edge));
    }
    // Drawn after the props, so the water passes over those in its way, and the bridge in turn
    // lies over the water.
    if (k == "river") {  // a stream through the place with a plank bridge
        cairo_move_to(cr, x - r * 1.05, y - r * 0.15);
        cairo_curve_to(cr, x - r * 0.4, y + r * 0.25, x + r * 0.3, y - r * 0.35, x + r * 1.05, y + r * 0.1);
        colour(cr, p.water);
        cairo_set_line_width(cr, r * 0.22);
        cairo_stroke(cr);
        cairo_rectangle(cr, x + r * 0.45, y - r * 0.3, r * 0.16, r * 0.42);
        fillOutlined(cr, p.wood, darker(p.wood, 0.4), 1.5);
    }
    if (k == "fort") {  // the wall between the towers
        cairo_rectangle(cr, x - r * 0.9, y - r * 0.42, r * 1.8, r * 0.16);
        fillOutlined(cr, darker(p.stone, 0.1), darker(p.stone, 0.5), 1.5);
    }
}

// The land of an act: a sky band at the top, rolling ground below, hills and far woods.
void land(cairo_t* cr, const StageArt::Palette& p, double w, double h, ArtDice& d) {
    vGradient(cr, 0, 0, w, h * 0.2, p.skyTop, p.skyLow);
    // far hills along the horizon
    cairo_move_to(cr, 0, h);
    for (double x = 0; x <= w; x += 10)
        cairo_line_to(cr, x, h * 0.14 - 22 * std::sin(x / w * 2 * kPi * 2 + 1) - 10 * std::sin(x / 61.0));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fill(cr, p.far);
    vGradient(cr, 0, h * 0.17, w, h * 0.83, p.ground, p.groundDark);
    // patches of lighter and darker ground
    for (int i = 0; i < 26; ++i) {
        // One draw a statement: the order of the draws must not depend on the compiler.
        const double ex = d.in(0, w), ey = d.in(h * 0.22, h), rx = d.in(60, 180), ry = d.in(25, 70);
        ellipse(cr, ex, ey, rx, ry);
        fill(cr, d.next() < 0.5 ? lighter(p.ground, 0.12) : darker(p.groundDark, 0.1), 0.35);
    }
    // woods along the far edge
    for (double x = 10; x < w; x += d.in(22, 40)) {
        const double dy = d.in(0, 10), size = d.in(26, 40);
        conifer(cr, x, h * 0.2 + dy, size, p.mid);
    }
    for (int i = 0; i < 70; ++i) {
        const double tx = d.in(0, w), ty = d.in(h * 0.25, h), size = d.in(6, 11);
        tuft(cr, tx, ty, size, p.edge);
    }
}

}  // namespace

std::vector<std::uint8_t> MapArt::act(const StageArt::Palette& landColours, const std::vector<Place>& places,
                                      std::uint32_t seed) {
    return paint(kActW, kActH, [&](cairo_t* cr) {
        // Made anew for the picture, so no draws carry over from one act to the next.
        ArtDice d(seed, kDiceSalt);
        const double w = kActW, h = kActH;
        land(cr, landColours, w, h, d);
        // The land is already painted and has used up its draws. This page covers it, but the
        // trees below go on from that point in the sequence.
        if (places.empty()) {  // the closing page: a quiet road into the sunset
            vGradient(cr, 0, 0, w, h * 0.45, 0x2a2a58, 0xe89a68);
            ellipse(cr, w * 0.5, h * 0.45, 90, 90);
            fill(cr, 0xffe0a0, 0.9);
            // Comes after the sun, whose centre lies on the horizon, and so hides its lower half.
            cairo_rectangle(cr, 0, h * 0.45, w, h * 0.55);
            fill(cr, darker(landColours.groundDark, 0.35));
            cairo_move_to(cr, w * 0.5 - 8, h * 0.45);
            cairo_line_to(cr, w * 0.5 + 8, h * 0.45);
            cairo_line_to(cr, w * 0.62, h);
            cairo_line_to(cr, w * 0.38, h);
            cairo_close_path(cr);
            fill(cr, 0xc8a070, 0.6);
            for (double x = 8; x < w; x += d.in(18, 34))
                if (std::abs(x - w * 0.5) > 60) {
                    const double dy = d.in(2, 14), size = d.in(30, 70);
                    conifer(cr, x, h * 0.45 + dy, size, darker(landColours.mid, 0.55));
                }
            // Leaves only the lambda; paint still finishes and encodes the picture.
            return;
        }
        // The road joins the places in mode order, under them.
        colour(cr, lighter(landColours.ground, 0.45), 0.85);
        cairo_set_line_width(cr, 12);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const double x = places[i].x * w, y = places[i].y * h;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else {
                const double x0 = places[i - 1].x * w, y0 = places[i - 1].y * h;
                // Leaves the last place downwards and enters the next from above, which gives an
                // S-bend. From (100, 300) to (300, 300) the control points are (160, 340) and
                // (240, 260).
                cairo_curve_to(cr, x0 + (x - x0) * 0.3, y0 + 40, x - (x - x0) * 0.3, y - 40, x, y);
            }
        }
        // The whole road is one path and one stroke, because separate see-through strokes would
        // show darker spots at the joints. A single place leaves only a move and no road.
        cairo_stroke(cr);
        // Places from the back to the front.
        std::vector<const Place*> order;
        for (const Place& pl : places) order.push_back(&pl);
        // Sorts pointers, so the caller's list keeps its mode order. Places lower in the picture
        // come last and overlap those behind; the stable sort keeps list order for equal y, so the
        // result and the use of the dice stay fixed.
        std::stable_sort(order.begin(), order.end(),
                         [](const Place* a, const Place* b) { return a->y < b->y; });
        for (const Place* pl : order) place(cr, *pl, pl->x * w, pl->y * h, 78, d);
    });
}

std::vector<std::uint8_t> MapArt::goArrow(bool right) {
    return paint(180, 120, [&](cairo_t* cr) {
        if (!right) {  // the left arrow is the right one mirrored
            // Together these map x to 180 - x: the front tip at 164 lands at 16. The shift has to
            // come before the flip, or the arrow would fall outside the picture.
            cairo_translate(cr, 180, 0);
            cairo_scale(cr, -1, 1);
        }
        for (int k = 0; k < 3; ++k) {  // three chevrons, the front one strongest
            const double x = 18 + k * 46;
            cairo_move_to(cr, x, 16);
            cairo_line_to(cr, x + 54, 60);
            cairo_line_to(cr, x, 104);
            cairo_line_to(cr, x + 18, 60);
            cairo_close_path(cr);
            // Dividing by 2.0 gives 0, 0.5 and 1 for the blend; whole-number division would give
            // 0, 0 and 1. The opacity climbs through 0.55, 0.75 and 0.95.
            colour(cr, mix(0xffb020, 0xffe060, k / 2.0), 0.55 + 0.2 * k);
            cairo_fill_preserve(cr);
            colour(cr, 0xffffff, 0.9);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    });
}

std::vector<std::uint8_t> MapArt::clearMark(int n) {
    // Values outside 1 to 5 are pulled to the nearest end. The scale then runs from 1 to 1.24 and
    // the opacity of the rays from 0.08 to 0.4.
    n = std::clamp(n, 1, 5);
    return paint(360, 160, [&](cairo_t* cr) {
        const double cx = 180, cy = 80, grow = 1 + (n - 1) * 0.06;
        // rays that fade as the mark settles
        for (int k = 0; k < 16; ++k) {
            const double a = k * kPi / 8;
            cairo_move_to(cr, cx, cy);
            // The rays multiply by grow themselves because the scaling below starts only after
            // them. At n = 5 the level ones run past the picture's edge, where they are cut off.
            cairo_line_to(cr, cx + std::cos(a - 0.08) * 170 * grow, cy + std::sin(a - 0.08) * 76 * grow);
            cairo_line_to(cr, cx + std::cos(a + 0.08) * 170 * grow, cy + std::sin(a + 0.08) * 76 * grow);
            cairo_close_path(cr);
            fill(cr, 0xfff0a0, 0.08 * n);
        }
        // the star medal with a check mark
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Scales line widths as well as points, since the strokes happen before the restore: the 5
        // wide rim becomes 6.2 at n = 5.
        cairo_scale(cr, grow, grow);
        for (int k = 0; k < 10; ++k) {
            // Starting at -kPi / 2 sets the first tip straight up. The ten corners are 36 degrees
            // apart and alternate between radius 66 and 30, which makes a five-pointed star.
            const double a = -kPi / 2 + k * kPi / 5, r = k % 2 ? 30 : 66;
            if (k == 0)
                cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r);
            else
                cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
        }
        cairo_close_path(cr);
        fillOutlined(cr, 0xffc830, 0xffffff, 5);
        // An open path, so the round caps and joins set in paint shape its ends and its corner.
        cairo_move_to(cr, -22, 2);
        cairo_line_to(cr, -6, 18);
        cairo_line_to(cr, 24, -16);
        colour(cr, 0x2a8a2a);
        cairo_set_line_width(cr, 11);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
}

}  // namespace contentgen
