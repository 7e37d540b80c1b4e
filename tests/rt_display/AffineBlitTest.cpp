// The own bitmap blitter must draw what cairo draws for the same picture, matrix, opacity, operator
// and sampling, stay inside its clip, and survive degenerate matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "rt/display/AffineBlit.h"
#include "rt/display/BitmapData.h"
#include "rt/display/PictureStamp.h"

namespace {

using rt::BitmapData;
using rt::Matrix;

// A picture with opaque, translucent and empty pixels in an irregular pattern.
std::shared_ptr<BitmapData> picture() {
    auto bd = std::make_shared<BitmapData>(21, 13, true, 0);
    std::uint32_t seed = 7;
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 21; ++x) {
            seed = seed * 1103515245u + 12345u;
            std::uint32_t a = (x + y) % 5 == 0 ? 0 : (x * 3 + y) % 4 == 0 ? 0x80 : 0xFF;
            bd->setPixel32(x, y, (a << 24) | ((seed >> 8) & 0xFFFFFF));
        }
    }
    return bd;
}

std::shared_ptr<BitmapData> background() {
    auto bd = std::make_shared<BitmapData>(64, 64, true, 0xFF305070);
    bd->fillRect({0, 32, 64, 32}, 0x60A04020);
    bd->fillRect({40, 0, 24, 64}, 0);
    return bd;
}

struct Diff {
    long over = 0;  // pixels differing by more than the tolerance
    int worst = 0;
};

Diff compare(const BitmapData& a, const BitmapData& b, int tolerance) {
    Diff d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            int m = 0;
            for (int s = 0; s < 32; s += 8)
                m = std::max(m, std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF)));
            // Colour of nearly transparent pixels is not meaningful after premultiplication.
            if (std::min(p >> 24, q >> 24) < 8) m = std::abs(int(p >> 24) - int(q >> 24));
            if (m > tolerance) ++d.over;
            d.worst = std::max(d.worst, m);
        }
    }
    return d;
}

void cairoReference(BitmapData& target, const BitmapData& src, const Matrix& m, double alpha,
                    cairo_operator_t op, bool bilinear, const rt::Rectangle& clip) {
    cairo_t* cr = cairo_create(target.surface());
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), bilinear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, op);
    cairo_paint_with_alpha(cr, alpha);
    cairo_destroy(cr);
}

TEST(AffineBlit, MatchesCairo) {
    auto src = picture();
    struct M {
        const char* name;
        Matrix m;
    };
    auto rotated = [](double deg, double s, double tx, double ty) {
        Matrix m;
        m.scale(s, s);
        m.rotate(deg * std::numbers::pi / 180);
        m.translate(tx, ty);
        return m;
    };
    // Positions are chosen off exact pixel edges: a sample that lands exactly on an edge may round either
    // way in cairo's fixed-point arithmetic.
    const M matrices[] = {
        {"integer move", Matrix(1, 0, 0, 1, 5, 9)},
        {"fractional move", Matrix(1, 0, 0, 1, 5.3, 9.7)},
        {"enlarge", Matrix(2.53, 0, 0, 2.47, 3.1, 2.2)},
        {"shrink", Matrix(0.61, 0, 0, 0.46, 10.1, 20.2)},
        {"mirror", Matrix(-1.52, 0, 0, 1.49, 50.1, 4.1)},
        {"flip", Matrix(1, 0, 0, -2.02, 4, 60.1)},
        {"rotate 30", rotated(30, 1.7, 20, 5)},
        {"rotate -100", rotated(-100, 1.2, 30, 50)},
        {"skew", Matrix(1.21, 0.41, -0.69, 1.1, 25.1, 8.2)},
        {"partly outside", Matrix(3.01, 0, 0, 2.99, -20.1, 40.1)},
    };
    const cairo_operator_t ops[] = {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD, CAIRO_OPERATOR_SCREEN};
    const double alphas[] = {1.0, 0.55};
    for (const auto& mc : matrices) {
        for (cairo_operator_t op : ops) {
            for (double alpha : alphas) {
                for (bool bilinear : {false, true}) {
                    SCOPED_TRACE(std::string(mc.name) + " op " + std::to_string(op) + " alpha " +
                                 std::to_string(alpha) + (bilinear ? " bilinear" : " nearest"));
                    rt::Rectangle clip(2, 3, 58, 57);
                    auto mine = background(), ref = background();
                    ASSERT_TRUE(
                        rt::affineBlit(mine->surface(), clip, src->surface(), mc.m, alpha, op, bilinear));
                    mine->markDirty();
                    cairoReference(*ref, *src, mc.m, alpha, op, bilinear, clip);
                    Diff d = compare(*mine, *ref, bilinear ? 6 : 3);
                    // Sample points that fall exactly on a pixel edge may round either way.
                    EXPECT_LE(d.over, bilinear ? 40 : 24) << "worst difference " << d.worst;
                    // Nothing changes outside the clip.
                    auto bg = background();
                    for (int x = 0; x < 64; ++x) {
                        EXPECT_EQ(mine->getPixel32(x, 1), bg->getPixel32(x, 1));
                        EXPECT_EQ(mine->getPixel32(x, 62), bg->getPixel32(x, 62));
                    }
                }
            }
        }
    }
}

