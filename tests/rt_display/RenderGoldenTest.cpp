// Rendering checked against golden pictures, plus exact pixel checks where the result is known.
#include <gtest/gtest.h>

#include <numbers>

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/filters/BlurFilter.h"
#include "rt/filters/ColorMatrixFilter.h"
#include "rt/filters/DropShadowFilter.h"
#include "rt/filters/GlowFilter.h"
#include "support/Golden.h"

namespace {

using namespace rt;

// A grey canvas with a light grid every 16 pixels, so placement can be read off the pictures.
std::shared_ptr<BitmapData> canvas(int w, int h) {
    // The fill is opaque, but the picture keeps its alpha channel: CopyPixelsWithAndWithoutMerge
    // expects an unmerged copy to leave a pixel of exactly 0 in it, a value that a picture without
    // alpha could not hold.
    auto bd = std::make_shared<BitmapData>(w, h, true, 0xFF404040);
    // Columns and rows 0, 16, 32 and so on carry the lighter grid colour. A check that expects
    // plain 0xFF404040 therefore has to sample off the grid, as (78, 38) does: 78 % 16 is 14 and
    // 38 % 16 is 6.
    for (int x = 0; x < w; x += 16) bd->fillRect({double(x), 0, 1, double(h)}, 0xFF585858);
    for (int y = 0; y < h; y += 16) bd->fillRect({0, double(y), double(w), 1}, 0xFF585858);
    return bd;
}

TEST(RenderGolden, MatrixOrder) {
    auto out = canvas(160, 96);
    auto f = golden::marker(24);
    Matrix translateThenScale;  // the move is doubled too: lands at (32, 16)
    translateThenScale.translate(16, 8);
    translateThenScale.scale(2, 2);
    Matrix scaleThenTranslate;  // lands at (96, 8)
    scaleThenTranslate.scale(2, 2);
    scaleThenTranslate.translate(96, 8);
    out->draw(*f, &translateThenScale);
    out->draw(*f, &scaleThenTranslate);
    // Both samples are the marker's pixel (4, 4) at double size, so 8 is added to each landing
    // corner: (40, 24) and (104, 16). If the later scale left the earlier move alone, the first
    // marker would start at (16, 8) instead of (32, 16).
    EXPECT_EQ(out->getPixel32(32 + 4 * 2, 16 + 4 * 2), 0xFFE02020u);
    EXPECT_EQ(out->getPixel32(96 + 4 * 2, 8 + 4 * 2), 0xFFE02020u);
    EXPECT_TRUE(golden::matches(*out, "display", "matrix_order"));
}

TEST(RenderGolden, MirroringAndRotationOnStage) {
    auto stage = std::make_shared<Stage>(160, 64);
    stage->color = 0x303050;
    auto f = golden::marker(24);
    // A negative scale flips the picture about its own origin, so the box grows backwards from x
    // or y. The second row starts at x 72 and covers 48 to 72; the third starts at y 56 and covers
    // 32 to 56. The rotated fourth has no pixel check and rests on the golden picture.
    const struct {
        double x, y, sx, sy, rot;
    } placements[] = {{8, 8, 1, 1, 0}, {72, 8, -1, 1, 0}, {80, 56, 1, -1, 0}, {120, 20, 1, 1, 90}};
    for (const auto& p : placements) {
        auto b = std::make_shared<Bitmap>(f);
        b->setX(p.x);
        b->setY(p.y);
        b->setScaleX(p.sx);
        b->setScaleY(p.sy);
        b->setRotation(p.rot);
        stage->addChild(b);
    }
    BitmapData out(160, 64);
    stage->render(out);
    // Mirrored horizontally: the stem is at the right of the box that ends at x 72.
    EXPECT_EQ(out.getPixel32(72 - 4, 12), 0xFFE02020u);
    // Column 49 is the far end of the mirrored box: 72 - 49.5 is 22.5, so it shows the marker's
    // column 22, which is clear in this row and lets the stage colour through. An unmirrored
    // marker would have its stem near this side.
    EXPECT_EQ(out.getPixel32(48 + 1, 12), 0xFF303050u);
    // Mirrored vertically: the top bar is at the bottom.
    EXPECT_EQ(out.getPixel32(90, 56 - 4), 0xFF20C020u);
    EXPECT_TRUE(golden::matches(out, "display", "mirror_rotate"));
}

TEST(RenderGolden, ColorTransforms) {
    auto out = canvas(128, 48);
    auto f = golden::marker(32);
    // One matrix is moved on for each drawing, so the offsets add up: x is 4, then 44, then 84.
    // The marker is 32 wide, which leaves 8 clear columns between neighbours.
    Matrix m;
    m.translate(4, 8);
    out->draw(*f, &m);
    ColorTransform tint;
    // setColor replaces the picture's colour instead of scaling it, which is why the check below
    // expects exactly FFD040 on a pixel that is red in the marker.
    tint.setColor(0xFFD040);
    m.translate(40, 0);
    out->draw(*f, &m, &tint);
    // The four multipliers come first (red, green, blue, alpha), then the four offsets. Red is
    // kept and raised by 60, green and blue drop to 0.3, and alpha is halved, so the grid shows
    // through.
    ColorTransform halfRed(1, 0.3, 0.3, 0.5, 60, 0, 0, 0);
    m.translate(40, 0);
    out->draw(*f, &m, &halfRed);
    EXPECT_EQ(out->getPixel32(44 + 4, 8 + 10), 0xFFFFD040u);
    // Through the display list: a sprite's colour transform reaches its children.
    auto stage = std::make_shared<Stage>(128, 48);
    auto holder = std::make_shared<Sprite>();
    ColorTransform invert(-1, -1, -1, 1, 255, 255, 255, 0);
    holder->setColorTransform(invert);
    auto b = std::make_shared<Bitmap>(f);
    holder->addChild(b);
    stage->addChild(holder);
    BitmapData staged(128, 48);
    stage->render(staged);
    // The marker is E02020 here. Each channel becomes 255 minus itself, so E0 gives 1F and 20
    // gives DF, while alpha keeps its multiplier of 1. The transform is set on the holder alone,
    // so the child can only have got it from its parent.
    EXPECT_EQ(staged.getPixel32(4, 10), 0xFF1FDFDFu);
    EXPECT_TRUE(golden::matches(*out, "display", "color_transform"));
    EXPECT_TRUE(golden::matches(staged, "display", "color_transform_stage"));
}

// One row of the filter table. The name is both the trace label and the name of the golden
// picture, so renaming a row means renaming its picture. The filter is built by a function, so it
// is made only when its row runs.
struct FilterCase {
    const char* name;
    std::function<std::shared_ptr<BitmapFilter>()> make;
};

TEST(RenderGolden, EachFilter) {
    const FilterCase cases[] = {
        {"filter_blur", [] { return std::make_shared<BlurFilter>(8, 8, 1); }},
        {"filter_blur_q3", [] { return std::make_shared<BlurFilter>(6, 2, 3); }},
        {"filter_glow", [] { return std::make_shared<GlowFilter>(0xFFFF00, 1, 8, 8, 2, 2); }},
        {"filter_glow_strong",  // the outline glow used on marked limbs
         [] { return std::make_shared<GlowFilter>(0x0000FF, 1, 5, 5, 50, 1); }},
        {"filter_glow_inner", [] { return std::make_shared<GlowFilter>(0xFFFFFF, 1, 4, 4, 1, 1, true); }},
        {"filter_glow_knockout",
         [] { return std::make_shared<GlowFilter>(0x00FFFF, 1, 8, 8, 2, 2, false, true); }},
        {"filter_shadow",
         [] { return std::make_shared<DropShadowFilter>(6, 45, 0x000000, 0.8, 4, 4, 1, 2); }},
        {"filter_shadow_hidden",
         [] {
             return std::make_shared<DropShadowFilter>(6, 135, 0xFF00FF, 1, 4, 4, 1, 2, false, false, true);
         }},
        {"filter_text_outline",  // distance 0: a shadow used as an outline glow
         [] { return std::make_shared<DropShadowFilter>(0, 45, 0x000000, 1, 3, 3, 4, 1); }},
        {"filter_color_matrix",  // greyscale
         [] {
             // Four rows of five values, one row per output channel. The first three rows are the
             // same, which makes red, green and blue equal; their weights add up to 1 (0.3 + 0.59
             // + 0.11), so white stays white. The last row passes alpha through unchanged.
             return std::make_shared<ColorMatrixFilter>(std::vector<double>{
                 0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0, 0, 0, 1, 0});
         }},
    };
    auto f = golden::marker(32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = c.make();
        // Through applyFilter ...
        auto out = canvas(112, 56);
        // The marker is 32 wide and lands at (8, 8) in a 48 x 48 picture, which leaves a clear
        // margin of 8 pixels on every side for what a filter spreads beyond the source.
        auto work = std::make_shared<BitmapData>(48, 48, true, 0);
        work->applyFilter(*f, f->rect(), {8, 8}, *filter);
        Matrix m;
        m.translate(4, 4);
        out->draw(*work, &m);
        // ... and on the display list, through BitmapData::draw of a filtered bitmap.
        auto bm = std::make_shared<Bitmap>(f);
        bm->setFilters({filter});
        // The matrix now stands at (60, 12). The first marker sits at 4 + 8 = 12 in both
        // directions, so both results are on the same row, 48 pixels apart, and can be compared by
        // eye in one golden picture.
        m.translate(56, 8);
        out->draw(*bm, &m);
        EXPECT_TRUE(golden::matches(*out, "display", c.name));
    }
}

TEST(RenderGolden, AddAndScreenBlends) {
    auto stage = std::make_shared<Stage>(128, 64);
    auto ground = std::make_shared<Shape>();
    // The ground has two colours, split at y 32 where the discs have their centres, so each blend
    // mode is seen over a grey and over a blue within one disc.
    ground->graphics().beginFill(0x404040);
    ground->graphics().drawRect(0, 0, 128, 32);
    ground->graphics().beginFill(0x2060A0);
    ground->graphics().drawRect(0, 32, 128, 32);
    stage->addChild(ground);
    // Every disc has the same colour, radius and height and differs only in place and mode. With
    // radius 20 and centres 40 apart the discs touch but do not overlap, so no disc blends with
    // another.
    auto disc = [](double x, BlendMode mode) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0x806040);
        s->graphics().drawCircle(0, 0, 20);
        s->setX(x);
        s->setY(32);
        s->setBlendMode(mode);
        return s;
    };
    stage->addChild(disc(24, BlendMode::Normal));
    stage->addChild(disc(64, BlendMode::Add));
    stage->addChild(disc(104, BlendMode::Screen));
    BitmapData out(128, 64);
    stage->render(out);
    EXPECT_EQ(out.getPixel32(24, 28), 0xFF806040u);
    EXPECT_EQ(out.getPixel32(64, 28), 0xFFC0A080u) << "0x40 + 0x80, 0x40 + 0x60, 0x40 + 0x40";
    // The same disc over the lower half of the ground: 20 + 80 is A0, 60 + 60 is C0 and A0 + 40 is
    // E0.
    EXPECT_EQ(out.getPixel32(64, 40), 0xFFA0C0E0u);
    // screen: 1 - (1 - a)(1 - b); 0x40 and 0x80 give 0xA0.
    std::uint32_t sc = out.getPixel32(104, 28);
    // One step of tolerance leaves room for rounding: 255 - 191 * 127 / 255 is about 159.9. Only
    // red is checked by number; the other channels rest on the golden picture.
    EXPECT_NEAR(int((sc >> 16) & 0xFF), 0xA0, 1);
    EXPECT_TRUE(golden::matches(out, "display", "blend_add_screen"));

    // BitmapData::draw with a blend mode, and a blended container composes as one group.
    auto target = std::make_shared<BitmapData>(4, 1, true, 0xFF404040);
    auto src = std::make_shared<BitmapData>(4, 1, true, 0xFF202020);
    target->draw(*src, nullptr, nullptr, BlendMode::Add);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF606060u);
    // The children are composed with each other first, and only the result is added to the stage:
    // 40 + 20 is 60. If each child were added on its own, the pixel would be 40 + 20 + 20, that is
    // 80.
    auto group = std::make_shared<Sprite>();
    auto first = std::make_shared<Bitmap>(src);
    auto second = std::make_shared<Bitmap>(src);
    group->addChild(first);
    group->addChild(second);
    group->setBlendMode(BlendMode::Add);
    auto onStage = std::make_shared<Stage>(4, 1);
    onStage->color = 0x404040;
    onStage->addChild(group);
    BitmapData px(4, 1);
    onStage->render(px);
    EXPECT_EQ(px.getPixel32(0, 0), 0xFF606060u)
        << "the opaque second child covers the first inside the group";
}

