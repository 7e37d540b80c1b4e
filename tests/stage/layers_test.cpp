// Layers and workspaces: composing a workspace from pictures and pastes, cutting captures at the
// reduced resolution, placing layers from captures, regrouping, and making the background pieces of
// the deep layers once every picture is ready.
#include <cmath>

#include "Data/G.h"
#include "Game/objects/ObjBg.h"
#include "Game/world/World.h"
#include "rt/display/BitmapData.h"
#include "stage/StageFixture.h"
#include "support/Golden.h"

namespace stage {
namespace {

constexpr std::uint32_t kInk = 0xFF40A020;

class Layers : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        Global::fileLoadError.clear();
        Global::reloadTrial.clear();
        Global::startLoadTime.clear();
        Global::bitmapData.clear();
        G::bg_r = 2;
    }
    void TearDown() override {
        Global::bitmapData.clear();
        G::bg_r = 2;
        StageTest::TearDown();
    }
    static void loadPicture(const std::string& path, int w, int h, double r0 = 1,
                            std::uint32_t colour = kInk) {
        Global::bitmapData[path] = std::make_shared<rt::BitmapData>(w, h, true, colour);
        Global::r0[path] = r0;
    }
    static std::shared_ptr<Bg_workspacePic> file(const std::string& path, int x = 0, int y = 0) {
        auto p = std::make_shared<Bg_workspacePic>();
        p->bitmapPath = path;
        p->x = x;
        p->y = y;
        return p;
    }
    // Top-left corners of the ink blocks along a row of the canvas (pixels whose left neighbour is
    // empty).
    static std::vector<int> blockStarts(const rt::BitmapData& bd, int y) {
        std::vector<int> xs;
        for (int x = 0; x < bd.width(); ++x)
            if ((bd.getPixel32(x, y) >> 24) > 0x80 && (x == 0 || (bd.getPixel32(x - 1, y) >> 24) < 0x80))
                xs.push_back(x);
        return xs;
    }
};

// A picture with row 2, col 2, coln 1, col_sx 100 and row_sy 50 is drawn 6 times: columns -1 to 1
// in two rows.
TEST_F(Layers, APictureGridIsDrawnCopyByCopy) {
    loadPicture("p.png", 10, 10);
    auto ws = workspace("w", 400, 120);
    auto p = file("p.png", 150, 5);
    p->row = 2;
    p->col = 2;
    p->coln = 1;
    p->col_sx = 100;
    p->row_sy = 50;
    ws->pic.push_back(p);
    ws->RegenBm();
    ASSERT_NE(ws->bm, nullptr);
    EXPECT_EQ(blockStarts(*ws->bm, 5), (std::vector{50, 150, 250}));
    EXPECT_EQ(blockStarts(*ws->bm, 55), (std::vector{50, 150, 250}));
    EXPECT_TRUE(blockStarts(*ws->bm, 30).empty());
    // all_sx moves every picture.
    ws->all_sx = 7;
    ws->RegenBm();
    EXPECT_EQ(blockStarts(*ws->bm, 5), (std::vector{57, 157, 257}));
}