TEST(AffineBlit, DegenerateInputs) {
    auto src = picture();
    auto dst = background();
    rt::Rectangle all(0, 0, 64, 64);
    EXPECT_FALSE(rt::affineBlit(dst->surface(), all, src->surface(), Matrix(0, 0, 0, 0, 1, 1), 1,
                                CAIRO_OPERATOR_OVER, false));
    EXPECT_FALSE(rt::affineBlit(dst->surface(), all, src->surface(), Matrix(1, 0, 0, 1, NAN, 0), 1,
                                CAIRO_OPERATOR_OVER, false));
    EXPECT_FALSE(rt::affineBlit(dst->surface(), all, src->surface(), Matrix(1e-9, 0, 0, 1e-9, 0, 0), 1,
                                CAIRO_OPERATOR_OVER, true));
    EXPECT_FALSE(rt::affineBlit(dst->surface(), all, src->surface(), Matrix(), 1, CAIRO_OPERATOR_XOR, false));
    // Far away or huge: draws nothing outside the target, no crash.
    EXPECT_TRUE(rt::affineBlit(dst->surface(), all, src->surface(), Matrix(1, 0, 0, 1, 1e12, -1e12), 1,
                               CAIRO_OPERATOR_OVER, false));
    EXPECT_TRUE(rt::affineBlit(dst->surface(), all, src->surface(), Matrix(1e5, 0, 0, 1e5, -5e5, -5e5), 1,
                               CAIRO_OPERATOR_OVER, true));
    EXPECT_TRUE(rt::affineBlit(dst->surface(), rt::Rectangle(), src->surface(), Matrix(), 1,
                               CAIRO_OPERATOR_OVER, false));
}

TEST(AffineBlit, DrawingABitmapIntoItself) {
    auto bd = std::make_shared<BitmapData>(8, 1, true, 0);
    for (int x = 0; x < 8; ++x) bd->setPixel32(x, 0, 0xFF000000u | (x * 30));
    Matrix m(1, 0, 0, 1, 1, 0);
    bd->draw(*bd, &m);
    for (int x = 1; x < 8; ++x) EXPECT_EQ(bd->getPixel32(x, 0), 0xFF000000u | ((x - 1) * 30)) << x;
}

}  // namespace

namespace {

// Copying an opaque picture gives the pixels blending it gives, edges included.
TEST(AffineBlit, AnOpaquePictureIsCopiedToTheSamePixels) {
    auto src = std::make_shared<BitmapData>(21, 13, true, 0xFF000000);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x)
            src->setPixel32(x, y, 0xFF000000u | ((x * 37u + y * 91u) * 2654435761u >> 8));
    ASSERT_TRUE(rt::pictureOpaque(*src));
    const Matrix matrices[] = {Matrix(1, 0, 0, 1, 5, 9),
                               Matrix(1, 0, 0, 1, 5.3, 9.7),
                               Matrix(2.53, 0, 0, 2.47, 3.1, 2.2),
                               Matrix(-1.52, 0, 0, 1.49, 50.1, 4.1),
                               Matrix(1.21, 0.41, -0.69, 1.1, 25.1, 8.2),
                               Matrix(3.01, 0, 0, 2.99, -20.1, 40.1)};
    for (const Matrix& m : matrices) {
        for (bool bilinear : {false, true}) {
            SCOPED_TRACE(std::to_string(m.a) + " " + std::to_string(m.tx) +
                         (bilinear ? " bilinear" : " nearest"));
            rt::Rectangle clip(2, 3, 58, 57);
            auto copied = background(), blended = background();
            ASSERT_TRUE(rt::affineBlit(copied->surface(), clip, src->surface(), m, 1, CAIRO_OPERATOR_OVER,
                                       bilinear, true));
            ASSERT_TRUE(rt::affineBlit(blended->surface(), clip, src->surface(), m, 1, CAIRO_OPERATOR_OVER,
                                       bilinear, false));
            copied->markDirty();
            blended->markDirty();
            long differ = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) differ += copied->getPixel32(x, y) != blended->getPixel32(x, y);
            EXPECT_EQ(differ, 0);
        }
    }
}

}  // namespace