TEST(RenderGolden, CopyPixelsWithAndWithoutMerge) {
    auto out = canvas(128, 48);
    auto f = golden::marker(32);
    // The alpha is halved in a copy, because the marker itself is needed at full strength for the
    // masked copy further down.
    auto glassy = std::make_shared<BitmapData>(32, 32, true, 0x00000000);
    glassy->copyPixels(*f, f->rect(), {0, 0});
    glassy->colorTransform(glassy->rect(), ColorTransform(1, 1, 1, 0.5));
    out->copyPixels(*glassy, glassy->rect(), {8, 8});
    // The last argument turns merging on: the half-clear picture is laid over the canvas instead
    // of replacing its pixels, alpha included.
    out->copyPixels(*glassy, glassy->rect(), {48, 8}, nullptr, {}, true);
    // The mask is opaque but only 16 columns wide against the marker's 32, so the golden picture
    // also records how a copy treats the columns beyond the mask.
    auto mask = std::make_shared<BitmapData>(16, 32, true, 0xFF000000);
    out->copyPixels(*f, f->rect(), {88, 8}, mask.get(), {0, 0}, true);
    // Replaced: the canvas shows nothing of its grey where the picture is transparent.
    EXPECT_EQ(out->getPixel32(8 + 30, 8 + 30), 0u);
    EXPECT_EQ(out->getPixel32(48 + 30, 8 + 30), 0xFF404040u);
    EXPECT_TRUE(golden::matches(*out, "display", "copy_pixels"));
}

