// The stage file as the stage model needs it: every record kept through a write and a read, the
// reader's fix-ups, and the checks that turn away a stage the game could not use while the rest of
// the file loads.
#include <cmath>
#include <functional>

#include "stage/StageFixture.h"

namespace stage {
namespace {

class StageFile : public StageTest {};

std::shared_ptr<Bg> fullStage() {
    auto bg = std::make_shared<Bg>();
    bg->id = "keep";
    bg->name = "Keep Gate";
    bg->w = 1200;
    bg->h = 700;
    bg->topY = 300;
    bg->botY = 650;
    bg->snapshot_x2 = 40;
    bg->snapshot_w2 = 300;
    bg->battleteamno = 3;
    auto g = std::make_shared<Bg_layerGroup>("court");
    g->x = 50;
    g->y = 20;
    g->w = 400;
    g->h = 300;
    bg->group.push_back(g);
    auto l = std::make_shared<Bg_layer>();
    l->id = "wall";
    l->x = 10;
    l->z = 4;
    l->ss = 0.5;  // stored without a vertical factor
    l->xDiv = 120;
    l->xEnd = 30;
    l->xOffset = 5;
    l->groupId = "court";
    bg->layer.push_back(l);
    auto ws = std::make_shared<Bg_workspace>();
    ws->id = "main";
    ws->w = 256;
    ws->h = 128;
    ws->all_sx = 7;
    auto pic = std::make_shared<Bg_workspacePic>();
    pic->bitmapPath = "png_bg\\keep\\wall.png";
    pic->col = 3;
    pic->coln = 1;
    pic->col_sx = 64;
    pic->o = 90;
    ws->pic.push_back(pic);
    auto cap = std::make_shared<Bg_workspaceCap>();
    cap->layerId = "wall";
    cap->sx = 200;
    cap->sy = 100;
    cap->ss = 0.25;
    cap->trans = true;
    ws->cap.push_back(cap);
    bg->workspace.push_back(ws);
    auto e = std::make_shared<Bg_obsEdit>();
    e->id = "tower";
    for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 0}}) {
        auto p = std::make_shared<Bg_obsPt>();
        p->x = x;
        p->y = y;
        p->t = 3;
        e->AddPt(p);
    }
    e->groupId = "court";
    e->stand = true;
    e->h = 60;
    bg->obsEdit.push_back(e);
    bg->obs.push_back(std::make_shared<Bg_obs>());  // stored obstacles are made again
    auto r = std::make_shared<Bg_region>();
    r->i = 0;
    r->x = 100;
    r->w = 500;
    r->near = {rt::Value(true)};
    bg->region.push_back(r);
    auto k = std::make_shared<Bg_keypoint>();
    k->i = 0;
    k->x = 321;
    k->z = 654;
    bg->keypoint.push_back(k);
    auto t = std::make_shared<Bg_team_ai>();
    t->i = 1;
    t->start_pt = 0;
    bg->team_ai.push_back(t);
    return bg;
}

TEST_F(StageFile, EveryRecordSurvivesAndTheReaderFixesItsDefaults) {
    for (bool older : {false, true}) {
        testsupport::resetLoadedData();
        auto file = readBack({fullStage()}, "bgi_data/keep.bgi", older);
        ASSERT_EQ(file->bg.size(), 1u);
        const Bg& bg = *file->bg[0];
        EXPECT_EQ(Global::bg.find("keep")->get(), &bg);
        EXPECT_EQ(bg.name, "Keep Gate");
        EXPECT_EQ(std::make_tuple(bg.w, bg.h, bg.topY, bg.botY, bg.battleteamno),
                  std::make_tuple(1200, 700, 300, 650, 3));
        EXPECT_EQ(std::make_tuple(bg.snapshot_x2, bg.snapshot_w2, bg.snapshot_w3),
                  std::make_tuple(40, 300, -1));
        // Derived world lines.
        EXPECT_EQ(std::make_tuple(bg.w2, bg.topY2, bg.botY2), std::make_tuple(2400, 600, 1300));
        // Groups: the stored one keeps its place; group "0" spans the stage.
        ASSERT_EQ(bg.group.size(), 2u);
        EXPECT_EQ(std::make_tuple(bg.group[0]->id, bg.group[0]->w, bg.group[0]->h),
                  std::make_tuple(std::string("0"), 1200, 700));
        EXPECT_EQ(std::make_tuple(bg.group[1]->x, bg.group[1]->y, bg.group[1]->w),
                  std::make_tuple(50, 20, 400));
        EXPECT_TRUE(bg.group[0]->layer.empty());
        ASSERT_EQ(bg.group[1]->layer.size(), 1u);
        const Bg_layer& l = *bg.group[1]->layer[0];
        EXPECT_EQ(std::make_tuple(l.x, l.z, l.xDiv, l.xEnd, l.xOffset), std::make_tuple(10, 4, 120, 30, 5));
        EXPECT_EQ(std::make_pair(l.ss, l.ssy), std::make_pair(0.5, 0.5));
        const Bg_workspace& ws = *bg.workspace[0];
        EXPECT_EQ(std::make_tuple(ws.w, ws.h, ws.all_sx), std::make_tuple(256, 128, 7));
        const Bg_workspacePic& pic = *ws.pic[0];
        EXPECT_EQ(pic.bitmapPath, "png_bg/keep/wall.png");
        EXPECT_EQ(std::make_tuple(pic.col, pic.coln, pic.col_sx, pic.o), std::make_tuple(3, 1, 64, 90.0));
        const Bg_workspaceCap& cap = *ws.cap[0];
        EXPECT_EQ(std::make_tuple(cap.sx, cap.sy, cap.ss, cap.ssy, cap.trans),
                  std::make_tuple(200, 100, 0.25, 0.25, true));
        // Obstacles made again from the outline, in world units and moved by its group.
        ASSERT_EQ(bg.obs.size(), 1u);
        const Bg_obs& o = *bg.obs[0];
        EXPECT_EQ(std::make_tuple(o.id, o.x, o.x2, o.y, o.y2, o.h, o.stand),
                  std::make_tuple(std::string("tower"), 100, 180, 40, 100, 120, true));
        ASSERT_EQ(o.pt.size(), 4u);
        EXPECT_EQ(o.pt[2]->t, 3);
        // Army data as stored.
        EXPECT_EQ(std::make_tuple(bg.region[0]->x, bg.region[0]->w), std::make_tuple(100, 500));
        EXPECT_TRUE(bg.region[0]->near[0].toBoolean());
        EXPECT_EQ(std::make_tuple(bg.keypoint[0]->x, bg.keypoint[0]->z), std::make_tuple(321, 654));
        EXPECT_EQ(bg.team_ai[0]->i, 1);
    }
}

