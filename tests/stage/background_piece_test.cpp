// Background pieces: where a piece lands through the display pool and in full- and half-size
// canvases, when it is left out as outside the view, and the half-size copy it keeps.
#include "Data/DisplayPool.h"
#include "Data/G.h"
#include "Game/objects/ObjBg.h"
#include "Game/world/World.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "stage/StageFixture.h"
#include "support/Golden.h"

namespace stage {
namespace {

using Game::ObjBg;
using Game::World;

class BackgroundPiece : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        G::bm.clear();
        for (int k = 0; k < 3; ++k) G::bm.push_back(std::make_shared<rt::Bitmap>());
        G::bm_i = 0;
        G::bg_r = 2;
        view(0, 0, 1000, 1000, 1);
    }
    void TearDown() override {
        G::bm.clear();
        G::bm_i = 0;
        G::bg_r = 2;
        StageTest::TearDown();
    }
    void view(double x, double y, double x2, double y2, double scale) {
        world.sclX = x;
        world.sclY = y;
        world.sclX2 = x2;
        world.sclY2 = y2;
        world.scale = scale;
    }
    ObjBg& piece(double x, double y, int w = 20, int h = 10, bool transparent = true) {
        ObjBg& p = world.NewObjBg(std::make_shared<rt::BitmapData>(w, h, transparent, 0xFF3080C0));
        p.x = x;
        p.y = y;
        return p;
    }
    World world;
};

TEST_F(BackgroundPiece, APieceIsAPlainObjectOfItsKind) {
    ObjBg& p = piece(0, 0);
    EXPECT_EQ(p.type, Spt::OBJBG);
    EXPECT_EQ(p.id, "");
    EXPECT_EQ(p.spt, nullptr);
    EXPECT_EQ(world.registry().back(), &p);
    p.x = 40;
    p.Run();  // never moves
    EXPECT_EQ(p.x, 40);
    p.ReleaseAll();
    EXPECT_EQ(p.bm, nullptr);
    EXPECT_EQ(p.world, nullptr);
}

// Culling: the picture covers w x h pixels of 2 x bg_r world units on the stage, 2 in a canvas.
TEST_F(BackgroundPiece, PiecesOutsideTheViewAreLeftOut) {
    view(100, 50, 500, 300, 1);
    struct Case {
        double x, y;
        bool shown;
        const char* what;
    };
    // A 20 x 10 picture spans 80 x 40 world units on the stage (bg_r 2).
    const Case cases[] = {
        {500, 100, true, "left edge on the view's right edge"},
        {501, 100, false, "right of the view"},
        {20, 100, true, "right edge on the view's left edge"},
        {19, 100, false, "left of the view"},
        {200, 300, true, "top on the view's bottom"},
        {200, 301, false, "below the view"},
        {200, 10, true, "bottom on the view's top"},
        {200, 9, false, "above the view"},
    };
    for (const Case& c : cases) {
        G::bm_i = 0;
        piece(c.x, c.y).DrawCombinedOnStage();
        EXPECT_EQ(G::bm_i, c.shown ? 1 : 0) << c.what;
    }
    // In a canvas the same picture spans 40 x 20 units.
    auto canvas = std::make_shared<rt::BitmapData>(400, 250, true, 0);
    piece(59, 100).Draw(*canvas);
    EXPECT_EQ(golden::inkPixels(*canvas), 0);
    piece(61, 100).Draw(*canvas);
    EXPECT_GT(golden::inkPixels(*canvas), 0);
}

// A picture pixel (px, py) lands at ((2 bg_r px + x - sclX) scale, (2 bg_r py + y - sclY) scale).
TEST_F(BackgroundPiece, ThePoolShowsThePictureAtItsPlace) {
    struct Case {
        double bg_r, scale, sclX, sclY, x, y;
    };
    for (const Case& c :
         {Case{2, 1, 0, 0, 100, 40}, Case{2, 0.5, 60, 20, 100, 40}, Case{3, 0.75, 10, 0, 250, 90}}) {
        G::bg_r = c.bg_r;
        G::bm_i = 0;
        view(c.sclX, c.sclY, 2000, 2000, c.scale);
        ObjBg& p = piece(c.x, c.y);
        p.DrawCombinedOnStage();
        ASSERT_EQ(G::bm_i, 1);
        const rt::Bitmap& b = *G::bm[0];
        EXPECT_TRUE(b.visible());
        EXPECT_EQ(b.bitmapData(), p.bm);
        EXPECT_EQ(b.blendMode(), rt::BlendMode::Normal);
        for (auto [px, py] : {std::pair{0.0, 0.0}, {7.0, 3.0}}) {
            const rt::Point at = b.matrix().transformPoint({px, py});
            EXPECT_NEAR(at.x, (2 * c.bg_r * px + c.x - c.sclX) * c.scale, 1e-9);
            EXPECT_NEAR(at.y, (2 * c.bg_r * py + c.y - c.sclY) * c.scale, 1e-9);
        }
    }
    // A pool used up at its cap shows nothing more.
    G::bm_i = Data::kDisplayPoolCap;
    piece(0, 0).DrawCombinedOnStage();
    EXPECT_EQ(G::bm_i, Data::kDisplayPoolCap);
}

// The half-size copy: halved with the last half pixel kept for a transparent picture and dropped for
// an opaque one; made once.
TEST_F(BackgroundPiece, TheHalfSizeCopyIsMadeOnce) {
    struct Case {
        int w, h;
        bool transparent;
        int hw, hh;
    };
    for (const Case& c : {Case{21, 11, true, 11, 6}, Case{21, 11, false, 10, 5}, Case{20, 10, true, 10, 5}}) {
        ObjBg& p = piece(0, 0, c.w, c.h, c.transparent);
        auto canvas = std::make_shared<rt::BitmapData>(100, 100, true, 0);
        p.DrawH(*canvas);
        ASSERT_NE(p.bmH, nullptr);
        EXPECT_EQ(std::make_pair(p.bmH->width(), p.bmH->height()), std::make_pair(c.hw, c.hh));
        const auto first = p.bmH;
        p.DrawH(*canvas);
        EXPECT_EQ(p.bmH, first);
    }
}

// Full and half size side by side, at the battle's usual scale 0.5 (the half-size copy is then
// copied pixel for pixel) and at another.
TEST_F(BackgroundPiece, FullAndHalfSizeCanvases) {
    auto pic = golden::marker(24);
    auto full = std::make_shared<rt::BitmapData>(160, 80, true, 0xFF202830);
    auto half = std::make_shared<rt::BitmapData>(80, 40, true, 0xFF202830);
    for (double scale : {0.5, 0.75}) {
        view(20, 10, 2000, 2000, scale);
        ObjBg& p = world.NewObjBg(pic);
        p.x = scale == 0.5 ? 40 : 180;
        p.y = 30;
        p.Draw(*full);
        p.DrawH(*half);
    }
    EXPECT_TRUE(golden::matches(*full, "stage", "piece_full"));
    EXPECT_TRUE(golden::matches(*half, "stage", "piece_half"));
}

}  // namespace
}  // namespace stage
