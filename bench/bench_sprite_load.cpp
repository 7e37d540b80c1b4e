// Loading sprite files of the content pack: inflating each file's container and decoding its records
// into a ready sprite. A game loads each sprite once, into a fresh heap: the Cold benchmarks (a fresh
// process per iteration, see ColdProcess.h) are the figures that count; the warm ones show the
// steady state. The files are the pack's own, the largest first until about 1 MiB of file bytes (or
// the files named in TOLLVANE_BENCH_SPRITES, comma-separated sprite ids); the counters say which
// amount they reached, and the cold load reports its time per MiB of file and against a cold inflate
// of the same files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ColdProcess.h"
#include "Data/DataFile.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "rt/system/Log.h"

namespace {

using namespace Data;
namespace fs = std::filesystem;

constexpr std::uintmax_t kWantedBytes = 1 << 20;
constexpr double kMiB = 1024.0 * 1024.0;

fs::path spriteFolder() {
    return fs::path(TOLLVANE_BINARY_DIR) / "content" / "spt_data";
}

// The pack's files the benchmarks read: the largest first (then by name) until kWantedBytes.
std::vector<std::string> packFiles() {
    std::vector<std::string> chosen;
    if (const char* ids = std::getenv("TOLLVANE_BENCH_SPRITES")) {
        std::stringstream list(ids);
        std::string id;
        while (std::getline(list, id, ','))
            if (!id.empty()) chosen.push_back((spriteFolder() / (id + ".spt")).string());
        return chosen;
    }
    std::vector<std::pair<std::uintmax_t, std::string>> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(spriteFolder(), ec))
        if (e.path().extension() == ".spt") files.emplace_back(e.file_size(ec), e.path().string());
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::uintmax_t total = 0;
    for (const auto& [size, path] : files) {
        if (total >= kWantedBytes) break;
        chosen.push_back(path);
        total += size;
    }
    return chosen;
}

rt::ByteArray readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return rt::ByteArray(std::move(bytes));
}

// The name a file is registered under, as the game names it.
std::string spriteName(const std::string& path) {
    return "spt_data/" + fs::path(path).filename().string();
}

struct PackFiles {
    std::vector<std::string> paths;
    std::vector<rt::ByteArray> files;
    std::size_t fileBytes = 0;
    PackFiles() : paths(packFiles()) {
        for (const auto& p : paths) {
            files.push_back(readFile(p));
            fileBytes += files.back().length();
        }
    }
};

void forgetSprites() {
    Global::spt.clear();
    Global::sptHash.clear();
}

void BM_SpriteLoad(benchmark::State& state) {
    PackFiles pack;
    if (pack.files.empty()) {
        state.SkipWithError("no sprite files in the content pack");
        return;
    }
    rt::Log::Capture quiet;  // the reader's checks of authored data go to the trace output
    std::size_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();  // freeing the previous sprites is not part of a load
        forgetSprites();
        state.ResumeTiming();
        frames = 0;
        for (std::size_t k = 0; k < pack.files.size(); ++k) {
            pack.files[k].setPosition(0);
            auto spt = Spt::LoadFromCompressedBytes(pack.files[k], spriteName(pack.paths[k]));
            frames += spt->frame.size();
        }
    }
    forgetSprites();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pack.fileBytes));
    state.counters["files"] = static_cast<double>(pack.files.size());
    state.counters["file_MiB"] = static_cast<double>(pack.fileBytes) / kMiB;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_SpriteLoad)->Unit(benchmark::kMillisecond);

// Inflating alone, to tell the zlib share from the decoding share.
void BM_SpriteInflate(benchmark::State& state) {
    PackFiles pack;
    std::size_t inflated = 0;
    for (auto _ : state) {
        inflated = 0;
        for (auto& file : pack.files) {
            file.setPosition(0);
            inflated += DataFile::Inflate(file)->length();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pack.fileBytes));
    state.counters["file_MiB"] = static_cast<double>(pack.fileBytes) / kMiB;
    state.counters["inflated_MiB"] = static_cast<double>(inflated) / kMiB;
}
BENCHMARK(BM_SpriteInflate)->Unit(benchmark::kMillisecond);

// Decoding alone: the typed decode of the sprite records held in the inflated files, as the loader
// decodes them (Spt::DecodeRecord), without the inflating before it or the linking after it.
void BM_SpriteDecode(benchmark::State& state) {
    PackFiles pack;
    std::vector<std::shared_ptr<rt::ByteArray>> records;
    std::size_t recordBytes = 0;
    for (auto& file : pack.files) {
        file.setPosition(0);
        auto inflated = DataFile::Inflate(file);
        if (inflated->readUTF() != "Spt") continue;
        records.push_back(inflated->readObject().byteArray());
        if (records.back()) recordBytes += records.back()->length();
    }
    Spt::RegisterRequiredClasses();
    std::vector<std::shared_ptr<Spt>> decoded;
    for (auto _ : state) {
        for (const auto& record : records)
            if (record) decoded.push_back(Spt::DecodeRecord(record->data()));
        state.PauseTiming();  // freeing the sprites is not part of a decode
        decoded.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recordBytes));
    state.counters["records"] = static_cast<double>(records.size());
}
BENCHMARK(BM_SpriteDecode)->Unit(benchmark::kMillisecond);