// A stage stored without groups gets group "0"; a stage read twice is the last one read.
TEST_F(StageFile, AStageWithoutGroupsGetsTheStageWideGroup) {
    auto bg = stage("plain", 800, 500);
    bg->group.clear();
    bg->layer.push_back(layer("sky"));
    auto file = readBack({bg});
    const Bg& got = *file->bg[0];
    ASSERT_EQ(got.group.size(), 1u);
    EXPECT_EQ(std::make_tuple(got.group[0]->id, got.group[0]->x, got.group[0]->w, got.group[0]->h),
              std::make_tuple(std::string("0"), 0, 800, 500));
    EXPECT_EQ(got.group[0]->layer.size(), 1u);
}

struct BadCase {
    const char* what;
    std::function<void(Bg&)> spoil;
    const char* reason;       // part of the logged line
    bool wholeStage = false;  // the stage is turned away, not only the faulty piece
};

// A faulty outline, layer or workspace is left out of its stage with a line naming it; the stage
// and the rest of the file load. A paste cycle turns its stage away.
TEST_F(StageFile, AFaultyPieceIsLeftOutByNameAndTheStageLoads) {
    auto tiledLayer = [](int xDiv, double ss) {
        auto l = std::make_shared<Bg_layer>();
        l->id = "row";
        l->xDiv = xDiv;
        l->ss = ss;
        return l;
    };
    const BadCase cases[] = {
        {"an edge of length 0",
         [](Bg& b) {
             b.obsEdit.push_back(outline({{0, 0}, {10, 0}, {10, 0}, {0, 10}}));
         },
         "has an edge of length 0"},
        {"an empty vertex",
         [](Bg& b) {
             auto e = square(0, 0, 10);
             e->pt.insert(e->pt.begin() + 2, nullptr);
             b.obsEdit.push_back(e);
         },
         "has an empty vertex"},
        {"x-only push out of a horizontal edge",
         [](Bg& b) {
             auto e = square(0, 0, 10);
             e->pt[1]->xro = true;  // (0, 0) -> (10, 0)
             b.obsEdit.push_back(e);
         },
         "parallel to x"},
        {"a tiled outline stepping back",
         [](Bg& b) {
             auto e = square(0, 0, 10);
             e->xDiv = -40;
             b.obsEdit.push_back(e);
         },
         "step below 0"},
        {"a tiled layer stepping back", [&](Bg& b) { b.layer.push_back(tiledLayer(-100, 1)); },
         "no forward step"},
        {"a tiled layer that stays on the screen", [&](Bg& b) { b.layer.push_back(tiledLayer(100, 0)); },
         "no forward step"},
        {"a tiled layer stepping less than a unit", [&](Bg& b) { b.layer.push_back(tiledLayer(100, 400)); },
         "no forward step"},
        {"a tiled layer of an unknown scroll",
         [&](Bg& b) { b.layer.push_back(tiledLayer(100, std::nan(""))); }, "no forward step"},
        {"a capture placing a tiled layer that stays",
         [](Bg& b) {
             auto ws = workspace("w");
             auto c = capture("row", 0, 0, 10, 10);
             c->layerXDiv = 50;
             c->ss = 0;
             ws->cap.push_back(c);
             b.workspace.push_back(ws);
         },
         "without a forward step"},
        {"a workspace of width 0", [](Bg& b) { b.workspace.push_back(workspace("w", 0, 10)); }, "is empty"},
        {"a workspace of negative height", [](Bg& b) { b.workspace.push_back(workspace("w", 10, -3)); },
         "is empty"},
        {"a workspace too large to compose", [](Bg& b) { b.workspace.push_back(workspace("w", 9000, 10)); },
         "is too large"},
        {"a workspace pasting itself",
         [](Bg& b) {
             auto ws = workspace("w");
             ws->pic.push_back(paste("bad", "w"));
             b.workspace.push_back(ws);
         },
         "pastes from itself", true},
        {"two workspaces pasting each other",
         [](Bg& b) {
             auto w1 = workspace("w1");
             auto w2 = workspace("w2");
             w1->pic.push_back(paste("bad", "w2"));
             w2->pic.push_back(paste("bad", "w1"));
             b.workspace = {w1, w2};
         },
         "pastes from itself", true},
    };
    for (const BadCase& c : cases) {
        testsupport::resetLoadedData();
        auto bad = stage("bad");
        c.spoil(*bad);
        auto good = stage("good");
        good->obsEdit.push_back(square(0, 0, 10));
        rt::Log::Capture log;
        auto file = readBack({bad, good});
        ASSERT_TRUE(Global::bg.contains("good")) << c.what;
        const std::string expected = c.wholeStage ? "Stage 'bad' rejected" : "Stage 'bad': left out";
        bool named = false;
        for (const auto& line : log.lines())
            named = named ||
                    (line.find(expected) != std::string::npos && line.find(c.reason) != std::string::npos);
        EXPECT_TRUE(named) << c.what;
        if (c.wholeStage) {
            EXPECT_FALSE(Global::bg.contains("bad")) << c.what;
            ASSERT_EQ(file->bg.size(), 1u) << c.what;
            EXPECT_EQ(file->bg[0]->id, "good") << c.what;
            EXPECT_EQ(file->bg[0]->obs.size(), 1u) << c.what;
            continue;
        }
        // The stage is kept without the faulty piece.
        ASSERT_TRUE(Global::bg.contains("bad")) << c.what;
        ASSERT_EQ(file->bg.size(), 2u) << c.what;
        const auto plain = stage("bad");
        const Bg& kept = **Global::bg.find("bad");
        EXPECT_EQ(kept.obsEdit.size(), plain->obsEdit.size()) << c.what;
        EXPECT_EQ(kept.layer.size(), plain->layer.size()) << c.what;
        EXPECT_EQ(kept.workspace.size(), plain->workspace.size()) << c.what;
    }
}