// A picture is brought to stage units by its ratio, then scaled and turned about its centre.
TEST_F(Layers, PicturesAreScaledAndTurnedAboutTheirCentre) {
    struct Case {
        double r0, scaleX, o;
        int left, right, top, bottom;  // ink extent of a 20 x 10 picture placed at (40, 40)
    };
    const Case cases[] = {
        {1, 1, 0, 40, 59, 40, 49},
        {0.5, 1, 0, 40, 79, 40, 59},  // half the pixels per unit: twice as large
        {1, 2, 0, 30, 69, 40, 49},    // doubled across about the centre
        {1, 1, 90, 45, 54, 35, 54},   // a quarter turn about (50, 45)
    };
    for (const Case& c : cases) {
        loadPicture("p.png", 20, 10, c.r0);
        auto ws = workspace("w", 128, 128);
        auto p = file("p.png", 40, 40);
        p->scaleX = c.scaleX;
        p->o = c.o;
        ws->pic.push_back(p);
        ws->RegenBm();
        ASSERT_NE(ws->bm, nullptr);
        int left = 999, right = -1, top = 999, bottom = -1;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                if ((ws->bm->getPixel32(x, y) >> 24) > 0x80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ((std::array{left, right, top, bottom}), (std::array{c.left, c.right, c.top, c.bottom}))
            << c.r0 << " " << c.scaleX << " " << c.o;
    }
}

TEST_F(Layers, AWorkspaceWaitsForItsPicturesAndSources) {
    auto bg = stage("s");
    auto ws = workspace("w", 64, 32);
    ws->pic.push_back(file("a.png"));
    ws->pic.push_back(paste("nowhere", "x"));  // a source stage not loaded: a picture with no path
    ws->cap.push_back(capture("l", 0, 0, 64, 32));
    bg->workspace.push_back(ws);
    Global::bg["s"] = bg;

    EXPECT_FALSE(bg->GenLayers());
    // The picture was requested once (the test pack carries no bytes for it).
    EXPECT_EQ(Global::fileLoadError["a.png"], 1);
    loadPicture("a.png", 8, 8);
    EXPECT_FALSE(bg->GenLayers());
    EXPECT_EQ(Global::fileLoadError[""], 1);
    rt::Log::Capture log;
    EXPECT_FALSE(bg->AllLayersReady());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"bg layer.id l not ready."});
    loadPicture("", 4, 4);
    EXPECT_TRUE(bg->GenLayers());
    EXPECT_TRUE(bg->AllLayersReady());
    EXPECT_EQ(ws->bm, nullptr);  // the canvas goes once its captures are cut

    // An empty entry stops composing; the canvas is left as it was.
    auto broken = workspace("b", 16, 16);
    broken->pic.push_back(nullptr);
    broken->RegenBm();
    EXPECT_EQ(broken->bm, nullptr);
    EXPECT_EQ(log.lines().back(), "Error! pic[0] of bg is null!");
    // A workspace without size never gets a canvas.
    auto flat = workspace("f", 0, 16);
    flat->RegenBm();
    EXPECT_EQ(flat->bm, nullptr);
}

// A paste copies another workspace's canvas (composed for the purpose and dropped after).
TEST_F(Layers, PastesCopyAnotherWorkspace) {
    loadPicture("a.png", 10, 10);
    auto src = stage("src");
    auto sw = workspace("sw", 20, 20);
    sw->pic.push_back(file("a.png", 5, 5));
    src->workspace.push_back(sw);
    Global::bg["src"] = src;
    auto ws = workspace("w", 100, 40);
    auto p = paste("src", "sw");
    p->x = 30;
    p->col = 2;
    p->col_sx = 40;
    ws->pic.push_back(p);
    ws->RegenBm();
    ASSERT_NE(ws->bm, nullptr);
    EXPECT_EQ(blockStarts(*ws->bm, 8), (std::vector{35, 75}));
    EXPECT_EQ(sw->bm, nullptr);
    // A paste without a source stage draws nothing.
    auto none = workspace("n", 10, 10);
    none->pic.push_back(paste("", ""));
    none->RegenBm();
    ASSERT_NE(none->bm, nullptr);
    EXPECT_EQ(golden::inkPixels(*none->bm), 0);
    // A workspace pasting itself (made in code; the reader turns it away) stops.
    auto self = workspace("self", 10, 10);
    self->pic.push_back(paste("src", "self"));
    src->workspace.push_back(self);
    rt::Log::Capture log;
    self->RegenBm();
    EXPECT_EQ(self->bm, nullptr);
}

