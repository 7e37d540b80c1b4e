// The display list's tree operations, placement properties, bounds and stage events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/DisplayError.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageOrientationEvent.h"
#include "rt/filters/BlurFilter.h"

namespace {

using namespace rt;

std::shared_ptr<Shape> box(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

void expectRect(const Rectangle& r, double x, double y, double w, double h, double eps = 1e-6) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

TEST(DisplayObjectContainer, ChildListOperations) {
    auto parent = std::make_shared<Sprite>();
    auto a = box(1, 1), b = box(1, 1), c = box(1, 1);
    a->setName("a"), b->setName("b"), c->setName("c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChildAt(c, 0);
    EXPECT_EQ(parent->numChildren(), 3);
    EXPECT_EQ(parent->getChildAt(0), c);
    EXPECT_EQ(parent->getChildIndex(b), 2);
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByName("zz"), nullptr);
    EXPECT_EQ(a->parent(), parent.get());

    parent->addChild(c);  // re-adding moves to the top
    EXPECT_EQ(parent->getChildIndex(c), 2);
    EXPECT_EQ(parent->numChildren(), 3);
    parent->setChildIndex(c, 0);
    EXPECT_EQ(parent->getChildAt(0), c);

    auto other = std::make_shared<Sprite>();
    other->addChild(a);  // taken from its old parent
    EXPECT_EQ(parent->numChildren(), 2);
    EXPECT_EQ(a->parent(), other.get());
    EXPECT_FALSE(parent->contains(a));

    parent->addChild(other);
    EXPECT_TRUE(parent->contains(a)) << "contains looks at all descendants";
    EXPECT_TRUE(parent->contains(parent.get()));

    EXPECT_EQ(parent->removeChild(b), b);
    EXPECT_EQ(b->parent(), nullptr);
    parent->removeChildren();
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(c->parent(), nullptr);
}

TEST(DisplayObjectContainer, MisuseThrowsClearErrors) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto stranger = box(1, 1);
    parent->addChild(child);
    EXPECT_THROW(parent->removeChild(stranger), DisplayError);
    EXPECT_THROW(parent->removeChildAt(5), DisplayError);
    EXPECT_THROW(parent->getChildAt(-1), DisplayError);
    EXPECT_THROW(parent->addChildAt(stranger, 3), DisplayError);
    EXPECT_THROW(parent->addChild(parent), DisplayError);
    EXPECT_THROW(child->addChild(parent), DisplayError) << "a cycle would make the tree endless";
    EXPECT_THROW(parent->addChild(nullptr), DisplayError);
    EXPECT_EQ(parent->getChildIndex(stranger), -1);
    EXPECT_EQ(parent->numChildren(), 1);
}

TEST(DisplayObjectContainer, DestroyedParentLeavesChildrenDetached) {
    auto child = box(1, 1);
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
}

TEST(DisplayObject, PropertiesAndMatrixStayInStep) {
    auto s = box(10, 20);
    s->setX(5);
    s->setY(6);
    s->setScaleX(-2);
    s->setRotation(90);
    Matrix m = s->transform().matrix();
    EXPECT_NEAR(m.a, 0, 1e-12);
    EXPECT_NEAR(m.b, -2, 1e-12);
    EXPECT_NEAR(m.c, -1, 1e-12);
    EXPECT_NEAR(m.d, 0, 1e-12);
    EXPECT_EQ(m.tx, 5);

    s->setRotation(270);
    EXPECT_DOUBLE_EQ(s->rotation(), -90);

    Matrix mirror;
    mirror.scale(-1, 1);
    mirror.translate(40, 0);
    s->transform().setMatrix(mirror);
    EXPECT_EQ(s->x(), 40);
    // A mirrored matrix reads back as a half turn with a negative vertical scale, and rebuilding from
    // those properties gives the same matrix.
    EXPECT_NEAR(std::abs(s->rotation()), 180, 1e-9);
    EXPECT_NEAR(s->scaleX(), 1, 1e-12);
    EXPECT_NEAR(s->scaleY(), -1, 1e-12);
    s->setScaleX(s->scaleX());
    EXPECT_NEAR(s->matrix().a, -1, 1e-12);
    EXPECT_NEAR(s->matrix().d, 1, 1e-12);
    EXPECT_NEAR(s->matrix().b, 0, 1e-12);

    // Setting one property straight after a matrix, with nothing read between, keeps the turn and
    // the other scale that matrix had.
    Matrix turned(0, 3, -2, 0, 7, 8);  // a quarter turn, scale 3 by 2
    s->setMatrix(turned);
    s->setScaleY(4);
    EXPECT_NEAR(s->matrix().a, 0, 1e-12);
    EXPECT_NEAR(s->matrix().b, 3, 1e-12);
    EXPECT_NEAR(s->matrix().c, -4, 1e-12);
    EXPECT_NEAR(s->matrix().d, 0, 1e-12);
    s->setMatrix(turned);
    s->setRotation(0);
    EXPECT_NEAR(s->matrix().a, 3, 1e-12);
    EXPECT_NEAR(s->matrix().d, 2, 1e-12);
    EXPECT_EQ(s->matrix().tx, 7);

    s->setAlpha(1.5);
    EXPECT_EQ(s->alpha(), 1);
    s->setAlpha(std::nan(""));
    EXPECT_EQ(s->alpha(), 0);
}

TEST(DisplayObject, WidthAndHeightFollowScaleAndRotation) {
    auto s = box(10, 20);
    EXPECT_DOUBLE_EQ(s->width(), 10);
    s->setScaleX(3);
    EXPECT_DOUBLE_EQ(s->width(), 30);
    s->setWidth(5);
    EXPECT_DOUBLE_EQ(s->scaleX(), 0.5);
    s->setHeight(40);
    EXPECT_DOUBLE_EQ(s->scaleY(), 2);
    s->setRotation(90);
    EXPECT_NEAR(s->width(), 40, 1e-9) << "the rotated height now spans the width";
    EXPECT_NEAR(s->height(), 5, 1e-9);

    auto empty = std::make_shared<Sprite>();
    empty->setWidth(100);  // nothing to scale
    EXPECT_EQ(empty->scaleX(), 1);
    EXPECT_EQ(empty->width(), 0);
}

TEST(DisplayObject, BoundsOfRotatedChildren) {
    auto stage = std::make_shared<Stage>();
    auto holder = std::make_shared<Sprite>();
    holder->setX(100);
    holder->setY(50);
    stage->addChild(holder);
    auto a = box(10, 10);
    a->setRotation(45);
    auto b = box(4, 2);
    b->setX(20);
    b->setScaleY(-3);
    holder->addChild(a);
    holder->addChild(b);
    double d = 10 / std::sqrt(2.0);
    // a covers x -d..d, y 0..2d; b covers x 20..24, y -6..0.
    expectRect(holder->getBounds(holder.get()), -d, -6, 24 + d, 6 + 2 * d);
    expectRect(holder->getBounds(stage.get()), 100 - d, 44, 24 + d, 6 + 2 * d);
    expectRect(a->getBounds(holder.get()), -d, 0, 2 * d, 2 * d);
    // Into the rotated child's own space: its own box is exact there.
    expectRect(a->getBounds(a.get()), 0, 0, 10, 10);
    // Invisible children still count.
    b->setVisible(false);
    EXPECT_NEAR(holder->getBounds(holder.get()).right(), 24, 1e-9);

    Point g = a->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 100 + d, 1e-9);
    EXPECT_NEAR(g.y, 50 + d, 1e-9);
    Point back = a->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    EXPECT_EQ(a->stage(), stage.get());
}

