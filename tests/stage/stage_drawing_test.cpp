// Stage drawing: where each copy of each layer lands through the display pool (parallax, scale by
// depth, tiled and counted rows, group offsets and culling), what is left out, and a golden picture
// of a composed stage with its layers, a background piece and its obstacles.
#include <cmath>

#include "Data/DisplayPool.h"
#include "Data/G.h"
#include "Game/objects/ObjBg.h"
#include "Game/world/World.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"
#include "stage/StageFixture.h"
#include "support/Golden.h"

namespace stage {
namespace {

class StageDrawing : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        Global::fileLoadError.clear();
        Global::reloadTrial.clear();
        Global::startLoadTime.clear();
        Global::bitmapData.clear();
        G::bm.clear();
        for (int k = 0; k < G::bm_len; ++k) G::bm.push_back(std::make_shared<rt::Bitmap>());
        G::bm_i = 0;
        G::bg_r = 1;
    }
    void TearDown() override {
        G::bm.clear();
        G::bm_i = 0;
        G::bg_r = 2;
        Global::bitmapData.clear();
        StageTest::TearDown();
    }
    // A layer whose capture already has its picture.
    static std::shared_ptr<Bg_layer> ready(const std::string& id, int w = 10, int h = 10) {
        auto l = layer(id);
        l->w = w;
        l->h = h;
        l->cap = capture(id, 0, 0, w, h);
        l->cap->bitmap = std::make_shared<rt::BitmapData>(w, h, true, 0xFF808080);
        return l;
    }
    // The placed copies: (drawX, drawY, scale) read back from the pool, with bg_r 1.
    static std::vector<std::array<double, 3>> copies() {
        std::vector<std::array<double, 3>> out;
        for (int k = 0; k < G::bm_i; ++k) {
            const rt::Matrix& m = G::bm[static_cast<std::size_t>(k)]->matrix();
            out.push_back({m.tx / m.a, m.ty / m.d, m.a});
        }
        return out;
    }
    static std::shared_ptr<Bg> oneLayer(const std::shared_ptr<Bg_layer>& l, int w = 2000, int h = 600) {
        auto bg = stage("s", w, h);
        bg->layer = {l};
        bg->ReallocateLayersToGroup();
        return bg;
    }
};

struct PlaceCase {
    const char* what;
    double ss;
    int x, camX;
    double zoom, base;
    std::vector<std::array<double, 3>> copies;
};

TEST_F(StageDrawing, SingleLayersScrollAndScaleByTheirFactor) {
    const PlaceCase cases[] = {
        {"half the ground's speed", 0.5, 300, 0, 1, 1, {{150, 0, 1}}},
        {"scrolled", 0.5, 300, 200, 1, 1, {{50, 0, 1}}},
        {"with the ground", 1, 300, 200, 1, 1, {{100, 0, 1}}},
        {"fixed, base 2", 0, 300, 200, 1, 2, {{0, 0, 2}}},
        {"between, base 2", 0.5, 300, 200, 1, 2, {{50, 0, 1.5}}},
        {"zoomed", 1, 300, 200, 2, 1, {{100, 0, 2}}},
        {"beyond the view", 1, 1300, 0, 1, 1, {}},
        {"left of the view", 1, -20, 0, 1, 1, {}},
        {"its right edge on the view's left", 1, -10, 0, 1, 1, {{-10, 0, 1}}},
    };
    for (const PlaceCase& c : cases) {
        G::bm_i = 0;
        auto l = ready("l");
        l->x = c.x;
        l->ss = l->ssy = c.ss;
        oneLayer(l)->DrawOnStage(1000, 500, c.camX, 0, c.zoom, true, c.base);
        EXPECT_EQ(copies(), c.copies) << c.what;
    }
}

