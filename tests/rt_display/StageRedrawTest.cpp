// A screen that did not change is not drawn again; a small change is drawn in part; either way the
// frame holds exactly what drawing the whole stage gives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/PictureStamp.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageRedraw.h"
#include "rt/display/TextField.h"
#include "rt/filters/GlowFilter.h"

namespace {

using rt::StageRedraw;
using Drawn = rt::StageRedraw::Drawn;

// A still screen: a backdrop picture, a framed panel with a shape and a glowing text, and a picture
// that may move.
struct Screen {
    rt::Stage stage{320, 200};
    // Members are initialised in the order they are declared, so each picture has to stand before
    // the bitmap that is built from it.
    std::shared_ptr<rt::BitmapData> backdropPixels =
        std::make_shared<rt::BitmapData>(320, 200, true, 0xFF203040);
    std::shared_ptr<rt::Bitmap> backdrop = std::make_shared<rt::Bitmap>(backdropPixels);
    std::shared_ptr<rt::Sprite> panel = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Shape> mark = std::make_shared<rt::Shape>();
    std::shared_ptr<rt::TextField> label = std::make_shared<rt::TextField>();
    // Held here as well as in the label's filter list, so that a test can change the very object
    // the label uses.
    std::shared_ptr<rt::GlowFilter> glow = std::make_shared<rt::GlowFilter>(0x000000, 1, 4, 4, 2);
    // Partly clear, so a wrong redraw of what lies beneath it would show in the frame.
    std::shared_ptr<rt::BitmapData> spritePixels = std::make_shared<rt::BitmapData>(12, 12, true, 0xC0E08020);
    std::shared_ptr<rt::Bitmap> sprite = std::make_shared<rt::Bitmap>(spritePixels);

    Screen() {
        backdropPixels->fillRect({0, 100, 320, 100}, 0xFF405020);
        stage.addChild(backdrop);
        panel->graphics().beginFill(0x806040, 0.8);
        panel->graphics().drawRect(0, 0, 120, 60);
        panel->setX(20);
        panel->setY(20);
        mark->graphics().lineStyle(2, 0xFFFFFF);
        mark->graphics().drawCircle(30, 30, 12);
        panel->addChild(mark);
        label->setText("Loading 0%");
        label->setX(60);
        label->setY(10);
        label->setFilters({glow});
        panel->addChild(label);
        stage.addChild(panel);
        // The fractions, together with smoothing, give the sprite soft edges that reach into
        // neighbouring pixels, which a partial drawing has to include.
        sprite->setX(200.5);
        sprite->setY(120.25);
        sprite->setSmoothing(true);
        stage.addChild(sprite);
    }
};

// Counts the pixels that differ. The loop follows the size of the first picture, so both must have
// the same size.
long differing(const rt::BitmapData& a, const rt::BitmapData& b) {
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) ++n;
    return n;
}

// Draws the stage directly, without StageRedraw, into a new picture of the frame's size, and
// compares. Tests call this between two updates, so a direct rendering must not make the next
// update believe that something changed.
long differingFromWhole(rt::Stage& stage, const rt::BitmapData& frame) {
    rt::BitmapData whole(frame.width(), frame.height(), false, 0xFF000000);
    stage.render(whole);
    return differing(whole, frame);
}

TEST(StageRedraw, AScreenThatDidNotChangeIsNotDrawnAgain) {
    Screen s;
    rt::BitmapData frame(320, 200, false, 0xFF000000);
    StageRedraw redraw;
    // Nothing has been drawn yet, so there is no earlier frame to build on and the first update
    // draws everything.
    EXPECT_EQ(redraw.update(s.stage, frame), Drawn::Whole);
    EXPECT_EQ(redraw.update(s.stage, frame), Drawn::Nothing);
    // Setting what is already set changes nothing either.
    s.sprite->setX(200.5);
    s.panel->setVisible(true);
    // The list is new but holds the same filter with the same values, which must count as no
    // change.
    s.label->setFilters({s.glow});
    EXPECT_EQ(redraw.update(s.stage, frame), Drawn::Nothing);
    EXPECT_EQ(differingFromWhole(s.stage, frame), 0);
    // A frame of another size is drawn whole.
    rt::BitmapData larger(330, 200, false, 0xFF000000);
    EXPECT_EQ(redraw.update(s.stage, larger), Drawn::Whole);
}

