// The own bitmap blitter must draw what cairo draws for the same picture, matrix, opacity, operator
// and sampling, stay inside its clip, and survive degenerate matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <vector>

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

namespace {

// A picture of w x h pixels: opaque throughout, with empty, see-through and opaque pixels mixed, or
// (raw) any bits at all, colour channels above the alpha included.
enum class Content { Opaque, Mixed, Raw };
std::shared_ptr<BitmapData> mixedPicture(int w, int h, Content content, std::uint32_t seed) {
    auto bd = std::make_shared<BitmapData>(w, h, true, 0);
    cairo_surface_t* s = bd->surface();
    cairo_surface_flush(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                     static_cast<std::ptrdiff_t>(y) *
                                                         cairo_image_surface_get_stride(s));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const std::uint32_t pick = seed >> 28;
            std::uint32_t a = pick < 3 ? 0 : pick < 6 ? (seed >> 20) & 0xFF : 0xFF;
            if (content == Content::Opaque) a = 0xFF;
            if (content == Content::Raw) {
                row[x] = pick < 3 ? 0 : seed * 2654435761u;
                continue;
            }
            // Premultiplied: each colour channel at most the alpha.
            std::uint32_t p = a << 24;
            for (int c = 0; c < 24; c += 8) p |= ((((seed >> c) & 0xFF) * a + 127) / 255) << c;
            row[x] = p;
        }
    }
    cairo_surface_mark_dirty(s);
    return bd;
}

// The pixels as stored (premultiplied), every bit of them.
std::vector<std::uint32_t> stored(const BitmapData& bd) {
    cairo_surface_t* s = bd.surface();
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<std::uint32_t> px;
    for (int y = 0; y < bd.height(); ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        px.insert(px.end(), row, row + bd.width());
    }
    return px;
}

// How a picture is drawn through prepareAffineBlit onto a fresh background.
struct JobDraw {
    const BitmapData* src;
    Matrix m;
    rt::Rectangle clip;
    double alpha;
    cairo_operator_t op;
    bool bilinear, opaque;
    rt::PixelSteps steps = rt::PixelSteps::Widest;
    bool rowByRow = false;
};

// The background's pixels after the job's rows are drawn in bands of band rows.
std::vector<std::uint32_t> drawnByJob(const JobDraw& d, int band = 64,
                                      std::shared_ptr<BitmapData> target = background()) {
    rt::BlitJob job;
    const rt::BlitSetup setup =
        rt::prepareAffineBlit(target->surface(), d.clip, d.src->surface(), d.m, d.alpha, d.op, d.bilinear,
                              d.opaque, job, d.steps, d.rowByRow);
    EXPECT_NE(setup, rt::BlitSetup::Unsupported);
    if (setup == rt::BlitSetup::Ready)
        for (int y = 0; y < target->height(); y += band) job.draw(y, std::min(y + band, target->height()));
    target->markDirty();
    return stored(*target);
}

long differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // Through raw pointers: the tests are compiled without optimisation, where reading each element
    // through the vector is a call (most of the sanitizer build's time in the largest table).
    const std::uint32_t* pa = a.data();
    const std::uint32_t* pb = b.data();
    long n = 0;
    for (std::size_t i = 0, size = a.size(); i < size; ++i) n += pa[i] != pb[i];
    return n;
}

// A picture scaled by sx, sy, turned by deg degrees, then moved to tx, ty.
Matrix turned(double deg, double sx, double sy, double tx, double ty) {
    Matrix m;
    m.scale(sx, sy);
    m.rotate(deg * std::numbers::pi / 180);
    m.translate(tx, ty);
    return m;
}

struct CasePicture {
    int w, h;
    Content content;
};

