// Frame rendering into the rendered-picture cache, the measuring variant and direct drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "Data/DisplayPool.h"
#include "RenderFixture.h"
#include "rt/display/Bitmap.h"
#include "rt/system/Log.h"
#include "support/Golden.h"

using namespace render_test;

namespace {

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override { resetRenderState(); }
    void TearDown() override { resetRenderState(); }
};

TEST_F(RenderTest, CropArithmetic) {
    struct Case {
        std::int32_t x1, y1, x2, y2;
        double scale, renR;
        int w, h, rootX, rootY;
    };
    const Case cases[] = {
        {301, 101, 700, 500, 0.5, 2, 101, 101, 100, 150},
        {300, 100, 699, 399, 0.5, 2, 100, 75, 100, 150},
        {301, 101, 700, 500, 1, 2, 200, 200, 199, 299},
        {503, 101, 700, 500, 0.75, 1, 150, 301, -1, 225},  // corner snaps to 502; -1.5 truncates to -1
    };
    for (const Case& c : cases) {
        resetRenderState();
        G::ren_r = c.renR;
        auto spt = oneSlotSprite(picture("p.png", solid(4, 4, 0xFFFFFFFF), {{0, 0}}));
        Frame& f = *spt->frame[0];
        f.cx1 = c.x1, f.cy1 = c.y1, f.cx2 = c.x2, f.cy2 = c.y2;
        f.r = c.scale;
        spt->CalculatePoses(0, 500, 400);
        ASSERT_FALSE(spt->RenderFrame("0", 0, true, c.scale)) << c.x1;
        const auto& rp = spt->renderedPic["0"][0];
        ASSERT_TRUE(rp && rp->bitmap);
        EXPECT_EQ(rp->bitmap->width(), c.w) << c.x1 << " at " << c.scale;
        EXPECT_EQ(rp->bitmap->height(), c.h) << c.x1 << " at " << c.scale;
        EXPECT_EQ(rp->rootX, c.rootX);
        EXPECT_EQ(rp->rootY, c.rootY);
        EXPECT_TRUE(spt->renderedPicH.count("0"));  // the half-size table got its key too
        EXPECT_FALSE(spt->renderedPic_2.count("0"));
    }
}

TEST_F(RenderTest, NoFrameIndexRendersNothing) {
    auto spt = oneSlotSprite(picture("p.png", solid(4, 4, 0xFFFFFFFF), {{0, 0}}));
    EXPECT_TRUE(spt->RenderFrame("0", -1, true, 0.5));
    EXPECT_TRUE(spt->RenderFrameRootXYonly("0", -1, true, 0.5));
    EXPECT_TRUE(spt->DrawCombinedFrame("0", -1, true, 0.5, rt::Matrix()));
    EXPECT_TRUE(spt->renderedPic.empty());
}

TEST_F(RenderTest, DrawnPixelsNeedAlphaAbove20) {
    for (std::uint32_t alpha : {20u, 21u, 200u}) {
        rt::BitmapData bmp(50, 40, true, 0);
        bmp.setPixel32(7, 9, alpha << 24 | 0x00FF00);
        bmp.setPixel32(30, 20, alpha << 24 | 0x00FF00);
        const Spt::CropBox box = Spt::MeasureDrawnBox(bmp);
        if (alpha <= 20) {
            EXPECT_EQ(box.x1 + box.y1 + box.x2 + box.y2, 0);
        } else {
            EXPECT_EQ(box.x1, 7);
            EXPECT_EQ(box.y1, 9);
            EXPECT_EQ(box.x2, 30);
            EXPECT_EQ(box.y2, 20);
        }
    }
}

// An opaque 400 x 400 square whose top-left pixel lands on (301, 101).
std::shared_ptr<Spt> squareSprite() {
    return oneSlotSprite(picture("sq.png", solid(400, 400, 0xFFFF8000), {{199, 299}}));
}

