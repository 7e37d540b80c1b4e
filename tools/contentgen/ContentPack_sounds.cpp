// The pack's sounds: every effect of sounds.txt and every track of music.txt, synthesised and written
// as Ogg Vorbis where the game's sound code looks for them. The game names its battle clips and
// tracks with an ".mp3" ending; the runtime's sound reader finds the ".ogg" file under the same stem.
#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <thread>

#include "ContentPack.h"
#include "Data/GameContent.h"
#include "SoundSynth.h"
#include "rt/media/Sound.h"

namespace contentgen {

namespace fs = std::filesystem;

namespace {

// Effects keep more detail than music: they are short, and a hit's edge is its character.
constexpr float kEffectQuality = 0.1f;
constexpr float kMusicQuality = -0.1f;
constexpr double kMaxDecodedPeak = 0.95;

std::string asOgg(std::string rel) {
    return fs::path(rel).replace_extension(".ogg").generic_string();
}

// Battle clips ("mp3_000") live with the game's numbered sounds, every other effect is a library
// sound of the interface.
std::string effectPath(const std::string& name) {
    if (name.rfind("mp3_", 0) == 0) return asOgg(Data::GameContent::soundPath(name));
    return asOgg(rt::Sound::fromLibrary(name)->path());
}

// The file's bytes: the samples coded, and coded again a little quieter when lossy coding would push
// a sharp peak past full scale once decoded.
std::vector<std::uint8_t> coded(const std::string& rel, const std::vector<float>& samples, float quality) {
    const auto serial = static_cast<int>(SoundSynth::Random::seedOf(rel) & 0x7fffffff);
    auto bytes = encodeOggVorbis(samples, SoundSynth::kRate, quality, serial);
    if (const double peak = decodedPeak(bytes); peak > kMaxDecodedPeak) {
        std::vector<float> quieter = samples;
        for (float& s : quieter) s *= static_cast<float>(kMaxDecodedPeak / peak * 0.98);
        bytes = encodeOggVorbis(quieter, SoundSynth::kRate, quality, serial);
    }
    return bytes;
}

// One file to synthesise and code.
struct SoundJob {
    std::string rel;
    std::function<std::vector<float>()> synthesise;
    float quality = 0;
    std::vector<std::uint8_t> bytes;
    std::exception_ptr fault;
};

// Every file depends on its own recipe alone, so they are made on a few threads at once; the files
// are written, and the first fault in source order reported, afterwards, so the outcome does not
// depend on which thread finished first. Once a recipe has failed, the ones after it are not made:
// nothing past the first fault is written, and a faulty source is reported without synthesising
// the whole pack first. Every recipe before a fault is still made, so the one reported is the
// first in source order whichever thread met it.
void runJobs(std::vector<SoundJob>& jobs) {
    std::atomic<std::size_t> nextJob{0};
    std::atomic<std::size_t> firstFault{jobs.size()};
    auto work = [&] {
        for (std::size_t i; (i = nextJob++) < jobs.size();) {
            if (i > firstFault.load()) continue;
            try {
                jobs[i].bytes = coded(jobs[i].rel, jobs[i].synthesise(), jobs[i].quality);
            } catch (...) {
                jobs[i].fault = std::current_exception();
                for (std::size_t seen = firstFault.load();
                     i < seen && !firstFault.compare_exchange_weak(seen, i);) {
                }
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

}  // namespace

std::vector<std::string> ContentPack::writeSounds(const fs::path& outDir) {
    std::vector<SoundJob> jobs;
    std::set<std::string> names;
    // A sound line and the voice lines after it make one effect.
    const SourceLine* sound = nullptr;
    std::vector<SourceLine> voices;
    auto flush = [&] {
        if (!sound) return;
        jobs.push_back({effectPath(sound->word(0)),
                        [sound, voices] { return SoundSynth::effect(*sound, voices); },
                        kEffectQuality,
                        {},
                        nullptr});
        voices.clear();
    };
    for (const auto& line : sounds_) {
        if (line.keyword == "sound") {
            flush();
            if (!names.insert(line.word(0)).second) line.fail("sound named twice: " + line.word(0));
            sound = &line;
        } else {
            if (!sound) line.fail("a voice line needs a sound line above it");
            voices.push_back(line);
        }
    }
    flush();
    for (const auto& line : music_) {
        if (line.keyword != "music") line.fail("expected music");
        if (!names.insert(line.word(0)).second) line.fail("track named twice: " + line.word(0));
        jobs.push_back({asOgg(Data::GameContent::musicPath(line.word(0))),
                        [&line] { return SoundSynth::music(line); },
                        kMusicQuality,
                        {},
                        nullptr});
    }
    runJobs(jobs);

    std::vector<std::string> written;
    for (const auto& job : jobs) {
        if (job.fault) std::rethrow_exception(job.fault);
        const fs::path file = outDir / job.rel;
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(job.bytes.data()),
                  static_cast<std::streamsize>(job.bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + file.string());
        written.push_back(job.rel);
    }
    return written;
}

}  // namespace contentgen