TEST(RenderGolden, DrawWithClipAndSmoothing) {
    auto out = canvas(128, 64);
    // Each cell is 2 source pixels wide, so at scale 12 a cell covers 24 pixels. The first edge
    // lies between offsets 23 and 24, the two columns sampled below.
    auto small = golden::checker(2, 0xFFFFFFFF, 0xFF202080);
    Matrix m;
    m.scale(12, 12);
    m.translate(8, 8);
    out->draw(*small, &m, nullptr, BlendMode::Normal, nullptr, false);
    m.translate(64, 0);
    // The second drawing starts at (72, 8), and the clip begins 8 rows lower. Pixel (75, 10) is
    // therefore inside the picture but outside the clip, and must still show the canvas.
    Rectangle clip(72, 16, 40, 32);
    out->draw(*small, &m, nullptr, BlendMode::Normal, &clip, true);
    EXPECT_EQ(out->getPixel32(8 + 23, 8 + 10), 0xFFFFFFFFu) << "no smoothing: hard cell edge";
    EXPECT_EQ(out->getPixel32(8 + 24, 8 + 10), 0xFF202080u);
    EXPECT_EQ(out->getPixel32(75, 10), 0xFF404040u) << "outside the clip";
    // This is the first column past the cell edge and inside the clip. Without smoothing it would
    // be pure 202080, as in the drawing on the left.
    std::uint32_t mid = out->getPixel32(72 + 24, 20);
    EXPECT_NE(mid, 0xFFFFFFFFu) << "smoothing blends across the cell edge";
    EXPECT_NE(mid, 0xFF202080u);
    EXPECT_TRUE(golden::matches(*out, "display", "draw_clip_smoothing"));
}