TEST(DisplayObject, StrokesWidenBounds) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(4, 0);
    s->graphics().moveTo(0, 0);
    s->graphics().lineTo(10, 0);
    expectRect(s->getBounds(s.get()), -2, -2, 14, 4);
    s->graphics().clear();
    s->graphics().moveTo(0, 0);
    s->graphics().curveTo(5, 10, 10, 0);  // peak at y 5
    expectRect(s->getBounds(s.get()), 0, 0, 10, 5);
}

TEST(DisplayObject, HitTests) {
    auto stage = std::make_shared<Stage>();
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawCircle(0, 0, 10);
    s->setX(50);
    s->setY(50);
    stage->addChild(s);
    EXPECT_TRUE(s->hitTestPoint(50, 50, true));
    EXPECT_TRUE(s->hitTestPoint(41, 41, false)) << "inside the bounds";
    EXPECT_FALSE(s->hitTestPoint(41, 41, true)) << "outside the circle";
    EXPECT_FALSE(s->hitTestPoint(70, 50, false));
    auto bm = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4));
    EXPECT_TRUE(bm->hitTestPoint(3, 3, true));
    bm->setBitmapData(nullptr);
    EXPECT_FALSE(bm->hitTestPoint(3, 3, true));
    EXPECT_EQ(bm->width(), 0);
}

TEST(Stage, OrientationChangeCanBeCancelled) {
    auto stage = std::make_shared<Stage>();
    std::vector<std::string> seen;
    stage->addEventListener(StageOrientationEvent::ORIENTATION_CHANGING, [&](Event& e) {
        auto& oe = static_cast<StageOrientationEvent&>(e);
        seen.push_back("changing:" + oe.afterOrientation);
        if (oe.afterOrientation == StageOrientation::UPSIDE_DOWN) e.preventDefault();
    });
    stage->addEventListener(StageOrientationEvent::ORIENTATION_CHANGE, [&](Event& e) {
        seen.push_back("change:" + static_cast<StageOrientationEvent&>(e).afterOrientation);
    });
    EXPECT_FALSE(stage->deviceOrientationChange(StageOrientation::UPSIDE_DOWN));
    EXPECT_EQ(stage->orientation(), StageOrientation::DEFAULT);
    EXPECT_TRUE(stage->deviceOrientationChange(StageOrientation::ROTATED_LEFT));
    EXPECT_EQ(stage->orientation(), StageOrientation::ROTATED_LEFT);
    stage->setOrientation(StageOrientation::ROTATED_RIGHT);  // the game's own turn is not asked about
    EXPECT_EQ((std::vector<std::string>{"changing:upsideDown", "changing:rotatedLeft", "change:rotatedLeft",
                                        "change:rotatedRight"}),
              seen);
}