// What is odd but harmless loads: counted rows may step back, an outline may push along x out of an
// edge that crosses x, a repeated camera outline may step back (it makes nothing), a paste may name
// a stage that is not loaded, and a workspace may be empty of pictures.
TEST_F(StageFile, OddButUsableStagesLoad) {
    auto bg = stage("odd");
    auto counted = layer("row");
    counted->xDiv = -100;
    counted->xRepeatNo = 3;
    bg->layer.push_back(counted);
    auto e = square(0, 0, 10);
    e->pt[2]->xro = true;  // (10, 0) -> (10, 10)
    bg->obsEdit.push_back(e);
    auto cam = square(0, 0, 10);
    cam->forCamera = true;
    cam->xDiv = -5;
    bg->obsEdit.push_back(cam);
    auto ws = workspace("w");
    ws->pic.push_back(paste("elsewhere", "w"));
    bg->workspace.push_back(ws);
    bg->workspace.push_back(workspace("blank"));
    rt::Log::Capture log;
    auto file = readBack({bg});
    ASSERT_EQ(file->bg.size(), 1u);
    EXPECT_TRUE(Global::bg.contains("odd"));
    EXPECT_TRUE(log.lines().empty());
}

// Paste chains are followed through stages already loaded; a stage that closes a cycle is turned
// away and the stage it would have replaced keeps its place.
TEST_F(StageFile, APasteCycleAcrossStagesKeepsTheEarlierStage) {
    auto first = stage("a");
    first->workspace.push_back(workspace("w"));
    readBack({first}, "one.bgi");
    auto second = stage("b");
    auto wb = workspace("w");
    wb->pic.push_back(paste("a", "w"));
    second->workspace.push_back(wb);
    readBack({second}, "two.bgi");  // b pastes from a: fine

    auto replacement = stage("a");
    auto wa = workspace("w");
    wa->pic.push_back(paste("b", "w"));  // a -> b -> a
    replacement->workspace.push_back(wa);
    auto unrelated = stage("c");
    rt::Log::Capture log;
    auto file = readBack({replacement, unrelated}, "three.bgi");
    ASSERT_EQ(file->bg.size(), 1u);
    EXPECT_EQ(file->bg[0]->id, "c");
    EXPECT_TRUE(Global::bg.find("a")->get()->workspace[0]->pic.empty());  // the first a
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Error! Stage 'a' rejected: workspace 'w' pastes from itself."});
}

}  // namespace
}  // namespace stage
