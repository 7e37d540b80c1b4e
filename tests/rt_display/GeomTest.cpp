// Matrix, colour transform and rectangle arithmetic in the runtime's conventions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"

namespace {

using rt::ColorTransform;
using rt::Matrix;
using rt::Point;
using rt::Rectangle;

// The tolerance is absolute because turns leave tiny residues: cos(pi / 2) comes out near 6e-17,
// not 0.
void expectMatrix(const Matrix& m, double a, double b, double c, double d, double tx, double ty) {
    EXPECT_NEAR(m.a, a, 1e-9);
    EXPECT_NEAR(m.b, b, 1e-9);
    EXPECT_NEAR(m.c, c, 1e-9);
    EXPECT_NEAR(m.d, d, 1e-9);
    EXPECT_NEAR(m.tx, tx, 1e-9);
    EXPECT_NEAR(m.ty, ty, 1e-9);
}

// A point maps as x' = a*x + c*y + tx and y' = b*x + d*y + ty. Each call acts on the result so
// far, so translate(10, 20) followed by scale(2, 3) ends with tx 20 and ty 60.
TEST(Matrix, OperationsApplyAfterTheCurrentTransform) {
    struct Case {
        const char* name;
        std::function<void(Matrix&)> build;
        double a, b, c, d, tx, ty;
    };
    const double h = std::numbers::pi / 2;
    // createBox(2, 3, h, 5, 6) expects b = 3 and c = -2, which puts the turn before the scaling:
    // (1, 0) turns to (0, 1) and is stretched to (0, 3). createGradientBox divides by a square of
    // side 1638.4, so 819.2 gives d = 0.5, and it moves the origin to the middle of the box.
    const Case cases[] = {
        {"translate then scale doubles the translation",
         [](Matrix& m) {
             m.translate(10, 20);
             m.scale(2, 3);
         },
         2, 0, 0, 3, 20, 60},
        {"scale then translate keeps it",
         [](Matrix& m) {
             m.scale(2, 3);
             m.translate(10, 20);
         },
         2, 0, 0, 3, 10, 20},
        {"rotate a quarter turn turns the translation too",
         [h](Matrix& m) {
             m.translate(10, 0);
             m.rotate(h);
         },
         0, 1, -1, 0, 0, 10},
        {"mirror", [](Matrix& m) { m.scale(-1, 1); }, -1, 0, 0, 1, 0, 0},
        {"createBox scales, rotates, then moves", [h](Matrix& m) { m.createBox(2, 3, h, 5, 6); }, 0, 3, -2, 0,
         5, 6},
        {"createGradientBox maps the gradient square onto the box",
         [](Matrix& m) { m.createGradientBox(1638.4, 819.2, 0, 100, 50); }, 1, 0, 0, 0.5, 100 + 819.2,
         50 + 409.6},
        {"concat applies the argument second",
         [](Matrix& m) {
             m.scale(2, 2);
             // The opposite order would double the move to 14, 16.
             m.concat(Matrix(1, 0, 0, 1, 7, 8));
         },
         2, 0, 0, 2, 7, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m;
        c.build(m);
        expectMatrix(m, c.a, c.b, c.c, c.d, c.tx, c.ty);
    }
}

TEST(Matrix, TransformsPointsAndInverts) {
    Matrix m;
    m.scale(2, 4);
    m.rotate(0.3);
    m.translate(-5, 9);
    Point p = m.transformPoint({3, -1});
    Point delta = m.deltaTransformPoint({3, -1});
    // deltaTransformPoint leaves out tx and ty, so the two results differ by exactly the
    // translation.
    EXPECT_NEAR(p.x - delta.x, -5, 1e-9);
    EXPECT_NEAR(p.y - delta.y, 9, 1e-9);

    Matrix inv = m;
    inv.invert();
    Point back = inv.transformPoint(p);
    EXPECT_NEAR(back.x, 3, 1e-9);
    EXPECT_NEAR(back.y, -1, 1e-9);
    Matrix both = m.then(inv);
    expectMatrix(both, 1, 0, 0, 1, 0, 0);
}

// A zero determinant has no inverse. The expected result is a zero linear part with the
// translation negated, (4, -2) to (-4, 2), rather than NaN from a division by zero.
TEST(Matrix, SingularInverseIsHarmless) {
    Matrix m(0, 0, 0, 0, 4, -2);
    m.invert();
    expectMatrix(m, 0, 0, 0, 0, -4, 2);
    Matrix inf(std::numeric_limits<double>::infinity(), 0, 0, 1, 0, 0);
    inf.invert();
    EXPECT_EQ(inf.a, 0);
}

TEST(Matrix, TransformRectGivesAxisAlignedBounds) {
    Matrix m;
    m.rotate(std::numbers::pi / 4);
    // The corners land at (0, 0), (7.07, 7.07), (-7.07, 7.07) and (0, 14.14), so the box starts at
    // x = -7.07 and is 14.14 wide and high.
    Rectangle r = m.transformRect({0, 0, 10, 10});
    EXPECT_NEAR(r.x, -10 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.width, 20 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.y, 0, 1e-9);
    EXPECT_NEAR(r.height, 20 / std::sqrt(2.0), 1e-9);
}

TEST(ColorTransform, ConcatAppliesTheArgumentFirst) {
    ColorTransform outer(0.5, 1, 1, 0.5, 100, 0, 0, 0);
    ColorTransform inner(2, 1, 1, 1, 10, 0, 0, 0);
    ColorTransform both = outer;
    both.concat(inner);
    // red: (r * 2 + 10) * 0.5 + 100
    std::uint32_t out = both.apply(0xFF400000);
    // Red 64 gives 64 * 2 + 10 = 138, then 69 + 100 = 169. Alpha 127.5 is cut to 127, not rounded.
    EXPECT_EQ((out >> 16) & 0xFF, static_cast<std::uint32_t>((0x40 * 2 + 10) * 0.5 + 100));
    EXPECT_EQ(out >> 24, 127u);
}

TEST(ColorTransform, ColorSetterTintsAndKeepsAlpha) {
    ColorTransform ct;
    ct.alphaMultiplier = 0.5;
    ct.setColor(0x336699);
    EXPECT_EQ(ct.color(), 0x336699u);
    // The tint replaces red, green and blue whatever the input, while alpha is still multiplied:
    // 0xFF halves to 0x7F and 0x80 to 0x40.
    EXPECT_EQ(ct.apply(0xFFFFFFFF), 0x7F336699u);
    EXPECT_EQ(ct.apply(0x80000000), 0x40336699u);
    EXPECT_TRUE(ColorTransform().isIdentity());
    EXPECT_FALSE(ct.isAlphaOnly());
}

TEST(ColorTransform, ClampsChannels) {
    ColorTransform ct(3, -1, 1, 1, 0, 0, 300, -10);
    // From 128, red reaches 384 and clamps to 255, green -128 to 0, blue 428 to 255. Alpha 255 -
    // 10 = 245 is 0xF5.
    EXPECT_EQ(ct.apply(0xFF808080), 0xF5FF00FFu);
}

TEST(Rectangle, SetOperations) {
    Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10), far(20, 20, 1, 1), none;
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE(a.intersects(far));
    EXPECT_TRUE(a.intersection(b).equals(Rectangle(5, 5, 5, 5)));
    EXPECT_TRUE(a.intersection(far).isEmpty());
    EXPECT_TRUE(a.unionWith(b).equals(Rectangle(0, 0, 15, 15)));
    EXPECT_TRUE(a.unionWith(none).equals(a));
    EXPECT_TRUE(none.unionWith(a).equals(a));
    // The left and top edges belong to the rectangle, the right and bottom do not. containsRect
    // still accepts a rectangle whose far edges coincide, as 1 + 9 = 10 here.
    EXPECT_TRUE(a.contains(0, 0));
    EXPECT_FALSE(a.contains(10, 5));
    EXPECT_TRUE(a.containsRect(Rectangle(1, 1, 9, 9)));
    EXPECT_EQ(b.right(), 15);
    EXPECT_EQ(b.bottom(), 15);
    EXPECT_TRUE(Rectangle(0, 0, 0, 5).isEmpty());
}

}  // namespace
