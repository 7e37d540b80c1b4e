// Composing a battle-sized frame: a 960 x 640 stage of 1,000 pooled 64 x 64 bitmaps with mixed
// scale, rotation, mirroring and alpha, the way the battle shows limbs and items each frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"
#include "rt/display/Stage.h"

namespace {

// Small deterministic generator so every run composes the same scene.
struct Lcg {
    std::uint32_t s;
    double next() {
        // Unsigned overflow wraps modulo 2^32, which is the generator's modulus, so the state
        // needs no explicit reduction.
        s = s * 1664525u + 1013904223u;
        // The low 8 bits, the least random ones of such a generator, are dropped; the other 24
        // over 2^24 give a value from 0 up to but not including 1, so a state of 0x80000000 yields
        // 0.5.
        return (s >> 8) / double(1u << 24);
    }
};

std::vector<std::shared_ptr<rt::BitmapData>> pictures() {
    std::vector<std::shared_ptr<rt::BitmapData>> out;
    const std::uint32_t colours[] = {0xFFD04040, 0xFF40A040, 0xFF4060D0, 0xFFE0C040,
                                     0xFF9050C0, 0xFF40C0C0, 0xFFE08030, 0xFFA0A0A0};
    for (std::uint32_t c : colours) {
        // A limb-like picture: a filled rounded body on transparency.
        auto s = std::make_shared<rt::Shape>();
        s->graphics().lineStyle(2, 0x202020);
        // The mask strips the alpha byte: 0xFFD04040 becomes 0xD04040.
        s->graphics().beginFill(c & 0xFFFFFF);
        s->graphics().drawRoundRect(4, 8, 56, 48, 20);
        auto bd = std::make_shared<rt::BitmapData>(64, 64, true, 0);
        bd->draw(*s);
        out.push_back(bd);
    }
    return out;
}

std::shared_ptr<rt::Stage> scene(bool smoothing, const char* quality) {
    auto stage = std::make_shared<rt::Stage>(960, 640);
    stage->color = 0x336699;
    stage->quality = quality;
    auto pics = pictures();
    // The fixed seed gives every variant the same layout, so their times differ only by smoothing
    // and quality. Adding, removing or reordering a next() call changes all bitmaps after it.
    Lcg rng{12345};
    for (int i = 0; i < 1000; ++i) {
        // The thousand bitmaps share eight pictures, 125 to each.
        auto b = std::make_shared<rt::Bitmap>(pics[static_cast<std::size_t>(i) % pics.size()]);
        b->setSmoothing(smoothing);
        b->setX(rng.next() * 960 - 32);
        b->setY(rng.next() * 640 - 32);
        // Scale runs from 0.5 to just under 1.5.
        double scale = 0.5 + rng.next();
        b->setScaleX(rng.next() < 0.5 ? -scale : scale);  // half of them face left
        b->setScaleY(scale);
        // The angle is drawn only when the test passes, so bitmaps use up differing counts of
        // random numbers.
        if (rng.next() < 0.6) b->setRotation(rng.next() * 360 - 180);
        if (rng.next() < 0.3) b->setAlpha(0.3 + rng.next() * 0.7);
        stage->addChild(b);
    }
    return stage;
}

void composeFrame(benchmark::State& state, bool smoothing, const char* quality) {
    // Built before the loop, so that only rendering is timed.
    auto stage = scene(smoothing, quality);
    rt::BitmapData frame(960, 640, false, 0);
    for (auto _ : state) {
        stage->render(frame);
        benchmark::DoNotOptimize(frame.pixels());
    }
}

void BM_ComposeStage1000Bitmaps(benchmark::State& state) {
    composeFrame(state, false, "high");
}
void BM_ComposeStage1000BitmapsSmoothed(benchmark::State& state) {
    composeFrame(state, true, "high");
}
// Smoothing stays requested here, which leaves quality as the one difference from the smoothed
// run.
void BM_ComposeStage1000BitmapsLowQuality(benchmark::State& state) {
    composeFrame(state, true, "low");
}

BENCHMARK(BM_ComposeStage1000Bitmaps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeStage1000BitmapsSmoothed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeStage1000BitmapsLowQuality)->Unit(benchmark::kMillisecond);

}  // namespace
