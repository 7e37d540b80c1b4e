/*
 * Turns a shape name, a size and two colours into PNG bytes, keeping no state between calls. draw
 * checks the name through knownShape and then the size, opens a cairo context on a new bitmap,
 * runs the one branch that matches the name and encodes the result. A branch builds a path with
 * the helpers or with raw cairo calls, then fills or strokes it, which also empties the path for
 * the next part. Later paint covers earlier paint, so the order of the steps inside a branch is
 * the stacking order. Positions mix fractions of the width and height, which scale with the
 * picture, with fixed pixel amounts, which do not.
 */
#include "LimbArt.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Splits 0xRRGGBB into the 0..1 channels cairo wants: 0x8a6a40 gives 138/255, 106/255 and 64/255,
// about 0.54, 0.42 and 0.25. Bits above the low 24 are masked away, so opacity comes from alpha
// alone. The colour stays the source of cr until it is set again.
void setColour(cairo_t* cr, std::uint32_t rgb, double alpha = 1) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Half the shorter side is the largest radius at which the corner arcs still fit: a 17 x 57
    // box asked for 20 gets 8.5, which makes its short ends full half circles.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path cairo_arc would draw a line from the current point to the start of
    // the arc. Between the four arcs that joining line is wanted: it forms the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Adds an ellipse to the path without painting it, so callers can gather several and fill them
// together.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The points were already transformed when they were added, so the path survives the restore.
    // Going back to the old matrix before any stroke keeps the outline equally wide all round;
    // under the scale it would be stretched by rx and ry.
    cairo_restore(cr);
}

// Adds a closed star of points * 2 corners that alternate between the outer and inner radius, kPi
// / points apart. With 8 points that is 16 corners, 22.5 degrees apart. turn is the angle of the
// first tip in radians; 0 points right, and angles grow clockwise because y runs down.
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
    // The path must survive the fill because the stroke below follows the same path. The stroke
    // then clears it, so the next part starts empty.
    cairo_fill_preserve(cr);
    // The outline is always opaque; fillAlpha touches only the inside.
    setColour(cr, line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, std::uint32_t colour, double width) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    // The round cap stays set on cr after the call and also shapes the ends of open lines stroked
    // later.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A digit of seven bars in the box x, y, w, h (the numbers of score effects; no fonts, so every
// machine draws the same pixels).
void digit(cairo_t* cr, int d, double x, double y, double w, double h, std::uint32_t fill,
           std::uint32_t outline) {
    // Indexed by the digit, so d must be 0 to 9. The letters name entries of bars: a top, b and c
    // the right side downwards, d bottom, e lower left, f upper left, g middle. The digit 1 is
    // "bc", the two right bars.
    static const char* const kBars[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                        "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    const double m = h / 2;
    const std::pair<std::pair<double, double>, std::pair<double, double>> bars[] = {
        {{x, y}, {x + w, y}},         {{x + w, y}, {x + w, y + m}}, {{x + w, y + m}, {x + w, y + h}},
        {{x, y + h}, {x + w, y + h}}, {{x, y + m}, {x, y + h}},     {{x, y}, {x, y + m}},
        {{x, y + m}, {x + w, y + m}}};
    // All outlines go down before any fill. Finishing one bar at a time would let the outline of
    // the next bar cut across the fill of the last where they meet. Widths 7 and 4 leave a rim of
    // 1.5 pixels on both sides.
    for (int pass = 0; pass < 2; ++pass)
        for (const char* c = kBars[d]; *c; ++c) {
            const auto& [a, b] = bars[*c - 'a'];
            strokeLine(cr, a.first, a.second, b.first, b.second, pass == 0 ? outline : fill,
                       pass == 0 ? 7 : 4);
        }
}

}  // namespace

// An exact, case-sensitive look-up in the list of names. The list and the branches of draw must be
// kept in step: ring is the one name that has no branch of its own, so a name added only here
// would be drawn as the ring shadow.
bool LimbArt::knownShape(const std::string& shape) {
    for (const char* s :
         {"head",  "torso",  "box",   "capsule",  "ball",       "foot",      "blade",  "star",
          "cloud", "burst",  "ring",  "hair_cap", "hair_crest", "hair_long", "helmet", "hood",
          "axe",   "spear",  "bow",   "staff",    "sickle",     "mace",      "shield", "cape",
          "plus1", "plus3",  "plus5", "flag",     "gate",       "fence",     "castle", "tent",
          "mine",  "potion", "arrow", "bolt",     "beast_head", "horn_head", "shard",  "ruin"})
        if (shape == s) return true;
    return false;
}

