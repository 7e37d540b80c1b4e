// The content pack's stages: every stage the campaign names is in the stage file and passes the
// reader's checks, its pictures are in the stage picture file and compose into its layers, army maps
// carry regions, key points, team plans and buildings that fit together, the world renderer draws
// the stages as places (golden pictures), and the stage's art fills the view wherever a match takes
// the camera.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Data/BgInfoFile.h"
#include "Data/Formation.h"
#include "Data/GameContent.h"
#include "Data/MapGadget.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryBg.h"
#include "app/shell/MainTimeline.h"
#include "char_draw/DrawFixture.h"
#include "rt/system/Log.h"
#include "support/Golden.h"

namespace pack_stages {
namespace {

using namespace Game;
using Data::Bg;
using Data::G;
using Data::Global;

// The ids of the stages the campaign table names, in first-use order.
std::vector<std::string> campaignStageIds() {
    Global::init();
    std::vector<std::string> ids;
    for (const auto& act : Global::stage_setting)
        for (const auto& mode : act)
            for (const auto& entry : mode)
                if (entry.nominal_level > 0)  // the acts beyond the campaign hold placeholders
                    for (const auto& id : entry.bg_ids.value_or(std::vector<std::string>{}))
                        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

class PackStages : public char_draw::DrawTest {
  protected:
    static void SetUpTestSuite() {
        campaignIds = campaignStageIds();
        G::init();
        for (const auto& [id, snapshot] : G::bg_snapshot) namedIds.push_back(id);
    }
    void SetUp() override {
        DrawTest::SetUp();
        if (HasFatalFailure()) return;
        savedBgR_ = G::bg_r;
        savedStage_ = {World::stageW, World::stageH};
        G::bg_r = 2;
        Data::BgInfoFile::RegisterRequiredClasses();
        {
            rt::Log::Capture log;
            rt::ByteArray bytes = Data::DataFile::ReadFile(pack / Data::GameContent::kBgiPath);
            file = Data::BgInfoFile::LoadFromCompressedBytes(bytes, std::string(Data::GameContent::kBgiPath));
            readLog = log.lines();
        }
        ASSERT_TRUE(file);
        auto pictures = Data::LimbInfoFile::LoadFromFile((pack / "lmi_data/bg.lmi").string(), pack.string());
        ASSERT_TRUE(pictures);
        Global::DecodeLimbPictures(*pictures);
        Global::GenerateIteHash();
    }
    void TearDown() override {
        for (const auto& [id, bg] : Global::bg)
            if (bg) bg->CleanCache();
        G::bg_r = savedBgR_;
        World::stageW = savedStage_[0];
        World::stageH = savedStage_[1];
        Global::iteHash.clear();
        DrawTest::TearDown();
    }

    std::shared_ptr<Bg> stageOf(const std::string& id) {
        const auto* found = Global::bg.find(id);
        return found ? *found : nullptr;
    }

    // The world renderer's picture of the stage bound to the world, with the view's left edge at
    // stage x `left` and its top at stage y `top`: a 960 x 640 screen at half size.
    std::shared_ptr<rt::BitmapData> render(const std::shared_ptr<Bg>& stage, int left, int top) {
        World::stageW = 480;
        World::stageH = 320;
        world.sw = 480;
        world.sh = 320;
        world.SetBg(stage);
        EXPECT_TRUE(stage->GenObjBg(world));
        // Deepest last: the renderer walks the depth list from its end.
        std::stable_sort(world.objZ.begin(), world.objZ.end(),
                         [](const Obj* a, const Obj* b) { return a->z > b->z; });
        view(0.25, 480, 320);
        world.sclX = 2 * left;
        world.sclY = 2 * top;
        world.sclX2 = world.sclX + 480 / 0.25;
        world.sclY2 = world.sclY + 320 / 0.25;
        makePool(1000);
        world.playingDrama = true;  // no HP bars: the picture shows the place and the bodies
        world.DrawOnStage();
        return composePool(480, 320);
    }

    static inline std::vector<std::string> campaignIds;
    static inline std::vector<std::string> namedIds;  // every stage the game has a preview picture for
    std::shared_ptr<Data::BgInfoFile> file;
    std::vector<std::string> readLog;

  private:
    double savedBgR_ = 2;
    std::vector<int> savedStage_;
};

TEST_F(PackStages, EveryCampaignStageIsReadAndPassesTheChecks) {
    const auto& ids = campaignIds;
    EXPECT_EQ(ids.size(), 68u);
    for (const auto& line : readLog) ADD_FAILURE() << "the stage reader said: " << line;
    for (const auto& id : ids) {
        auto stage = stageOf(id);
        ASSERT_TRUE(stage) << id;
        EXPECT_EQ(stage->Problem(), "") << id;
        EXPECT_EQ(stage->PasteCycle(), nullptr) << id;
        EXPECT_TRUE(stage->name && !stage->name->empty()) << id;
        EXPECT_GT(stage->w, 0) << id;
        EXPECT_LT(stage->topY, stage->botY) << id;
        EXPECT_LE(stage->botY, stage->h) << id;
        EXPECT_EQ(stage->botY2, 2 * stage->botY) << id;  // the reader's fix-ups ran
    }
}

// The stories and menus name more stages than the campaign: those are in the file too.
TEST_F(PackStages, EveryStageTheGameNamesIsInTheFile) {
    EXPECT_GE(namedIds.size(), 90u);
    for (const auto& id : namedIds) EXPECT_TRUE(stageOf(id)) << id;
}

// Every picture a workspace names is in the stage picture file, every workspace composes and every
// capture is cut, and each drawn layer has its capture; so no stage waits for a picture forever.
TEST_F(PackStages, EveryStageComposesItsLayersFromThePackPictures) {
    rt::Log::Capture quiet;
    for (const auto& stage : file->bg) {
        const std::string id = stage->id.value_or("?");
        for (const auto& ws : stage->workspace)
            for (const auto& pic : ws->pic) {
                ASSERT_TRUE(pic && pic->bitmapPath) << id;
                EXPECT_EQ(pic->bitmapPath->rfind("png_bg/", 0), 0u) << id << " " << *pic->bitmapPath;
                EXPECT_TRUE(Global::bitmapData.count(*pic->bitmapPath)) << id << " " << *pic->bitmapPath;
            }
        ASSERT_TRUE(stage->GenLayers()) << id;
        EXPECT_TRUE(stage->AllLayersReady()) << id;
        int drawn = 0, deep = 0;
        for (const auto& l : stage->layer) {
            if (l->isItem) continue;
            ASSERT_TRUE(l->cap && l->cap->bitmap) << id << " " << l->id.value_or("?");
            // A capture is cut at half its size, and a layer's size is its capture's.
            EXPECT_EQ(l->cap->bitmap->width(), (l->w + 1) / 2) << id;
            (l->z > 0 ? deep : drawn) += 1;
        }
        EXPECT_GE(drawn, 4) << id;  // sky, two backdrops and the ground at least
        const bool campaign = std::find(campaignIds.begin(), campaignIds.end(), id) != campaignIds.end();
        if (campaign && id != "field") {
            EXPECT_GT(deep, 0) << id << " has no props";
            EXPECT_FALSE(stage->obs.empty()) << id << " has no obstacles";
        }
        stage->CleanCache();
    }
}

// The obstacles lie on the walkable ground and each sits under the prop whose feet it outlines.
TEST_F(PackStages, ObstaclesLieOnTheGroundUnderTheirProps) {
    for (const auto& stage : file->bg) {
        const std::string id = stage->id.value_or("?");
        for (const auto& o : stage->obs) {
            EXPECT_GE(o->x, 0) << id;
            EXPECT_LE(o->x2, stage->w2) << id;
            EXPECT_LT(o->y, stage->botY2 + 200) << id;
            EXPECT_GT(o->y2, stage->topY2 - 200) << id;
            for (std::size_t k = 1; k < o->pt.size(); ++k) EXPECT_TRUE(std::isfinite(o->pt[k]->a)) << id;
            if (o->id.rfind("prop_", 0) != 0) continue;
            const std::string kind = o->id.substr(0, o->id.find('_', 5));
            bool under = false;
            for (const auto& l : stage->layer)
                if (l->id == kind && l->z > 0 && 2 * l->x <= o->x && o->x2 <= 2 * (l->x + l->w) &&
                    std::abs(2 * l->z - o->y2) <= 8)
                    under = true;
            EXPECT_TRUE(under) << id << " " << o->id;
        }
    }
}

// Computer control walks straight at its foe, never around an obstacle: on a small stage, where two
// fighters may keep only each other as targets, nothing that can neither be walked through nor
// stood on lies on the walking ground (a duel would stand still on either side of it).
TEST_F(PackStages, SmallStagesKeepTheirWallsOffTheWalkingGround) {
    int small = 0;
    for (const auto& stage : file->bg) {
        if (!stage->team_ai.empty()) continue;
        ++small;
        const std::string id = stage->id.value_or("?");
        for (const auto& o : stage->obs) {
            if (o->id.rfind("prop_", 0) == 0 && !o->stand) {
                EXPECT_LE(o->y2, stage->topY2) << id << " " << o->id;
            }
        }
    }
    EXPECT_GT(small, 20);
}

// The water of a stream blocks the way but never holds a character: from any place in it within
// the walking ground (where a hit, a throw or a dash may leave one), the stage's push-out and the
// ground's bounds together put the character back on dry ground or on the bridge within a tick,
// rather than pushing it across an edge beyond the bounds and the bounds pushing it back in.
TEST_F(PackStages, AStreamLetsEveryCharacterOut) {
    const int stand = frameOf(*hero, "STAND");
    int streams = 0;
    for (const auto& stage : file->bg) {
        const std::string id = stage->id.value_or("?");
        bool water = false;
        for (const auto& o : stage->obs) water = water || o->id == "river";
        if (!water) continue;
        ++streams;
        world.SetBg(stageOf(id));
        auto inWater = [&](const Obj& c) {
            for (const auto& o : stage->obs) {
                if (o->id != "river" || !(o->x < c.x && c.x < o->x2 && o->y < c.z && c.z < o->y2)) continue;
                // On an edge, where the push-out leaves it, a character is out of the water.
                bool in = true;
                for (std::size_t k = 1; k < o->pt.size(); ++k)
                    if (o->pt[k]->a * c.x + o->pt[k]->b * c.z + o->pt[k]->c > -1) in = false;
                if (in) return true;
            }
            return false;
        };
        int held = 0, tried = 0;
        for (const auto& o : stage->obs) {
            if (o->id != "river") continue;
            for (int x = o->x + 4; x < o->x2; x += 12)
                for (int z = std::max(o->y, world.topy2) + 1; z <= std::min<double>(o->y2, world.boty2);
                     z += 6) {
                    ObjH& c = character(x, z, stand);
                    if (!inWater(c)) continue;
                    ++tried;
                    for (int tick = 0; tick < 2; ++tick) {
                        world.ObsCheck(c);
                        world.BoundCheck(c);
                    }
                    if (inWater(c)) ++held;
                }
        }
        EXPECT_GT(tried, 100) << id;
        EXPECT_EQ(held, 0) << id << ": places in the water that hold a character, of " << tried;
    }
    EXPECT_GT(streams, 0);
}

struct ArmyCheck {
    int teams;
    std::vector<int> home;  // home region of each team
};

// Army maps: a region grid with routes, a plan for every army whose ways run from region to
// neighbouring region, and for every army a castle, flag, camp, gate and fences; gold mines for all.
TEST_F(PackStages, ArmyMapsCarryRegionsPlansAndBuildings) {
    int maps = 0;
    for (const auto& stage : file->bg) {
        const std::string id = stage->id.value_or("?");
        if (id.rfind("battle", 0) != 0) {
            EXPECT_TRUE(stage->region.empty() && stage->team_ai.empty()) << id;
            continue;
        }
        ++maps;
        const int teams = stage->battleteamno;
        ASSERT_GE(teams, 2) << id;
        ASSERT_LE(teams, 4) << id;
        EXPECT_EQ(teams, id[6] - '0') << id;  // battle2.. for two armies, battle3.. three, battle4.. four
        const int regions = static_cast<int>(stage->region.size());
        ASSERT_GE(regions, 6) << id;
        ASSERT_LE(regions, 12) << id;
        const int keypoints = static_cast<int>(stage->keypoint.size());
        auto regionOf = [&](int x, int z) {
            for (int r = 0; r < regions; ++r) {
                const auto& g = *stage->region[static_cast<std::size_t>(r)];
                if (g.x <= x && x < g.x + g.w && g.z <= z && z < g.z + g.h) return r;
            }
            return -1;
        };
        for (int r = 0; r < regions; ++r) {
            const auto& g = *stage->region[static_cast<std::size_t>(r)];
            EXPECT_EQ(g.i, r) << id;
            EXPECT_GE(g.z, stage->topY2) << id;
            EXPECT_LE(g.z + g.h, stage->botY2) << id;
            ASSERT_EQ(g.near.size(), 12u) << id;
            EXPECT_TRUE(g.near[static_cast<std::size_t>(r)].toBoolean()) << id;
            for (int to = 0; to < regions; ++to) {
                const int first = g.to1[static_cast<std::size_t>(to)].toInt();
                const int second = g.to2[static_cast<std::size_t>(to)].toInt();
                ASSERT_TRUE(first >= 0 && first < keypoints && second >= 0 && second < keypoints) << id;
                // The first way-point lies in a neighbouring region (or in the destination itself).
                const auto& kp = *stage->keypoint[static_cast<std::size_t>(first)];
                const int at = regionOf(kp.x, kp.z);
                ASSERT_GE(at, 0) << id;
                EXPECT_TRUE(g.near[static_cast<std::size_t>(at)].toBoolean()) << id << " " << r << "->" << to;
                if (to == r) {
                    EXPECT_EQ(at, r) << id;
                }
            }
        }
        ASSERT_EQ(static_cast<int>(stage->team_ai.size()), teams) << id;
        std::vector<int> home;
        for (const auto& plan : stage->team_ai) {
            ASSERT_TRUE(plan->start_pt >= 0 && plan->start_pt < keypoints) << id;
            const auto& start = *stage->keypoint[static_cast<std::size_t>(plan->start_pt)];
            home.push_back(regionOf(start.x, start.z));
            ASSERT_GE(home.back(), 0) << id;
            for (const auto& o : stage->obs)  // the army gathers on free ground
                EXPECT_FALSE(o->x <= start.x && start.x <= o->x2 && o->y <= start.z && start.z <= o->y2)
                    << id;
        }
        EXPECT_EQ(std::set<int>(home.begin(), home.end()).size(), home.size())
            << id << ": armies share a home";
        for (int t = 0; t < teams; ++t) {
            const auto& plan = *stage->team_ai[static_cast<std::size_t>(t)];
            ASSERT_EQ(static_cast<int>(plan.invade_order.size()), teams) << id;
            for (int target = 0; target < teams; ++target) {
                const auto order = plan.invade_order[static_cast<std::size_t>(target)].array();
                ASSERT_TRUE(order) << id;
                std::vector<int> way;
                for (const auto& v : order->dense) {
                    if (v.toInt() < 0) break;
                    way.push_back(v.toInt());
                }
                ASSERT_FALSE(way.empty()) << id;
                EXPECT_EQ(way.front(), home[static_cast<std::size_t>(t)]) << id;
                EXPECT_EQ(way.back(), home[static_cast<std::size_t>(target)]) << id;
                for (std::size_t k = 1; k < way.size(); ++k)
                    EXPECT_TRUE(stage->region[static_cast<std::size_t>(way[k - 1])]
                                    ->near[static_cast<std::size_t>(way[k])]
                                    .toBoolean())
                        << id;
            }
            for (const auto& w : plan.wait_pt) EXPECT_TRUE(w.toInt() >= 0 && w.toInt() < keypoints) << id;
        }
        // Buildings: item layers deep in the scene, by army.
        std::map<std::string, std::vector<int>> byKind;  // item id -> armies
        for (const auto& l : stage->layer) {
            if (!l->isItem) continue;
            ASSERT_TRUE(l->id && Global::iteHash.count(*l->id)) << id << " " << l->id.value_or("?");
            EXPECT_GT(l->z, stage->topY) << id;
            EXPECT_LT(l->z, stage->botY) << id;
            EXPECT_TRUE(l->x > 0 && l->x < stage->w) << id;
            byKind[*l->id].push_back(l->xDiv);
            if (*l->id == "castle") {
                EXPECT_EQ(l->xOffset, C::_itemType_castle) << id;
                EXPECT_EQ(regionOf(2 * l->x, 2 * l->z), home[static_cast<std::size_t>(l->xDiv)]) << id;
            }
        }
        auto armies = [&](const std::string& kind) {
            auto v = byKind[kind];
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
            return v;
        };
        std::vector<int> all(static_cast<std::size_t>(teams));
        for (int t = 0; t < teams; ++t) all[static_cast<std::size_t>(t)] = t;
        for (const char* kind : {"castle", "camp", "gate", "fence"})
            EXPECT_EQ(armies(kind), all) << id << " " << kind;
        EXPECT_EQ(byKind["castle"].size(), static_cast<std::size_t>(teams)) << id;
        EXPECT_FALSE(byKind["goldmine"].empty()) << id;
        EXPECT_EQ(armies("goldmine"), std::vector<int>{-1}) << id;
        static constexpr const char* kFlags[] = {"flaga", "flagb", "flagc", "flagd"};
        for (int t = 0; t < teams; ++t) EXPECT_EQ(armies(kFlags[t]), std::vector<int>{t}) << id;
    }
    EXPECT_EQ(maps, 44);
}

// Binding an army map makes the buildings item objects of their armies; the mini-map marks them.
TEST_F(PackStages, BindingAnArmyMapRaisesItsBuildings) {
    auto stage = stageOf("battle4");
    ASSERT_TRUE(stage);
    World::bt_team = {0, 1, 2, 3};
    world.SetBg(stage);
    int castles = 0, mines = 0;
    for (Obj* o : world.objZ) {
        if (o->ite_type == C::_itemType_castle) {
            ++castles;
            EXPECT_EQ(o->team, o->bt_team);
        }
        if (o->ite_type == C::_itemType_mine) {
            ++mines;
            EXPECT_EQ(o->bt_team, -1);
        }
    }
    EXPECT_EQ(castles, 4);
    EXPECT_GT(mines, 0);
    EXPECT_EQ(world.region.size(), stage->region.size());
    Data::MapGadget::OnLoad();
    Data::MapGadget::InitMiniMapBg(*stage);
    EXPECT_TRUE(golden::matches(*Data::MapGadget::bm0, "pack_stages", "battle4_minimap"));
    World::bt_team.clear();
}

TEST_F(PackStages, StagesDrawnByTheWorldRenderer) {
    struct Shot {
        const char* id;
        int left, top;
    } shots[] = {{"forest_night_ex", 100, 0}, {"story03a", 1100, 0}, {"village", 200, 0}};
    for (const Shot& s : shots) {
        auto stage = stageOf(s.id);
        ASSERT_TRUE(stage) << s.id;
        auto picture = render(stage, s.left, s.top);
        EXPECT_GT(G::bm_i, 6) << s.id;
        EXPECT_TRUE(golden::matches(*picture, "pack_stages", s.id)) << s.id;
        stage->CleanCache();
        world.SetBg(stageOf("field"));  // the pieces of the stage leave play
    }
}

TEST_F(PackStages, ArmyMapWithItsCastleDrawnByTheWorldRenderer) {
    auto stage = stageOf("battle4");
    ASSERT_TRUE(stage);
    World::bt_team = {0, 1, 2, 3};
    auto picture = render(stage, 0, 0);
    EXPECT_TRUE(golden::matches(*picture, "pack_stages", "battle4"));
    World::bt_team.clear();
}

// Pack characters among the props of a generated stage: the ones behind a prop are hidden by it,
// the ones in front stand over it.
TEST_F(PackStages, PackCharactersOnAGeneratedStage) {
    auto stage = stageOf("trees_grass");
    ASSERT_TRUE(stage);
    auto soldier = load("z_axeman");
    ASSERT_TRUE(soldier);
    const int stand = frameOf(*hero, "STAND"), run = frameOf(*hero, "RUN");
    world.SetBg(stage);
    // The deepest prop on the left: one hero just behind it, one just in front.
    const Data::Bg_layer* prop = nullptr;
    for (const auto& l : stage->layer)
        if (l->z > 0 && !l->isItem && l->x > 200 && l->x < 900 && (!prop || l->z > prop->z)) prop = l.get();
    ASSERT_TRUE(prop);
    const int left = std::max(0, prop->x - 300);
    const double px = 2.0 * (prop->x + prop->w / 2);
    world.objZ.push_back(&character(px - 40, 2.0 * prop->z - 60, stand, 0));
    world.objZ.push_back(&character(px + 120, 2.0 * prop->z + 40, run, 1));
    ObjH& s = world.NewObjH("s", soldier, "soldier", 1, -1);
    s.SetA(C::_nor, C::_basic, C::_stand);
    s.fi = frameOf(*soldier, "STAND");
    s.f = soldier->frame[static_cast<std::size_t>(s.fi)].get();
    s.x = px + 500;
    s.z = 2.0 * (stage->topY + stage->botY) / 2;
    s.facing = 1;
    s.hp = s.mHp = s.mHpRed = 100;
    world.objZ.push_back(&s);
    auto picture = render(stage, left, 0);
    EXPECT_TRUE(golden::matches(*picture, "pack_stages", "characters_on_trees_grass"));
}

// How far right (world units) the matches played on each stage open its area: the stage's own width
// (binding a stage opens it whole), and the bars of every mission, training match and story played
// on it, read through the game's own formation reader, training generator and story loader.
std::map<std::string, int> cameraReach(const Data::BgInfoFile& file) {
    std::map<std::string, int> reach;
    for (const auto& stage : file.bg) reach[stage->id.value_or("?")] = 2 * stage->w;
    auto widen = [&](const std::string& id, const Storys::Story& story) {
        std::string at = id;
        for (const auto& bar : story.bar) {
            if (bar->bg) at = bar->bg->bgId.value_or(at);
            if (bar->right != Storys::StoryBar::unsetLimit) reach[at] = std::max(reach[at], bar->right);
        }
    };
    rt::Log::Capture quiet;
    Global::init();
    G::init();
    for (int act = 0; act < static_cast<int>(Global::stage_setting.size()); ++act) {
        const auto& modes = Global::stage_setting[static_cast<std::size_t>(act)];
        for (const auto& e : modes[static_cast<std::size_t>(Global::s_mission)]) {
            if (e.blank || !e.troops || e.troops->empty() || !e.bg_ids || e.bg_ids->empty()) continue;
            Data::MissionFormationInput in;
            in.formation = e.troops->front();
            in.heroes = e.enemy_ids;
            in.bg = e.bg_ids->front();
            in.act = act;
            std::vector<std::string> ids;
            widen(in.bg, *Data::ReadMissionFormation(in, ids));
        }
        for (const auto& e : modes[static_cast<std::size_t>(Global::s_training)]) {
            if (e.blank || !e.bg_ids || e.bg_ids->empty()) continue;
            for (int heroes = 1; heroes <= 5; ++heroes) {  // the number of heroes shapes the bars
                Tollvane_fla::MainTimeline m;
                Global::playing_mode = C::mode_training;
                Global::playing_act = m.playing_act = act;
                Global::playing_bg = e.bg_ids->front();
                Global::playing_hero_no = heroes;
                m.LoadGamePlayStory();
                if (Global::storyChosen) widen(Global::playing_bg, *Global::storyChosen);
            }
        }
    }
    Global::storyChosen.reset();
    Global::LoadAllStories();
    for (const auto& story : Global::story)
        if (story) widen(story->bgid.value_or("?"), *story);
    return reach;
}

// Wherever a match takes the camera, the stage's own layers fill the view: at both ends of the area
// the camera can show (its left end, and its right end as far as any match opens it), at its top
// and its bottom, at the widest and the closest zoom of a 960 x 640 screen (drawn at half size) and
// of a wide phone's screen, no pixel is left without the stage's art, and the walkable ground's own
// picture lies under every column of the view.
TEST_F(PackStages, TheStageFillsTheViewWhereverTheCameraCanGo) {
    const auto reach = cameraReach(*file);
    EXPECT_GE(reach.at("story07d_ex"), 12000);  // act 1's first mission walks far beyond the stage's width
    // The tables' start-up dropped the decoded pictures: they are decoded again.
    G::bg_r = 2;
    auto pictures = Data::LimbInfoFile::LoadFromFile((pack / "lmi_data/bg.lmi").string(), pack.string());
    ASSERT_TRUE(pictures);
    Global::DecodeLimbPictures(*pictures);
    rt::Log::Capture quiet;
    struct Screen {
        int w, h;
    } screens[] = {{480, 320}, {693, 320}};
    makePool(1000);
    int views = 0, floors = 0;
    for (const auto& stage : file->bg) {
        const std::string id = stage->id.value_or("?");
        ASSERT_TRUE(stage->GenLayers()) << id;
        const Data::Bg_layer* ground = nullptr;
        for (const auto& l : stage->layer)
            if (l->id == "ground") ground = l.get();
        ASSERT_TRUE(ground && ground->cap && ground->cap->bitmap) << id;
        for (const Screen& s : screens) {
            const double W = s.w, H = s.h;
            // The camera's zoom limits, and its stage-height limit (the view is never taller than the stage).
            const double limit = H / (stage->h * 2.0);
            const double zooms[] = {std::max(W / 1600 * 0.666 + H / 920 / 3, limit),
                                    std::max(W / 1060 * 0.666 + H / 600 / 3, limit)};
            for (const double scale : zooms) {
                const double viewW = W / scale, viewH = H / scale;  // world units
                const double rights[] = {0, reach.at(id) - viewW}, bottoms[] = {0, 2.0 * stage->h - viewH};
                for (const double sclX : rights)
                    for (const double sclY : bottoms) {
                        for (int i = 0; i < G::bm_i; ++i)
                            G::bm[static_cast<std::size_t>(i)]->setVisible(false);
                        G::bm_i = 0;
                        const int camX = static_cast<int>(sclX * 0.5), camY = static_cast<int>(sclY * 0.5);
                        stage->DrawOnStage(W, H, camX, camY, scale * 2, true, H / 540);
                        rt::BitmapData all(s.w, s.h, true, 0), floor(s.w, s.h, true, 0);
                        for (int i = 0; i < G::bm_i; ++i) {
                            const rt::Bitmap& b = *G::bm[static_cast<std::size_t>(i)];
                            rt::Matrix m = b.matrix();
                            all.draw(*b.bitmapData(), &m, nullptr, b.blendMode(), nullptr, b.smoothing());
                            if (b.bitmapData() == ground->cap->bitmap)
                                floor.draw(*b.bitmapData(), &m, nullptr, b.blendMode(), nullptr,
                                           b.smoothing());
                        }
                        ++views;
                        const std::string where = id + " at x " + std::to_string(camX) + ", y " +
                                                  std::to_string(camY) + ", zoom " + std::to_string(scale) +
                                                  ", screen " + std::to_string(s.w);
                        // The pixels' alpha straight from the rows (as getPixel32 gives it, which
                        // took most of the test's time called for each pixel of every view).
                        const std::uint32_t* allPixels = all.pixels();
                        const std::uint32_t* floorPixels = floor.pixels();
                        const int allWords = all.stride() / 4, floorWords = floor.stride() / 4;
                        int bare = 0;
                        for (int y = 0; y < s.h; ++y)
                            for (int x = 0; x < s.w; ++x) bare += (allPixels[y * allWords + x] >> 24) != 0xFF;
                        EXPECT_EQ(bare, 0) << where << ": pixels without the stage's art";
                        // The front row of the walkable ground, where the fighters stand, when the view
                        // shows it.
                        const int row = static_cast<int>((stage->botY - 20 - camY) * scale * 2);
                        if (row < 0 || row >= s.h) continue;
                        ++floors;
                        int bareFloor = 0;
                        for (int x = 0; x < s.w; ++x)
                            bareFloor += (floorPixels[row * floorWords + x] >> 24) < 0x80;
                        EXPECT_EQ(bareFloor, 0) << where << ": columns without the ground";
                    }
            }
        }
        stage->CleanCache();
    }
    EXPECT_GT(views, 800);
    EXPECT_GE(floors, views / 2);  // every view at the bottom end shows it
}

}  // namespace
}  // namespace pack_stages