TEST(RenderGolden, GradientFills) {
    auto stage = std::make_shared<Stage>(160, 64);
    auto s = std::make_shared<Shape>();
    Matrix box;
    // The gradient box matches the rectangle drawn next, so the whole ramp from red to blue fits
    // in it. At x 9 and x 70 the samples are about 2 percent from either end, which puts their
    // main channel near 249, above the limit of F0.
    box.createGradientBox(64, 48, 0, 8, 8);
    s->graphics().beginGradientFill(GradientType::Linear, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, box);
    s->graphics().drawRect(8, 8, 64, 48);
    s->graphics().endFill();
    Matrix turned;
    // The box is 64 x 48 at (80, 8), so its centre is (112, 32), the pixel sampled below. The last
    // colour stop has alpha 0, so the fill fades into the stage colour.
    turned.createGradientBox(64, 48, std::numbers::pi / 2, 80, 8);
    s->graphics().beginGradientFill(GradientType::Radial, {0xFFFFFF, 0x00FF00, 0x000000}, {1, 1, 0},
                                    {0, 128, 255}, turned);
    s->graphics().drawRect(80, 8, 64, 48);
    s->graphics().endFill();
    stage->addChild(s);
    // The colour is set after the children are added and still counts, because it is read when the
    // stage is rendered.
    stage->color = 0x808080;
    BitmapData out(160, 64);
    stage->render(out);
    std::uint32_t left = out.getPixel32(9, 30), right = out.getPixel32(70, 30);
    EXPECT_GT((left >> 16) & 0xFF, 0xF0u);
    EXPECT_GT(right & 0xFF, 0xF0u);
    EXPECT_GT((out.getPixel32(112, 32) >> 8) & 0xFF, 0xF0u) << "radial centre is white";
    EXPECT_TRUE(golden::matches(out, "display", "gradient_fills"));
}