std::vector<std::uint8_t> LimbArt::draw(const std::string& shape, int width, int height, std::uint32_t fill,
                                        std::uint32_t line) {
    // Both checks come before the bitmap and the context exist, so a refused call has nothing to
    // release.
    if (!knownShape(shape)) throw std::runtime_error("unknown shape " + shape);
    if (width < 1 || height < 1 || width > 1024 || height > 1024)
        throw std::runtime_error("picture size out of range");
    rt::BitmapData bitmap(width, height, true, 0);
    // The context is released by hand at the end, so a branch has to run through to cairo_destroy
    // and not return early.
    cairo_t* cr = cairo_create(bitmap.surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    // A stroke 2 wide reaches 1 pixel beyond its path, so 1.5 leaves half a pixel spare. Holding
    // the sizes as double also keeps the divisions below exact: a width of 5 has its middle at
    // 2.5, not 2.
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
        // The band is 2 pixels further in than the body's path at both ends, which keeps it clear
        // of the side outlines. It is see-through, so it darkens the fill instead of replacing it.
        cairo_rectangle(cr, m + 2, h * 0.62, w - 2 * m - 4, 5);  // a belt line
        cairo_fill(cr);
    } else if (shape == "box") {
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 4);
        fillAndStroke(cr, fill, line);
    } else if (shape == "capsule") {
        // Asks for half the inner width as radius, which rounds the ends of a tall limb fully: 20
        // x 60 gives 8.5. For a wide one, 60 x 20, the 28.5 asked for is cut to 8.5 by
        // roundedRect.
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, w / 2 - m);
        fillAndStroke(cr, fill, line);
    } else if (shape == "ball") {
        ellipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        fillAndStroke(cr, fill, line);
    } else if (shape == "foot") {
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, h / 3);
        fillAndStroke(cr, fill, line);
        setColour(cr, line, 0.5);
        // The strip ends 1 pixel above the bottom of the path, exactly where the inner half of the
        // outline begins.
        cairo_rectangle(cr, m + 1, h - m - 4, w - 2 * m - 2, 3);  // the sole
        cairo_fill(cr);
    } else if (shape == "blade") {
        // The guard's height splits the picture into blade and grip. At a height of 100 the blade
        // ends at 72, the guard covers 72 to 77 and the grip runs from 77 to 98.5, the margin.
        const double guard = h * 0.72;
        cairo_move_to(cr, w / 2, m);
        // The sides stand 5 pixels in and the tip tapers over the top 10 pixels whatever the size,
        // while the guard below takes the full inner width.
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
        // Both radii come from the shorter side, so the star stays regular in an oblong picture. A
        // 40 x 40 picture gives 18.5 and 8.
        spikes(cr, w / 2, h / 2, std::min(w, h) / 2 - m, std::min(w, h) / 5, 8, 0);
        fillAndStroke(cr, fill, line);
    } else if (shape == "cloud") {
        // The three puffs are gathered into one path and filled once. Filling them one by one at
        // 0.7 opacity would show darker patches where they overlap.
        for (auto [fx, fy, fr] :
             {std::tuple{0.28, 0.6, 0.26}, std::tuple{0.5, 0.42, 0.36}, std::tuple{0.72, 0.6, 0.26}})
            ellipse(cr, w * fx, h * fy, w * fr * 0.8, h * fr);
        setColour(cr, fill, 0.7);
        cairo_fill(cr);
    } else if (shape == "burst") {
        // A turn of kPi / 12 sets the first of the six tips at 15 degrees, so no tip lies level.
        spikes(cr, w / 2, h / 2, std::min(w, h) / 2 - m, std::min(w, h) / 4, 6, kPi / 12);
        fillAndStroke(cr, fill, line);
        ellipse(cr, w / 2, h / 2, w / 8, h / 8);
        setColour(cr, 0xffffff);
        cairo_fill(cr);
    } else if (shape == "hair_cap") {  // short hair over the top and back of the head; a fringe in front
        cairo_save(cr);
        // Places a unit circle so that its upper half spans the picture from margin to margin and
        // touches the top margin, with its centre at 78% of the height.
        cairo_translate(cr, w / 2, h * 0.78);
        cairo_scale(cr, w / 2 - m, h * 0.78 - m);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        // cairo_restore puts back the matrix but not the path, so the lines below go on from the
        // right end of the arc in plain pixels. They run back to the left and cut the fringe.
        cairo_restore(cr);
        cairo_line_to(cr, w * 0.78, h * 0.55);
        cairo_line_to(cr, w * 0.35, h * 0.68);
        cairo_line_to(cr, w * 0.12, h - m);
        cairo_line_to(cr, m, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "hair_crest") {  // spikes standing up along the head
        cairo_move_to(cr, m, h - m);
        // Counts the steps across, not the tips: i runs from 0 to 5 and the odd values reach the
        // top, so three tips stand up, the last at the right edge. Within this block the name
        // hides the helper function spikes.
        const int spikes = 5;
        for (int i = 0; i <= spikes; ++i) {
            const double x = m + (w - 2 * m) * i / spikes;
            cairo_line_to(cr, x, i % 2 == 0 ? h * 0.45 : m);
        }
        cairo_line_to(cr, w - m, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "hair_long") {  // a long tail of hair falling down the back (the left)
        cairo_move_to(cr, w * 0.8, m);
        // One curve goes down the left side to the end of the tail and the second comes back up
        // the right side to the starting point.
        cairo_curve_to(cr, m, h * 0.2, m, h * 0.7, w * 0.4, h - m);
        cairo_curve_to(cr, w * 0.7, h * 0.8, w - m, h * 0.5, w * 0.8, m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "helmet") {
        cairo_new_sub_path(cr);
        // The dome is part of a true circle with its radius taken from the width alone. At 40 x 30
        // the radius is 18.5 and the top lies at 24 - 18.5 = 5.5.
        cairo_arc(cr, w / 2, h * 0.8, w / 2 - m, kPi, 2 * kPi);
        cairo_line_to(cr, w - m, h - m);
        cairo_line_to(cr, m, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
        strokeLine(cr, w / 2, m, w / 2, h * 0.8, line, 2);
    } else if (shape == "hood") {
        cairo_move_to(cr, w * 0.5, m);
        cairo_curve_to(cr, w - m, m, w - m, h * 0.6, w * 0.85, h - m);
        cairo_line_to(cr, w * 0.15, h - m);
        // Mirrors the first curve, with the control points in reverse order because this side is
        // drawn upwards.
        cairo_curve_to(cr, m, h * 0.6, m, m, w * 0.5, m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "axe") {  // handle up from the grip, a wide head at the top
        // The handle starts at 15% and is 85% less the margin long, so it ends at the bottom
        // margin. It is drawn first so that the head covers its upper part.
        cairo_rectangle(cr, w / 2 - 3, h * 0.15, 6, h * 0.85 - m);
        fillAndStroke(cr, 0x6a4424, line);
        cairo_move_to(cr, w / 2, h * 0.08);
        cairo_curve_to(cr, w - m, m, w - m, h * 0.35, w / 2, h * 0.32);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "spear") {
        cairo_rectangle(cr, w / 2 - 2.5, h * 0.12, 5, h * 0.88 - m);
        fillAndStroke(cr, 0x7a5430, line);
        // The lozenge reaches down to 18% of the height while the shaft begins at 12%, so the
        // joint is hidden under the head.
        cairo_move_to(cr, w / 2, m);
        cairo_line_to(cr, w - m, h * 0.14);
        cairo_line_to(cr, w / 2, h * 0.18);
        cairo_line_to(cr, m, h * 0.14);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "bow") {  // the bow's curve with its string
        cairo_move_to(cr, w * 0.3, m);
        cairo_curve_to(cr, w - m, h * 0.25, w - m, h * 0.75, w * 0.3, h - m);
        setColour(cr, line);
        cairo_set_line_width(cr, 6);
        // The same open curve is stroked twice, so the path must be kept here. The 3 wide fill
        // over the 6 wide line leaves a 1.5 pixel outline on both sides.
        cairo_stroke_preserve(cr);
        setColour(cr, fill);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        strokeLine(cr, w * 0.3, m, w * 0.3, h - m, 0xf0f0f0, 1.5);
    } else if (shape == "staff") {
        cairo_rectangle(cr, w / 2 - 3, h * 0.2, 6, h * 0.8 - m);
        fillAndStroke(cr, 0x7a5430, line);
        // The knob reaches from 2% to 22% of the height and so overlaps the top of the shaft,
        // which starts at 20%.
        ellipse(cr, w / 2, h * 0.12, w / 2 - m, h * 0.1);
        fillAndStroke(cr, fill, line);
    } else if (shape == "sickle") {
        cairo_rectangle(cr, w * 0.3 - 3, h * 0.35, 6, h * 0.65 - m);
        fillAndStroke(cr, 0x6a4424, line);
        cairo_move_to(cr, w * 0.3, h * 0.38);
        cairo_curve_to(cr, w * 0.3, m, w - m, m, w - m, h * 0.3);
        // The way back runs inside the outward curve and ends at its starting point, which leaves
        // a crescent that narrows to a point.
        cairo_curve_to(cr, w * 0.8, h * 0.15, w * 0.45, h * 0.15, w * 0.3, h * 0.38);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "mace") {
        cairo_rectangle(cr, w / 2 - 3, h * 0.3, 6, h * 0.7 - m);
        fillAndStroke(cr, 0x5a3a20, line);
        // The head's radius is limited by both the half width and its distance to the top edge. At
        // 40 x 100 that is min(20, 18) = 18, which gives tips at 16.5 and notches at 11.7.
        spikes(cr, w / 2, h * 0.18, std::min(w / 2, h * 0.18) - m, std::min(w / 2, h * 0.18) * 0.65, 7, 0);
        fillAndStroke(cr, fill, line);
    } else if (shape == "shield") {
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, w - m, m);
        cairo_curve_to(cr, w - m, h * 0.6, w * 0.7, h * 0.85, w / 2, h - m);
        cairo_curve_to(cr, w * 0.3, h * 0.85, m, h * 0.6, m, m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
        // Both radii use the width, so the boss stays round in a tall shield.
        ellipse(cr, w / 2, h * 0.4, w * 0.12, w * 0.12);
        fillAndStroke(cr, 0xd8c060, line);
    } else if (shape == "cape") {
        cairo_move_to(cr, w * 0.3, m);
        cairo_line_to(cr, w * 0.7, m);
        cairo_line_to(cr, w - m, h - m);
        cairo_line_to(cr, m, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "plus1" || shape == "plus3" || shape == "plus5") {
        // Index 4 is the character after "plus", so "plus3" yields 3. The condition above admits
        // only 1, 3 and 5, all valid for digit.
        const int d = shape[4] - '0';
        // Both dark bars come before both light ones, so the crossing of the plus shows no outline
        // running through it.
        strokeLine(cr, w * 0.08, h / 2, w * 0.4, h / 2, line, 8);
        strokeLine(cr, w * 0.24, h * 0.3, w * 0.24, h * 0.7, line, 8);
        strokeLine(cr, w * 0.08, h / 2, w * 0.4, h / 2, fill, 4);
        strokeLine(cr, w * 0.24, h * 0.3, w * 0.24, h * 0.7, fill, 4);
        digit(cr, d, w * 0.55, h * 0.12, w * 0.32, h * 0.76, fill, line);
    } else if (shape == "flag") {  // pole with a cloth; the cloth shows the army's colour
        cairo_rectangle(cr, m, m, 5, h - 2 * m);
        fillAndStroke(cr, 0x6a4424, line);
        // The cloth starts at 7, just past the pole's right edge at 1.5 + 5 = 6.5, so the two
        // outlines overlap and no gap shows.
        cairo_move_to(cr, 7, m + 2);
        cairo_curve_to(cr, w * 0.5, m - 2, w * 0.6, h * 0.25, w - m, m + 6);
        cairo_line_to(cr, w - m, h * 0.4);
        cairo_curve_to(cr, w * 0.6, h * 0.5, w * 0.5, h * 0.3, 7, h * 0.42);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "gate") {  // two posts and planked doors
        cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
        fillAndStroke(cr, fill, line);
        // Five seams make six planks of equal width; at a width of 60 they stand at 10, 20, 30, 40
        // and 50.
        for (int i = 1; i < 6; ++i) strokeLine(cr, w * i / 6, m + 4, w * i / 6, h - m - 2, line, 2);
        strokeLine(cr, m + 4, h * 0.3, w - m - 4, h * 0.3, line, 3);
        strokeLine(cr, m + 4, h * 0.7, w - m - 4, h * 0.7, line, 3);
    } else if (shape == "fence") {  // pointed stakes
        for (int i = 0; i < 6; ++i) {
            // A stake is 2 pixels narrower than its share of the width. At a width of 63 the
            // stakes start 10 apart and are 8 wide, and the outlines of two neighbours just fill
            // the gap between them.
            const double x = m + (w - 2 * m) * i / 6, sw = (w - 2 * m) / 6 - 2;
            cairo_move_to(cr, x, h - m);
            cairo_line_to(cr, x, h * 0.2);
            cairo_line_to(cr, x + sw / 2, m);
            cairo_line_to(cr, x + sw, h * 0.2);
            cairo_line_to(cr, x + sw, h - m);
            cairo_close_path(cr);
            fillAndStroke(cr, fill, line);
        }
        strokeLine(cr, m, h * 0.5, w - m, h * 0.5, line, 3);
    } else if (shape == "castle") {  // a keep with battlements and a door
        cairo_move_to(cr, m, h - m);
        cairo_line_to(cr, m, h * 0.2);
        // Seven equal columns, the even ones high and the odd ones low, give four battlements with
        // three gaps. A column adds two points of equal height, so the steps between columns come
        // out vertical, and the row begins and ends with a battlement.
        for (int i = 0; i < 7; ++i) {
            const double x0 = m + (w - 2 * m) * i / 7, x1 = m + (w - 2 * m) * (i + 1) / 7;
            cairo_line_to(cr, x0, i % 2 == 0 ? m : h * 0.2);
            cairo_line_to(cr, x1, i % 2 == 0 ? m : h * 0.2);
        }
        cairo_line_to(cr, w - m, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
        cairo_new_sub_path(cr);
        // The arc from kPi to 2 * kPi is the upper half because y runs down; the two lines after
        // it add the door's straight sides.
        cairo_arc(cr, w / 2, h * 0.7, w * 0.12, kPi, 2 * kPi);
        cairo_line_to(cr, w / 2 + w * 0.12, h - m);
        cairo_line_to(cr, w / 2 - w * 0.12, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, 0x302010, line);
    } else if (shape == "ruin") {  // the fallen keep: a broken stump
        // The base runs from margin to margin like that of the castle, so at equal size both stand
        // on the same line, but the ruin's highest point is only at 45%.
        cairo_move_to(cr, m, h - m);
        cairo_line_to(cr, m, h * 0.6);
        cairo_line_to(cr, w * 0.2, h * 0.45);
        cairo_line_to(cr, w * 0.35, h * 0.62);
        cairo_line_to(cr, w * 0.55, h * 0.5);
        cairo_line_to(cr, w * 0.75, h * 0.66);
        cairo_line_to(cr, w - m, h * 0.55);
        cairo_line_to(cr, w - m, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "tent") {
        cairo_move_to(cr, w / 2, m);
        cairo_line_to(cr, w - m, h - m);
        cairo_line_to(cr, m, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
        cairo_move_to(cr, w / 2, h * 0.45);
        cairo_line_to(cr, w * 0.62, h - m);
        cairo_line_to(cr, w * 0.38, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, 0x302010, line);
    } else if (shape == "mine") {  // a rock heap with gold in it
        cairo_move_to(cr, m, h - m);
        cairo_curve_to(cr, w * 0.1, h * 0.2, w * 0.9, h * 0.2, w - m, h - m);
        cairo_close_path(cr);
        // The heap has a fixed colour; fill tints only the nuggets, which are four-pointed stars
        // of fixed pixel size.
        fillAndStroke(cr, 0x807468, line);
        for (auto [fx, fy] : {std::pair{0.35, 0.6}, std::pair{0.55, 0.45}, std::pair{0.68, 0.72}}) {
            spikes(cr, w * fx, h * fy, 7, 3, 4, 0);
            fillAndStroke(cr, fill, line);
        }
    } else if (shape == "potion") {  // a round flask with a cork
        ellipse(cr, w / 2, h * 0.64, w / 2 - m, h * 0.34);
        fillAndStroke(cr, fill, line);
        // Drawn after the flask, so the neck covers the flask's upper outline where they meet: it
        // reaches down to 32% and the flask begins at 30%. The cork then covers the top of the
        // neck.
        cairo_rectangle(cr, w * 0.36, h * 0.12, w * 0.28, h * 0.2);
        fillAndStroke(cr, 0xe0f0f0, line);
        cairo_rectangle(cr, w * 0.32, m, w * 0.36, h * 0.12);
        fillAndStroke(cr, 0x8a6a40, line);
        ellipse(cr, w * 0.36, h * 0.55, w * 0.08, h * 0.1);
        setColour(cr, 0xffffff, 0.7);
        cairo_fill(cr);
    } else if (shape == "arrow") {  // points up from its nock at the bottom
        // The shaft goes first so that the head and the feathers cover its two ends.
        strokeLine(cr, w / 2, h * 0.15, w / 2, h - m, 0x6a4424, 3);
        cairo_move_to(cr, w / 2, m);
        cairo_line_to(cr, w - m, h * 0.16);
        cairo_line_to(cr, m, h * 0.16);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
        cairo_move_to(cr, w / 2, h * 0.85);
        cairo_line_to(cr, w - m, h - m);
        cairo_line_to(cr, m, h - m);
        cairo_close_path(cr);
        fillAndStroke(cr, 0xe8e8e8, line);
    } else if (shape == "bolt") {  // a lightning bolt
        cairo_move_to(cr, w * 0.6, m);
        cairo_line_to(cr, w * 0.2, h * 0.55);
        cairo_line_to(cr, w * 0.5, h * 0.55);
        cairo_line_to(cr, w * 0.3, h - m);
        cairo_line_to(cr, w * 0.85, h * 0.4);
        cairo_line_to(cr, w * 0.55, h * 0.4);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
    } else if (shape == "shard") {
        cairo_move_to(cr, w * 0.4, m);
        cairo_line_to(cr, w - m, h * 0.4);
        cairo_line_to(cr, w * 0.6, h - m);
        cairo_line_to(cr, m, h * 0.6);
        cairo_close_path(cr);
        // Only the inside is slightly see-through; the edge stays solid.
        fillAndStroke(cr, fill, line, 0.85);
    } else if (shape == "beast_head") {  // a wide head with an open, toothed jaw; looks right
        cairo_move_to(cr, m, h * 0.2);
        cairo_line_to(cr, w * 0.7, m);
        cairo_line_to(cr, w - m, h * 0.35);
        // This corner, drawn back to 55% of the width between two points at the right margin, is
        // the open mouth.
        cairo_line_to(cr, w * 0.55, h * 0.5);
        cairo_line_to(cr, w - m, h * 0.7);
        cairo_line_to(cr, w * 0.6, h - m);
        cairo_line_to(cr, m, h * 0.8);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line);
        for (int i = 0; i < 3; ++i) {
            // The teeth stand at 62%, 72% and 82% of the width with a fixed width of 6 pixels,
            // rooted near the slanting edge of the upper jaw.
            const double x = w * (0.62 + 0.1 * i);
            cairo_move_to(cr, x, h * 0.44);
            cairo_line_to(cr, x + 3, h * 0.54);
            cairo_line_to(cr, x + 6, h * 0.45);
            cairo_close_path(cr);
            fillAndStroke(cr, 0xffffff, line);
        }
        ellipse(cr, w * 0.55, h * 0.25, 3, 3);
        fillAndStroke(cr, 0xffe040, line);
    } else if (shape == "horn_head") {  // a frilled head with horns pointing forward; looks right
        // The frill comes first because the head is drawn over its right part.
        ellipse(cr, w * 0.28, h * 0.45, w * 0.26, h * 0.43);
        fillAndStroke(cr, 0xd8b060, line);
        roundedRect(cr, w * 0.25, h * 0.35, w * 0.72, h * 0.55, h * 0.2);
        fillAndStroke(cr, fill, line);
        // Pairs of height and length, as fractions. At 100 x 80 the first horn starts at (60,
        // 28.8) and its tip is at (94, 18.8); the second is shorter and sits lower.
        for (auto [y0, len] : {std::pair{0.36, 0.34}, std::pair{0.58, 0.2}}) {
            cairo_move_to(cr, w * 0.6, h * y0);
            cairo_line_to(cr, w * (0.6 + len), h * y0 - 10);
            cairo_line_to(cr, w * 0.66, h * y0 + 6);
            cairo_close_path(cr);
            fillAndStroke(cr, 0xf4ecd8, line);
        }
        ellipse(cr, w * 0.55, h * 0.5, 2.5, 2.5);
        setColour(cr, line);
        cairo_fill(cr);
    } else {  // ring: a soft shadow
        // Also the fallback for a known name without a branch. It fills a whole ellipse in black
        // at 40% and uses neither fill nor line.
        ellipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        setColour(cr, 0x000000, 0.4);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Follows the last drawing call and comes before the encode; keep that order when adding
    // steps.
    bitmap.markDirty();
    return rt::Png::encode(bitmap);
}

}  // namespace contentgen
