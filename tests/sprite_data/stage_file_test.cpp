// The stage file: reading both generations, the defaults and rebuilt lists of each stage, and the
// obstacles generated from outlines.
#include <cmath>

#include "SpriteDataFixture.h"

namespace sprite_data {
namespace {

class StageFile : public SpriteDataTest {
  protected:
    static std::shared_ptr<Bg_obsPt> vertex(int x, int y, bool xro = false) {
        auto p = std::make_shared<Bg_obsPt>();
        p->x = x;
        p->y = y;
        p->xro = xro;
        return p;
    }
    static std::shared_ptr<Bg_obsEdit> square(int x0, int size) {
        auto e = std::make_shared<Bg_obsEdit>();
        for (auto [x, y] : {std::pair{0, 0}, {size, 0}, {size, size}, {0, size}, {0, 0}})
            e->AddPt(vertex(x0 + x, y));
        return e;
    }
    static std::shared_ptr<BgInfoFile> sample() {
        auto file = std::make_shared<BgInfoFile>();
        auto bg = std::make_shared<Bg>();
        bg->id = "field";
        bg->w = 1000;
        bg->h = 600;
        bg->botY = 700;
        bg->group.clear();  // older data without groups
        for (auto [id, ss, ssy] : {std::tuple{"sky", 0.5, 0.0}, std::tuple{"hill", 0.5, 0.25}}) {
            auto l = std::make_shared<Bg_layer>();
            l->id = id;
            l->ss = ss;
            l->ssy = ssy;
            bg->layer.push_back(l);
        }
        bg->layer.push_back(std::make_shared<Bg_layer>());  // no id: belongs to no group
        auto ws = std::make_shared<Bg_workspace>();
        auto pic = std::make_shared<Bg_workspacePic>();
        pic->bitmapPath = "bg\\field\\sky.png";
        ws->pic = {pic, std::make_shared<Bg_workspacePic>()};
        auto cap = std::make_shared<Bg_workspaceCap>();
        cap->ss = 0.75;
        ws->cap = {cap};
        bg->workspace.push_back(ws);
        bg->obsEdit.push_back(square(0, 10));
        bg->obs.push_back(std::make_shared<Bg_obs>());  // stored obstacles are replaced
        file->bg.push_back(bg);
        return file;
    }
    static std::shared_ptr<BgInfoFile> read(const std::shared_ptr<BgInfoFile>& file,
                                            std::optional<std::string> name, bool older = false) {
        rt::ByteArray bytes = BgInfoFile::SaveBytes(file, older);
        return BgInfoFile::LoadFromCompressedBytes(bytes, name);
    }
};

TEST_F(StageFile, ReadingFillsDefaultsAndRebuildsLists) {
    for (bool older : {false, true}) {
        resetLoadedData();
        auto file = read(sample(), "bgi_data/bg0.bgi", older);
        ASSERT_EQ(file->bg.size(), 1u);
        const Bg& bg = *file->bg[0];
        EXPECT_EQ(Global::bg.find("field")->get(), &bg);
        EXPECT_EQ(Global::bgInfoFile["bgi_data/bg0.bgi"], file);
        EXPECT_EQ(bg.layer[0]->ssy, 0.5);
        EXPECT_EQ(bg.layer[1]->ssy, 0.25);
        EXPECT_EQ(bg.workspace[0]->cap[0]->ssy, 0.75);
        EXPECT_EQ(bg.workspace[0]->pic[0]->bitmapPath, "bg/field/sky.png");
        EXPECT_FALSE(bg.workspace[0]->pic[1]->bitmapPath);
        ASSERT_EQ(bg.group.size(), 1u);
        const Bg_layerGroup& g = *bg.group[0];
        EXPECT_EQ(std::make_tuple(g.id, g.x, g.y, g.w, g.h),
                  std::make_tuple(std::string("0"), 0, 0, 1000, 600));
        EXPECT_EQ(g.layer, (std::vector{bg.layer[0], bg.layer[1]}));
        EXPECT_EQ(std::make_tuple(bg.w2, bg.botY2), std::make_tuple(2000, 1400));
        ASSERT_EQ(bg.obs.size(), 1u);
        EXPECT_EQ(std::make_tuple(bg.obs[0]->x, bg.obs[0]->x2, bg.obs[0]->y2), std::make_tuple(0, 20, 20));
    }
}

TEST_F(StageFile, SameIdAndUnnamedReads) {
    auto file = sample();
    auto later = std::make_shared<Bg>();
    later->id = "field";
    file->bg.push_back(later);
    auto got = read(file, std::nullopt);
    EXPECT_EQ(Global::bg.find("field")->get(), got->bg[1].get());
    EXPECT_TRUE(Global::bgInfoFile.empty());  // no name: registered nowhere but Global::bg
    BgInfoFile::ReGenObs(nullptr);
    BgInfoFile::ReallocateLayersToGroup(nullptr);
}

TEST_F(StageFile, CleanUps) {
    auto file = read(sample(), "k");
    Bg& bg = *file->bg[0];
    bg.layer[0]->cap = bg.workspace[0]->cap[0];
    file->ClearBm();
    EXPECT_FALSE(bg.layer[0]->cap);
    file->ClearObs();
    EXPECT_TRUE(bg.obs.empty() && bg.obsCam.empty());
    file->ClearGroupLayers();
    EXPECT_TRUE(bg.group[0]->layer.empty());
    file->ClearItemObj();
}

TEST_F(StageFile, ObstacleEdgesAndBoxes) {
    auto bg = std::make_shared<Bg>();
    bg->w = 1000;
    bg->obsEdit.push_back(square(0, 10));
    bg->GenObs();
    ASSERT_EQ(bg->obs.size(), 1u);
    const Bg_obs& o = *bg->obs[0];
    EXPECT_EQ(std::make_tuple(o.x, o.x2, o.y, o.y2), std::make_tuple(0, 20, 0, 20));
    auto edge = [&](int k) { return std::make_tuple(o.pt[k]->a, o.pt[k]->b, o.pt[k]->c); };
    EXPECT_EQ(edge(1), std::make_tuple(0.0, -1.0, 0.0));
    EXPECT_EQ(edge(2), std::make_tuple(1.0, 0.0, -20.0));
    EXPECT_EQ(edge(3), std::make_tuple(0.0, 1.0, -20.0));
    EXPECT_TRUE(std::isnan(o.pt[0]->a));
    auto distance = [](const Bg_obsPt& p, double x, double y) { return p.a * x + p.b * y + p.c; };
    for (int k = 1; k < 5; ++k) EXPECT_EQ(distance(*o.pt[k], 10, 10), -10);
    EXPECT_EQ(distance(*o.pt[3], 10, 25), 5);

    Bg_obs pushed;
    pushed.AddPt(vertex(0, 0));
    auto p = vertex(-8, 6, true);  // a = 0.6, b = 0.8 for this edge
    pushed.AddPt(p);
    EXPECT_NEAR(p->ra, 1 / 0.6, 1e-12);
    EXPECT_EQ(p->rb, 0);
    Bg_obs plain;
    plain.AddPt(vertex(0, 0));
    auto q = vertex(-8, 6);
    plain.AddPt(q);
    EXPECT_EQ(std::make_tuple(q->ra, q->rb), std::make_tuple(q->a, q->b));

    Bg_obsEdit empty;
    empty.MeasureBB();
    EXPECT_EQ(std::make_tuple(empty.bx1, empty.bx2, empty.by1, empty.by2), std::make_tuple(-1, -1, -1, -1));
}

TEST_F(StageFile, RepeatedOutlines) {
    struct Case {
        int bx1, xDiv, xEnd, xRepeatNo;
        bool forCamera;
        std::vector<int> xs;  // world x of the obstacles, largest first
    };
    const Case cases[] = {
        {100, 300, 200, 0, false, {1400, 800, 200}},  // tiled: copies at 100, 400 and 700 stage units
        {0, 50, 0, 3, false, {200, 100, 0}},          // counted
        {0, 0, 0, -2, false, {}},                     // a negative count: none
        {0, 40, 0, 0, true, {}},                      // a repeated camera outline: none
        {0, 0, 0, 0, true, {0}},                      // a camera outline (goes to obsCam)
        {0, -10, 0, 0, false, {}},                    // a step that never moves on: none
    };
    for (const Case& c : cases) {
        auto bg = std::make_shared<Bg>();
        bg->w = 1000;
        auto e = square(c.bx1, 10);
        e->xDiv = c.xDiv;
        e->xEnd = c.xEnd;
        e->xRepeatNo = c.xRepeatNo;
        e->forCamera = c.forCamera;
        bg->obsEdit.push_back(e);
        bg->GenObs();
        std::vector<int> xs;
        for (const auto& o : c.forCamera ? bg->obsCam : bg->obs) xs.push_back(o->x);
        EXPECT_EQ(xs, c.xs) << c.xDiv << " " << c.xRepeatNo;
    }
}

TEST_F(StageFile, GroupsAndBorrowedOutlines) {
    auto source = std::make_shared<Bg>();
    source->id = "source";
    source->obsEdit.push_back(square(5, 10));
    Global::bg["source"] = source;

    auto bg = std::make_shared<Bg>();
    bg->id = "\\\\source";
    bg->w = 100;
    auto group = std::make_shared<Bg_layerGroup>("g1");
    group->x = 100;
    group->y = 7;
    bg->group.push_back(group);
    bg->GenObs();
    ASSERT_EQ(bg->obs.size(), 1u);
    EXPECT_EQ(bg->obs[0]->x, 10);  // the source's outline, in this stage's groups
    source->obsEdit[0]->groupId = "g1";
    bg->GenObs();
    EXPECT_EQ(std::make_tuple(bg->obs[0]->x, bg->obs[0]->y), std::make_tuple(210, 14));

    auto lost = std::make_shared<Bg>();
    lost->id = "\\\\nowhere";
    lost->obsEdit.push_back(square(1, 10));
    lost->GenObs();
    EXPECT_EQ(lost->obs[0]->x, 2);  // falls back to its own outlines
}

}  // namespace
}  // namespace sprite_data