TEST(RenderGolden, RoundedRectanglesAndLines) {
    auto stage = std::make_shared<Stage>(160, 64);
    stage->color = 0x202020;
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    g.lineStyle(3, 0xFFFFFF, 1);
    g.beginFill(0x3070C0);
    g.drawRoundRect(8, 8, 64, 48, 24);
    g.endFill();
    g.lineStyle(0, 0xFFD000);
    g.beginFill(0xC03030, 0.7);
    g.drawRoundRect(84, 8, 68, 48, 40, 16);
    g.endFill();
    g.lineStyle();
    g.beginFill(0x000000);
    // Both circles have to stay within one beginFill and endFill pair: the hole comes from their
    // paths overlapping in a single fill. With a fill of its own, the inner circle would be
    // painted black as well.
    g.drawCircle(118, 32, 6);  // a hole where fills overlap (even-odd)
    g.drawCircle(118, 32, 3);
    g.endFill();
    stage->addChild(s);
    BitmapData out(160, 64);
    stage->render(out);
    EXPECT_EQ(out.getPixel32(40, 32), 0xFF3070C0u);
    // (9, 9) lies inside the plain rectangle, which starts at (8, 8), so only the rounding can
    // leave it in the stage colour.
    EXPECT_EQ(out.getPixel32(9, 9), 0xFF202020u) << "the rounded corner leaves the background";
    EXPECT_NE(out.getPixel32(118, 32), 0xFF000000u) << "even-odd: the inner circle is a hole";
    EXPECT_TRUE(golden::matches(out, "display", "round_rect"));
}

