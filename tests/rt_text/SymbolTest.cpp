// Art symbols: SVG files instantiated by class name, their frames, labels and named children, and
// how they rasterise into bitmaps the way the screen toolkit uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Png.h"
#include "rt/display/ReferenceError.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/symbols/SvgSymbolReader.h"
#include "rt/system/Log.h"
#include "rt/system/System.h"
#include "support/Golden.h"

namespace fs = std::filesystem;

namespace {

class Symbols : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tollvane_symbols_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& e : fs::directory_iterator(fs::path(TOLLVANE_FIXTURES_DIR) / "symbols"))
            if (e.path().extension() == ".svg") fs::copy_file(e.path(), dir_ / e.path().filename());
        rt::BitmapData pic(6, 4, true, 0xFF112233);
        pic.setPixel32(5, 3, 0x80FF0000);
        ASSERT_TRUE(rt::Png::writeFile(pic, (dir_ / "avatar_test.png").string()));
        rt::SymbolLibrary::setArtDir(dir_.string());
    }
    void TearDown() override {
        rt::SymbolLibrary::setArtDir("");
        fs::remove_all(dir_);
    }

    std::shared_ptr<rt::MovieClip> button() {
        auto mc = rt::getDefinitionByName("test_button")->createMovieClip();
        EXPECT_TRUE(mc);
        return mc;
    }

    fs::path dir_;
};

TEST_F(Symbols, FramesAndLabels) {
    auto mc = button();
    EXPECT_EQ(mc->className(), "test_button");
    EXPECT_EQ(mc->totalFrames(), 8);
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_EQ(mc->currentLabel(), "bounds");

    mc->gotoAndStop("pressed");  // an Inkscape layer name is a label too
    EXPECT_EQ(mc->currentFrame(), 3);
    mc->gotoAndStop("run");
    EXPECT_EQ(mc->currentFrame(), 4);
    mc->nextFrame();
    EXPECT_EQ(mc->currentFrame(), 5);
    EXPECT_EQ(mc->currentLabel(), "run");  // the nearest label before an unlabelled frame
    EXPECT_EQ(mc->currentFrameLabel(), "");
    mc->prevFrame();
    EXPECT_EQ(mc->currentFrameLabel(), "run");

    struct Case {
        int requested;
        int shown;
    };
    for (Case c : {Case{2, 2}, Case{0, 1}, Case{-5, 1}, Case{8, 8}, Case{99, 8}}) {
        mc->gotoAndStop(c.requested);
        EXPECT_EQ(mc->currentFrame(), c.shown) << c.requested;
    }
    mc->nextFrame();  // past the last frame: stays
    EXPECT_EQ(mc->currentFrame(), 8);

    mc->gotoAndStop(2);
    rt::Log::Capture log;
    mc->gotoAndStop("no such label");
    EXPECT_EQ(mc->currentFrame(), 2);
    EXPECT_TRUE(log.contains("no such label"));

    mc->gotoAndStop("3");  // a number as text
    EXPECT_EQ(mc->currentFrame(), 3);

    mc->gotoAndPlay("run");
    EXPECT_EQ(mc->currentFrame(), 4);
    EXPECT_TRUE(mc->isPlaying());
    mc->stop();
    EXPECT_FALSE(mc->isPlaying());
}

TEST_F(Symbols, BoundsFollowTheFrame) {
    auto mc = button();
    rt::Rectangle b = mc->getBounds(mc.get());
    EXPECT_NEAR(b.x, 0, 0.5);
    EXPECT_NEAR(b.width, 100, 0.5);
    EXPECT_NEAR(b.height, 40, 0.5);
    mc->gotoAndStop("run");
    EXPECT_NEAR(mc->width(), 20, 0.5);
    mc->nextFrame();
    EXPECT_NEAR(mc->width(), 40, 0.5);
    mc->gotoAndStop("end");
    EXPECT_LE(mc->height(), 2);  // an empty frame ends a run of pictures
    mc->setScaleX(2);
    mc->setScaleY(0.5);
    mc->gotoAndStop("bounds");
    EXPECT_NEAR(mc->width(), 200, 1);
    EXPECT_NEAR(mc->height(), 20, 0.5);
}