// Content whose drawing fails part way.
class FailingShape : public Shape {
  public:
    void renderContent(RenderContext&) override { throw std::runtime_error("drawing failed"); }
    Rectangle contentBounds() const override { return {0, 0, 4, 4}; }
};

// A failure inside drawing reaches the caller and leaves the target as it was before the object; the
// layers and cairo contexts made on the way are released (the sanitizer build's leak check sees them).
TEST(Stage, DrawingThatFailsLeavesTheTargetAndReleasesItsLayers) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<DisplayObject>()> make;
    };
    const Case cases[] = {
        {"drawn straight", [] { return std::make_shared<FailingShape>(); }},
        {"colour transform layer",
         [] {
             auto s = std::make_shared<FailingShape>();
             ColorTransform ct;
             ct.redMultiplier = 0.5;
             s->setColorTransform(ct);
             return s;
         }},
        {"filtered container",
         [] {
             auto parent = std::make_shared<Sprite>();
             parent->addChild(std::make_shared<FailingShape>());
             parent->setFilters({std::make_shared<BlurFilter>(2, 2)});
             return parent;
         }},
    };
    for (const Case& c : cases) {
        auto stage = std::make_shared<Stage>(8, 8);
        stage->color = 0x336699;
        stage->addChild(c.make());
        BitmapData target(8, 8, true, 0);
        EXPECT_THROW(stage->render(target), std::runtime_error) << c.what;
        EXPECT_EQ(target.getPixel32(2, 2), 0xFF336699u) << c.what;

        BitmapData into(8, 8, true, 0xFF00FF00u);
        EXPECT_THROW(into.draw(*stage->getChildAt(0)), std::runtime_error) << c.what;
        EXPECT_EQ(into.getPixel32(2, 2), 0xFF00FF00u) << c.what;
    }
}

// Content that takes itself and everything after it off its list while it is drawn.
class LeavingShape : public Shape {
  public:
    void renderContent(RenderContext&) override {
        if (DisplayObjectContainer* list = parent()) list->removeChildren();
    }
    Rectangle contentBounds() const override { return {0, 0, 4, 4}; }
};

// A child may take itself and the rest of its list off while it draws, on the stage or in a container:
// it stays alive until its drawing is done, the pictures before it are drawn and those after it not.
// (The pictures of the bitmaps before it stay held here: a frame's queued pictures are drawn when the
// frame is, so whatever takes a bitmap off the list while the frame draws keeps its picture till then.)
TEST(Stage, AChildThatEmptiesItsListWhileItDrawsIsDrawnSafely) {
    for (const bool nested : {false, true}) {
        auto stage = std::make_shared<Stage>(8, 8);
        stage->color = 0x336699;
        DisplayObjectContainer* list = stage.get();
        if (nested) {
            auto sprite = std::make_shared<Sprite>();
            stage->addChild(sprite);
            list = sprite.get();
        }
        const auto red = std::make_shared<BitmapData>(8, 8, true, 0xFFFF0000u);
        list->addChild(std::make_shared<Bitmap>(red));
        std::weak_ptr<DisplayObject> leaving = list->addChild(std::make_shared<LeavingShape>());
        list->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, true, 0xFF00FF00u)));
        BitmapData target(8, 8, true, 0);
        stage->render(target);
        EXPECT_EQ(list->numChildren(), 0) << nested;
        EXPECT_TRUE(leaving.expired()) << nested;
        EXPECT_EQ(target.getPixel32(2, 2), 0xFFFF0000u) << nested;
    }
}

TEST(Stage, FocusIsWeak) {
    auto stage = std::make_shared<Stage>();
    {
        auto s = std::make_shared<Sprite>();
        stage->setFocus(s);
        EXPECT_EQ(stage->focus(), s);
    }
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(stage->stageWidth(), 960);
    EXPECT_EQ(stage->stageHeight(), 640);
}

}  // namespace

namespace {

using namespace rt;

// A picture shrunk to next to nothing shows nothing, and the pictures drawn after it in the frame
// still show.
TEST(Stage, APictureShrunkToNothingLeavesTheRestOfTheFrameDrawn) {
    for (const double scale : {1e-7, 1e-12, 0.0}) {
        auto stage = std::make_shared<Stage>(8, 8);
        stage->color = 0x000000;
        auto tiny = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, false, 0xFFFF0000u));
        tiny->setScaleX(scale);
        tiny->setScaleY(scale);
        stage->addChild(tiny);
        auto after = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, false, 0xFF00FF00u));
        after->setX(2);
        after->setY(2);
        stage->addChild(after);
        BitmapData target(8, 8, true, 0);
        stage->render(target);
        EXPECT_EQ(target.getPixel32(3, 3), 0xFF00FF00u) << scale;
        EXPECT_EQ(target.getPixel32(0, 0), 0xFF000000u) << scale;
    }
}

}  // namespace
