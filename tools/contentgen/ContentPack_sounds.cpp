// The pack's sounds: every effect of sounds.txt and every track of music.txt, synthesised and written
// as Ogg Vorbis where the game's sound code looks for them. The game names its battle clips and
// tracks with an ".mp3" ending; the runtime's sound reader finds the ".ogg" file under the same stem.
#include <fstream>
#include <set>
#include <stdexcept>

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

void writeOgg(const fs::path& outDir, const std::string& rel, const std::vector<float>& samples,
              float quality) {
    const auto serial = static_cast<int>(SoundSynth::Random::seedOf(rel) & 0x7fffffff);
    auto bytes = encodeOggVorbis(samples, SoundSynth::kRate, quality, serial);
    // Lossy coding overshoots sharp peaks; a file that would clip when decoded is made a little
    // quieter and coded again.
    if (const double peak = decodedPeak(bytes); peak > kMaxDecodedPeak) {
        std::vector<float> quieter = samples;
        for (float& s : quieter) s *= static_cast<float>(kMaxDecodedPeak / peak * 0.98);
        bytes = encodeOggVorbis(quieter, SoundSynth::kRate, quality, serial);
    }
    fs::create_directories((outDir / rel).parent_path());
    std::ofstream out(outDir / rel, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (outDir / rel).string());
}

}  // namespace

std::vector<std::string> ContentPack::writeSounds(const fs::path& outDir) {
    std::vector<std::string> written;
    std::set<std::string> names;
    // A sound line and the voice lines after it make one effect.
    const SourceLine* sound = nullptr;
    std::vector<SourceLine> voices;
    auto flush = [&] {
        if (!sound) return;
        const std::string rel = effectPath(sound->word(0));
        writeOgg(outDir, rel, SoundSynth::effect(*sound, voices), kEffectQuality);
        written.push_back(rel);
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
        const std::string rel = asOgg(Data::GameContent::musicPath(line.word(0)));
        writeOgg(outDir, rel, SoundSynth::music(line), kMusicQuality);
        written.push_back(rel);
    }
    return written;
}

}  // namespace contentgen
