// A stage draws its pictures in horizontal bands on several threads; a busy frame (hundreds of
// pictures turned, scaled, see-through, added and screened, smoothed or not, with vector shapes,
// filtered and colour-changed objects and a covering backdrop between them) must come out exactly as
// drawn on one thread, pixel for pixel, for whole frames and for parts of one.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/display/AffineBlit.h"
#include "rt/display/BandedBlits.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/PictureStamp.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/filters/GlowFilter.h"

namespace {

struct Random {
    std::uint32_t state;
    std::uint32_t next() {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * (next() % 10000) / 10000.0; }
};

// A picture with opaque, see-through and empty pixels; opaque ones are entirely opaque.
std::shared_ptr<rt::BitmapData> picture(Random& r, bool opaque) {
    const int w = 4 + static_cast<int>(r.next() % 60), h = 4 + static_cast<int>(r.next() % 60);
    auto bd = std::make_shared<rt::BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = r.next() & 0xFFFFFF;
            std::uint32_t a = 0xFF;
            if (!opaque) a = (x * 7 + y * 3) % 11 == 0 ? 0 : (x + y) % 3 == 0 ? 0x70 : 0xFF;
            bd->setPixel32(x, y, (a << 24) | c);
        }
    }
    return bd;
}

// The busy frame: every kind of placement the stage's drawing takes apart, in one display list.
struct BusyStage {
    rt::Stage stage{480, 320};

    explicit BusyStage(std::uint32_t seed) {
        Random r{seed};
        stage.color = 0x304050;
        // A backdrop covering most of the stage: what lies below it is drawn around it only.
        auto under = std::make_shared<rt::Bitmap>(picture(r, false));
        under->setScaleX(6);
        under->setScaleY(4);
        stage.addChild(under);
        auto backdrop =
            std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(400, 260, true, 0xFF203040));
        backdrop->setX(30.5);
        backdrop->setY(20);
        stage.addChild(backdrop);
        std::vector<std::shared_ptr<rt::BitmapData>> pictures;
        for (int i = 0; i < 24; ++i) pictures.push_back(picture(r, i % 4 == 0));
        for (int i = 0; i < 400; ++i) {
            auto b = std::make_shared<rt::Bitmap>(pictures[r.next() % pictures.size()]);
            b->setSmoothing(r.next() % 3 != 0);
            switch (r.next() % 4) {
                case 0:  // whole pixels, as placed
                    b->setX(static_cast<int>(r.next() % 520) - 20);
                    b->setY(static_cast<int>(r.next() % 360) - 20);
                    break;
                case 1:  // nearly its own size, snapped
                    b->setScaleX(1.0004);
                    b->setX(r.between(-20, 500));
                    b->setY(r.between(-20, 340));
                    break;
                default:  // scaled, turned, mirrored
                    b->setRotation(r.between(-180, 180));
                    b->setScaleX(r.between(0.2, 3) * (r.next() % 2 ? 1 : -1));
                    b->setScaleY(r.between(0.2, 3));
                    b->setX(r.between(-40, 520));
                    b->setY(r.between(-40, 360));
                    break;
            }
            const std::uint32_t kind = r.next() % 10;
            if (kind == 0) b->setBlendMode(rt::BlendMode::Add);
            if (kind == 1) b->setBlendMode(rt::BlendMode::Screen);
            if (kind == 2) b->setAlpha(r.between(0.1, 0.9));
            if (kind == 3 && i % 7 == 0)
                b->setColorTransform(rt::ColorTransform(1, 0.5, 0.8, 1, 20, 0, 0, 0));
            if (kind == 4 && i % 5 == 0)
                b->setFilters({std::make_shared<rt::GlowFilter>(0xFFFF00, 1, 3, 3, 2)});
            stage.addChild(b);
            if (i % 50 == 25) {  // vector drawing between the pictures
                auto shape = std::make_shared<rt::Shape>();
                shape->graphics().beginFill(0x80C040, 0.6);
                shape->graphics().drawCircle(r.between(0, 480), r.between(0, 320), r.between(5, 60));
                stage.addChild(shape);
            }
            if (i % 100 == 60) {  // a see-through group of pictures
                auto group = std::make_shared<rt::Sprite>();
                group->setAlpha(0.6);
                for (int k = 0; k < 8; ++k) {
                    auto c = std::make_shared<rt::Bitmap>(pictures[r.next() % pictures.size()]);
                    c->setX(r.between(0, 400));
                    c->setY(r.between(0, 300));
                    c->setRotation(r.between(0, 90));
                    c->setSmoothing(true);
                    group->addChild(c);
                }
                stage.addChild(group);
            }
        }
    }

    std::vector<std::uint32_t> draw(int threads, const rt::Rectangle* area = nullptr) {
        stage.setDrawThreads(threads);
        rt::BitmapData target(480, 320, false, 0xFF00FF00);
        if (area) {
            stage.render(target, rt::Matrix(), *area);
        } else {
            stage.render(target);
        }
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x) pixels.push_back(target.getPixel32(x, y));
        return pixels;
    }
};

long differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    long n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST(BandedDraw, SamePixelsAsOneThread) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        BusyStage busy(seed);
        const auto one = busy.draw(1);
        for (int threads : {2, 3, 4, 7}) {
            EXPECT_EQ(differing(one, busy.draw(threads)), 0) << "seed " << seed << ", threads " << threads;
        }
        // The frame drawn again by the same threads is the same too.
        EXPECT_EQ(differing(one, busy.draw(4)), 0) << "seed " << seed;
    }
}

TEST(BandedDraw, OneThreadDrawsBandByBandAsPictureByPicture) {
    // One thread draws a large flush a band of rows at a time, every picture over a band before the
    // next band; each picture drawn whole as soon as it is set up must give the same pixels.
    Random r{11};
    std::vector<std::shared_ptr<rt::BitmapData>> pictures;
    for (int i = 0; i < 16; ++i) pictures.push_back(picture(r, i % 4 == 0));
    rt::BitmapData drawn(480, 320, false, 0xFF304050), queued(480, 320, false, 0xFF304050);
    const rt::Rectangle clip(0, 0, 480, 320);
    rt::BandedBlits bands(1);
    long long area = 0;
    for (int i = 0; i < 300; ++i) {
        const auto& bd = pictures[r.next() % pictures.size()];
        rt::Matrix m;
        m.scale(r.between(0.2, 3) * (r.next() % 2 ? 1 : -1), r.between(0.2, 3));
        if (r.next() % 3 != 0) m.rotate(r.between(-3.2, 3.2));
        m.translate(r.between(-40, 520), r.between(-40, 360));
        const cairo_operator_t ops[] = {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD,
                                        CAIRO_OPERATOR_SCREEN};
        const cairo_operator_t op = ops[r.next() % 4];
        const double alpha = r.next() % 4 == 0 ? r.between(0.1, 0.9) : 1;
        const bool bilinear = r.next() % 3 != 0, opaque = rt::pictureOpaque(*bd);
        ASSERT_TRUE(rt::affineBlit(drawn.surface(), clip, bd->surface(), m, alpha, op, bilinear, opaque));
        rt::BlitJob job;
        if (rt::prepareAffineBlit(queued.surface(), clip, bd->surface(), m, alpha, op, bilinear, opaque,
                                  job) == rt::BlitSetup::Ready) {
            bands.add(job, queued.surface());
            area += static_cast<long long>(job.x1 - job.x0) * (job.y1 - job.y0);
        }
    }
    bands.flush();
    queued.markDirty();
    drawn.markDirty();
    EXPECT_GT(area, 480 * 320);  // large enough a flush to be drawn in bands
    long n = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x) n += drawn.getPixel32(x, y) != queued.getPixel32(x, y);
    EXPECT_EQ(n, 0);
}

TEST(BandedDraw, PartOfTheStageAsOneThread) {
    BusyStage busy(5);
    const rt::Rectangle area(37.5, 41, 300, 211.25);
    const auto one = busy.draw(1, &area);
    EXPECT_EQ(differing(one, busy.draw(3, &area)), 0);
}

TEST(BandedDraw, DrawsSomething) {
    // The comparison above means something only if the frame is busy: most pixels are drawn over.
    BusyStage busy(1);
    const auto pixels = busy.draw(4);
    long background = 0;
    for (std::uint32_t p : pixels) background += p == 0xFF304050u || p == 0xFF203040u;
    EXPECT_LT(background, static_cast<long>(pixels.size()) / 2);
}

TEST(BandedDraw, PictureOfTheTargetItselfSeesWhatWasDrawnBeforeIt) {
    // The stage drawn into a picture it also shows, turned and shrunk over the pictures drawn first.
    auto frame = [](int threads) {
        auto target = std::make_shared<rt::BitmapData>(480, 320, false, 0xFF000000);
        BusyStage busy(7);
        auto self = std::make_shared<rt::Bitmap>(target);
        self->setRotation(20);
        self->setScaleX(0.6);
        self->setScaleY(0.5);
        self->setX(120);
        self->setY(40);
        self->setSmoothing(true);
        busy.stage.addChild(self);
        busy.stage.setDrawThreads(threads);
        busy.stage.render(*target);
        busy.stage.render(*target);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x) pixels.push_back(target->getPixel32(x, y));
        return pixels;
    };
    EXPECT_EQ(differing(frame(1), frame(4)), 0);
}

}  // namespace
