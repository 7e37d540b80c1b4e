// Frame rendering: one 20-limb human frame with a measured crop box composed into the picture
// cache (the fast path every object takes for a frame it has not shown before), and the pose
// computation that lays the frame out.
#include <benchmark/benchmark.h>

#include <memory>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "rt/display/BitmapData.h"

using namespace Data;

namespace {

std::shared_ptr<Spt> twentyLimbHuman() {
    Spt::InitStaticData();
    auto spt = std::make_shared<Spt>();
    spt->type = Spt::HUMAN;
    spt->id = "bench";
    spt->spriteLimb.resize(45);
    // The limbs of a plain fighter: head, chest, hips, both arms and legs with fists and feet, and
    // a few accessories; each picture hangs by joint 0 and carries joints 1 to 4 for its children.
    const int slots[] = {0, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 2, 27, 28};
    for (int s : slots) {
        auto pic = std::make_shared<LimbPic>("bench_" + std::to_string(s) + ".png");
        pic->embeded = true;
        pic->j = {{20, 4}, {20, 56}, {10, 50}, {30, 50}, {20, 30}};
        pic->bitmap = std::make_shared<rt::BitmapData>(40, 60, true, 0xFF8060A0);
        Global::bitmapData[pic->filename] = pic->bitmap;
        auto limb = std::make_shared<Limb>();
        limb->limbPic.push_back(pic);
        auto sl = std::make_shared<SpriteLimb>();
        sl->limb = limb;
        spt->spriteLimb[static_cast<std::size_t>(s)] = sl;
    }
    auto f = std::make_shared<Frame>(45);
    f->index = 0;
    for (auto& p : f->limbPose) p->limbPicIndex = -1;
    for (int s : slots) {
        f->limbPose[static_cast<std::size_t>(s)]->limbPicIndex = 0;
        f->limbPose[static_cast<std::size_t>(s)]->rotation = (s * 37) % 90 - 45;
    }
    f->upLimbs = Spt::defaultLimbOrder[Spt::HUMAN];
    spt->frame.push_back(f);
    G::ren_r = 2;
    spt->MeasureFrameCrop(0, true);
    return spt;
}

void BM_RenderFrameIntoCache(benchmark::State& state) {
    auto spt = twentyLimbHuman();
    const double r = spt->frame[0]->r;
    for (auto _ : state) benchmark::DoNotOptimize(spt->RenderFrame("0", 0, true, r));
    state.counters["limbs"] = double(spt->frame[0]->uz->size());
    Global::bitmapData.clear();
}
BENCHMARK(BM_RenderFrameIntoCache)->Unit(benchmark::kMicrosecond);

void BM_CalculatePoses(benchmark::State& state) {
    auto spt = twentyLimbHuman();
    for (auto _ : state) spt->CalculatePoses(0, 500, 400);
    Global::bitmapData.clear();
}
BENCHMARK(BM_CalculatePoses)->Unit(benchmark::kMicrosecond);

}  // namespace
