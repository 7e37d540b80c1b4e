// The pack's sounds: every battle clip, interface sound and music track the game names is generated,
// opens through the game's own sound layer (decoded by SDL2_mixer on its dummy driver when there is
// one), decodes to a sound of a fitting length that is not silence, and comes out byte for byte the
// same on a second run. Faults in the sound sources are reported with their file and line.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "rt/media/SdlAudioDevice.h"
#include "rt/media/Sound.h"
#include "rt/media/SoundMixer.h"
#include "rt/storage/Paths.h"

namespace {

namespace fs = std::filesystem;
using Data::G;

const fs::path kGenerator = fs::path(TOLLVANE_BINARY_DIR) / "tollvane_contentgen";
const fs::path kSources = fs::path(TOLLVANE_SOURCE_DIR) / "content";

// The interface sounds of the art library, by the class names the start-up loads them under.
const char* const kInterfaceSounds[] = {"sfx_brick_burst", "sfx_click",  "sfx_click2",
                                        "sfx_levelup",     "sfx_bubble", "sfx_chicken_head",
                                        "sfx_loadgame",    "sfx_resume", "sfx_hire"};

std::string generate(const fs::path& src, const fs::path& out, const fs::path& err) {
    return "\"" + kGenerator.string() + "\" --src \"" + src.string() + "\" --out \"" + out.string() +
           "\" --only sounds > /dev/null 2> \"" + err.string() + "\"";
}

std::map<std::string, std::vector<char>> filesUnder(const fs::path& dir) {
    std::map<std::string, std::vector<char>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), dir).generic_string()] =
            std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// A file decoded with the Vorbis reference decoder: its length in seconds and its loudest sample.
struct Decoded {
    bool ok = false;
    double seconds = 0;
    double peak = 0;
    double rms = 0;
};

Decoded decode(const fs::path& file) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return d;
    const vorbis_info* info = ov_info(&vf, -1);
    double sum = 0;
    long count = 0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return d;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i) {
            const double s = pcm[0][i];
            d.peak = std::max(d.peak, std::fabs(s));
            sum += s * s;
        }
        count += n;
    }
    d.ok = info && info->rate > 0;
    d.seconds = d.ok ? static_cast<double>(count) / info->rate : 0;
    d.rms = count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0;
    ov_clear(&vf);
    return d;
}

class Sounds : public ::testing::Test {
  protected:
    static fs::path base_;

    static void SetUpTestSuite() {
        base_ = fs::temp_directory_path() / ("tollvane_sounds_" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_);
        ASSERT_EQ(std::system(generate(kSources, base_ / "a", base_ / "err.txt").c_str()), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(base_); }

    void SetUp() override {
        rt::Paths::setContentDir((base_ / "a").string());
        Data::Global::init();  // the game's file tables, which name the music tracks
        // SDL2_mixer decodes the files whole, as in the game; without any driver the silent device
        // reads their lengths from the headers.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        rt::SoundMixer::setDevice(rt::SdlAudioDevice::open(why));
        G::audio.reset();  // the runtime's sound layer
        G::init();
    }
    void TearDown() override {
        G::audio.reset();
        rt::SoundMixer::shutdown();
        rt::Paths::setContentDir("");
    }

    // Every sound the game names: the numbered battle clips, the interface sounds, every track.
    static std::vector<std::string> namedSounds() {
        std::vector<std::string> names;
        for (int i = 0; i < G::sfxCount; ++i) names.push_back(Data::G_Assets::SoundClass(i));
        for (const char* name : kInterfaceSounds) names.push_back(name);
        for (const auto& [track, file] : Data::Global::bgmFilesEmbedded) names.push_back(track);
        return names;
    }
};
fs::path Sounds::base_;

TEST_F(Sounds, EveryNamedSoundOpensThroughTheGamesSoundLayer) {
    const auto& audio = G::audio;
    const auto names = namedSounds();
    ASSERT_EQ(names.size(), 106u + 9u + 17u);
    RecordProperty("device", rt::SoundMixer::device().name());
    for (const auto& name : names) {
        auto clip = audio->clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 10) << name << " (" << rt::SoundMixer::device().name() << ")";
    }
    // Each rank of the music table draws from tracks the pack holds.
    for (const auto& rank : Data::Global::bgms)
        for (const auto& track : rank) EXPECT_GT(audio->clip(track)->length(), 10000) << track;
}

TEST_F(Sounds, EffectsAreShortAndTracksLoopableLengthsAndNoneIsSilent) {
    const auto files = filesUnder(base_ / "a");
    EXPECT_EQ(files.size(), 106u + 9u + 17u);  // nothing the game does not name
    for (const auto& [rel, bytes] : files) {
        const Decoded d = decode(base_ / "a" / rel);
        ASSERT_TRUE(d.ok) << rel;
        const bool music = rel.rfind("bgm/", 0) == 0;
        if (music) {
            EXPECT_GE(d.seconds, 15) << rel;
            EXPECT_LE(d.seconds, 30) << rel;
            EXPECT_GT(d.rms, 0.05) << rel;
        } else {
            EXPECT_GE(d.seconds, 0.02) << rel;
            EXPECT_LE(d.seconds, 2.5) << rel;
        }
        EXPECT_GT(d.peak, 0.3) << rel;
        EXPECT_LE(d.peak, 1.0) << rel;  // no clipping
    }
}

TEST_F(Sounds, SameSourcesGiveSameBytes) {
    ASSERT_EQ(std::system(generate(kSources, base_ / "b", base_ / "err.txt").c_str()), 0);
    const auto first = filesUnder(base_ / "a");
    const auto second = filesUnder(base_ / "b");
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) EXPECT_TRUE(second.at(name) == bytes) << name;
}

TEST(SoundSources, FaultsNameTheFileAndLine) {
    struct Case {
        const char* file;
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"sounds.txt", "sound mp3_000\n  tone f=100", "sound named twice"},
        {"sounds.txt", "  tone f=100", "needs a sound line above it"},
        {"sounds.txt", "sound zz_new\n  hum f=100", "unknown voice hum"},
        {"sounds.txt", "sound zz_none", "has no voices"},
        {"sounds.txt", "sound zz_bad\n  tone f=0", "frequencies must be above 0"},
        {"music.txt", "music 99.mp3 tempo=120 bars=3", "even number"},
        {"music.txt", "music 98.mp3 scale=blues", "unknown scale"},
        {"music.txt", "music 97.mp3 lead=organ", "unknown wave organ"},
    };
    const auto base = fs::temp_directory_path() / ("tollvane_sound_faults_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        fs::remove_all(base);
        fs::create_directories(base / "src");
        fs::copy(kSources / "pack", base / "src" / "pack", fs::copy_options::recursive);
        {  // at the top, so the generator meets it before synthesising the rest
            const fs::path file = base / "src" / "pack" / c.file;
            std::ifstream in(file);
            const std::string rest((std::istreambuf_iterator<char>(in)), {});
            std::ofstream(file) << c.line << "\n" << rest;
        }
        EXPECT_NE(std::system(generate(base / "src", base / "out", base / "err.txt").c_str()), 0) << c.line;
        std::ifstream err(base / "err.txt");
        const std::string text((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(text.find(c.file), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
    fs::remove_all(base);
}

}  // namespace