TEST_F(Symbols, NamedChildrenSitAtTheirRegistrationPoint) {
    auto mc = button();
    EXPECT_EQ(mc->getChildByName("b"), nullptr);  // the bounds frame has no child
    mc->gotoAndStop("normal");
    auto b = mc->getChildByName("b");
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->x(), 30);
    EXPECT_DOUBLE_EQ(b->y(), 10);
    EXPECT_NEAR(b->width(), 40, 0.01);
    EXPECT_NEAR(b->height(), 20, 0.01);

    // Scaling grows the child away from its origin, which stays put.
    b->setScaleX(2);
    EXPECT_NEAR(b->width(), 80, 0.01);
    rt::Rectangle r = b->getBounds(mc.get());
    EXPECT_NEAR(r.x, 30, 0.01);
    EXPECT_NEAR(r.right(), 110, 0.01);
    b->setWidth(60);
    EXPECT_NEAR(b->scaleX(), 1.5, 1e-9);
    b->setRotation(90);
    EXPECT_NEAR(b->width(), 20, 0.01);
    EXPECT_NEAR(b->height(), 60, 0.01);
    r = b->getBounds(mc.get());
    EXPECT_NEAR(r.x, 10, 0.01);  // turned about (30, 10)
    EXPECT_NEAR(r.y, 10, 0.01);
    // The clip's own bounds take the resized child in.
    EXPECT_NEAR(mc->getBounds(mc.get()).bottom(), 70, 0.5);

    // The same child on the next frame is the same object and keeps the changes.
    mc->gotoAndStop("pressed");
    EXPECT_EQ(mc->getChildByName("b"), b);
    EXPECT_DOUBLE_EQ(b->rotation(), 90);
    mc->gotoAndStop("run");
    EXPECT_EQ(mc->getChildByName("b"), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(Symbols, NestedChildrenTakeTheTransformsAroundThem) {
    auto mc = button();
    mc->gotoAndStop("spin");
    auto arm = std::dynamic_pointer_cast<rt::MovieClip>(mc->getChildByName("arm"));
    ASSERT_TRUE(arm);
    EXPECT_DOUBLE_EQ(arm->x(), 50);
    EXPECT_DOUBLE_EQ(arm->y(), 20);
    EXPECT_NEAR(arm->rotation(), 90, 1e-9);
    auto tip = arm->getChildByName("tip");
    ASSERT_TRUE(tip);
    EXPECT_DOUBLE_EQ(tip->x(), 30);
    rt::Rectangle t = tip->getBounds(mc.get());
    EXPECT_NEAR(t.x + t.width / 2, 50, 0.01);
    EXPECT_NEAR(t.y + t.height / 2, 50, 0.01);
    // The arm's bar points down from its origin: the group's fill colour still reaches it.
    rt::BitmapData bd(100, 60, true, 0);
    bd.draw(*mc);
    EXPECT_EQ(bd.getPixel32(50, 35), 0xFF8020A0u);
    EXPECT_EQ(bd.getPixel32(50, 50), 0xFFF0F000u);
}

TEST_F(Symbols, RasterisedFramesAndResizedChild) {
    // The pictures the toolkit makes of a button at 1.5 x scale: the bounds frame, the normal look,
    // the normal look brightened by an added copy of itself, a resized child (which the pressed frame
    // keeps), the pressed look, a frame with nested children, and the run of frames up to the empty
    // frame.
    auto mc = button();
    const double s = 1.5;
    rt::BitmapData sheet(int(180 * s), int(230 * s), true, 0xFFFFFFFF);
    auto put = [&](double x, double y) {
        rt::Matrix m;
        m.translate(2, 2);
        m.scale(s, s);
        m.translate(x * s, y * s);
        sheet.draw(*mc, &m);
        return m;
    };
    put(0, 0);
    mc->gotoAndStop("normal");
    put(0, 45);
    rt::Matrix m = put(0, 90);
    rt::ColorTransform glow(1, 1, 1, 0.6);
    sheet.draw(*mc, &m, &glow, rt::BlendMode::Add);
    mc->getChildByName("b")->setWidth(90);
    mc->getChildByName("b")->setX(5);
    put(0, 135);
    mc->gotoAndStop("pressed");  // hidden in the editor, shown here
    put(0, 180);
    mc->gotoAndStop("spin");
    put(110, 5);
    mc->gotoAndStop("run");
    int frames = 0;
    for (int guard = 0; guard < 20 && mc->height() > 2; ++guard) {
        put(110, 90 + 25 * frames++);
        const int before = mc->currentFrame();
        mc->nextFrame();
        if (mc->currentFrame() <= before) break;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(golden::matches(sheet, "symbols", "test_button_sheet", 24, 0.005));
}

TEST_F(Symbols, UnknownNamesAndBrokenFiles) {
    EXPECT_THROW(rt::getDefinitionByName("no_such_symbol"), rt::ReferenceError);
    for (const char* bad : {"", "../test_button", "art/test_button", ".hidden", "a..b", "x\\y", "nul\0x"})
        EXPECT_EQ(rt::SymbolLibrary::find(bad), nullptr) << bad;
    rt::Log::Capture log;
    EXPECT_EQ(rt::SymbolLibrary::find("broken"), nullptr);
    EXPECT_TRUE(log.contains("broken"));
    EXPECT_THROW(rt::getDefinitionByName("broken"), rt::ReferenceError);
}

TEST_F(Symbols, DocumentWithoutGroupsIsOneFrameAroundTheOrigin) {
    auto mc = rt::getDefinitionByName("single")->createMovieClip();
    EXPECT_EQ(mc->totalFrames(), 1);
    rt::Rectangle b = mc->getBounds(mc.get());
    EXPECT_NEAR(b.x, -10, 0.01);
    EXPECT_NEAR(b.y, -5, 0.01);
    EXPECT_NEAR(b.width, 20, 0.01);
    // Cached: the same class object every time, new instances from it.
    EXPECT_EQ(rt::getDefinitionByName("single"), rt::getDefinitionByName("single"));
    EXPECT_NE(rt::getDefinitionByName("single")->createMovieClip(), mc);
}

TEST_F(Symbols, BitmapSymbolsGiveFreshPictures) {
    auto cls = rt::getDefinitionByName("avatar_test");
    EXPECT_EQ(cls->kind(), rt::SymbolClass::Kind::Bitmap);
    EXPECT_EQ(cls->createMovieClip(), nullptr);
    auto a = cls->createBitmapData();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 6);
    EXPECT_EQ(a->height(), 4);
    EXPECT_EQ(a->getPixel32(0, 0), 0xFF112233u);
    a->fillRect(a->rect(), 0);
    EXPECT_EQ(cls->createBitmapData()->getPixel32(0, 0), 0xFF112233u);  // drawing on one copy leaves others
    auto shown = std::dynamic_pointer_cast<rt::Bitmap>(cls->create());
    ASSERT_TRUE(shown);
    EXPECT_DOUBLE_EQ(shown->width(), 6);
}

// Letting go of unused pictures (the game does it at each collection) drops the decoded pictures of
// bitmap symbols that nothing else holds (they are read again when next asked for), keeps those still
// held, and keeps vector symbols.
TEST_F(Symbols, ACollectionReleasesBitmapSymbolsNoOneHolds) {
    ASSERT_TRUE(
        rt::Png::writeFile(rt::BitmapData(3, 3, true, 0xFF778899), (dir_ / "portrait_test.png").string()));
    std::weak_ptr<const rt::SymbolClass> released = rt::SymbolLibrary::find("avatar_test");
    const auto held = rt::SymbolLibrary::find("portrait_test");
    std::weak_ptr<const rt::SymbolClass> vector = rt::SymbolLibrary::find("test_button");
    ASSERT_FALSE(released.expired());
    ASSERT_TRUE(held);
    ASSERT_FALSE(vector.expired());
    EXPECT_EQ(rt::SymbolLibrary::find("avatar_test"), released.lock());  // kept between collections

    rt::SymbolLibrary::releaseUnusedPictures();
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(rt::SymbolLibrary::find("portrait_test"), held);
    EXPECT_EQ(rt::SymbolLibrary::find("test_button"), vector.lock());
    // Asked for again, the picture is read from its file as it is now.
    rt::BitmapData repainted(6, 4, true, 0xFF445566);
    ASSERT_TRUE(rt::Png::writeFile(repainted, (dir_ / "avatar_test.png").string()));
    const auto again = rt::SymbolLibrary::find("avatar_test");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->createBitmapData()->getPixel32(0, 0), 0xFF445566u);
}

}  // namespace