// Calls check with the job of every case of the tables: each picture (made once, from seeds counted
// up from seed) through each matrix and clip, with every operator, alpha and sampling, under a trace
// that names the case. Stops at the first case whose check fails fatally.
template <class Check>
void forEachCase(std::span<const CasePicture> pictures, std::span<const Matrix> matrices,
                 std::span<const rt::Rectangle> clips, std::initializer_list<double> alphas,
                 std::uint32_t seed, Check check) {
    const cairo_operator_t ops[] = {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD, CAIRO_OPERATOR_SCREEN};
    for (const CasePicture& p : pictures) {
        auto src = mixedPicture(p.w, p.h, p.content, ++seed);
        for (std::size_t m = 0; m < matrices.size(); ++m)
            for (std::size_t clip = 0; clip < clips.size(); ++clip)
                for (cairo_operator_t op : ops)
                    for (double alpha : alphas)
                        for (bool bilinear : {false, true}) {
                            SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h) + " matrix " +
                                         std::to_string(m) + " clip " + std::to_string(clip) + " op " +
                                         std::to_string(op) + " alpha " + std::to_string(alpha) +
                                         (bilinear ? " bilinear" : " nearest"));
                            check(JobDraw{src.get(), matrices[m], clips[clip], alpha, op, bilinear,
                                          p.content == Content::Opaque});
                            if (::testing::Test::HasFatalFailure()) return;
                        }
    }
}

// The pixel steps come in a wide form (AVX-512 or AVX2, where the processor has them), a vector form (SSE2,
// four pixels at a time) and a plain one for processors without either; all must give the same bits for
// pictures of every width (odd ones and a single pixel) and content, turned (sampled nearest or bilinear),
// mirrored and shrunk as the battle's limbs are, partly outside the target or the clip, with every operator,
// opacity and sampling.
TEST(AffineBlit, VectorAndPlainStepsDrawTheSamePixels) {
    const CasePicture pictures[] = {
        {1, 1, Content::Mixed},    {2, 3, Content::Raw},     {5, 2, Content::Opaque}, {7, 9, Content::Mixed},
        {21, 13, Content::Opaque}, {38, 61, Content::Mixed}, {23, 17, Content::Raw}};
    const Matrix matrices[] = {
        Matrix(1, 0, 0, 1, 5, 9),
        Matrix(1, 0, 0, 1, 5.3, 9.7),
        Matrix(0.25, 0, 0, 0.25, 10.4, 7.6),
        turned(33, 0.25, 0.25, 20.3, 11.1),
        turned(-121, 0.27, 0.24, 30.6, 40.2),
        turned(90, -0.25, 0.25, 40.2, 20.7),
        Matrix(-0.26, 0, 0, 0.24, 40.7, 3.3),
        Matrix(0.5, 0, 0, -0.5, 60.2, 70.9),
        Matrix(2.53, 0, 0, 2.47, 3.1, 2.2),
        Matrix(1.21, 0.41, -0.69, 1.1, 25.1, 8.2),
        Matrix(3.01, 0, 0, 2.99, -20.1, 40.1),
        turned(7, 1.9, 1.7, -5.2, -3.9),
        turned(-17, 0.9, 1.3, 12.2, -6.4),
        turned(180, 1, 1, 50.5, 60.2),
    };
    const rt::Rectangle clips[] = {rt::Rectangle(0, 0, 64, 64), rt::Rectangle(7.5, 3, 13, 57)};
    forEachCase(pictures, matrices, clips, {1.0, 0.55, 0.03}, 1, [](JobDraw d) {
        const std::vector<std::uint32_t> wide = drawnByJob(d);
        d.steps = rt::PixelSteps::Avx2;
        const std::vector<std::uint32_t> avx2 = drawnByJob(d);
        d.steps = rt::PixelSteps::Sse2;
        const std::vector<std::uint32_t> vector = drawnByJob(d);
        d.steps = rt::PixelSteps::Plain;
        const std::vector<std::uint32_t> plain = drawnByJob(d);
        ASSERT_EQ(differing(vector, plain), 0) << "vector against plain";
        ASSERT_EQ(differing(wide, plain), 0) << "wide against plain";
        ASSERT_EQ(differing(avx2, plain), 0) << "AVX2 against plain";
    });
    RecordProperty("wide_steps", rt::wide512PixelSteps() ? "AVX-512 and AVX2"
                                 : rt::widePixelSteps()  ? "AVX2"
                                                         : "none on this processor");
}