TEST(StageRedraw, EveryChangeThatShowsIsDrawnAndTheFrameEqualsAWholeDrawing) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> change;
        Drawn drawn;
    };
    // The size of a change alone does not decide the outcome: one pixel of the backdrop, or a 12 x
    // 12 picture added to the stage itself, is expected to cost a whole drawing, while changes
    // within the panel or to the sprite cost a part.
    const Case cases[] = {
        {"text", [](Screen& s) { s.label->setText("Loading 42%"); }, Drawn::Part},
        {"picture moves", [](Screen& s) { s.sprite->setX(230.5); }, Drawn::Part},
        {"picture's pixels",
         [](Screen& s) {
             // Only the picture is written to; no setter of the bitmap showing it is called, so
             // the change has to be found through the pixels.
             s.spritePixels->fillRect({2, 2, 4, 4}, 0xFF00FF00);
         },
         Drawn::Part},
        {"picture swapped",
         [](Screen& s) {
             // Same size and place as before, but another picture object with other pixels.
             s.sprite->setBitmapData(std::make_shared<rt::BitmapData>(12, 12, true, 0xFF0000FF));
         },
         Drawn::Part},
        {"shape redrawn",
         [](Screen& s) {
             s.mark->graphics().clear();
             s.mark->graphics().beginFill(0x00FF00);
             s.mark->graphics().drawRect(20, 20, 10, 10);
         },
         Drawn::Part},
        {"child hidden", [](Screen& s) { s.mark->setVisible(false); }, Drawn::Part},
        {"opacity", [](Screen& s) { s.panel->setAlpha(0.5); }, Drawn::Part},
        {"glow's colour changed in place", [](Screen& s) { s.glow->color = 0xFF0000; }, Drawn::Part},
        {"child removed", [](Screen& s) { s.panel->removeChild(s.mark); }, Drawn::Part},
        {"stage child added",
         [](Screen& s) { s.stage.addChild(std::make_shared<rt::Bitmap>(s.spritePixels)); }, Drawn::Whole},
        {"backdrop's pixels", [](Screen& s) { s.backdropPixels->setPixel(5, 5, 0xFFFFFF); }, Drawn::Whole},
        {"background colour", [](Screen& s) { s.stage.color = 0x112233; }, Drawn::Whole},
        {"quality", [](Screen& s) { s.stage.quality = "low"; }, Drawn::Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own screen and redraw, so no change carries over into the next one.
        Screen s;
        rt::BitmapData frame(320, 200, false, 0xFF000000);
        StageRedraw redraw;
        // Records the unchanged screen; without this step the update after the change would be the
        // first one and draw everything.
        redraw.update(s.stage, frame);
        // Has to be rendered before the change, since the stage keeps no copy of its former look.
        rt::BitmapData before(320, 200, false, 0xFF000000);
        s.stage.render(before);
        c.change(s);
        EXPECT_EQ(redraw.update(s.stage, frame), c.drawn);
        EXPECT_EQ(differingFromWhole(s.stage, frame), 0);
        if (c.drawn == Drawn::Part) {
            // The limit is 32000 pixels, half of the stage, so a partial drawing that covers
            // nearly everything does not pass.
            EXPECT_LT(redraw.drawnArea().width * redraw.drawnArea().height, 320 * 200 / 2);
            EXPECT_GT(differing(before, frame), 0) << "the change shows";
        }
        // The change was taken into the record by the update before, so it must not be drawn a
        // second time.
        EXPECT_EQ(redraw.update(s.stage, frame), Drawn::Nothing);
    }
}

TEST(PictureStamp, ChangesWithThePixelsAndTellsWhetherEveryPixelIsOpaque) {
    rt::BitmapData stored(8, 8, true, 0xFF102030);
    EXPECT_TRUE(stored.transparent());
    // The picture has an alpha channel, yet it counts as opaque: the answer comes from the pixels,
    // not from the transparent flag.
    EXPECT_TRUE(rt::pictureOpaque(stored));
    const std::uint64_t first = rt::pictureStamp(stored);
    EXPECT_EQ(rt::pictureStamp(stored), first);
    // A single pixel with alpha 80 is enough to change the stamp and end the opacity; setting it
    // back below restores the opacity.
    stored.setPixel32(3, 7, 0x80102030);
    EXPECT_NE(rt::pictureStamp(stored), first);
    EXPECT_FALSE(rt::pictureOpaque(stored));
    stored.setPixel32(3, 7, 0xFF102030);
    EXPECT_TRUE(rt::pictureOpaque(stored));
    stored.markDirty();  // pixels written directly
    EXPECT_TRUE(rt::pictureOpaque(stored));
    rt::BitmapData clear(8, 8, true, 0);
    EXPECT_FALSE(rt::pictureOpaque(clear));
    EXPECT_NE(rt::pictureStamp(clear), rt::pictureStamp(stored));
    // Filled with 0, but without an alpha channel, so it counts as opaque all the same.
    rt::BitmapData solid(8, 8, false, 0);
    EXPECT_TRUE(rt::pictureOpaque(solid));
    solid.dispose();
    // After dispose there are no pixels left: the picture no longer counts as opaque, and its
    // stamp is 0.
    EXPECT_FALSE(rt::pictureOpaque(solid));
    EXPECT_EQ(rt::pictureStamp(solid), 0u);
}

}  // namespace