TEST_F(StageDrawing, RowsOfCopies) {
    struct Case {
        const char* what;
        int xDiv, xRepeatNo, xOffset, xEnd, yDiv;
        double ss;
        std::vector<double> xs, ys;
    };
    const Case cases[] = {
        {"tiled over the stage", 400, 0, 0, 0, 0, 1, {0, 400, 800, 1200, 1600}, {0, 0, 0, 0, 0}},
        {"tiled, stopping short", 400, 0, 100, 500, 0, 1, {100, 500, 900, 1300}, {0, 0, 0, 0}},
        {"tiled at half speed", 400, 0, 0, 0, 0, 0.5, {0, 400, 800, 1200, 1600}, {0, 0, 0, 0, 0}},
        {"counted", 100, 3, 0, 0, 20, 1, {0, 100, 200}, {0, 20, 40}},
        {"counted at half speed", 100, 3, 40, 0, 20, 0.5, {20, 70, 120}, {0, 20, 40}},
    };
    for (const Case& c : cases) {
        G::bm_i = 0;
        auto l = ready("l");
        l->xDiv = c.xDiv;
        l->xRepeatNo = c.xRepeatNo;
        l->xOffset = c.xOffset;
        l->xEnd = c.xEnd;
        l->yDiv = c.yDiv;
        l->ss = l->ssy = c.ss;
        auto bg = oneLayer(l);
        bg->group[0]->w = 0;  // no group culling here
        bg->DrawOnStage(5000, 500, 0, 0, 1, true, 1);
        std::vector<double> xs, ys;
        for (auto [x, y, s] : copies()) {
            xs.push_back(x);
            ys.push_back(y);
        }
        EXPECT_EQ(xs, c.xs) << c.what;
        EXPECT_EQ(ys, c.ys) << c.what;
    }
}

// Groups move their layers; a group out of view is skipped whole, and a row ends at the first copy
// that leaves its group's rectangle.
TEST_F(StageDrawing, GroupsMoveAndCullTheirLayers) {
    auto bg = stage("s", 2000, 600);
    auto g = std::make_shared<Bg_layerGroup>("g");
    g->x = 500;
    g->y = 30;
    g->w = 250;
    g->h = 100;
    bg->group.push_back(g);
    auto single = ready("a");
    single->x = 20;
    single->groupId = "g";
    auto row = ready("b");
    row->groupId = "g";
    row->xDiv = 100;
    row->xRepeatNo = 5;
    bg->layer = {single, row};
    bg->ReallocateLayersToGroup();
    bg->DrawOnStage(1000, 500, 0, 0, 1, true, 1);
    // The row's copies at 500, 600, 700 stay in the group (500 to 750); 800 leaves it.
    EXPECT_EQ(copies(),
              (std::vector<std::array<double, 3>>{{520, 30, 1}, {500, 30, 1}, {600, 30, 1}, {700, 30, 1}}));
    G::bm_i = 0;
    bg->DrawOnStage(1000, 500, 800, 0, 1, true, 1);  // the group lies left of the view
    EXPECT_TRUE(copies().empty());
}

TEST_F(StageDrawing, WhatIsLeftOut) {
    // Deep layers in a battle, layers without id, and the pool once it is full.
    auto deep = ready("deep");
    deep->z = 3;
    auto unnamed = ready("x");
    unnamed->id.reset();
    auto shown = ready("shown");
    auto bg = stage("s");
    bg->layer = {deep, unnamed, shown};
    bg->ReallocateLayersToGroup();
    bg->group[0]->layer.push_back(unnamed);  // even when a group lists it
    bg->DrawOnStage(1000, 500, 0, 0, 1, true, 1);
    EXPECT_EQ(G::bm_i, 1);
    EXPECT_EQ(G::bm[0]->bitmapData(), shown->cap->bitmap);
    // A pool used up at its cap shows nothing more.
    G::bm_i = Data::kDisplayPoolCap;
    bg->DrawOnStage(1000, 500, 0, 0, 1, true, 1);
    EXPECT_EQ(G::bm_i, Data::kDisplayPoolCap);
    G::bm_i = 0;
    G::bm.resize(2);  // a short pool grows to hold every copy of a row
    auto row = ready("row");
    row->xDiv = 10;
    row->xRepeatNo = 50;
    oneLayer(row)->DrawOnStage(1000, 500, 0, 0, 1, true, 1);
    EXPECT_EQ(G::bm_i, 50);
    EXPECT_GE(G::bm.size(), 50u);
}