// An unturned picture's rows share the source columns worked out once; they must give the bits that
// setting each row up on its own gives, drawn whole or in bands of a few rows, at the target's edges
// and the clip's, for negative and fractional offsets, flips, scales near 0 and odd widths.
TEST(AffineBlit, UnturnedRowsSharingTheirColumnsDrawTheSamePixels) {
    const CasePicture pictures[] = {{1, 1, Content::Mixed}, {2, 2, Content::Raw},
                                    {3, 7, Content::Mixed}, {9, 5, Content::Opaque},
                                    {17, 11, Content::Raw}, {40, 23, Content::Mixed}};
    const Matrix matrices[] = {
        Matrix(1, 0, 0, 1, 5.3, 9.7),          // fractional move
        Matrix(1, 0, 0, 1, -3.6, -2.2),        // off the top left edge
        Matrix(0.25, 0, 0, 0.25, 10.4, 7.6),   // the battle's shrinking
        Matrix(0.27, 0, 0, 0.23, 61.8, 62.9),  // off the bottom right edge
        Matrix(-0.26, 0, 0, 0.24, 40.7, 3.3),  // mirrored
        Matrix(0.5, 0, 0, -0.5, 30.2, 40.9),   // flipped
        Matrix(-1.7, 0, 0, -1.3, 50.5, 45.5),  // both, on pixel edges
        Matrix(2.53, 0, 0, 2.47, -7.1, 2.2),   // enlarged
        Matrix(0.01, 0, 0, 0.02, 20.5, 20.5),  // next to nothing
        Matrix(3.01, 0, 0, 2.99, -20.1, 40.1),
    };
    const rt::Rectangle clips[] = {rt::Rectangle(0, 0, 64, 64), rt::Rectangle(7.5, 3, 13, 57)};
    forEachCase(pictures, matrices, clips, {1.0, 0.55, 1 / 255.0}, 40, [](JobDraw d) {
        for (rt::PixelSteps steps : {rt::PixelSteps::Widest, rt::PixelSteps::Sse2, rt::PixelSteps::Plain}) {
            SCOPED_TRACE(steps == rt::PixelSteps::Plain  ? "plain"
                         : steps == rt::PixelSteps::Sse2 ? "vector"
                                                         : "wide");
            d.steps = steps;
            d.rowByRow = true;
            const std::vector<std::uint32_t> reference = drawnByJob(d);
            d.rowByRow = false;
            for (int band : {64, 3})
                ASSERT_EQ(differing(drawnByJob(d, band), reference), 0) << "bands of " << band;
        }
    });
}

// The same for a picture enlarged across a target wider than the rows' room kept on the stack (as a
// stage's layers are drawn across the screen), at its own size, mirrored, and enlarged a little or
// a lot, sampled nearest and bilinear, drawn whole and in bands.
TEST(AffineBlit, UnturnedRowsAcrossAWideTargetDrawTheSamePixels) {
    auto wide = [] {
        auto bd = std::make_shared<BitmapData>(1400, 24, true, 0xFF305070);
        bd->fillRect({0, 12, 1400, 12}, 0x60A04020);
        bd->fillRect({700, 0, 300, 24}, 0);
        return bd;
    };
    const Matrix matrices[] = {Matrix(1, 0, 0, 1, 3.3, 1.2), Matrix(1.3, 0, 0, 1.6, -2.4, 0.7),
                               Matrix(3.05, 0, 0, 2.9, -11.6, -3.3), Matrix(-2.6, 0, 0, 2.6, 1390.2, -1.1)};
    for (Content content : {Content::Mixed, Content::Opaque}) {
        auto src = mixedPicture(530, 9, content, 7);
        const bool opaque = content == Content::Opaque;
        for (const Matrix& m : matrices)
            for (cairo_operator_t op : {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD, CAIRO_OPERATOR_SCREEN})
                for (double alpha : {1.0, 0.55})
                    for (rt::PixelSteps steps : {rt::PixelSteps::Widest, rt::PixelSteps::Avx2,
                                                 rt::PixelSteps::Sse2, rt::PixelSteps::Plain})
                        for (bool bilinear : {false, true}) {
                            SCOPED_TRACE("matrix " + std::to_string(&m - matrices) + " op " +
                                         std::to_string(op) + " alpha " + std::to_string(alpha) + " steps " +
                                         std::to_string(static_cast<int>(steps)) +
                                         (opaque ? " opaque" : " mixed") +
                                         (bilinear ? " bilinear" : " nearest"));
                            JobDraw d{src.get(), m,     rt::Rectangle(0, 0, 1400, 24), alpha, op,
                                      bilinear,  opaque};
                            d.steps = steps;
                            d.rowByRow = true;
                            const std::vector<std::uint32_t> reference = drawnByJob(d, 64, wide());
                            d.rowByRow = false;
                            for (int band : {64, 5})
                                ASSERT_EQ(differing(drawnByJob(d, band, wide()), reference), 0)
                                    << "bands of " << band;
                        }
    }
}

