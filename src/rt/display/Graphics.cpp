/*
 * Records drawing calls as a flat command list and later walks that list through cairo, either to
 * paint it or to test one point against it. Recording also keeps a pen position, a bounding box
 * and a running stamp up to date, so bounds and change checks need no walk. Styles and gradients
 * live in side tables that commands refer to by index, so an entry must be in its table before its
 * command is pushed. Painting and hit testing share one replay, which keeps the area that reacts
 * in step with the outlines drawn.
 */
#include "rt/display/Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "rt/display/SceneSignature.h"
#include "rt/image/CairoHandles.h"

namespace rt {

namespace {

// Control distance of a cubic Bezier quarter ellipse.
constexpr double kKappa = 0.5522847498307936;

// Guards the path methods: a NaN or infinite coordinate makes them return before touching the pen,
// the bounds, the commands or the stamp.
bool finiteAll(std::initializer_list<double> v) {
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

// Splits 0xRRGGBB into cairo's 0..1 channels: 0xFF8000 becomes 1, 128/255 (about 0.502) and 0.
// Alpha is clamped here because callers pass a product of two alphas.
void setColour(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

}  // namespace

// The side tables must go together with the commands, whose indices point into them. The line
// style is switched off and the pen returns to (0, 0), which is also where replay starts its own
// pen.
void Graphics::clear() {
    stamp_ = 0;
    ops_.clear();
    styles_.clear();
    gradients_.clear();
    currentLine_ = Style();
    hasBounds_ = false;
    minX_ = minY_ = maxX_ = maxY_ = 0;
    penX_ = penY_ = 0;
}

// Takes at most six values, the size of Cmd::v; slots not given stay 0. For Line and GradientFill
// the table entry has to exist already, since its contents are read below.
void Graphics::push(Op op, std::initializer_list<double> v, int index) {
    Cmd c{op};
    int i = 0;
    for (double x : v) c.v[i++] = x;
    c.index = index;
    ops_.push_back(c);
    // The stamp sums up every command since the last clear, the style or gradient it starts included:
    // the same drawing made again (as a screen that redraws its shapes each frame does) keeps it.
    SceneSignature sig;
    // Starting from the previous stamp chains the commands, so their order counts and a push costs
    // the same however long the list is.
    sig.add(stamp_);
    sig.add(static_cast<int>(op));
    for (double x : c.v) sig.add(x);
    // The contents of the style are summed instead of its index, because the index alone would not
    // show a changed colour or width.
    if (op == Op::Line && index >= 0) {
        const Style& s = styles_[static_cast<std::size_t>(index)];
        for (double x : {s.thickness, s.alpha, s.miterLimit}) sig.add(x);
        sig.add(s.color);
        sig.add(s.scaled);
        sig.add(static_cast<int>(s.cap));
        sig.add(static_cast<int>(s.join));
        sig.add(s.on);
    } else if (op == Op::GradientFill && index >= 0) {
        const Gradient& g = gradients_[static_cast<std::size_t>(index)];
        sig.add(static_cast<int>(g.type));
        for (std::uint32_t x : g.colors) sig.add(x);
        for (double x : g.alphas) sig.add(x);
        for (double x : g.ratios) sig.add(x);
        for (double x : {g.matrix.a, g.matrix.b, g.matrix.c, g.matrix.d, g.matrix.tx, g.matrix.ty, g.focal})
            sig.add(x);
        sig.add(static_cast<int>(g.spread));
    }
    // Never 0, which stands for no drawing.
    stamp_ = sig.value() | 1;
}

// Grows the box by one point, widened by the line style current at the time of the call. With a
// thickness of 4, the point (10, 10) covers 8..12 on both axes.
void Graphics::extend(double x, double y) {
    // Strokes reach half their width past the path (hairlines half a pixel).
    double hw = currentLine_.on ? std::max(currentLine_.thickness, 0.0) / 2 : 0;
    // The first point sets the box outright; merging it with the initial zeros would wrongly pull
    // (0, 0) into the bounds.
    if (!hasBounds_) {
        minX_ = x - hw, minY_ = y - hw, maxX_ = x + hw, maxY_ = y + hw;
        hasBounds_ = true;
        return;
    }
    minX_ = std::min(minX_, x - hw);
    minY_ = std::min(minY_, y - hw);
    maxX_ = std::max(maxX_, x + hw);
    maxY_ = std::max(maxY_, y + hw);
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, bool,
                         std::string_view scaleMode, std::string_view caps, std::string_view joints,
                         double miterLimit) {
    Style s;
    // NaN and infinity both switch lines off. The style is still stored and pushed, since replay
    // needs the command to learn that the line ends here.
    s.on = std::isfinite(thickness);
    s.thickness = s.on ? std::clamp(thickness, 0.0, 255.0) : 0;
    s.color = color;
    s.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    s.scaled = scaleMode != "none";
    // An unknown name falls through to round, for caps and for joints alike.
    s.cap = caps == "none"     ? CAIRO_LINE_CAP_BUTT
            : caps == "square" ? CAIRO_LINE_CAP_SQUARE
                               : CAIRO_LINE_CAP_ROUND;
    s.join = joints == "miter"   ? CAIRO_LINE_JOIN_MITER
             : joints == "bevel" ? CAIRO_LINE_JOIN_BEVEL
                                 : CAIRO_LINE_JOIN_ROUND;
    s.miterLimit = std::isfinite(miterLimit) ? std::clamp(miterLimit, 1.0, 255.0) : 3;
    // Kept beside the table for extend(), which needs the width while recording; replay uses the
    // table entry.
    currentLine_ = s;
    styles_.push_back(s);
    push(Op::Line, {}, static_cast<int>(styles_.size()) - 1);
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    // The colour travels in a double slot of the command. 24 bits fit a double exactly, so the
    // cast back in replay loses nothing.
    push(Op::Fill, {double(color & 0xFFFFFF), std::isnan(alpha) ? 1.0 : std::clamp(alpha, 0.0, 1.0)});
}

void Graphics::beginGradientFill(GradientType type, std::vector<std::uint32_t> colors,
                                 std::vector<double> alphas, std::vector<double> ratios, const Matrix& matrix,
                                 SpreadMethod spread, InterpolationMethod, double focalPointRatio) {
    Gradient g;
    g.type = type;
    // Lists of unequal length are cut to the shortest: 3 colours with 2 alphas and 3 ratios give 2
    // stops. Replay relies on this when it indexes the three lists with one counter.
    std::size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    colors.resize(n);
    alphas.resize(n);
    ratios.resize(n);
    g.colors = std::move(colors);
    g.alphas = std::move(alphas);
    g.ratios = std::move(ratios);
    g.matrix = matrix;
    g.spread = spread;
    g.focal = std::isfinite(focalPointRatio) ? std::clamp(focalPointRatio, -1.0, 1.0) : 0;
    gradients_.push_back(std::move(g));
    push(Op::GradientFill, {}, static_cast<int>(gradients_.size()) - 1);
}

void Graphics::endFill() {
    push(Op::EndFill);
}

// Moves the pen without growing the bounds; the point counts only once a line or curve leaves it.
void Graphics::moveTo(double x, double y) {
    if (!finiteAll({x, y})) return;
    penX_ = x, penY_ = y;
    push(Op::MoveTo, {x, y});
}

void Graphics::lineTo(double x, double y) {
    if (!finiteAll({x, y})) return;
    // The pen position is added too, as a preceding moveTo did not add it. The pen must be moved
    // only after this.
    extend(penX_, penY_);
    extend(x, y);
    penX_ = x, penY_ = y;
    push(Op::LineTo, {x, y});
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    if (!finiteAll({cx, cy, ax, ay})) return;
    double x0 = penX_, y0 = penY_;
    extend(x0, y0);
    extend(ax, ay);
    // The curve's extreme points, where its derivative is zero on each axis.
    auto extreme = [](double p0, double p1, double p2, double& t) {
        // The derivative of a quadratic is linear, so each axis has at most one turning point; den
        // is 0 when the derivative is constant and there is none. For 0, 10, 0: den = -20, t = -10
        // / -20 = 0.5, and the curve reaches 5, half way to its control point.
        double den = p0 - 2 * p1 + p2;
        if (den == 0) return false;
        t = (p0 - p1) / den;
        return t > 0 && t < 1;
    };
    double t;
    if (extreme(x0, cx, ax, t) || extreme(y0, cy, ay, t)) {
        for (int axis = 0; axis < 2; ++axis) {
            // t is computed again for each axis, because the test above stops at the first axis
            // that has a turning point.
            if (!(axis == 0 ? extreme(x0, cx, ax, t) : extreme(y0, cy, ay, t))) continue;
            double u = 1 - t;
            extend(u * u * x0 + 2 * u * t * cx + t * t * ax, u * u * y0 + 2 * u * t * cy + t * t * ay);
        }
    }
    // Stored as the equal cubic curve.
    push(Op::CurveTo, {x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), ax + 2.0 / 3 * (cx - ax),
                       ay + 2.0 / 3 * (cy - ay), ax, ay});
    penX_ = ax, penY_ = ay;
}

// Negative sizes are allowed: the box is built from two opposite corners with min and max.
// Segments are pushed directly, so the pen is set by hand to the point stored in Close, where
// replay's pen ends as well.
void Graphics::drawRect(double x, double y, double width, double height) {
    if (!finiteAll({x, y, width, height})) return;
    push(Op::MoveTo, {x, y});
    push(Op::LineTo, {x + width, y});
    push(Op::LineTo, {x + width, y + height});
    push(Op::LineTo, {x, y + height});
    push(Op::Close, {x, y});
    extend(x, y);
    extend(x + width, y + height);
    penX_ = x, penY_ = y;
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    if (!finiteAll({x, y, width, height, ellipseWidth, ellipseHeight})) return;
    // Negative sizes are turned into a positive box first, since the radii are limited to half the
    // width and height. An ellipseWidth of 20 gives a radius of 10 on a box 100 wide, but 6 on one
    // 12 wide.
    if (width < 0) x += width, width = -width;
    if (height < 0) y += height, height = -height;
    double rx = std::min(std::abs(ellipseWidth) / 2, width / 2);
    double ry = std::min(std::abs(ellipseHeight) / 2, height / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, width, height);
        return;
    }
    double kx = rx * kKappa, ky = ry * kKappa;
    double r = x + width, b = y + height;
    push(Op::MoveTo, {x + rx, y});
    push(Op::LineTo, {r - rx, y});
    push(Op::CurveTo, {r - rx + kx, y, r, y + ry - ky, r, y + ry});
    push(Op::LineTo, {r, b - ry});
    push(Op::CurveTo, {r, b - ry + ky, r - rx + kx, b, r - rx, b});
    push(Op::LineTo, {x + rx, b});
    push(Op::CurveTo, {x + rx - kx, b, x, b - ry + ky, x, b - ry});
    push(Op::LineTo, {x, y + ry});
    push(Op::CurveTo, {x, y + ry - ky, x + rx - kx, y, x + rx, y});
    push(Op::Close, {x + rx, y});
    extend(x, y);
    extend(r, b);
    penX_ = x + rx, penY_ = y;
}

// Needs no finite check of its own: a NaN or infinite argument carries over into the box, which
// drawEllipse rejects.
void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, radius * 2, radius * 2);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    if (!finiteAll({x, y, width, height})) return;
    double rx = width / 2, ry = height / 2, cx = x + rx, cy = y + ry;
    double kx = rx * kKappa, ky = ry * kKappa;
    // The outline starts at the rightmost point and runs through (cx, cy + ry), the left and (cx,
    // cy - ry) back to it. A circle at (50, 50) with radius 10 starts at (60, 50) and leaves the
    // pen there.
    push(Op::MoveTo, {cx + rx, cy});
    push(Op::CurveTo, {cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry});
    push(Op::CurveTo, {cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy});
    push(Op::CurveTo, {cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry});
    push(Op::CurveTo, {cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy});
    push(Op::Close, {cx + rx, cy});
    extend(x, y);
    extend(x + width, y + height);
    penX_ = cx + rx, penY_ = cy;
}