namespace {

TEST_F(Symbols, ChildWithFramesOfItsOwn) {
    std::ofstream(dir_ / "test_card.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg">
  <g data-label="card">
    <g id="back" data-frames="true" transform="translate(10,5)">
      <g data-label="tall"><rect width="20" height="40" fill="#ff0000"/></g>
      <g data-label="short"><rect width="20" height="30" fill="#0000ff"/></g>
    </g>
  </g>
</svg>)svg";
    auto mc = rt::getDefinitionByName("test_card")->createMovieClip();
    ASSERT_TRUE(mc);
    auto back = std::dynamic_pointer_cast<rt::MovieClip>(mc->getChildByName("back"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->totalFrames(), 2);
    EXPECT_DOUBLE_EQ(back->x(), 10);
    EXPECT_DOUBLE_EQ(mc->height(), 40);
    rt::BitmapData tall(40, 50, true, 0);
    tall.draw(*mc);
    EXPECT_EQ(tall.getPixel32(15, 40), 0xFFFF0000u);
    back->gotoAndStop("short");
    EXPECT_EQ(back->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(mc->height(), 30);
    rt::BitmapData small(40, 50, true, 0);
    small.draw(*mc);
    EXPECT_EQ(small.getPixel32(15, 20), 0xFF0000FFu);
    EXPECT_EQ(small.getPixel32(15, 40), 0u);
}

// Frames that repeat a drawing (their labels aside) share one parsed picture; each frame
// still shows its own drawing.
TEST_F(Symbols, FramesRepeatingADrawingShareItsPicture) {
    auto def = rt::SvgSymbolReader::parse(R"svg(<svg xmlns="http://www.w3.org/2000/svg">
  <g data-label="red"><rect width="8" height="8" fill="#ff0000"/></g>
  <g data-label="blue"><rect width="8" height="8" fill="#0000ff"/></g>
  <g data-label="red again"><rect width="8" height="8" fill="#ff0000"/></g>
  <g><rect width="8" height="6" fill="#ff0000"/></g>
</svg>)svg");
    ASSERT_EQ(def->frames.size(), 4u);
    for (const auto& f : def->frames) ASSERT_EQ(f.items.size(), 1u);
    const auto& pic = [&](int i) { return def->frames[static_cast<std::size_t>(i)].items[0].picture; };
    ASSERT_TRUE(pic(0));
    EXPECT_EQ(pic(0), pic(2));
    EXPECT_NE(pic(0), pic(1));
    EXPECT_NE(pic(0), pic(3));
    EXPECT_DOUBLE_EQ(pic(3)->bounds().height, 6);

    std::ofstream(dir_ / "test_repeats.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg">
  <g data-label="red"><rect width="8" height="8" fill="#ff0000"/></g>
  <g data-label="blue"><rect width="8" height="8" fill="#0000ff"/></g>
  <g data-label="red again"><rect width="8" height="8" fill="#ff0000"/></g>
</svg>)svg";
    auto mc = rt::getDefinitionByName("test_repeats")->createMovieClip();
    ASSERT_TRUE(mc);
    for (const auto& [frame, colour] : {std::pair{1, 0xFFFF0000u}, {2, 0xFF0000FFu}, {3, 0xFFFF0000u}}) {
        mc->gotoAndStop(frame);
        rt::BitmapData shown(8, 8, true, 0);
        shown.draw(*mc);
        EXPECT_EQ(shown.getPixel32(4, 4), colour) << frame;
    }
}

// A symbol's pictures are parsed together as one document; frames that each define a gradient of
// the same id and fill with it still show their own one, and a frame beside them its own drawing.
TEST_F(Symbols, FramesDefiningTheSameIdShowTheirOwnDefinition) {
    std::ofstream(dir_ / "test_same_ids.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg">
  <g data-label="red"><linearGradient id="fill"><stop offset="0" stop-color="#ff0000"/></linearGradient>
    <rect width="8" height="8" fill="url(#fill)"/></g>
  <g data-label="blue"><linearGradient id="fill"><stop offset="0" stop-color="#0000ff"/></linearGradient>
    <rect width="8" height="8" fill="url(#fill)"/></g>
  <g data-label="green"><rect width="8" height="4" fill="#00ff00"/></g>
</svg>)svg";
    auto mc = rt::getDefinitionByName("test_same_ids")->createMovieClip();
    ASSERT_TRUE(mc);
    for (const auto& [frame, colour, height] :
         {std::tuple{1, 0xFFFF0000u, 8.0}, {2, 0xFF0000FFu, 8.0}, {3, 0xFF00FF00u, 4.0}}) {
        mc->gotoAndStop(frame);
        EXPECT_DOUBLE_EQ(mc->height(), height) << frame;
        rt::BitmapData shown(8, 8, true, 0);
        shown.draw(*mc);
        EXPECT_EQ(shown.getPixel32(4, 2), colour) << frame;
    }
}

}  // namespace