TEST(Render, AlphaNestingCullingAndInvisibility) {
    auto stage = std::make_shared<Stage>(32, 8);
    stage->color = 0x000000;
    // All four bitmaps share this one picture, each showing it under a different condition, so
    // disposing it later empties them all at once.
    auto white = std::make_shared<BitmapData>(8, 8, true, 0xFFFFFFFF);
    auto holder = std::make_shared<Sprite>();
    holder->setAlpha(0.5);
    auto child = std::make_shared<Bitmap>(white);
    child->setAlpha(0.5);
    holder->addChild(child);
    stage->addChild(holder);
    auto hidden = std::make_shared<Bitmap>(white);
    hidden->setX(8);
    hidden->setVisible(false);
    stage->addChild(hidden);
    auto clear = std::make_shared<Bitmap>(white);
    clear->setX(16);
    clear->setAlpha(0);
    stage->addChild(clear);
    auto far = std::make_shared<Bitmap>(white);
    far->setX(5000);
    stage->addChild(far);
    BitmapData out(32, 8);
    stage->render(out);
    // 0.5 * 0.5 is 0.25, and a quarter of 255 over black is about 64. Applying only one of the two
    // alphas would give about 128.
    EXPECT_NEAR(int(out.getPixel32(2, 2) & 0xFF), 64, 1) << "alpha multiplies down the tree";
    EXPECT_EQ(out.getPixel32(10, 2), 0xFF000000u);
    EXPECT_EQ(out.getPixel32(18, 2), 0xFF000000u);

    // draw() ignores the source's own placement, alpha and visibility.
    hidden->setAlpha(0.1);
    BitmapData target(16, 8, true, 0);
    // The bitmap is placed at x 8, invisible and nearly clear, yet its picture has to land at (0,
    // 0) in full white. Pixel (9, 0) would be white if the placement had been used.
    target.draw(*hidden);
    EXPECT_EQ(target.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(target.getPixel32(9, 0), 0u);
    // A disposed or removed picture simply draws nothing.
    white->dispose();
    EXPECT_NO_THROW(stage->render(out));
    // The same frame held grey 64 here from the first rendering, so black also shows that each
    // rendering paints the background anew.
    EXPECT_EQ(out.getPixel32(2, 2), 0xFF000000u);
}

TEST(Render, PixelSnappingAndViewScale) {
    auto stage = std::make_shared<Stage>(16, 16);
    stage->color = 0;
    auto dot = std::make_shared<BitmapData>(2, 2, true, 0xFFFFFFFF);
    auto b = std::make_shared<Bitmap>(dot);
    b->setX(3.4);
    b->setY(3.6);
    stage->addChild(b);
    BitmapData out(32, 32);
    Matrix view;
    view.scale(2, 2);  // the window shows the stage at twice its size
    stage->render(out, view);
    // Under the view the corner is at (6.8, 7.2) and the picture is 4 pixels wide, so it covers
    // pixels 7 to 10. Rounding to (3, 4) before the view would start it at (6, 8) and leave (7, 7)
    // black.
    EXPECT_EQ(out.getPixel32(7, 7), 0xFFFFFFFFu);
    EXPECT_EQ(out.getPixel32(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(out.getPixel32(5, 5), 0xFF000000u);
    BitmapData one(16, 16);
    stage->render(one);
    // 3.4 rounds down to 3 and 3.6 rounds up to 4, so the 2 x 2 dot covers (3, 4) to (4, 5).
    EXPECT_EQ(one.getPixel32(3, 4), 0xFFFFFFFFu) << "auto snapping rounds to whole pixels";
    EXPECT_EQ(one.getPixel32(4, 5), 0xFFFFFFFFu);
    EXPECT_EQ(one.getPixel32(5, 5), 0xFF000000u);
}

}  // namespace

namespace {

using namespace rt;

TEST(Render, LowQualityDrawsWithoutSmoothing) {
    auto stage = std::make_shared<Stage>(16, 4);
    stage->color = 0;
    auto b = std::make_shared<Bitmap>(golden::checker(1, 0xFFFFFFFF, 0xFF000000));
    b->setSmoothing(true);
    // A cell is 4.1 pixels wide, so the first edge falls inside column 4. The bitmap asks for
    // smoothing itself, which leaves the stage quality as the only thing that changes between the
    // two renderings.
    b->setScaleX(4.1);
    b->setScaleY(1.9);
    stage->addChild(b);
    BitmapData out(16, 4);
    stage->quality = StageQuality::LOW;
    stage->render(out);
    for (int x = 0; x < 8; ++x) {
        std::uint32_t p = out.getPixel32(x, 0);
        EXPECT_TRUE(p == 0xFFFFFFFFu || p == 0xFF000000u) << x << ": only the picture's own colours";
    }
    stage->quality = "HIGH";
    stage->render(out);
    std::uint32_t mid = out.getPixel32(4, 0);
    EXPECT_TRUE(mid != 0xFFFFFFFFu && mid != 0xFF000000u) << "smoothing blends at high quality";
}

TEST(Render, FiltersOnAContainerAndOffScreenGlow) {
    auto stage = std::make_shared<Stage>(40, 20);
    stage->color = 0x000000;
    auto group = std::make_shared<Sprite>();
    auto a = std::make_shared<Shape>();
    a->graphics().beginFill(0xFFFFFF);
    a->graphics().drawRect(10, 5, 4, 10);
    auto b = std::make_shared<Shape>();
    b->graphics().beginFill(0xFFFFFF);
    b->graphics().drawRect(20, 5, 4, 10);
    group->addChild(a);
    group->addChild(b);
    // The blur is set on the group, not on its children. The gap between them runs from x 14 to
    // 20, and its middle is sampled; each child is only 4 wide, less than the blur, so even its
    // centre must lose brightness.
    group->setFilters({std::make_shared<BlurFilter>(6, 6, 2)});
    stage->addChild(group);
    // Entirely left of the stage, but its glow reaches in.
    auto outside = std::make_shared<Shape>();
    // The rectangle ends at x -2, so a test of its bare bounds against the stage would skip it.
    // The bounds have to include the spread of the glow. The glow is pure red, so blue at the edge
    // must stay 0.
    outside->graphics().beginFill(0xFFFFFF);
    outside->graphics().drawRect(-6, 5, 4, 10);
    outside->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1, 10, 10, 3, 2)});
    stage->addChild(outside);
    BitmapData out(40, 20);
    stage->render(out);
    std::uint32_t between = out.getPixel32(17, 10);
    EXPECT_GT(between & 0xFF, 0u) << "the blur of the group spreads between its children";
    EXPECT_LT(out.getPixel32(12, 10) & 0xFF, 0xFFu) << "and softens them";
    EXPECT_GT((out.getPixel32(0, 10) >> 16) & 0xFF, 0u) << "off-screen glow reaches the edge";
    EXPECT_EQ(out.getPixel32(0, 10) & 0xFF, 0u);
}

}  // namespace