// A layer whose picture is not cut yet asks for it at every picture and is shown once it exists.
TEST_F(StageDrawing, ALayerWithoutPictureAsksForItUntilItExists) {
    auto bg = stage("s");
    auto ws = workspace("w", 32, 32);
    auto pic = std::make_shared<Bg_workspacePic>();
    pic->bitmapPath = "a.png";
    ws->pic.push_back(pic);
    ws->cap.push_back(capture("l", 0, 0, 32, 32));
    bg->workspace.push_back(ws);
    bg->layer = {layer("l")};
    bg->ReallocateLayersToGroup();
    for (int k = 0; k < 2; ++k) {
        bg->DrawOnStage(1000, 500, 0, 0, 1, true, 1);
        EXPECT_EQ(G::bm_i, 0);
    }
    EXPECT_EQ(Global::fileLoadError["a.png"], 2);  // requested on each of the two draws
    Global::bitmapData["a.png"] = std::make_shared<rt::BitmapData>(32, 32, true, 0xFFFFFFFF);
    bg->DrawOnStage(1000, 500, 0, 0, 1, true, 1);  // cut now, shown at the next picture
    EXPECT_EQ(G::bm_i, 0);
    bg->DrawOnStage(1000, 500, 0, 0, 1, true, 1);
    EXPECT_EQ(G::bm_i, 1);
}

// Composes the pooled pictures into a canvas, in the order taken, as the display list shows them.
std::shared_ptr<rt::BitmapData> composePool(int w, int h) {
    auto canvas = std::make_shared<rt::BitmapData>(w, h, true, 0xFF101418);
    for (int k = 0; k < G::bm_i; ++k) {
        const rt::Bitmap& b = *G::bm[static_cast<std::size_t>(k)];
        if (b.visible() && b.bitmapData()) canvas->draw(*b.bitmapData(), &b.matrix(), nullptr, b.blendMode());
    }
    return canvas;
}

std::shared_ptr<rt::BitmapData> solid(int w, int h, std::uint32_t colour) {
    return std::make_shared<rt::BitmapData>(w, h, true, colour);
}

// A hill: a filled triangle on transparency.
std::shared_ptr<rt::BitmapData> hill(int w, int h, std::uint32_t rgb) {
    auto bd = solid(w, h, 0);
    rt::Shape s;
    s.graphics().beginFill(rgb);
    s.graphics().moveTo(0, h);
    s.graphics().lineTo(w / 2.0, 0);
    s.graphics().lineTo(w, h);
    s.graphics().endFill();
    bd->draw(s);
    return bd;
}