TEST_F(RenderTest, UnmeasuredHalfIsMeasuredStoredAndCached) {
    G::ren_r = 2;
    auto spt = squareSprite();
    Frame& f = *spt->frame[0];
    spt->CalculatePoses(0, 500, 400);
    const std::int32_t footY = f.footY;
    std::vector<std::string> log;
    auto previous = rt::Log::setSink([&log](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(spt->RenderFrame("0", 0, true, 0.5));
    rt::Log::setSink(previous);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Warning -  Spt[fx] Now measuring cropping area of frame[0]");
    EXPECT_EQ(f.cx1, 301);
    EXPECT_EQ(f.cy1, 101);
    EXPECT_EQ(f.cx2, 700);
    EXPECT_EQ(f.cy2, 500);
    EXPECT_EQ(f.cx1_2, -1);
    const auto& rp = spt->renderedPic["0"][0];
    EXPECT_EQ(rp->bitmap->width(), 101);
    EXPECT_EQ(rp->bitmap->height(), 101);
    EXPECT_EQ(rp->rootX, 100);
    EXPECT_EQ(rp->rootY, 150);
    EXPECT_EQ(f.footY, footY);

    // The draw list now places the picture in the cropped space, exactly as a fresh pose
    // computation for the stored box would.
    const rt::Matrix afterRender = *(*f.uz)[0]->m;
    spt->CalculatePoses(0, 500, 400);
    EXPECT_TRUE(afterRender.equals(*(*f.uz)[0]->m));

    // The fast path renders the same picture from then on.
    const auto first = rp->bitmap;
    EXPECT_FALSE(spt->RenderFrame("0", 0, true, 0.5));
    EXPECT_EQ(spt->renderedPic["0"][0].get(), rp.get());  // same record, new picture
    EXPECT_NE(rp->bitmap, first);
    EXPECT_EQ(rp->bitmap->width(), 101);
    EXPECT_EQ(rp->bitmap->getPixel32(50, 50), first->getPixel32(50, 50));
}

// Measuring replaces the half's draw entries and matrices: a sprite file stores a repeated one once,
// so other frames, or this frame's placement and entry, may hold the very same object.
TEST_F(RenderTest, MeasuringLeavesSharedEntriesAndMatricesAlone) {
    auto spt = squareSprite();
    Frame& f = *spt->frame[0];
    spt->CalculatePoses(0, 500, 400);
    const auto entry = (*f.uz)[0];
    f.lmat->set(0, entry->m);  // the entry and the placement one object
    const Frame other = f;     // a frame holding the same ones
    const rt::Matrix before = *entry->m;
    EXPECT_FALSE(spt->RenderFrame("0", 0, true, 0.5));
    EXPECT_EQ((*other.uz)[0], entry);
    EXPECT_EQ((*other.lmat)[0], entry->m);
    EXPECT_TRUE(entry->m->equals(before));
    // This frame's own moved once into the cropped space, as a fresh pose computation places them.
    const rt::Matrix drawn = *(*f.uz)[0]->m;
    const rt::Matrix placed = *(*f.lmat)[0];
    EXPECT_FALSE(drawn.equals(before));
    spt->CalculatePoses(0, 500, 400);
    EXPECT_TRUE(drawn.equals(*(*f.uz)[0]->m));
    EXPECT_TRUE(placed.equals(*(*f.lmat)[0]));
}

TEST_F(RenderTest, DrawingDoesNotChangeGameplayData) {
    auto drawn = squareSprite();
    auto notDrawn = squareSprite();
    for (auto* s : {drawn.get(), notDrawn.get()}) {
        s->frame[0]->footDy = 3;
        s->CalculatePoses(0, 500, 400);
    }
    drawn->frame[0]->footY = 77;  // as stored in a file
    notDrawn->frame[0]->footY = 77;
    EXPECT_FALSE(drawn->RenderFrame("0", 0, true, 0.5));
    EXPECT_EQ(drawn->frame[0]->footY, notDrawn->frame[0]->footY);
    EXPECT_EQ(drawn->frame[0]->body.size(), notDrawn->frame[0]->body.size());
}

TEST_F(RenderTest, PendingPicturesHoldBackTheCache) {
    auto spt = squareSprite();
    spt->CalculatePoses(0, 500, 400);
    auto decoded = Global::bitmapData["sq.png"];
    Global::bitmapData["sq.png"] = nullptr;  // decoding still running
    EXPECT_TRUE(spt->RenderFrame("0", 0, true, 0.5));
    EXPECT_FALSE(spt->all_limb_loaded.count("0"));
    EXPECT_FALSE(spt->renderedPic.count("0"));
    EXPECT_EQ(spt->frame[0]->cx1, -1);
    Global::bitmapData["sq.png"] = decoded;
    EXPECT_FALSE(spt->RenderFrame("0", 0, true, 0.5));
    EXPECT_TRUE(spt->all_limb_loaded.count("0"));
}

// A limb whose picture is not there yet keeps the frame out of the cache, on the measuring path
// and on the fast path alike; once the picture arrives the next rendering shows the limb.
TEST_F(RenderTest, MissingPictureIsWaitedForThenDrawn) {
    struct Case {
        const char* what;
        bool measured;  // crop box already known: the fast path
        bool decoding;  // a null entry (on its way) rather than no entry
        bool shared;    // the sprite is the shared global sprite: never marked for reduction
    };
    const Case cases[] = {
        {"measuring, never seen", false, false, false},
        {"measuring, on its way", false, true, false},
        {"fast path, never seen", true, false, false},
        {"fast path, shared sprite", true, true, true},
    };
    for (const Case& c : cases) {
        resetRenderState();
        G::pic_r = 1.2;
        auto spt = squareSprite();
        if (c.shared) Spt::globalSpt = spt;
        Frame& f = *spt->frame[0];
        if (c.measured) f.cx1 = 301, f.cy1 = 101, f.cx2 = 700, f.cy2 = 500;
        spt->CalculatePoses(0, 500, 400);
        spt->all_limb_loaded.insert("0");  // the residency pass does not catch it
        const auto decoded = Global::bitmapData["sq.png"];
        Global::bitmapData.erase("sq.png");
        if (c.decoding) Global::bitmapData["sq.png"] = nullptr;

        EXPECT_TRUE(spt->RenderFrame("0", 0, true, 0.5)) << c.what;
        EXPECT_FALSE(spt->renderedPic.count("0")) << c.what;
        EXPECT_EQ(f.cx1, c.measured ? 301 : -1) << c.what;
        const bool marked = !c.decoding && !c.shared;
        EXPECT_EQ(Global::bmp_need_halved,
                  marked ? std::vector<std::string>{"sq.png"} : std::vector<std::string>{})
            << c.what;

        Global::bitmapData["sq.png"] = decoded;
        EXPECT_FALSE(spt->RenderFrame("0", 0, true, 0.5)) << c.what;
        const auto& rp = spt->renderedPic["0"][0];
        ASSERT_TRUE(rp && rp->bitmap) << c.what;
        EXPECT_EQ(rp->bitmap->getPixel32(50, 50), 0xFFFF8000u) << c.what;  // the limb is in the picture
        EXPECT_EQ(f.cx1, 301) << c.what;
    }
}

TEST_F(RenderTest, PicturesWithoutBytesAreNotWaitedFor) {
    auto spt = squareSprite();
    spt->CalculatePoses(0, 500, 400);
    auto& pic = *spt->spriteLimb[0]->limb->limbPic[0];
    pic.embeded = false;  // neither carries nor shares bytes: it can never arrive
    Global::bitmapData.clear();
    EXPECT_FALSE(spt->RenderFrame("0", 0, true, 0.5));
    EXPECT_EQ(golden::inkPixels(*spt->renderedPic["0"][0]->bitmap), 0);
}

TEST_F(RenderTest, NamedButUnboundSlotBlocksTheKey) {
    auto spt = squareSprite();
    spt->CalculatePoses(0, 500, 400);
    auto named = std::make_shared<SpriteLimb>();
    named->limbName = "cape";
    spt->spriteLimb.push_back(named);
    spt->frame[0]->cx1 = 301, spt->frame[0]->cy1 = 101, spt->frame[0]->cx2 = 700, spt->frame[0]->cy2 = 500;
    EXPECT_TRUE(spt->RenderFrame("0", 0, true, 0.5));
    named->limbName = "";
    EXPECT_FALSE(spt->RenderFrame("0", 0, true, 0.5));
}

TEST_F(RenderTest, RootOnlyRecordMatchesRenderedRoot) {
    auto spt = squareSprite();
    spt->CalculatePoses(0, 500, 400);
    ASSERT_FALSE(spt->RenderFrame("0", 0, true, 0.5));
    const auto rendered = *spt->renderedPic["0"][0];
    EXPECT_FALSE(spt->RenderFrameRootXYonly("0", 0, true, 0.5));
    const auto& rp = spt->renderedPic["0"][0];
    EXPECT_FALSE(rp->bitmap);
    EXPECT_EQ(rp->rootX, rendered.rootX);
    EXPECT_EQ(rp->rootY, rendered.rootY);
}

// Draws the pooled bitmaps shown by direct drawing onto a canvas, as the stage would.
void drawPool(rt::BitmapData& canvas) {
    for (int i = 0; i < G::bm_i; ++i) {
        const auto& bm = G::bm[static_cast<std::size_t>(i)];
        if (!bm->visible() || !bm->bitmapData()) continue;
        canvas.draw(*bm->bitmapData(), &bm->matrix(), nullptr, bm->blendMode(), nullptr, true);
    }
}

void makePool(int n) {
    G::bm.clear();
    for (int i = 0; i < n; ++i) {
        auto bm = std::make_shared<rt::Bitmap>();
        bm->setVisible(false);
        G::bm.push_back(bm);
    }
    G::bm_i = 0;
}

// Composes the given halves of frame fi of a small human on a canvas through the cache, with the
// root at (100, 150) of the canvas; mirrored when asked.
std::shared_ptr<rt::BitmapData> cachedCanvas(Spt& spt, int fi, const std::string& app, bool mirror) {
    auto canvas = std::make_shared<rt::BitmapData>(200, 200, true, 0);
    const Frame& f = *spt.frame[static_cast<std::size_t>(fi)];
    std::vector<bool> halves{true};
    if (f.ULseparate) halves = {false, true};
    for (bool upper : halves) {
        EXPECT_FALSE(spt.RenderFrame(app, fi, upper, f.r));
        const auto& rp = (upper ? spt.renderedPic : spt.renderedPic_2)[app][static_cast<std::size_t>(fi)];
        // The record's root is in render-scale pixels; the picture is those pixels reduced by ren_r.
        rt::Matrix draw;
        draw.scale(G::ren_r, G::ren_r);
        draw.translate(-rp->rootX, -rp->rootY);
        draw.scale(1 / f.r, 1 / f.r);
        if (mirror) draw.scale(-1, 1);
        draw.translate(100, 150);
        canvas->draw(*rp->bitmap, &draw, nullptr, rt::BlendMode::Normal, nullptr, true);
    }
    return canvas;
}

std::shared_ptr<rt::BitmapData> directCanvas(Spt& spt, int fi, const std::string& app, bool mirror) {
    auto canvas = std::make_shared<rt::BitmapData>(200, 200, true, 0);
    const Frame& f = *spt.frame[static_cast<std::size_t>(fi)];
    makePool(10);
    std::vector<bool> halves{true};
    if (f.ULseparate) halves = {false, true};
    for (bool upper : halves) {
        spt.RenderFrameRootXYonly(app, fi, upper, f.r);
        const auto& rp = (upper ? spt.renderedPic : spt.renderedPic_2)[app][static_cast<std::size_t>(fi)];
        rt::Matrix m;
        m.translate(-rp->rootX, -rp->rootY);
        m.scale(1 / f.r, 1 / f.r);
        if (mirror) m.scale(-1, 1);
        m.translate(100, 150);
        EXPECT_FALSE(spt.DrawCombinedFrame(app, fi, upper, f.r, m));
    }
    drawPool(*canvas);
    return canvas;
}

// Fraction of pixels whose channels differ by more than the tolerance.
double differingFraction(const rt::BitmapData& a, const rt::BitmapData& b, int tolerance) {
    int bad = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int s = 0; s < 32; s += 8)
                if (std::abs(int((p >> s) & 255) - int((q >> s) & 255)) > tolerance) {
                    ++bad;
                    break;
                }
        }
    return double(bad) / (a.width() * a.height());
}

class GoldenRenderTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        spt = smallHuman();
        for (int fi : {0, 1}) {
            spt->frame[static_cast<std::size_t>(fi)]->r = 1;
            spt->CalculatePoses(fi, 500, 400);
        }
    }
    std::shared_ptr<Spt> spt;
};

TEST_F(GoldenRenderTest, UnsplitFrame) {
    EXPECT_TRUE(golden::matches(*cachedCanvas(*spt, 0, "0", false), "sprite_render", "unsplit"));
}

TEST_F(GoldenRenderTest, SplitFrame) {
    EXPECT_TRUE(golden::matches(*cachedCanvas(*spt, 1, "0", false), "sprite_render", "split"));
    EXPECT_NE(spt->frame[1]->cx1_2, -1);
    EXPECT_TRUE(spt->renderedPic_2H.count("0"));
}

TEST_F(GoldenRenderTest, AppearanceAndMirror) {
    EXPECT_TRUE(golden::matches(*cachedCanvas(*spt, 0, "a", false), "sprite_render", "appearance_a"));
    EXPECT_TRUE(golden::matches(*cachedCanvas(*spt, 0, "0", true), "sprite_render", "mirrored"));
}

TEST_F(GoldenRenderTest, BorrowedFrameShowsItsLenderUpperHalf) {
    // Frame 1 borrows frame 0's drawing of its upper half: its own upper list is gone, its lower
    // half is still its own.
    spt->frame[1]->ref = spt->frame[0].get();
    spt->CalculatePoses(1, 500, 400);
    EXPECT_FALSE(spt->frame[1]->uz);
    EXPECT_FALSE(spt->RenderFrame("0", 1, false, 1));
    EXPECT_TRUE(golden::matches(*cachedCanvas(*spt, 0, "0", false), "sprite_render", "unsplit"));
}