// A capture of sx x sy stage units becomes sx / k x sy / k pixels, plus k when k is above 2.1.
TEST_F(Layers, CapturesAreCutAtTheReducedResolution) {
    struct Case {
        double bg_r;
        int sx, sy, w, h;
    };
    const Case cases[] = {
        {2, 1000, 600, 500, 300}, {3, 1000, 600, 337, 203}, {1, 100, 60, 100, 60}, {2, 7, 5, 4, 3}};
    for (const Case& c : cases) {
        G::bg_r = c.bg_r;
        auto bg = stage("s");
        auto ws = workspace("w", 1000, 600);
        ws->cap.push_back(capture("l", 0, 0, c.sx, c.sy));
        bg->workspace.push_back(ws);
        ASSERT_TRUE(bg->GenLayers());
        const auto& pic = ws->cap[0]->bitmap;
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(std::make_pair(pic->width(), pic->height()), std::make_pair(c.w, c.h)) << c.bg_r;
    }
    // An opaque capture reaching beyond the canvas is red there; a transparent one is empty.
    G::bg_r = 1;
    loadPicture("a.png", 10, 10);
    auto bg = stage("s");
    auto ws = workspace("w", 20, 20);
    ws->pic.push_back(file("a.png", 10, 10));
    auto opaque = capture("o", 10, 10, 20, 20);
    auto clear = capture("t", 10, 10, 20, 20);
    clear->trans = true;
    ws->cap = {opaque, clear};
    bg->workspace.push_back(ws);
    ASSERT_TRUE(bg->GenLayers());
    EXPECT_EQ(opaque->bitmap->getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(clear->bitmap->getPixel32(15, 15) >> 24, 0u);
    EXPECT_EQ(opaque->bitmap->getPixel32(2, 2), 0xFF000000u | (kInk & 0xFFFFFF));
    // A capture of no area (made in code) still ends with a picture.
    auto flat = capture("f", 0, 0, 0, 10);
    ws->cap = {flat};
    rt::Log::Capture log;
    EXPECT_TRUE(bg->GenLayers());
    EXPECT_NE(flat->bitmap, nullptr);
}

TEST_F(Layers, CapturesPlaceTheirLayers) {
    auto bg = stage("s", 2000, 600);
    auto manual = layer("l", 5, 6);
    manual->manual = true;
    manual->z = 3;
    bg->layer.push_back(manual);
    auto ws = workspace("w");
    auto c = capture("l", 0, 0, 40, 30);
    c->layerX = -300;
    c->layerY = 12;
    c->layerXDiv = 80;
    c->layerXRepeatNo = 2;
    c->layerYDiv = 9;
    c->layerYCenter = 1;
    c->layerXEnd = 3;
    c->layerXOffset = 4;
    c->ss = 0.5;
    c->ssy = 0.25;
    auto fixed = capture("m", 0, 0, 10, 10);
    fixed->initLayerAttributes = false;
    ws->cap = {c, fixed};
    bg->workspace.push_back(ws);
    bg->CreateUnfinishedLayerFromCap();
    ASSERT_EQ(bg->layer.size(), 2u);  // the hand-placed layer keeps its place; a new one is made
    EXPECT_EQ(std::make_pair(manual->x, manual->y), std::make_pair(5, 6));
    const Bg_layer& made = *bg->layer[1];
    EXPECT_EQ(made.id, "l");
    EXPECT_EQ((std::array{made.x, made.y, made.xDiv, made.xRepeatNo, made.yDiv, made.yCenter, made.xEnd,
                          made.xOffset, made.w, made.h}),
              (std::array{1700, 12, 80, 2, 9, 1, 3, 4, 40, 30}));
    EXPECT_EQ(std::make_pair(made.ss, made.ssy), std::make_pair(0.5, 0.25));
    EXPECT_EQ(std::make_tuple(made.z, made.manual, made.groupId),
              std::make_tuple(0, false, std::string("0")));
    // Again: the same layer is updated, not another made.
    c->layerX = 100;
    bg->CreateUnfinishedLayerFromCap();
    ASSERT_EQ(bg->layer.size(), 2u);
    EXPECT_EQ(bg->layer[1]->x, 100);
    // Each layer gets the first capture with its id.
    bg->AssignCapToLayer();
    EXPECT_EQ(manual->cap, c);
    EXPECT_EQ(bg->layer[1]->cap, c);
}

TEST_F(Layers, GroupsAreRebuiltAndCachesDropped) {
    auto bg = stage("s", 900, 500);
    auto g = std::make_shared<Bg_layerGroup>("side");
    g->x = 10;
    g->w = 50;
    bg->group[0]->x = 77;  // whatever was stored, group "0" spans the stage
    bg->group.push_back(g);
    auto a = layer("a"), b = layer("b"), unnamed = std::make_shared<Bg_layer>();
    b->groupId = "side";
    auto lost = layer("c");
    lost->groupId = "none";
    bg->layer = {a, b, unnamed, lost};
    bg->ReallocateLayersToGroup();
    EXPECT_EQ(std::make_tuple(bg->group[0]->x, bg->group[0]->y, bg->group[0]->w, bg->group[0]->h),
              std::make_tuple(0, 0, 900, 500));
    EXPECT_EQ(bg->group[0]->layer, std::vector{a});
    EXPECT_EQ(bg->group[1]->layer, std::vector{b});
    EXPECT_EQ(std::make_pair(g->x, g->w), std::make_pair(10, 50));

    for (auto& l : {a, b, lost}) {
        l->cap = capture("x", 0, 0, 1, 1);
        l->cap->bitmap = std::make_shared<rt::BitmapData>(1, 1);
        l->cap->bitmapH = std::make_shared<rt::BitmapData>(1, 1);
    }
    bg->CleanCache();
    EXPECT_EQ(a->cap->bitmap, nullptr);
    EXPECT_EQ(b->cap->bitmapH, nullptr);
    EXPECT_NE(lost->cap->bitmap, nullptr);  // in no group's list: kept
}

TEST_F(Layers, DeepLayersBecomeBackgroundPiecesOnceEveryPictureIsReady) {
    auto bg = stage("s");
    auto ws = workspace("w", 64, 64);
    ws->pic.push_back(file("a.png"));
    ws->cap = {capture("deep", 0, 0, 32, 32), capture("flat", 32, 0, 32, 32)};
    for (auto& c : ws->cap) c->initLayerAttributes = false;
    bg->workspace.push_back(ws);
    auto deep = layer("deep", 30, 40);
    deep->z = 5;
    auto twin = layer("deep", 100, 0);  // a second deep layer with the same id
    twin->z = 1;
    bg->layer = {deep, layer("flat"), twin};
    Game::World world;
    EXPECT_FALSE(bg->GenObjBg(world));
    EXPECT_TRUE(world.objZ.empty());
    loadPicture("a.png", 64, 64);
    ASSERT_TRUE(bg->GenObjBg(world));
    ASSERT_EQ(world.objZ.size(), 2u);
    auto* p = dynamic_cast<Game::ObjBg*>(world.objZ[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::make_tuple(p->x, p->y, p->z, p->ix, p->iy, p->iz),
              std::make_tuple(60.0, 80.0, 10.0, 60, 80, 10));
    EXPECT_TRUE(p->inObjZ);
    EXPECT_EQ(p->bm, ws->cap[0]->bitmap);
    EXPECT_EQ(world.objZ[1]->x, 200);
    EXPECT_TRUE(world.obj.empty());  // pieces touch nothing

    // Only shallow layers: ready and nothing made.
    auto flatOnly = stage("f");
    auto fw = workspace("w", 8, 8);
    fw->cap = {capture("flat", 0, 0, 8, 8)};
    flatOnly->workspace.push_back(fw);
    flatOnly->layer = {layer("flat")};
    Game::World other;
    EXPECT_TRUE(flatOnly->GenObjBg(other));
    EXPECT_TRUE(other.objZ.empty());
}

}  // namespace
}  // namespace stage