namespace {

// A picture with a pattern in every pixel; opaque or with see-through parts.
std::shared_ptr<BitmapData> pattern(int w, int h, bool transparent, std::uint32_t seed) {
    auto bd = std::make_shared<BitmapData>(w, h, transparent, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The product is unsigned and wraps, so the same size and seed give the same pixels
            // every time. The comparisons below depend on this, because they build each scene
            // twice.
            std::uint32_t v = (static_cast<std::uint32_t>(x * 7 + y * 13) * 2654435761u) ^ seed;
            // Every third diagonal is fully clear; elsewhere v >> 25 is 0 to 127, which makes
            // alpha 80 to FF.
            const std::uint32_t alpha = transparent ? ((x + y) % 3 == 0 ? 0 : 0x80 + (v >> 25)) : 0xFF;
            bd->setPixel32(x, y, (alpha << 24) | (v & 0xFFFFFF));
        }
    return bd;
}

}  // namespace

// An opaque picture over much of the stage hides what lies below it, which the stage then draws only
// around it: the frame must come out exactly as when everything is drawn whole. The same scene is
// drawn with the cover's picture marked see-through (same pixels, so nothing is left out) for the
// expected frame.
TEST(Render, AnOpaqueCoverLeavesTheFrameAsIfEverythingBelowItWereDrawn) {
    struct Case {
        const char* quality;
        Matrix view;
        double coverX, coverY, coverScale;
    };
    // The covers leave different borders. The first spans 82.2 x 54.8 from (12.3, 9.6), leaving
    // strips at the top, left and right. The third spans 99 x 66 from (0.5, -4.5) after the view,
    // leaving the lowest rows and part of column 0.
    const Case cases[] = {
        {"low", Matrix(), 12.3, 9.6, 1.37},
        {"high", Matrix(), 12.3, 9.6, 1.37},
        {"high", Matrix(0.75, 0, 0, 0.75, 3.5, -2.25), -4, -3, 2.2},
        {"low", Matrix(), 0, 0, 1.0004},  // snapped to its own size
        {"low", Matrix(), -10, -10, 3},   // the whole stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quality) + " cover at " + std::to_string(c.coverX) + " scale " +
                     std::to_string(c.coverScale));
        // Builds everything anew for each call, so the two frames share no picture or stage; the
        // flag must stay the only difference between them. The order of addChild is the drawing
        // order: three things below the cover and one above it.
        auto scene = [&c](bool coverOpaque) {
            auto stage = std::make_shared<Stage>(96, 64);
            stage->color = 0x336699;
            stage->quality = c.quality;
            auto below = std::make_shared<Bitmap>(pattern(40, 30, true, 1), PixelSnapping::Auto, true);
            below->setX(5.5);
            below->setY(7.25);
            below->setScaleX(1.8);
            below->setRotation(10);
            stage->addChild(below);
            auto added = std::make_shared<Bitmap>(pattern(70, 20, true, 2), PixelSnapping::Auto, true);
            added->setBlendMode(BlendMode::Add);
            added->setAlpha(0.6);
            added->setY(30);
            added->setScaleX(1.5);  // across the whole stage, under every band
            stage->addChild(added);
            auto blurred = std::make_shared<Shape>();  // drawn whole: its blur reads beyond any band
            blurred->graphics().beginFill(0xFFCC00, 1);
            blurred->graphics().drawCircle(20, 40, 14);
            blurred->setFilters({std::make_shared<BlurFilter>(6, 6, 1)});
            stage->addChild(blurred);
            auto coverData = pattern(60, 40, false, 3);
            // Copies the same opaque pixels into a picture that has an alpha channel, so only its
            // marking differs.
            if (!coverOpaque) {
                auto same = std::make_shared<BitmapData>(60, 40, true, 0);
                same->copyPixels(*coverData, coverData->rect(), Point(0, 0));
                coverData = same;
            }
            auto cover = std::make_shared<Bitmap>(coverData, PixelSnapping::Auto, true);
            cover->setX(c.coverX);
            cover->setY(c.coverY);
            cover->setScaleX(c.coverScale);
            cover->setScaleY(c.coverScale);
            stage->addChild(cover);
            auto above = std::make_shared<Bitmap>(pattern(30, 30, true, 4), PixelSnapping::Auto, true);
            above->setX(50);
            above->setY(20);
            stage->addChild(above);
            auto out = std::make_shared<BitmapData>(96, 64, false, 0);
            stage->render(*out, c.view);
            return out;
        };
        auto withCover = scene(true);
        auto whole = scene(false);
        // Mismatches are counted, so a broken frame gives one failure with its extent instead of
        // thousands. The comparison is exact, with no tolerance.
        int different = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x)
                if (withCover->getPixel32(x, y) != whole->getPixel32(x, y)) ++different;
        EXPECT_EQ(different, 0);
    }
}