TEST_F(GoldenRenderTest, CachedAndDirectDrawingAgree) {
    G::ren_r = 1;
    for (int fi : {0, 1})
        for (bool mirror : {false, true}) {
            auto cached = cachedCanvas(*spt, fi, "a", mirror);
            auto direct = directCanvas(*spt, fi, "a", mirror);
            EXPECT_LT(differingFraction(*cached, *direct, 40), 0.01)
                << "frame " << fi << " mirror " << mirror;
        }
}

// The pool grows past the pictures made at set-up; only at its cap are the rest skipped, with one line.
TEST_F(RenderTest, PoolOverflowSkipsTheRestWithOneLine) {
    auto spt = smallHuman();
    spt->CalculatePoses(0, 500, 400);
    makePool(1000);
    G::bm_i = 998;
    std::vector<std::string> log;
    auto previous = rt::Log::setSink([&log](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(spt->DrawCombinedFrame("0", 0, true, 0.5, rt::Matrix(), std::string("screen")));
    EXPECT_GT(G::bm_i, 1000);
    EXPECT_TRUE(log.empty());
    const int cap = Data::kDisplayPoolCap;
    G::bm_i = cap - 2;
    EXPECT_FALSE(spt->DrawCombinedFrame("0", 0, true, 0.5, rt::Matrix(), std::string("screen")));
    rt::Log::setSink(previous);
    EXPECT_EQ(G::bm_i, cap);
    EXPECT_EQ(log, std::vector<std::string>{"Spt G.bm_i over!!! tiny"});
    EXPECT_EQ(G::bm[static_cast<std::size_t>(cap) - 2]->blendMode(), rt::BlendMode::Add);
    EXPECT_TRUE(G::bm[static_cast<std::size_t>(cap) - 1]->visible());
}

}  // namespace
