// Drawing a battle frame: 200 characters of the content pack (heroes and soldiers, standing,
// walking and running, both facings) placed on a 960 x 640 stage through the display pool, then
// the stage composed, as the battle screen does every displayed frame. Once limb by limb (the
// device's form) and once from the rendered frame pictures; with the stage's own number of drawing
// threads, and on one and two threads as machines with fewer cores draw. For scale, the one-thread
// limb-by-limb frame is also painted by cairo alone: every picture the frame placed, transformed and
// filtered by cairo's own painting, in turns with the stage's drawing of the same frame in one run,
// so that their ratio holds however fast the machine is at the time.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/image/CairoHandles.h"
#include "rt/system/Log.h"

namespace {

using namespace Game;
using Data::G;
using Data::Global;
using Data::Spt;

namespace fs = std::filesystem;

std::shared_ptr<Spt> loadSprite(const fs::path& pack, const std::string& id) {
    const fs::path file = pack / Data::GameContent::sptPath(id);
    if (!fs::exists(file)) return nullptr;
    rt::ByteArray bytes = Data::DataFile::ReadFile(file);
    auto spt = Spt::LoadFromCompressedBytes(bytes, id);
    if (!spt) return nullptr;
    for (const std::string& lmi : spt->lmiFiles)
        if (auto f = Data::LimbInfoFile::LoadFromFile((pack / lmi).string(), pack.string()))
            Global::DecodeLimbPictures(*f);
    spt->MatchSpriteLimb();
    return spt;
}

int frameOf(const Spt& spt, const std::string& action, int step) {
    for (const auto& ag : spt.actionGroup) {
        if (!ag) continue;
        for (const auto& byType : ag->action)
            for (const auto& a : byType)
                if (a && a->name == action) return a->frameIndex + step;
        break;
    }
    return 0;
}

struct Battle {
    World world;
    std::vector<ObjH*> characters;
    std::shared_ptr<rt::Stage> stage;
    std::vector<std::shared_ptr<Spt>> sprites;
    int dropped = 0;  // placements the last frame could not make

    Battle() {
        const fs::path pack = fs::path(TOLLVANE_BINARY_DIR) / "content";
        rt::ByteArray global = Data::DataFile::ReadFile(pack / Data::GameContent::kGlobalDatPath);
        Global::LoadGlobalDatFromCompressedBytes(global);
        Spt::InitStaticData();
        Spt::RegisterRequiredClasses();
        G::pic_r = 1;
        G::ren_r = 1;
        for (const std::string& id :
             {Data::GameContent::heroId(1), Data::GameContent::heroId(2), std::string("z_villager01"),
              std::string("z_bandit01"), std::string("z_swordsman01")})
            if (auto s = loadSprite(pack, id)) sprites.push_back(s);

        // The shadow and the bar strip, as the battle screen's set-up makes them.
        Global::shadowBm = std::make_shared<rt::BitmapData>(62, 22, true, 0x60000000);
        G::hp_bars_bmps.emplace();
        for (int i = 0; i < 11; ++i)
            G::hp_bars_bmps->push_back(
                std::make_shared<rt::BitmapData>(35, 4, true, 0xFF000000u | (0x151515u * i)));
        G::hp_bars_w = 35;
        G::hp_bars_h = 4;
        G::player_label_bmps.emplace();
        for (int i = 0; i < 32; ++i)
            G::player_label_bmps->push_back(std::make_shared<rt::BitmapData>(20, 12, true, 0xFF3366CC));
        G::player_label_w = 20;
        G::player_label_h = 12;

        // A zoomed-out army battle: the view spans 3840 x 2560 stage units.
        world.scale = 0.25;
        world.sclX = world.sclY = 0;
        world.sclX2 = 960 / world.scale;
        world.sclY2 = 640 / world.scale;
        Global::battleMode = true;

        stage = std::make_shared<rt::Stage>(960, 640);
        stage->color = 0x405030;
        G::bm.clear();
        G::bm_i = 0;  // an earlier battle's count may lie beyond the new pool
        for (int i = 0; i < G::bm_len; ++i) {
            auto b = std::make_shared<rt::Bitmap>();
            b->setVisible(false);
            G::bm.push_back(b);
            stage->addChild(b);
        }

        const char* actions[] = {"STAND", "WALK", "RUN"};
        for (int i = 0; i < 200; ++i) {
            const auto& spt = sprites[static_cast<std::size_t>(i) % sprites.size()];
            ObjH& h = world.NewObjH("c" + std::to_string(i), spt, "c", i % 2, -1);
            h.SetA(C::_nor, C::_basic, C::_stand);
            const Spt& s = *spt;
            h.fi = frameOf(s, actions[i % 3], i % 2);
            if (h.fi < 0 || static_cast<std::size_t>(h.fi) >= s.frame.size() ||
                !s.frame[static_cast<std::size_t>(h.fi)])
                h.fi = 0;
            h.f = s.frame[static_cast<std::size_t>(h.fi)].get();
            h.x = 150 + (i % 20) * 180;
            h.z = 500 + (i / 20) * 200;
            h.facing = (i / 3) % 2;
            h.isSoldier = i % 10 != 0;
            h.bt_team = i % 2;
            h.hp = h.mHp = h.mHpRed = 100;
            characters.push_back(&h);
        }
    }