// Opaque pictures just below and just above a quarter of the stage, over a see-through one: the one
// below a quarter is drawn as any picture, the one above hides what lies below it; either way the
// frame is the one drawn with the picture marked see-through.
TEST(Render, AnOpaquePictureCoversOnlyFromAQuarterOfTheStage) {
    // A quarter of the stage is 96 * 64 / 4 = 1536 pixels. 43 x 27 is 1161, below it, and 67 x 43
    // is 2881, above it. Counted with its edges, the smaller picture would be 48 x 32, exactly
    // 1536.
    for (const double scale : {0.8, 1.2}) {  // 43 x 27 and 67 x 43 pixels inside the edges
        SCOPED_TRACE("scale " + std::to_string(scale));
        auto scene = [scale](bool opaque) {
            auto stage = std::make_shared<Stage>(96, 64);
            stage->color = 0x204060;
            auto below = std::make_shared<Bitmap>(pattern(50, 40, true, 5), PixelSnapping::Auto, true);
            below->setX(8.5);
            below->setY(4.25);
            below->setRotation(-7);
            stage->addChild(below);
            auto data = pattern(60, 40, false, 6);
            if (!opaque) {
                auto same = std::make_shared<BitmapData>(60, 40, true, 0);
                same->copyPixels(*data, data->rect(), Point(0, 0));
                data = same;
            }
            auto picture = std::make_shared<Bitmap>(data, PixelSnapping::Auto, true);
            picture->setX(10.4);
            picture->setY(6.7);
            picture->setScaleX(scale);
            picture->setScaleY(scale);
            stage->addChild(picture);
            // Each is 12 x 9, or 108 pixels, far below the quarter.
            for (int i = 0; i < 3; ++i) {  // small opaque pictures above, none of them a cover
                auto small =
                    std::make_shared<Bitmap>(pattern(12, 9, false, 7 + i), PixelSnapping::Auto, true);
                small->setX(20.0 + 25 * i);
                small->setY(40.5);
                stage->addChild(small);
            }
            auto out = std::make_shared<BitmapData>(96, 64, false, 0);
            stage->render(*out);
            return out;
        };
        auto covered = scene(true);
        auto whole = scene(false);
        int different = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x)
                if (covered->getPixel32(x, y) != whole->getPixel32(x, y)) ++different;
        EXPECT_EQ(different, 0);
    }
}
