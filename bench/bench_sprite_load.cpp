// Loading a sprite file: inflating its container and decoding its records into a ready sprite.
// A game loads each sprite once, into a fresh heap: the Cold benchmarks (a fresh process per
// iteration, see ColdProcess.h) are the figures that count; the warm ones show the steady state.
// The file is built here: a human sprite of several hundred frames with full limb poses, placement
// matrices, draw lists and boxes, with varied numbers so that it compresses like authored data.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ColdProcess.h"
#include "Data/AMF_util.h"
#include "Data/DataFile.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "rt/system/Log.h"

namespace {

using namespace Data;

// A small deterministic generator, so every run measures the same file.
struct Lcg {
    std::uint32_t s = 12345;
    double next(double lo, double hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * (s >> 8) / 16777216.0;
    }
    int nexti(int lo, int hi) { return static_cast<int>(next(lo, hi + 1)); }
};

std::shared_ptr<Spt> buildSprite(int frames) {
    Lcg r;
    auto spt = std::make_shared<Spt>();
    spt->id = "bench";
    spt->name = "bench";
    for (int i = 0; i < frames; ++i) {
        auto f = std::make_shared<Frame>(45);
        f->name = i % 8 == 0 ? "act" + std::to_string(i / 8) : "";
        f->duration = r.nexti(1, 6);
        f->dbx1 = r.nexti(-200, -10);
        f->cx1 = r.nexti(100, 400);
        f->cy1 = r.nexti(50, 300);
        f->cx2 = f->cx1 + r.nexti(100, 400);
        f->cy2 = f->cy1 + r.nexti(100, 400);
        f->lmat.emplace();
        f->uz.emplace();
        for (int s = 0; s < 45; ++s) {
            LimbPose& p = *f->limbPose[static_cast<std::size_t>(s)];
            p.limbPicIndex = r.nexti(-1, 6);
            p.rotation = r.nexti(-180, 180);
            p.xScale = r.next(0.8, 1.2);
            p.j = {{r.next(300, 700), r.next(200, 600)}, {r.next(300, 700), r.next(200, 600)}};
            f->upLimbs.push_back(s);
            auto m = std::make_shared<rt::Matrix>(r.next(-1, 1), r.next(-1, 1), r.next(-1, 1), r.next(-1, 1),
                                                  r.next(0, 400), r.next(0, 400));
            f->lmat->push_back(m);
            if (p.limbPicIndex >= 0) {
                auto z = std::make_shared<LZ>();
                z->i = s;
                z->p = p.limbPicIndex;
                z->m = std::make_shared<rt::Matrix>(*m);
                f->uz->push_back(z);
            }
        }
        auto body = std::make_shared<Body>();
        body->l = r.nexti(0, 44);
        f->editBody.push_back(body);
        auto box = std::make_shared<Box>();
        box->refName = "punch";
        box->x1 = r.nexti(-50, 50);
        f->editAttack.push_back(box);
        f->attack.push_back(std::make_shared<Box>(*box));
        spt->frame.push_back(f);
    }
    for (int a = 0; a < frames / 8; ++a) {
        auto act = std::make_shared<Action>("ACT" + std::to_string(a));
        act->index = a;
        act->frame = spt->frame[static_cast<std::size_t>(a * 8)].get();
        spt->action.push_back(act);
    }
    auto g = std::make_shared<ActionGroup>();
    g->action = {{}, {}, {}, {}};
    for (const auto& a : spt->action) g->action[0].push_back(a.get());
    spt->actionGroup.push_back(g);
    return spt;
}

// The stored bytes of a sprite whose file is about target bytes long.
rt::ByteArray fileOfSize(std::size_t target) {
    int frames = 64;
    rt::ByteArray bytes = Spt::SaveBytes(buildSprite(frames));
    frames = static_cast<int>(frames * static_cast<double>(target) / bytes.length());
    return Spt::SaveBytes(buildSprite(frames));
}

void BM_SpriteLoad(benchmark::State& state) {
    Global::attackHash["punch"] = 0;
    rt::ByteArray file = fileOfSize(static_cast<std::size_t>(state.range(0)));
    const std::size_t inflated = DataFile::Inflate(file)->length();
    std::size_t frames = 0;
    rt::Log::Capture quiet;  // the reader's checks of authored data go to the trace output
    for (auto _ : state) {
        state.PauseTiming();  // freeing the previous sprite is not part of a load
        Global::spt.clear();
        Global::sptHash.clear();
        state.ResumeTiming();
        file.setPosition(0);
        auto spt = Spt::LoadFromCompressedBytes(file, "spt_data/bench.spt");
        frames = spt->frame.size();
        benchmark::DoNotOptimize(spt);
    }
    Global::spt.clear();
    Global::sptHash.clear();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.length()));
    state.counters["file_bytes"] = static_cast<double>(file.length());
    state.counters["inflated_bytes"] = static_cast<double>(inflated);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_SpriteLoad)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Inflating alone, to tell the zlib share from the decoding share.