    // One displayed frame: placements through the pool, the pool's leftovers hidden, the stage drawn.
    void frame(bool combined, rt::BitmapData& target) {
        place(combined);
        stage->render(target);
    }
    // The placements of a frame, without the drawing.
    void place(bool combined) {
        const int before = G::bm_i;
        G::bm_i = 0;
        G::bm_dropped = 0;
        World::drawdig2 = 1 - World::drawdig2;
        World::drawdig4 = (World::drawdig4 + 1) % 4;
        world.stunDx = -world.stunDx;
        for (std::size_t i = characters.size(); i-- > 0;) {
            World::di = static_cast<int>(i);
            combined ? characters[i]->DrawCombinedOnStage() : characters[i]->DrawOnStage();
        }
        dropped = G::bm_dropped;
        for (int i = G::bm_i; i < before; ++i) {
            G::bm[static_cast<std::size_t>(i)]->setVisible(false);
            G::bm[static_cast<std::size_t>(i)]->setBitmapData(nullptr);
        }
    }
};

// What cairo painted of a frame.
struct CairoPainted {
    int pictures = 0, bilinear = 0, tinted = 0;
};

// The stage as cairo alone paints it: the background, then each picture on the stage with the
// matrix, the filter and the opacity the stage's own drawing gives it (whole-pixel placement for an
// unscaled picture, bilinear filtering for a smoothed one at high quality). A colour change other
// than the opacity is left out (none is placed in this scene; the count says so).
CairoPainted paintWithCairo(rt::Stage& stage, rt::BitmapData& target) {
    CairoPainted painted;
    rt::CairoPtr cr(cairo_create(target.surface()));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr.get(), ((stage.color >> 16) & 0xFF) / 255.0, ((stage.color >> 8) & 0xFF) / 255.0,
                         (stage.color & 0xFF) / 255.0);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    const bool high = stage.quality != rt::StageQuality::LOW;
    for (int i = 0; i < stage.numChildren(); ++i) {
        const auto child = stage.getChildAt(i);
        auto* bitmap = dynamic_cast<rt::Bitmap*>(child.get());
        if (!bitmap || !bitmap->visible() || !bitmap->bitmapData() || bitmap->bitmapData()->disposed())
            continue;
        const double alpha = bitmap->alpha();
        if (!(alpha > 0)) continue;
        rt::Matrix m = bitmap->matrix();
        if (bitmap->pixelSnapping() == rt::PixelSnapping::Auto && m.b == 0 && m.c == 0 &&
            std::abs(m.a - 1) < 0.001 && std::abs(m.d - 1) < 0.001) {
            m.tx = std::floor(m.tx + 0.5);
            m.ty = std::floor(m.ty + 0.5);
            m.a = m.d = 1;
        }
        const bool bilinear = bitmap->smoothing() && high;
        const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        cairo_set_matrix(cr.get(), &cm);
        cairo_set_source_surface(cr.get(), bitmap->bitmapData()->surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()),
                                 bilinear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        if (alpha >= 1)
            cairo_paint(cr.get());
        else
            cairo_paint_with_alpha(cr.get(), alpha);
        ++painted.pictures;
        if (bilinear) ++painted.bilinear;
        if (!bitmap->colorTransform().isAlphaOnly()) ++painted.tinted;
    }
    cr.reset();
    target.markDirty();
    return painted;
}

