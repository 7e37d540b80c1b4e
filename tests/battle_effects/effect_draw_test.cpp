// Drawing of one-shot effects, on the content pack's effect sprite: into bitmaps at full and half
// resolution from the sprite's picture caches, and on the stage limb by limb.
#include <cmath>
#include <memory>
#include <vector>

#include "Data/Frame.h"
#include "Data/LP.h"
#include "Data/RenderedPic.h"
#include "battle_effects/EffectFixture.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "support/Golden.h"

namespace battle_effects {
namespace {

constexpr std::uint32_t kGround = 0xFF203040;

std::shared_ptr<rt::BitmapData> canvas(int w, int h) {
    return std::make_shared<rt::BitmapData>(w, h, true, kGround);
}

class EffectDrawTest : public PackEffectTest {
  protected:
    ObjE& at(int fi, double x, double z, double y = 0, int facing = 0, double scale = 1) {
        ObjE& e = *world.AddObjT(fi, 0, 0, 0, facing, scale, nullptr, false);
        e.x = x;
        e.z = z;
        e.y = y;
        return e;
    }
    // Whether a draw of the effect got as far as placing a picture.
    static bool drawn(ObjE& e, rt::BitmapData& target) {
        e.Draw(target);
        return e.rp != nullptr;
    }
};

// A few effects of the pack side by side: plain, mirrored, scaled, turned by a quarter, lifted.
TEST_F(EffectDrawTest, AFewEffectsDrawnAtFullAndHalfResolution) {
    const int spark = firstFrame("SPARK"), dust = firstFrame("DUST"), hit = firstFrame("HIT");
    auto full = canvas(480, 200);
    auto half = canvas(240, 100);
    std::vector<ObjE*> effects = {
        &at(spark + 1, 50, 100), &at(spark + 1, 130, 100, -40, 1), &at(dust + 2, 230, 100, 0, 0, 1.5),
        &at(hit + 1, 330, 100),  &at(hit + 1, 420, 100, 0, 1),
    };
    effects[4]->o = 90;
    for (ObjE* e : effects) {
        e->Draw(*full);
        EXPECT_NE(e->rp, nullptr);
        e->DrawH(*half);
        EXPECT_NE(e->rp, nullptr);
    }
    EXPECT_TRUE(golden::matches(*full, "battle_effects", "effects"));
    EXPECT_TRUE(golden::matches(*half, "battle_effects", "effects_half"));
}

// The view test: a box that touches an edge of the view is drawn, one beyond it is not; a mirrored
// effect's box is mirrored too.
TEST_F(EffectDrawTest, OnlyEffectsWhoseBoxReachesTheViewAreDrawn) {
    world.sclX = 100;
    world.sclX2 = 400;
    world.sclY = 50;
    world.sclY2 = 300;
    auto target = canvas(400, 300);
    const int fi = firstFrame("HIT") + 1;
    Frame& f = *spt->frame[static_cast<std::size_t>(fi)];
    // An asymmetric box, so that the mirror matters.
    f.dbx1 = -12;
    f.dbx2 = 40;
    f.dby1 = -30;
    f.dby2 = 8;
    for (int facing : {0, 1}) {
        const int left = facing == 1 ? -f.dbx2 : f.dbx1;  // box edges relative to x
        const int right = facing == 1 ? -f.dbx1 : f.dbx2;
        struct Case {
            double x, z;
            bool drawn;
            const char* what;
        };
        const Case cases[] = {
            {400.0 - left, 150, true, "left edge on the view's right edge"},
            {401.0 - left, 150, false, "just right of the view"},
            {100.0 - right, 150, true, "right edge on the view's left edge"},
            {99.0 - right, 150, false, "just left of the view"},
            {250, 300.0 - f.dby1, true, "top on the view's bottom"},
            {250, 301.0 - f.dby1, false, "just below the view"},
            {250, 50.0 - f.dby2, true, "bottom on the view's top"},
            {250, 49.0 - f.dby2, false, "just above the view"},
        };
        for (const Case& c : cases) {
            ObjE& e = at(fi, c.x, c.z, 0, facing);
            EXPECT_EQ(drawn(e, *target), c.drawn) << c.what << ", facing " << facing;
        }
    }
    // The height counts with the depth: lifted by y, the effect's box moves up the view.
    EXPECT_FALSE(drawn(at(fi, 250, 300.0 - f.dby1 + 40, 0), *target));
    EXPECT_TRUE(drawn(at(fi, 250, 300.0 - f.dby1 + 40, -40), *target));
}

TEST_F(EffectDrawTest, DustIsNotDrawnWhileEffectsAreSkipped) {
    World::dustF = firstFrame("DUST");
    const int spark = firstFrame("SPARK");
    ObjE& dust = at(World::dustF, 100, 100);
    ObjE& later = at(World::dustF, 200, 100);
    later.fi = World::dustF + 1;  // a puff that moved on is still dust
    later.f = spt->frame[static_cast<std::size_t>(later.fi)].get();
    ObjE& other = at(spark, 300, 100);
    auto target = canvas(400, 200);
    World::skipEff = 3;
    EXPECT_FALSE(drawn(dust, *target));
    EXPECT_FALSE(drawn(later, *target));
    EXPECT_TRUE(drawn(other, *target));
    World::skipEff = 0;
    EXPECT_TRUE(drawn(dust, *target));
    EXPECT_TRUE(drawn(later, *target));
}

// The placement of a picture: its root point lands on the effect's place in the view, one stage
// unit across the picture (r pixels) becomes scale units on the target, mirrored for an effect
// facing left and turned by o degrees before the mirror; all of it zoomed by the view's scale.
TEST_F(EffectDrawTest, ThePictureIsPlacedTurnedMirroredAndZoomed) {
    const int fi = firstFrame("HIT") + 1;
    const double r = spt->frame[static_cast<std::size_t>(fi)]->r;
    world.sclX = 40;
    world.sclY = 10;
    world.sclX2 = 1000;
    world.sclY2 = 1000;
    struct Case {
        int facing, o;
        double scale, zoom;
        rt::Point across;  // where one stage unit right of the root goes, from the root
    };
    const Case cases[] = {
        {0, 0, 1, 1, {1, 0}},  {1, 0, 1, 1, {-1, 0}}, {0, 0, 2, 1, {2, 0}},    {0, 0, 1, 0.5, {0.5, 0}},
        {0, 90, 1, 1, {0, 1}}, {1, 90, 1, 1, {0, 1}}, {0, 180, 2, 1, {-2, 0}}, {1, 0, 1.5, 2, {-3, 0}},
    };
    auto target = canvas(50, 50);
    for (const Case& c : cases) {
        world.scale = c.zoom;
        ObjE& e = at(fi, 140.7, 200.2, -30.5, c.facing, c.scale);
        e.o = c.o;
        e.Draw(*target);
        ASSERT_NE(e.rp, nullptr);
        const rt::Point root = ObjE::matrix.transformPoint({double(e.rp->rootX), double(e.rp->rootY)});
        const rt::Point step = ObjE::matrix.transformPoint({e.rp->rootX + r, double(e.rp->rootY)});
        // x and z are taken to whole units in the view first, the height is not: (100, 190 - 30.5).
        EXPECT_NEAR(root.x, 100 * c.zoom, 1e-9) << c.facing << " " << c.o;
        EXPECT_NEAR(root.y, 159.5 * c.zoom, 1e-9) << c.facing << " " << c.o;
        EXPECT_NEAR(step.x - root.x, c.across.x, 1e-9) << c.facing << " " << c.o << " " << c.scale;
        EXPECT_NEAR(step.y - root.y, c.across.y, 1e-9) << c.facing << " " << c.o << " " << c.scale;
    }
}

// A damaged frame without a resolution is drawn at the usual one instead of an endless scale.
TEST_F(EffectDrawTest, AFrameWithoutAResolutionIsDrawnAtTheUsualOne) {
    const int fi = firstFrame("SPARK");
    auto plain = canvas(200, 200);
    at(fi, 100, 100).Draw(*plain);
    spt->frame[static_cast<std::size_t>(fi)]->r = 0;
    auto damaged = canvas(200, 200);
    ObjE& e = at(fi, 100, 100);
    e.Draw(*damaged);
    ASSERT_NE(e.rp, nullptr);
    EXPECT_TRUE(std::isfinite(ObjE::matrix.a));
    EXPECT_GT(golden::differentPixels(*damaged, *canvas(200, 200)), 50);
}

// A frame that borrows another's picture shows it at the picture's own size, whatever the effect's
// scale, turned and moved by the frame's lp1.
TEST_F(EffectDrawTest, ABorrowedPictureKeepsItsSizeAndTakesTheFramesTransform) {
    const int spark = firstFrame("SPARK") + 2;
    auto borrowing = std::make_shared<Frame>(*spt->frame[static_cast<std::size_t>(spark)]);
    borrowing->index = static_cast<int>(spt->frame.size());
    borrowing->ref = spt->frame[static_cast<std::size_t>(spark)].get();
    borrowing->refIndex = spark;
    borrowing->rendered.clear();
    borrowing->lp1.reset();
    spt->frame.push_back(borrowing);

    auto own = canvas(300, 200);
    auto lent = canvas(300, 200);
    at(spark, 150, 100).Draw(*own);
    at(borrowing->index, 150, 100, 0, 0, 3).Draw(*lent);
    EXPECT_GT(golden::differentPixels(*own, *canvas(300, 200)), 50);
    EXPECT_EQ(golden::differentPixels(*own, *lent), 0);

    // lp1: a quarter turn about the root and 10 units to the right.
    borrowing->lp1 = std::make_shared<Data::LP>();
    borrowing->lp1->rotation = 90;
    borrowing->lp1->dpx = 10;
    auto turned = canvas(300, 200);
    auto turnedLent = canvas(300, 200);
    ObjE& e = at(spark, 160, 100);
    e.o = 90;
    e.Draw(*turned);
    at(borrowing->index, 150, 100, 0, 0, 3).Draw(*turnedLent);
    EXPECT_GT(golden::differentPixels(*own, *turned), 50);
    EXPECT_LE(golden::differentPixels(*turned, *turnedLent), 4);

    // At half resolution the same holds.
    auto ownH = canvas(150, 100);
    auto lentH = canvas(150, 100);
    at(spark, 150, 100).DrawH(*ownH);
    borrowing->lp1.reset();
    at(borrowing->index, 150, 100, 0, 0, 3).DrawH(*lentH);
    EXPECT_EQ(golden::differentPixels(*ownH, *lentH), 0);
}

// Draw asks the sprite to render the frame's picture on every draw until the sprite reports it
// ready, and only then marks the frame rendered.
TEST_F(EffectDrawTest, DrawKeepsAskingForAPictureUntilItIsReady) {
    const int fi = firstFrame("DUST");
    Frame& f = *spt->frame[static_cast<std::size_t>(fi)];
    const auto decoded = Data::Global::bitmapData;
    Data::Global::bitmapData.clear();  // the limb pictures are not decoded yet
    auto target = canvas(200, 200);
    ObjE& e = at(fi, 100, 100);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(drawn(e, *target));
        EXPECT_FALSE(f.rendered.contains("0"));
    }
    Data::Global::bitmapData = decoded;
    EXPECT_TRUE(drawn(e, *target));
    EXPECT_TRUE(f.rendered.contains("0"));
    EXPECT_GT(golden::differentPixels(*target, *canvas(200, 200)), 50);
}

// On the stage: the first draw of a frame without a cache entry asks for the root record and draws
// the frame's limbs through the display pool in the same call.
TEST_F(EffectDrawTest, OnTheStageTheFirstDrawMakesTheRootRecordAndDraws) {
    for (int k = 0; k < 4; ++k) Data::G::bm.push_back(std::make_shared<rt::Bitmap>());
    const int fi = firstFrame("HIT");
    const std::string add = "add";
    ObjE& e = *world.AddObjT(fi, 100, 120, 0, 0, 1, &add, true);
    ASSERT_FALSE(e.rPA().size() > static_cast<std::size_t>(fi) && e.rPA()[static_cast<std::size_t>(fi)]);
    e.DrawCombinedOnStage();
    ASSERT_GT(e.rPA().size(), static_cast<std::size_t>(fi));
    ASSERT_NE(e.rPA()[static_cast<std::size_t>(fi)], nullptr);
    EXPECT_EQ(e.rPA()[static_cast<std::size_t>(fi)]->bitmap, nullptr);  // only the root point
    EXPECT_EQ(e.rp, e.rPA()[static_cast<std::size_t>(fi)]);
    EXPECT_EQ(Data::G::bm_i, 1);  // one limb shown
    const rt::Bitmap& limb = *Data::G::bm[0];
    EXPECT_TRUE(limb.visible());
    EXPECT_NE(limb.bitmapData(), nullptr);
    EXPECT_EQ(limb.blendMode(), rt::BlendMode::Add);
    // The limb lands around the effect's place on the stage.
    const rt::Point p = limb.matrix().transformPoint({0, 0});
    EXPECT_NEAR(p.x, 100, 60);
    EXPECT_NEAR(p.y, 120, 60);

    // The root record is no picture: a bitmap draw renders the frame and then draws it.
    auto target = canvas(200, 200);
    e.Draw(*target);
    ASSERT_NE(e.rp, nullptr);
    EXPECT_NE(e.rp->bitmap, nullptr);
    EXPECT_GT(golden::differentPixels(*target, *canvas(200, 200)), 50);
}

// A frame marked rendered whose cache entry holds no picture (the cache was refilled with a root
// record) is not drawn and is rendered again on the next draw.
TEST_F(EffectDrawTest, ACacheEntryWithoutAPictureIsRenderedAgain) {
    const int fi = firstFrame("SPARK");
    Frame& f = *spt->frame[static_cast<std::size_t>(fi)];
    ObjE& e = at(fi, 100, 100);
    auto target = canvas(200, 200);
    ASSERT_TRUE(drawn(e, *target));
    e.rPA()[static_cast<std::size_t>(fi)] = std::make_shared<Data::RenderedPic>();
    ASSERT_TRUE(f.rendered.contains("0"));
    EXPECT_FALSE(drawn(e, *target));
    EXPECT_FALSE(f.rendered.contains("0"));
    EXPECT_TRUE(drawn(e, *target));
}

// Half-size copies drop the odd pixel; a picture one pixel thin gets none and is not drawn.
TEST_F(EffectDrawTest, HalfSizeCopies) {
    const int fi = firstFrame("DUST") + 1;
    ObjE& e = at(fi, 100, 100);
    auto target = canvas(100, 100);
    e.DrawH(*target);
    ASSERT_NE(e.rp, nullptr);
    const auto& fullPic = *e.rPA()[static_cast<std::size_t>(fi)];
    const auto& halfPic = *e.rPAH()[static_cast<std::size_t>(fi)];
    EXPECT_EQ(halfPic.bitmap->width(), fullPic.bitmap->width() / 2);
    EXPECT_EQ(halfPic.bitmap->height(), fullPic.bitmap->height() / 2);
    EXPECT_EQ(halfPic.rootX, fullPic.rootX / 2);
    EXPECT_EQ(halfPic.rootY, fullPic.rootY / 2);
    // Made once: a second draw keeps the copy.
    const auto copy = e.rPAH()[static_cast<std::size_t>(fi)];
    e.DrawH(*target);
    EXPECT_EQ(e.rPAH()[static_cast<std::size_t>(fi)], copy);

    // A picture of a single column.
    const int thin = firstFrame("DUST") + 2;
    Frame& f = *spt->frame[static_cast<std::size_t>(thin)];
    auto pic = std::make_shared<Data::RenderedPic>();
    pic->bitmap = std::make_shared<rt::BitmapData>(1, 9, true, 0xFFFFFFFF);
    auto& cache = e.rPA();
    if (cache.size() <= static_cast<std::size_t>(thin)) cache.resize(static_cast<std::size_t>(thin) + 1);
    cache[static_cast<std::size_t>(thin)] = pic;
    f.rendered.insert("0");
    ObjE& t = at(thin, 50, 50);
    auto before = canvas(100, 100);
    auto after = canvas(100, 100);
    EXPECT_NO_THROW(t.DrawH(*after));
    EXPECT_EQ(t.rp, nullptr);
    EXPECT_TRUE(e.rPAH().size() <= static_cast<std::size_t>(thin) ||
                !e.rPAH()[static_cast<std::size_t>(thin)]);
    EXPECT_EQ(golden::differentPixels(*before, *after), 0);
}

}  // namespace
}  // namespace battle_effects