// A stage composed from picture files: a fixed sky, far hills tiled at half speed in group "0", near
// hills tiled with the ground, a counted row of markers in a moved group, a deep layer shown as a
// background piece, and the obstacles outlined over it.
TEST_F(StageDrawing, AComposedStageWithLayersAndObstacles) {
    G::bg_r = 2;
    Global::bitmapData["png_bg/sky.png"] = solid(64, 32, 0xFF5080C0);
    Global::bitmapData["png_bg/far.png"] = hill(80, 40, 0x406050);
    Global::bitmapData["png_bg/near.png"] = hill(60, 50, 0x70A040);
    Global::bitmapData["png_bg/mark.png"] = golden::marker(24);
    Global::r0["png_bg/sky.png"] = 0.125;  // a small picture stretched over the sky
    auto bg = stage("golden", 1600, 400);
    bg->topY = 250;
    bg->botY = 390;
    auto ws = workspace("main", 512, 256);
    auto add = [&](const std::string& path, int x, int y) {
        auto p = std::make_shared<Bg_workspacePic>();
        p->bitmapPath = path;
        p->x = x;
        p->y = y;
        ws->pic.push_back(p);
        return p;
    };
    add("png_bg/sky.png", 0, 0);
    add("png_bg/far.png", 0, 160)->col = 2;
    ws->pic.back()->col_sx = 80;
    add("png_bg/near.png", 0, 200);
    add("png_bg/mark.png", 300, 10);
    add("png_bg/mark.png", 400, 10)->o = 90;
    auto cap = [&](const std::string& id, int x, int y, int sx, int sy, int lx, int ly) {
        auto c = capture(id, x, y, sx, sy);
        c->layerX = lx;
        c->layerY = ly;
        c->trans = id != "sky";
        ws->cap.push_back(c);
        return c;
    };
    cap("sky", 0, 0, 512, 200, 0, 0)->ss = 0;
    auto far = cap("far", 0, 160, 160, 40, 0, 160);
    far->ss = 0.5;
    far->layerXDiv = 160;
    auto near = cap("near", 0, 200, 60, 50, 0, 200);
    near->layerXDiv = 150;
    near->layerXOffset = 40;
    auto marks = cap("mark", 300, 10, 24, 24, 0, 60);
    marks->layerXDiv = 60;
    marks->layerXRepeatNo = 4;
    marks->layerYDiv = 12;
    cap("deep", 400, 10, 24, 24, 350, 250);
    for (auto& c : ws->cap) c->ssy = c->ss;
    bg->workspace.push_back(ws);
    for (const char* id : {"sky", "far", "near", "mark", "deep"}) bg->layer.push_back(layer(id));
    bg->layer[3]->groupId = "yard";
    bg->layer[4]->z = 150;
    auto yard = std::make_shared<Bg_layerGroup>("yard");
    yard->x = 200;
    yard->y = 120;
    yard->w = 300;
    yard->h = 200;
    bg->group.push_back(yard);
    bg->obsEdit.push_back(square(150, 300, 40));
    auto slanted = outline({{600, 280}, {700, 300}, {660, 360}, {600, 280}});
    slanted->groupId = "yard";
    bg->obsEdit.push_back(slanted);
    Global::bg["golden"] = bg;
    bg->GenObs();
    bg->ReallocateLayersToGroup();

    Game::World world;
    world.scale = 0.5;
    world.sclX = 200;
    world.sclY = 300;
    world.sclX2 = world.sclX + 960 / world.scale;
    world.sclY2 = world.sclY + 400 / world.scale;
    ASSERT_TRUE(bg->GenLayers());
    ASSERT_TRUE(bg->GenObjBg(world));
    ASSERT_EQ(world.objZ.size(), 1u);
    // The renderer's call: the view's corner in stage units, a ground layer at one pixel per unit.
    bg->DrawOnStage(960, 400, rt::toInt32(world.sclX * 0.5), rt::toInt32(world.sclY * 0.5), world.scale * 2,
                    true, 400 / 540.0);
    world.objZ[0]->DrawCombinedOnStage();
    auto canvas = composePool(960, 400);
    // The obstacles, in world units, outlined in the view.
    rt::Shape outlines;
    outlines.graphics().lineStyle(2, 0xFF3030);
    for (const auto& o : bg->obs) {
        for (std::size_t k = 0; k < o->pt.size(); ++k) {
            const double x = (o->pt[k]->x - world.sclX) * world.scale;
            const double y = (o->pt[k]->y - world.sclY) * world.scale;
            if (k == 0)
                outlines.graphics().moveTo(x, y);
            else
                outlines.graphics().lineTo(x, y);
        }
    }
    canvas->draw(outlines);
    EXPECT_TRUE(golden::matches(*canvas, "stage", "stage_layers"));
}

}  // namespace
}  // namespace stage