// A turned picture's rows are set up in batches before they are drawn: drawn whole, in bands of a few
// rows, or one row at a time (a batch of one), the pixels are the same, for tall pictures (many
// batches) as for small ones, at the target's edges and in a narrow clip.
TEST(AffineBlit, TurnedRowsDrawTheSamePixelsInBatchesAsOneByOne) {
    const Matrix matrices[] = {turned(33, 0.25, 0.25, 20.3, 11.1), turned(-121, 1.9, 1.7, 40.6, 30.2),
                               turned(90, -2.5, 2.5, 70.2, -20.7), turned(7, 3.1, -2.9, -5.2, 10.1),
                               Matrix(1.21, 0.41, -0.69, 1.1, 25.1, 8.2)};
    const rt::Rectangle clips[] = {rt::Rectangle(0, 0, 64, 64), rt::Rectangle(7.5, 3, 13, 57)};
    std::uint32_t seed = 90;
    for (int w : {2, 9, 23}) {
        auto src = mixedPicture(w, 31, Content::Raw, ++seed);
        for (const Matrix& m : matrices) {
            for (const rt::Rectangle& clip : clips) {
                for (cairo_operator_t op : {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD, CAIRO_OPERATOR_SCREEN}) {
                    for (bool bilinear : {false, true}) {
                        SCOPED_TRACE(std::to_string(w) + " wide, matrix " + std::to_string(&m - matrices) +
                                     " clip " + std::to_string(&clip - clips) + " op " + std::to_string(op) +
                                     (bilinear ? " bilinear" : " nearest"));
                        const JobDraw d{src.get(), m, clip, 0.7, op, bilinear, false};
                        const std::vector<std::uint32_t> oneByOne = drawnByJob(d, 1);
                        for (int band : {64, 5})
                            ASSERT_EQ(differing(drawnByJob(d, band), oneByOne), 0) << "bands of " << band;
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// A turned picture's rows find their start (span and first position) in vector lanes; they must
// start where the plain steps start them, to the last bit of the position, for pictures of one to
// a few pixels as for larger ones, at many angles and scales (mirrored too), with offsets that put
// the picture across the target's edges, past them (nothing drawn) or far away.
TEST(AffineBlit, TurnedRowsStartWhereThePlainStepsStartThem) {
    struct Picture {
        int w, h;
    };
    const Picture pictures[] = {{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 2}, {9, 7}, {31, 5}};
    const double angles[] = {0.4, 13, 45, 89.7, 90, 135, 180.3, 233, 271, 359.9};
    const double scales[] = {0.25, 0.9, 2.7, -0.3};
    struct Offset {
        double x, y;
    };
    const Offset offsets[] = {{20.3, 18.7},  {-3.4, 30.1},  {61.2, 62.6},
                              {-40.5, 10.2}, {90.1, -50.3}, {1e7, 3.3}};
    std::uint32_t seed = 300;
    for (const Picture& p : pictures) {
        auto src = mixedPicture(p.w, p.h, Content::Raw, ++seed);
        for (double angle : angles) {
            for (double scale : scales) {
                for (const Offset& o : offsets) {
                    Matrix m;
                    m.scale(scale, std::abs(scale) * 1.1);
                    m.rotate(angle * std::numbers::pi / 180);
                    m.translate(o.x, o.y);
                    for (bool bilinear : {false, true}) {
                        SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h) + " angle " +
                                     std::to_string(angle) + " scale " + std::to_string(scale) + " offset " +
                                     std::to_string(o.x) + (bilinear ? " bilinear" : " nearest"));
                        JobDraw d{src.get(), m,    rt::Rectangle(0, 0, 64, 64), 0.8, CAIRO_OPERATOR_OVER,
                                  bilinear,  false};
                        const std::vector<std::uint32_t> vector = drawnByJob(d);
                        d.steps = rt::PixelSteps::Plain;
                        ASSERT_EQ(differing(vector, drawnByJob(d)), 0);
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// The wide steps (AVX2) mix and blend the bilinear samples inside a picture two or four pixels to a
// register and set up a batch's rows two at a time; the SSE2 steps kept for other processors must
// give the same bits. Drawn through both (and the plain steps) for many pictures placed at random:
// every size from a single pixel to wider than a row's groups, every content, turned at any angle,
// mirrored, shrunk as the limbs are and enlarged, across the target's edges and the clip's, with
// every operator and many opacities, in bands of odd heights so that rows pair up both ways.
TEST(AffineBlit, WideAndSse2StepsDrawTheSamePixelsForPicturesPlacedAtRandom) {
    if (!rt::widePixelSteps()) GTEST_SKIP() << "this processor has no AVX2";
    std::mt19937 random(55);
    auto uniform = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    auto whole = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const cairo_operator_t ops[] = {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD, CAIRO_OPERATOR_SCREEN};
    const Content contents[] = {Content::Opaque, Content::Mixed, Content::Raw};
    long drawnPixels = 0;
    for (int i = 0; i < 1000; ++i) {
        const int w = whole(0, 3) == 0 ? whole(1, 4) : whole(5, 90),
                  h = whole(0, 3) == 0 ? whole(1, 4) : whole(5, 90);
        const Content content = contents[whole(0, 2)];
        auto src = mixedPicture(w, h, content, 1000 + static_cast<std::uint32_t>(i));
        const double scale = whole(0, 2) == 0 ? uniform(0.6, 3.2) : uniform(0.08, 0.6);
        Matrix m;
        m.scale(whole(0, 3) == 0 ? -scale : scale, scale * uniform(0.8, 1.25));
        // A quarter unturned (the rows that share their columns), the rest at any angle.
        if (whole(0, 3) != 0) m.rotate(uniform(0, 2 * std::numbers::pi));
        m.translate(uniform(-20, 70), uniform(-20, 70));
        const double alphas[] = {1.0, 1.0, 254 / 255.0, 0.5, uniform(0, 1), 1 / 255.0};
        const double alpha = alphas[whole(0, 5)];
        const cairo_operator_t op = ops[whole(0, 2)];
        const rt::Rectangle clip =
            whole(0, 2) == 0 ? rt::Rectangle(whole(0, 20) + 0.5, whole(0, 20), whole(5, 44), whole(5, 44))
                             : rt::Rectangle(0, 0, 64, 64);
        const bool bilinear = whole(0, 4) != 0;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + std::to_string(w) + "x" + std::to_string(h) +
                     " op " + std::to_string(op) + " alpha " + std::to_string(alpha) +
                     (bilinear ? " bilinear" : " nearest"));
        JobDraw d{src.get(), m, clip, alpha, op, bilinear, content == Content::Opaque};
        const int band = whole(0, 1) == 0 ? 64 : whole(1, 9);
        const std::vector<std::uint32_t> wide = drawnByJob(d, band);
        d.steps = rt::PixelSteps::Avx2;
        const std::vector<std::uint32_t> avx2 = drawnByJob(d, band);
        d.steps = rt::PixelSteps::Sse2;
        const std::vector<std::uint32_t> sse2 = drawnByJob(d, band);
        d.steps = rt::PixelSteps::Plain;
        const std::vector<std::uint32_t> plain = drawnByJob(d, band);
        ASSERT_EQ(differing(wide, sse2), 0) << "wide against SSE2";
        ASSERT_EQ(differing(avx2, sse2), 0) << "AVX2 against SSE2";
        ASSERT_EQ(differing(sse2, plain), 0) << "SSE2 against plain";
        drawnPixels += differing(wide, stored(*background()));
    }
    // The cases draw: the comparison is not of untouched backgrounds.
    EXPECT_GT(drawnPixels, 100000);
}

}  // namespace

namespace {

// A wide target, with a translucent and an empty band under the pictures.
std::shared_ptr<BitmapData> wideTarget() {
    auto bd = std::make_shared<BitmapData>(420, 40, true, 0xFF305070);
    bd->fillRect({0, 20, 420, 20}, 0x60A04020);
    bd->fillRect({300, 0, 120, 40}, 0);
    return bd;
}

// The wide target's pixels after a picture is drawn on it through prepareAffineBlit with the given
// steps, its rows in bands of band rows.
std::vector<std::uint32_t> drawnWide(const JobDraw& d, int band) {
    const auto owner = wideTarget();
    BitmapData& target = *owner;
    rt::BlitJob job;
    const rt::BlitSetup setup =
        rt::prepareAffineBlit(target.surface(), d.clip, d.src->surface(), d.m, d.alpha, d.op, d.bilinear,
                              d.opaque, job, d.steps, d.rowByRow);
    EXPECT_NE(setup, rt::BlitSetup::Unsupported);
    if (setup == rt::BlitSetup::Ready)
        for (int y = 0; y < target.height(); y += band) job.draw(y, std::min(y + band, target.height()));
    target.markDirty();
    return stored(target);
}

// Unturned and turned pictures across a wide target, from a table: rows longer than a picture's
// columns fit on the stack, the last one to three samples of each row, the picture's first and last
// rows and columns, whole and half-pixel placements, mirrors, every opacity class and operator.
TEST(AffineBlit, WideAndSse2StepsDrawTheSamePixelsForATableOfPlacements) {
    if (!rt::widePixelSteps()) GTEST_SKIP() << "this processor has no AVX2";
    struct Placement {
        double sx, sy, deg, tx, ty;
    };
    const Placement placements[] = {
        {1, 1, 0, 3.25, 2.75},
        {1, 1, 0, 2.5, 1.5},
        {3.7, 1.3, 0, -7.4, 0.3},
        {-2.9, 1, 0, 390.2, 4.6},
        {1.03, -1.1, 0, 1, 37.2},
        {0.41, 0.6, 0, 5.5, 9},
        {2.5, 1.5, 7, 10.3, -3.1},
        {1.2, 1, 90, 41.7, -2.2},
        {2.9, 0.9, 181, 400, 30},
        {1.6, 2, -33, 20, 12},
        // Shrunk and turned as the battle's limbs are: rows of a few samples, a group of eight or two.
        {0.26, 0.25, 33, 60.3, 3.4},
        {-0.25, 0.27, 127, 200.6, 30.1},
        {0.49, 0.51, -71, 330.2, 8.8},
    };
    const cairo_operator_t ops[] = {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD, CAIRO_OPERATOR_SCREEN};
    const double alphas[] = {1.0, 254 / 255.0, 0.5, 1 / 255.0};
    // Picture sizes: the last samples of a row number 0 to 3 among them.
    const int sizes[][2] = {{113, 9}, {114, 7}, {115, 16}, {116, 5}, {2, 2}, {97, 2}, {46, 46}};
    const std::vector<std::uint32_t> untouched = stored(*wideTarget());
    long drawn = 0;
    std::uint32_t seed = 500;
    for (const auto& size : sizes) {
        for (Content content : {Content::Mixed, Content::Raw, Content::Opaque}) {
            auto src = mixedPicture(size[0], size[1], content, seed++);
            for (const Placement& p : placements) {
                for (cairo_operator_t op : ops) {
                    for (double alpha : alphas) {
                        for (bool bilinear : {true, false}) {
                            SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]) + " at " +
                                         std::to_string(p.sx) + "," + std::to_string(p.deg) + "," +
                                         std::to_string(p.tx) + " op " + std::to_string(op) + " alpha " +
                                         std::to_string(alpha) + (bilinear ? " bilinear" : " nearest"));
                            JobDraw d{src.get(),
                                      turned(p.deg, p.sx, p.sy, p.tx, p.ty),
                                      rt::Rectangle(0, 0, 420, 40),
                                      alpha,
                                      op,
                                      bilinear,
                                      content == Content::Opaque};
                            const std::vector<std::uint32_t> wide = drawnWide(d, 7);
                            d.steps = rt::PixelSteps::Avx2;
                            const std::vector<std::uint32_t> avx2 = drawnWide(d, 7);
                            d.steps = rt::PixelSteps::Sse2;
                            const std::vector<std::uint32_t> sse2 = drawnWide(d, 40);
                            ASSERT_EQ(differing(wide, sse2), 0) << "wide against SSE2";
                            ASSERT_EQ(differing(avx2, sse2), 0) << "AVX2 against SSE2";
                            drawn += differing(wide, untouched);
                        }
                    }
                }
            }
        }
    }
    // The cases draw: the comparison is not of untouched targets.
    EXPECT_GT(drawn, 1000000);
}

}  // namespace