// The processor time of this process (its page faults included): on a busy machine the wall time
// also holds the waits for a processor.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// args: "load" | "inflate" | "decode", then the files. Times, in this fresh process, the first load
// (inflate, decode, link), the inflating alone, or the typed decode alone of the files, one after
// the other.
int spriteJob(const std::vector<std::string>& args) {
    if (args.size() < 2) return 1;
    rt::Log::setSink([](const std::string&) {});
    const std::string what = args[0];
    std::vector<rt::ByteArray> files;
    std::size_t fileBytes = 0;
    for (std::size_t k = 1; k < args.size(); ++k) {
        files.push_back(readFile(args[k]));
        fileBytes += files.back().length();
    }
    Spt::RegisterRequiredClasses();
    std::vector<std::shared_ptr<rt::ByteArray>> records;
    if (what == "decode")
        for (auto& file : files) {
            auto inflated = DataFile::Inflate(file);
            (void)inflated->readUTF();
            records.push_back(inflated->readObject().byteArray());
        }
    std::vector<std::shared_ptr<Spt>> sprites;
    std::vector<std::shared_ptr<rt::ByteArray>> inflatedFiles;
    const double cpuStart = processCpuMs();
    const auto start = std::chrono::steady_clock::now();
    if (what == "load") {
        for (std::size_t k = 0; k < files.size(); ++k)
            sprites.push_back(Spt::LoadFromCompressedBytes(files[k], spriteName(args[k + 1])));
    } else if (what == "inflate") {
        for (auto& file : files) inflatedFiles.push_back(DataFile::Inflate(file));
    } else {
        for (const auto& record : records)
            if (record) sprites.push_back(Spt::DecodeRecord(record->data()));
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpuMs = processCpuMs() - cpuStart;
    std::size_t frames = 0, inflated = 0;
    for (const auto& s : sprites) frames += s ? s->frame.size() : 0;
    for (const auto& b : inflatedFiles) inflated += b->length();
    std::printf("ms=%.3f\ncpu_ms=%.3f\nfile_MiB=%.4f\n", ms, cpuMs, static_cast<double>(fileBytes) / kMiB);
    if (what == "inflate") std::printf("inflated_MiB=%.4f\n", static_cast<double>(inflated) / kMiB);
    if (what != "inflate") std::printf("frames=%zu\n", frames);
    return 0;
}
const bench::ColdJobRegistration kSpriteJob("sprite", spriteJob);

std::vector<std::string> jobArgs(const char* what, const std::vector<std::string>& paths) {
    std::vector<std::string> args{what};
    args.insert(args.end(), paths.begin(), paths.end());
    return args;
}

// The cold load, each iteration paired with a cold inflate of the same files in another fresh
// process: the counters give both per MiB of file, in wall time and in processor time, and the mean
// ratio of the pair's processor times (what the machine's other work does not move).
void BM_SpriteLoadCold(benchmark::State& state) {
    const std::vector<std::string> paths = packFiles();
    if (paths.empty()) {
        state.SkipWithError("no sprite files in the content pack");
        return;
    }
    double loadMs = 0, inflateMs = 0, loadCpu = 0, inflateCpu = 0, ratios = 0;
    double fileMiB = 0, inflatedMiB = 0, frames = 0;
    for (auto _ : state) {
        std::string error;
        auto inflate = bench::RunColdJob("sprite", jobArgs("inflate", paths), error);
        auto load = inflate.count("ms") ? bench::RunColdJob("sprite", jobArgs("load", paths), error)
                                        : std::map<std::string, double>();
        if (!inflate.count("ms") || !load.count("ms")) {
            state.SkipWithError(error.empty() ? "the cold job printed no time" : error.c_str());
            break;
        }
        state.SetIterationTime(load["ms"] / 1000.0);
        loadMs += load["ms"];
        inflateMs += inflate["ms"];
        loadCpu += load["cpu_ms"];
        inflateCpu += inflate["cpu_ms"];
        ratios += inflate["cpu_ms"] > 0 ? load["cpu_ms"] / inflate["cpu_ms"] : 0;
        fileMiB = inflate["file_MiB"];
        inflatedMiB = inflate["inflated_MiB"];
        frames = load["frames"];
    }
    const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["files"] = static_cast<double>(paths.size());
    state.counters["file_MiB"] = fileMiB;
    state.counters["inflated_MiB"] = inflatedMiB;
    state.counters["frames"] = frames;
    if (fileMiB > 0) {
        state.counters["load_ms_per_MiB"] = loadMs / n / fileMiB;
        state.counters["inflate_ms_per_MiB"] = inflateMs / n / fileMiB;
        state.counters["load_cpu_ms_per_MiB"] = loadCpu / n / fileMiB;
        state.counters["inflate_cpu_ms_per_MiB"] = inflateCpu / n / fileMiB;
    }
    state.counters["load_to_inflate_cpu"] = ratios / n;
}
BENCHMARK(BM_SpriteLoadCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SpriteDecodeCold(benchmark::State& state) {
    const std::vector<std::string> paths = packFiles();
    std::map<std::string, double> totals;
    for (auto _ : state)
        if (!bench::ColdIteration(state, "sprite", jobArgs("decode", paths), totals)) break;
    bench::ReportAverages(state, totals);
}
BENCHMARK(BM_SpriteDecodeCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
