// G and Sfx wired to the runtime's sound services, on the silent device of headless runs: the files
// they name are the ones that sound, and a track's end reaches the music rules through the mixer.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "Game/effects/Sfx.h"
#include "TextSoundFixture.h"
#include "rt/media/SilentAudioDevice.h"
#include "rt/media/SoundMixer.h"
#include "rt/system/Clock.h"

using Data::G;

namespace {

namespace fs = std::filesystem;

// Appends the low bytes of v, least significant first, as RIFF fields need whatever the host's
// byte order: 8000 in 4 bytes becomes 40 1F 00 00.
void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) s += static_cast<char>((v >> (8 * k)) & 0xff);
}

// A silent 16-bit mono PCM WAV file of the given length at 8000 Hz.
void WriteWav(const fs::path& path, int ms) {
    fs::create_directories(path.parent_path());
    // Samples times two bytes each: 200 ms gives 1600 samples, so 3200 bytes. The product is taken
    // in int before the division, which keeps short lengths exact but limits ms to about 268000.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(8000 * ms / 1000) * 2;
    std::string s = "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    Put(s, 36 + dataBytes, 4);
    s += "WAVEfmt ";
    Put(s, 16, 4);
    Put(s, 1, 2);
    Put(s, 1, 2);
    Put(s, 8000, 4);
    Put(s, 16000, 4);
    Put(s, 2, 2);
    Put(s, 16, 2);
    s += "data";
    Put(s, dataBytes, 4);
    s.append(dataBytes, '\0');
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything opens it.
    std::ofstream(path, std::ios::binary) << s;
}

class RuntimeSoundTest : public TextSoundTest {
  protected:
    void SetUp() override {
        TextSoundTest::SetUp();
        rt::Clock::setVirtual(true);
        auto device = std::make_unique<rt::SilentAudioDevice>();
        // Borrowed pointer, taken before the move empties device. The mixer owns the object from
        // then on, so use it only until TearDown shuts the mixer down.
        silent = device.get();
        rt::SoundMixer::setDevice(std::move(device));
        content = fs::temp_directory_path() / ("tollvane_text_sound_content_" + std::to_string(::getpid()));
        fs::remove_all(content);
        WriteWav(content / "bgm" / "01.wav", 1000);
        WriteWav(content / "bgm" / "05.wav", 2000);
        WriteWav(content / "sfx" / "mp3_004.wav", 200);
        WriteWav(content / "sound" / "sfx_click.wav", 100);
        rt::Paths::setContentDir(content.string());
        // The base SetUp left a FakeAudio here. It must go before init runs again, or plays would
        // be recorded there instead of on silent.
        G::audio.reset();  // the runtime's device
        G::init();
    }
    void TearDown() override {
        G::StopBGM();
        rt::SoundMixer::shutdown();
        rt::Paths::setContentDir("");
        rt::Clock::setVirtual(false);
        fs::remove_all(content);
        TextSoundTest::TearDown();
    }

    std::vector<std::string> PlayedFiles() const {
        std::vector<std::string> files;
        // Only the file name is kept, since the content folder's name changes with the process id.
        for (const auto& p : silent->plays()) files.push_back(fs::path(p.path).filename().string());
        return files;
    }

    rt::SilentAudioDevice* silent = nullptr;
    fs::path content;
};

TEST_F(RuntimeSoundTest, MusicRepeatsWhenTheMixerReportsItsEnd) {
    G::PlayBGM("05.mp3", 0);
    ASSERT_NE(G::bgm_soundChannel, nullptr);
    EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"05.wav"}));
    EXPECT_DOUBLE_EQ(silent->plays().back().transform.volume, Data::Global::musicVol);
    rt::Clock::advance(1000);
    rt::SoundMixer::update();
    EXPECT_EQ(G::bgm_looped, 0);
    EXPECT_NEAR(G::bgm_soundChannel->position(), 1000, 1);
    // 1000 + 1100 = 2100 ms passes the 2000 ms length of 05.wav, so this update reports the end
    // and the track starts a second time.
    rt::Clock::advance(1100);
    rt::SoundMixer::update();
    EXPECT_EQ(G::bgm_looped, 1);
    EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"05.wav", "05.wav"}));
}

TEST_F(RuntimeSoundTest, PauseResumesAtThePositionOnTheDevice) {
    G::PlayBGM("05.mp3", 0);
    rt::Clock::advance(700);
    G::AllSoundOff();
    EXPECT_NEAR(G::bgm_pausePosition, 700, 1);
    G::AllSoundRecover();
    // Recovering shows up as a new play on the device that starts at the stored 700 ms.
    EXPECT_NEAR(silent->plays().back().startMs, 700, 1);
}

TEST_F(RuntimeSoundTest, UnknownTrackNameSoundsAsTheFirstTrack) {
    G::PlayBGM("missing.mp3", 0);
    EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"01.wav"}));
}

TEST_F(RuntimeSoundTest, BattleAndInterfaceClips) {
    G::LoadSfx();
    G::sfx[G::sfxJump]->Play(0.7, 0.5);
    // The interface clip is entered by hand, from the same audio object that G plays through.
    G::_sfx[G::_sfx_click] = G::audio->clip("sfx_click");
    G::PlaySfx(G::_sfx_click);
    EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"mp3_004.wav", "sfx_click.wav"}));
    EXPECT_DOUBLE_EQ(silent->plays().front().transform.volume, 0.7);
    EXPECT_DOUBLE_EQ(silent->plays().front().transform.pan, 0.5);
}

}  // namespace