// The processor time of this thread: the two drawings are timed by what they cost, not by when the
// machine let them run.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void drawBattleFrame(benchmark::State& state, bool combined, int threads = 0) {
    // The pool starts with 1,000 bitmaps and grows for a frame that places more.
    auto previous = rt::Log::setSink([](const std::string&) {});
    {
        Battle battle;
        if (threads > 0) battle.stage->setDrawThreads(threads);
        rt::BitmapData target(960, 640, false, 0);
        battle.frame(combined, target);  // pictures rendered, roots worked out
        for (auto _ : state) {
            battle.frame(combined, target);
            benchmark::DoNotOptimize(target.pixels());
        }
        state.counters["characters"] = static_cast<double>(battle.characters.size());
        state.counters["placed"] = G::bm_i;
        state.counters["dropped"] = battle.dropped;
        state.counters["threads"] = battle.stage->drawThreads();
    }
    rt::Log::setSink(previous);
    Global::battleMode = false;
}

void BM_DrawBattleFrame200CharactersLimbs(benchmark::State& state) {
    drawBattleFrame(state, true);
}
void BM_DrawBattleFrame200CharactersPictures(benchmark::State& state) {
    drawBattleFrame(state, false);
}

void BM_DrawBattleFrame200CharactersLimbsOneThread(benchmark::State& state) {
    drawBattleFrame(state, true, 1);
}
void BM_DrawBattleFrame200CharactersLimbsTwoThreads(benchmark::State& state) {
    drawBattleFrame(state, true, 2);
}

// The one-thread limb-by-limb frame painted by cairo alone (the benchmark's time), each iteration in
// turn with the stage's own drawing of the same placements on one thread; ours_per_cairo is the
// ratio of their median times in this run.
void BM_DrawBattleFrame200CharactersLimbsOneThreadCairo(benchmark::State& state) {
    auto previous = rt::Log::setSink([](const std::string&) {});
    {
        Battle battle;
        battle.stage->setDrawThreads(1);
        rt::BitmapData ours(960, 640, false, 0), cairo(960, 640, false, 0);
        battle.frame(true, ours);  // pictures rendered, roots worked out
        CairoPainted painted;
        std::vector<double> oursMs, cairoMs;
        for (auto _ : state) {
            state.PauseTiming();
            battle.place(true);
            double start = threadMs();
            battle.stage->render(ours);
            oursMs.push_back(threadMs() - start);
            benchmark::DoNotOptimize(ours.pixels());
            state.ResumeTiming();
            start = threadMs();
            painted = paintWithCairo(*battle.stage, cairo);
            const double ms = threadMs() - start;
            cairoMs.push_back(ms);
            state.SetIterationTime(ms / 1e3);
            benchmark::DoNotOptimize(cairo.pixels());
        }
        // TOLLVANE_BENCH_SHOTS=DIR keeps the last frame of each, to see that they show the same scene.
        if (const char* dir = std::getenv("TOLLVANE_BENCH_SHOTS"); dir && *dir) {
            std::error_code ec;
            fs::create_directories(dir, ec);
            rt::Png::writeFile(ours, (fs::path(dir) / "battle_frame_ours.png").string());
            rt::Png::writeFile(cairo, (fs::path(dir) / "battle_frame_cairo.png").string());
        }
        const double oursMedian = median(oursMs), cairoMedian = median(cairoMs);
        state.counters["characters"] = static_cast<double>(battle.characters.size());
        state.counters["placed"] = G::bm_i;
        state.counters["dropped"] = battle.dropped;
        state.counters["cairo_painted"] = painted.pictures;
        state.counters["cairo_bilinear"] = painted.bilinear;
        state.counters["cairo_tinted"] = painted.tinted;
        state.counters["ours_ms"] = oursMedian;
        state.counters["cairo_ms"] = cairoMedian;
        state.counters["ours_per_cairo"] = cairoMedian > 0 ? oursMedian / cairoMedian : 0;
    }
    rt::Log::setSink(previous);
    Global::battleMode = false;
}

BENCHMARK(BM_DrawBattleFrame200CharactersLimbs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBattleFrame200CharactersLimbsOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBattleFrame200CharactersLimbsOneThreadCairo)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBattleFrame200CharactersLimbsTwoThreads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBattleFrame200CharactersPictures)->Unit(benchmark::kMillisecond);

}  // namespace