void BM_SpriteInflate(benchmark::State& state) {
    rt::ByteArray file = fileOfSize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        file.setPosition(0);
        benchmark::DoNotOptimize(DataFile::Inflate(file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.length()));
}
BENCHMARK(BM_SpriteInflate)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Decoding alone: the typed decode of the sprite record held in the same inflated bytes, without
// the inflating before it or the linking after it.
void BM_SpriteDecode(benchmark::State& state) {
    rt::ByteArray file = fileOfSize(static_cast<std::size_t>(state.range(0)));
    auto inflated = DataFile::Inflate(file);
    (void)inflated->readUTF();
    std::shared_ptr<rt::ByteArray> record = inflated->readObject().byteArray();
    Spt::RegisterRequiredClasses();
    std::size_t frames = 0;
    for (auto _ : state) {
        auto spt = AMF_util::AMFbytesToObject<Spt>(*record).as<Spt>();
        frames = spt->frame.size();
        state.PauseTiming();  // freeing the sprite is not part of a decode
        spt.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * record->length()));
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_SpriteDecode)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The file for the cold jobs, written once per run of the benchmarks.
std::string coldFile(std::size_t size) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("tollvane_bench_sprite_" + std::to_string(size) + "_" + std::to_string(getpid()) + ".spt");
    if (!std::filesystem::exists(path)) {
        rt::ByteArray file = fileOfSize(size);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data().data()),
                  static_cast<std::streamsize>(file.length()));
    }
    return path.string();
}

// args: file, "load" or "decode". Times the first load (inflate, decode, link) or the first typed
// decode of the sprite in this process.
int spriteJob(const std::vector<std::string>& args) {
    if (args.size() != 2) return 1;
    rt::Log::setSink([](const std::string&) {});
    std::ifstream in(args[0], std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rt::ByteArray file(std::move(bytes));
    Global::attackHash["punch"] = 0;
    Spt::RegisterRequiredClasses();
    std::shared_ptr<Spt> spt;
    double ms = 0;
    if (args[1] == "load") {
        const auto start = std::chrono::steady_clock::now();
        spt = Spt::LoadFromCompressedBytes(file, "spt_data/bench.spt");
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    } else {
        auto inflated = DataFile::Inflate(file);
        (void)inflated->readUTF();
        std::shared_ptr<rt::ByteArray> record = inflated->readObject().byteArray();
        const auto start = std::chrono::steady_clock::now();
        spt = AMF_util::AMFbytesToObject<Spt>(*record).as<Spt>();
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("ms=%.3f\nframes=%zu\n", ms, spt ? spt->frame.size() : 0);
    return spt ? 0 : 1;
}
const bench::ColdJobRegistration kSpriteJob("sprite", spriteJob);

void coldSprite(benchmark::State& state, const char* what) {
    const std::string path = coldFile(static_cast<std::size_t>(state.range(0)));
    std::map<std::string, double> totals;
    for (auto _ : state)
        if (!bench::ColdIteration(state, "sprite", {path, what}, totals)) break;
    std::filesystem::remove(path);
    bench::ReportAverages(state, totals);
}

void BM_SpriteLoadCold(benchmark::State& state) {
    coldSprite(state, "load");
}
BENCHMARK(BM_SpriteLoadCold)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SpriteDecodeCold(benchmark::State& state) {
    coldSprite(state, "decode");
}
BENCHMARK(BM_SpriteDecodeCold)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
