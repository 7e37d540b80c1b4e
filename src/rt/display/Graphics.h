#pragma once
// Vector drawing commands of a Shape or Sprite, replayed through cairo each time the owner is drawn.
// Fills use the even-odd rule and close their outlines on their own; a stroke follows the pen with the
// line style that was current when each segment was drawn.
#include <cairo.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"

namespace rt {

enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };
// LinearRgb is accepted and drawn as Rgb.
enum class InterpolationMethod { Rgb, LinearRgb };

class Graphics {
  public:
    void clear();

    // A thickness of NaN (or lineStyle() without arguments) ends lines; 0 is a one-pixel hairline.
    // scaleMode "none" keeps the width in screen pixels; caps "none"/"round"/"square";
    // joints "round"/"miter"/"bevel".
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0,
                   double alpha = 1, bool pixelHinting = false, std::string_view scaleMode = "normal",
                   std::string_view caps = "round", std::string_view joints = "round", double miterLimit = 3);
    void beginFill(std::uint32_t color, double alpha = 1);
    // colors are 0xRRGGBB, alphas 0..1, ratios 0..255 (one per colour); the matrix maps the gradient
    // square (-819.2 .. 819.2) into local space, as Matrix::createGradientBox makes it.
    void beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const Matrix& matrix = Matrix(),
                           SpreadMethod spread = SpreadMethod::Pad,
                           InterpolationMethod interpolation = InterpolationMethod::Rgb,
                           double focalPointRatio = 0);
    void endFill();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic curve from the pen through control point (cx, cy) to anchor (ax, ay).
    void curveTo(double cx, double cy, double ax, double ay);
    void drawRect(double x, double y, double width, double height);
    // Corners are ellipse quarters of ellipseWidth x ellipseHeight (NaN height: same as the width).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    // (x, y) is the top-left corner of the ellipse's box.
    void drawEllipse(double x, double y, double width, double height);

    // Local bounds of everything drawn, strokes included; empty when nothing is drawn.
    Rectangle bounds() const;
    bool empty() const { return ops_.empty(); }
    // Whether a local point lies inside a fill (or within a stroke).
    bool hitTest(double x, double y) const;

    // Draws the commands onto cr in its current user space. alpha scales every fill and stroke;
    // antialias false draws hard edges (low stage quality).
    void render(cairo_t* cr, double alpha, bool antialias) const;
    // Sums up the drawing commands since the last clear (all that decides the drawn pixels): the same
    // drawing made again has the same stamp; 0 when nothing is drawn.
    std::uint64_t stamp() const { return stamp_; }

  private:
    enum class Op { Fill, GradientFill, EndFill, Line, MoveTo, LineTo, CurveTo, Close };
    struct Style {
        double thickness = 0;
        std::uint32_t color = 0;
        double alpha = 1;
        bool scaled = true;
        cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
        cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
        double miterLimit = 3;
        bool on = false;
    };
    struct Gradient {
        GradientType type = GradientType::Linear;
        std::vector<std::uint32_t> colors;
        std::vector<double> alphas;
        std::vector<double> ratios;
        Matrix matrix;
        SpreadMethod spread = SpreadMethod::Pad;
        double focal = 0;
    };
    struct Cmd {
        Op op;
        double v[6] = {0, 0, 0, 0, 0, 0};
        int index = -1;  // style or gradient index
    };

    void push(Op op, std::initializer_list<double> v = {}, int index = -1);
    void extend(double x, double y);
    void replay(cairo_t* cr, double alpha, bool antialias, bool hitOnly, double hx, double hy,
                bool* hit) const;

    std::vector<Cmd> ops_;
    std::vector<Style> styles_;
    std::vector<Gradient> gradients_;
    Style currentLine_;
    bool hasBounds_ = false;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    double penX_ = 0, penY_ = 0;
    std::uint64_t stamp_ = 0;
};

}  // namespace rt