Rectangle Graphics::bounds() const {
    if (!hasBounds_) return {};
    return {minX_, minY_, maxX_ - minX_, maxY_ - minY_};
}

// The bounds test spares the replay for points clearly outside. The 1x1 surface only serves to get
// a cairo context: nothing is painted, and cairo's in-fill and in-stroke tests ignore the surface
// size.
bool Graphics::hitTest(double x, double y) const {
    if (ops_.empty() || !bounds().contains(x, y)) return false;
    CairoSurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    CairoPtr cr(cairo_create(s.get()));
    bool hit = false;
    replay(cr.get(), 1, true, true, x, y, &hit);
    return hit;
}

void Graphics::render(cairo_t* cr, double alpha, bool antialias) const {
    if (ops_.empty() || alpha <= 0) return;
    replay(cr, alpha, antialias, false, 0, 0, nullptr);
}

// Walks the commands, collecting the current fill's outline and the stroked segments; a fill is
// painted when it ends (endFill, a new fill, or the end of the commands), followed by the strokes
// drawn while it was open, so lines lie over the fill they outline.
void Graphics::replay(cairo_t* cr, double alpha, bool antialias, bool hitOnly, double hx, double hy,
                      bool* hit) const {
    enum class FillKind { None, Solid, Gradient };
    // Segments point at coordinates instead of copying them, either into ops_, which this const
    // method does not change, or into starts below.
    struct Seg {
        Op op;
        const double* v;
    };
    // A stretch of segments drawn with one line style; it begins with a MoveTo to the pen
    // position.
    struct Run {
        const Style* style;
        std::vector<Seg> segs;
    };

    // Restores antialiasing, fill rule, source and line settings for the caller at the end. The
    // current path is not part of cairo's saved state, so it is cleared separately there.
    cairo_save(cr);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);

    FillKind fillKind = FillKind::None;
    const Cmd* fillCmd = nullptr;
    std::vector<Seg> fillSegs;
    std::vector<Run> runs;
    const Style* line = nullptr;
    double pen[2] = {0, 0};
    // Start points for the implicit move at the start of a fill or a line run.
    std::deque<std::array<double, 2>> starts;  // stable addresses

    // Rebuilds cairo's path from scratch; in hit mode the previous path is still present, because
    // only painting consumes it.
    auto emit = [&](const std::vector<Seg>& segs) {
        cairo_new_path(cr);
        for (const auto& s : segs) {
            switch (s.op) {
                case Op::MoveTo:
                    cairo_move_to(cr, s.v[0], s.v[1]);
                    break;
                case Op::LineTo:
                    cairo_line_to(cr, s.v[0], s.v[1]);
                    break;
                case Op::CurveTo:
                    cairo_curve_to(cr, s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5]);
                    break;
                case Op::Close:
                    cairo_close_path(cr);
                    // Puts cairo's current point at the point stored with Close, so that it agrees
                    // with the recorded pen for whatever follows.
                    cairo_move_to(cr, s.v[0], s.v[1]);
                    break;
                default:
                    break;
            }
        }
    };
    // Gives a new outline its starting point, for instance when a fill begins without a moveTo of
    // its own.
    auto startAt = [&](std::vector<Seg>& segs) {
        starts.push_back({pen[0], pen[1]});
        segs.push_back({Op::MoveTo, starts.back().data()});
    };
    auto paintFill = [&]() {
        if (fillKind == FillKind::None || fillSegs.empty()) return;
        emit(fillSegs);
        // Any fill counts for a hit, whatever its alpha. The flag is only ever set to true, so a
        // later miss does not undo an earlier hit.
        if (hitOnly) {
            if (cairo_in_fill(cr, hx, hy)) *hit = true;
            return;
        }
        if (fillKind == FillKind::Solid) {
            setColour(cr, static_cast<std::uint32_t>(fillCmd->v[0]), fillCmd->v[1] * alpha);
            cairo_fill(cr);
            return;
        }
        const Gradient& g = gradients_[static_cast<std::size_t>(fillCmd->index)];
        // A matrix without an inverse cannot place the gradient, so the fill is left out; flush
        // still draws the strokes.
        if (g.colors.empty() || g.matrix.determinant() == 0 || !std::isfinite(g.matrix.determinant())) return;
        // A linear gradient runs across the width of the gradient square. A radial one grows from
        // a point on the x axis to the full circle: a focal ratio of 0.5 puts that point at 409.6.
        CairoPatternPtr owner(g.type == GradientType::Linear
                                  ? cairo_pattern_create_linear(-819.2, 0, 819.2, 0)
                                  : cairo_pattern_create_radial(819.2 * g.focal, 0, 0, 0, 0, 819.2));
        cairo_pattern_t* p = owner.get();
        for (std::size_t i = 0; i < g.colors.size(); ++i) {
            // Ratios 0..255 become cairo offsets 0..1, so 51 lands at 0.2.
            double off = std::isfinite(g.ratios[i]) ? std::clamp(g.ratios[i], 0.0, 255.0) / 255 : 0;
            std::uint32_t c = g.colors[i];
            double a = std::isfinite(g.alphas[i]) ? std::clamp(g.alphas[i], 0.0, 1.0) : 1;
            cairo_pattern_add_color_stop_rgba(p, off, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                              (c & 0xFF) / 255.0, a * alpha);
        }
        cairo_pattern_set_extend(p, g.spread == SpreadMethod::Reflect  ? CAIRO_EXTEND_REFLECT
                                    : g.spread == SpreadMethod::Repeat ? CAIRO_EXTEND_REPEAT
                                                                       : CAIRO_EXTEND_PAD);
        // cairo's pattern matrix maps user space into gradient space: the inverse of the box.
        Matrix inv = g.matrix;
        inv.invert();
        cairo_matrix_t pm{inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty};
        cairo_pattern_set_matrix(p, &pm);
        cairo_set_source(cr, p);
        cairo_fill(cr);
    };
    auto strokeRuns = [&]() {
        for (const auto& run : runs) {
            // A run holding just its opening MoveTo has nothing to stroke, as when a style is
            // replaced before anything is drawn.
            if (run.segs.size() < 2) continue;
            const Style& s = *run.style;
            emit(run.segs);
            cairo_set_line_cap(cr, s.cap);
            cairo_set_line_join(cr, s.join);
            cairo_set_miter_limit(cr, s.miterLimit);
            // The order matters here: emit() has run under the caller's matrix, so the points are
            // transformed, and switching to identity now affects only the line width. In a view
            // scaled by 3, an unscaled width of 2 stays 2 pixels, while a scaled one becomes 6.
            bool device = s.thickness == 0 || !s.scaled;
            cairo_matrix_t saved;
            if (device) {
                // The path is already in device space; a hairline or unscaled line is measured there.
                cairo_get_matrix(cr, &saved);
                cairo_identity_matrix(cr);
                cairo_set_line_width(cr, s.thickness == 0 ? 1 : s.thickness);
            } else {
                cairo_set_line_width(cr, s.thickness);
            }
            if (hitOnly) {
                if (cairo_in_stroke(cr, hx, hy)) *hit = true;
            } else {
                setColour(cr, s.color, s.alpha * alpha);
                cairo_stroke(cr);
            }
            // The caller's matrix must be back before the next run or fill is emitted, or its
            // points would be placed untransformed.
            if (device) cairo_set_matrix(cr, &saved);
        }
        runs.clear();
    };
    // Must run while fillKind and fillCmd still describe the fill that is ending, so the cases
    // below call it before changing them.
    auto flush = [&]() {
        paintFill();
        strokeRuns();
        fillSegs.clear();
    };

    for (const Cmd& c : ops_) {
        switch (c.op) {
            case Op::Fill:
            case Op::GradientFill:
                flush();
                fillKind = c.op == Op::Fill ? FillKind::Solid : FillKind::Gradient;
                fillCmd = &c;
                startAt(fillSegs);
                // flush() has emptied the runs, so an active line needs a new one at once; the
                // path case below relies on runs.back() existing whenever line is set.
                if (line) startAt(runs.emplace_back(Run{line, {}}).segs);
                break;
            case Op::EndFill:
                flush();
                fillKind = FillKind::None;
                fillCmd = nullptr;
                if (line) startAt(runs.emplace_back(Run{line, {}}).segs);
                break;
            // Does not flush: a style change inside a fill only opens another run, and the runs
            // wait together until the fill has been painted. Switching the line off keeps the runs
            // collected so far.
            case Op::Line:
                line = styles_[static_cast<std::size_t>(c.index)].on
                           ? &styles_[static_cast<std::size_t>(c.index)]
                           : nullptr;
                if (line) startAt(runs.emplace_back(Run{line, {}}).segs);
                break;
            case Op::MoveTo:
            case Op::LineTo:
            case Op::CurveTo:
            case Op::Close:
                // One segment can serve both the fill and the stroke; with neither active it just
                // moves the pen.
                if (fillKind != FillKind::None) fillSegs.push_back({c.op, c.v});
                if (line) runs.back().segs.push_back({c.op, c.v});
                if (c.op == Op::CurveTo) {
                    // A curve ends at its third point; the other path commands store their end
                    // point first.
                    pen[0] = c.v[4], pen[1] = c.v[5];
                } else {
                    pen[0] = c.v[0], pen[1] = c.v[1];
                }
                break;
        }
    }
    // Paints a fill that was not ended explicitly, and the strokes still waiting.
    flush();
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace rt
