/*
 * Exercises sound playback from a file's length to its completion event, mostly on a silent device
 * under a virtual clock, so that positions and ends are exact milliseconds. The SilentSound
 * fixture installs that device in the static SoundMixer and writes WAV files into a temporary
 * content folder; its tests play sounds, advance the clock and call SoundMixer::update(), which
 * delivers completions. The tests outside the fixture cover the SDL device, with a working driver
 * and a failing one, and the reading of lengths from hand-built file headers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rt/media/SdlAudioDevice.h"
#include "rt/media/SilentAudioDevice.h"
#include "rt/media/Sound.h"
#include "rt/media/SoundChannel.h"
#include "rt/media/SoundFileInfo.h"
#include "rt/media/SoundMixer.h"
#include "rt/storage/Paths.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"

namespace {

namespace fs = std::filesystem;

// Low byte first, the order in which WAV and Ogg files store numbers; bits above the 16th are
// dropped.
void put16(std::string& s, unsigned v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
// The low half goes first to keep the byte order: 8000 (0x1F40) becomes 40 1F 00 00.
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

// A silent 16-bit mono PCM WAV file of the given length at 8000 Hz.
void writeWav(const fs::path& path, int ms) {
    // Samples are counted first, then doubled to bytes: 500 ms gives 4000 samples, so 8000 bytes.
    // The product 8000 * ms is an int, which limits ms to about 268000.
    std::uint32_t dataBytes = std::uint32_t(8000 * ms / 1000) * 2;
    std::string s = "RIFF";
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);      // PCM
    put16(s, 1);      // mono
    put32(s, 8000);   // sample rate
    put32(s, 16000);  // byte rate
    put16(s, 2);      // block align
    put16(s, 16);     // bits
    s += "LIST";      // an unrelated chunk before the data, as some encoders write
    put32(s, 3);
    s += "abc";
    s += '\0';  // padding of the odd-sized chunk
    s += "data";
    put32(s, dataBytes);
    s.append(dataBytes, '\0');
    // The temporary stream is closed at the end of this statement, so a caller can read the whole
    // file straight away.
    std::ofstream(path, std::ios::binary) << s;
}

class SilentSound : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tests compare absolute times, such as a completion at 2000, so they rely on the virtual
        // clock starting from 0 for each of them.
        rt::Clock::setVirtual(true);
        auto device = std::make_unique<rt::SilentAudioDevice>();
        // Taken before the move below hands the device to the mixer; the pointer is good only
        // while the mixer keeps this device.
        silent = device.get();
        rt::SoundMixer::setDevice(std::move(device));
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("tollvane_sound_" + std::to_string(::getpid()));
        fs::create_directories(dir / "sound");
        rt::Paths::setContentDir(dir.string());
        writeWav(dir / "sound" / "blip.wav", 500);
        writeWav(dir / "track.wav", 1000);
    }
    void TearDown() override {
        // Mixer, content folder and clock are static state that outlives the fixture, so they are
        // reset here or the next test would inherit them.
        rt::SoundMixer::shutdown();
        rt::Paths::setContentDir("");
        rt::Clock::setVirtual(false);
        fs::remove_all(dir);
    }

    rt::SilentAudioDevice* silent = nullptr;
    fs::path dir;
};

TEST_F(SilentSound, LengthComesFromTheFileAndMissingFilesAreSilentNotFatal) {
    EXPECT_DOUBLE_EQ(rt::Sound("track.wav").length(), 1000);
    // The game names tracks by their original extension; the pack's encoding is found instead.
    EXPECT_DOUBLE_EQ(rt::Sound("track.mp3").length(), 1000);
    // A library sound is named without folder or extension: "blip" is found as sound/blip.wav.
    EXPECT_DOUBLE_EQ(rt::Sound::fromLibrary("blip")->length(), 500);

    rt::Log::Capture log;
    rt::Sound missing("nothing_here.mp3");
    EXPECT_DOUBLE_EQ(missing.length(), 0);
    EXPECT_TRUE(log.contains("Sound file not found: nothing_here.mp3"));
    // A missing sound still gives a channel, and the next update completes it although the clock
    // has not moved. Game code that waits for the event therefore goes on.
    auto ch = missing.play();
    ASSERT_TRUE(ch);
    int completed = 0;
    ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++completed; });
    rt::SoundMixer::update();
    EXPECT_EQ(completed, 1);

    // Paths that climb out of the content folder are never read.
    writeWav(dir.parent_path() / "outside.wav", 100);
    // The file does exist at that place, so a length of 0 shows that the path was refused, not
    // that nothing was found.
    EXPECT_DOUBLE_EQ(rt::Sound("../outside.wav").length(), 0);
    fs::remove(dir.parent_path() / "outside.wav");
}

TEST_F(SilentSound, AtMost32ChannelsPlayAtOnce) {
    rt::Sound sound("track.wav");
    std::vector<std::shared_ptr<rt::SoundChannel>> channels;
    for (int i = 0; i < 32; ++i) {
        auto ch = sound.play();
        ASSERT_TRUE(ch) << "play " << i;
        channels.push_back(ch);
    }
    EXPECT_EQ(rt::SoundMixer::activeChannels(), 32);
    // With no free place play() returns null, so callers have to check its result.
    EXPECT_EQ(sound.play(), nullptr);

    // Stopping frees the place at once, without an update, and exactly one more play fits.
    channels[7]->stop();
    auto again = sound.play();
    EXPECT_TRUE(again);
    EXPECT_EQ(sound.play(), nullptr);

    // Channels the game dropped still play until they end, then free their place.
    channels.clear();
    again.reset();
    EXPECT_EQ(sound.play(), nullptr);
    // All 32 sounds started at time 0 and last 1000 ms, so they end together here.
    rt::Clock::advance(1000);
    rt::SoundMixer::update();
    EXPECT_EQ(rt::SoundMixer::activeChannels(), 0);
    EXPECT_TRUE(sound.play());
}

TEST_F(SilentSound, PositionFollowsTheVirtualClock) {
    rt::Sound sound("track.wav");
    auto plain = sound.play();
    auto offset = sound.play(300);
    auto looped = sound.play(600, 3);  // three plays of 400 ms from 600

    rt::Clock::advance(250);
    EXPECT_DOUBLE_EQ(plain->position(), 250);
    EXPECT_DOUBLE_EQ(offset->position(), 550);
    EXPECT_DOUBLE_EQ(looped->position(), 850);

    rt::Clock::advance(250);  // 500 ms in
    EXPECT_DOUBLE_EQ(plain->position(), 500);
    // A repeat starts again at the given offset, not at 0: 600 + (500 - 400) = 700.
    EXPECT_DOUBLE_EQ(looped->position(), 700);  // second play, 100 ms in

    rt::Clock::advance(300);  // 800 ms in: offset is over (700 ms of sound)
    rt::SoundMixer::update();
    EXPECT_FALSE(offset->isPlaying());
    // A finished channel reports the end of the sound, although 300 + 800 would give 1100.
    EXPECT_DOUBLE_EQ(offset->position(), 1000);
    EXPECT_TRUE(plain->isPlaying());

    plain->stop();
    rt::Clock::advance(100);
    EXPECT_DOUBLE_EQ(plain->position(), 800);  // held where it stopped

    rt::Clock::advance(300);  // 1200 ms: the looped one ends exactly
    rt::SoundMixer::update();
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_DOUBLE_EQ(looped->position(), 1000);
}

TEST_F(SilentSound, CompletionArrivesDuringTheFrameUpdateOnly) {
    rt::Sound sound("track.wav");
    auto ch = sound.play(0, 2);
    std::vector<double> completedAt;
    std::shared_ptr<rt::SoundChannel> replay;
    ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event& e) {
        completedAt.push_back(rt::Clock::elapsed());
        EXPECT_EQ(e.target, ch.get());
        // A listener that plays again finds the channel already free.
        replay = sound.play(0, 0);
    });

    // Two plays of 1000 ms are due at 2000, so this is one millisecond short.
    rt::Clock::advance(1999);
    rt::SoundMixer::update();
    EXPECT_TRUE(completedAt.empty());
    rt::Clock::advance(1);
    EXPECT_TRUE(completedAt.empty());  // not before the frame's update
    rt::SoundMixer::update();
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(completedAt[0], 2000);
    rt::SoundMixer::update();
    EXPECT_EQ(completedAt.size(), 1u);
    ASSERT_TRUE(replay);
    EXPECT_TRUE(replay->isPlaying());

    // A stopped channel sends nothing.
    int stoppedEvents = 0;
    replay->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++stoppedEvents; });
    replay->stop();
    rt::Clock::advance(5000);
    rt::SoundMixer::update();
    EXPECT_EQ(stoppedEvents, 0);
}

TEST_F(SilentSound, StopAllSilencesEverythingWithoutCompletion) {
    rt::Sound a("track.wav");
    auto b = rt::Sound::fromLibrary("blip");
    int events = 0;
    std::vector<std::shared_ptr<rt::SoundChannel>> chans = {a.play(), a.play(100), b->play(0, 5)};
    for (auto& c : chans) c->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++events; });
    rt::Clock::advance(200);
    rt::SoundMixer::stopAll();
    EXPECT_EQ(rt::SoundMixer::activeChannels(), 0);
    // The device itself is told to stop for each of the three channels; dropping them in the mixer
    // alone would leave a real device sounding.
    EXPECT_EQ(silent->stopCount(), 3);
    rt::Clock::advance(10000);
    rt::SoundMixer::update();
    EXPECT_EQ(events, 0);
    // Positions stay as they were at the stop, 200 ms in, whatever the clock did later; the second
    // began at 100 and so holds 300.
    EXPECT_DOUBLE_EQ(chans[0]->position(), 200);
    EXPECT_DOUBLE_EQ(chans[1]->position(), 300);
    EXPECT_DOUBLE_EQ(chans[2]->position(), 200);
}

TEST_F(SilentSound, RecordsPlaysAndTransforms) {
    rt::Sound sound("track.mp3");
    rt::Clock::advance(40);
    auto ch = sound.play(120, 1, rt::SoundTransform(1.5, -0.25));
    ASSERT_EQ(silent->plays().size(), 1u);
    const auto& p = silent->plays()[0];
    // The device records the file that was found, not the name that was asked for.
    EXPECT_EQ(fs::path(p.path).filename(), "track.wav");
    EXPECT_DOUBLE_EQ(p.startMs, 120);
    EXPECT_EQ(p.plays, 1);
    EXPECT_EQ(p.transform, rt::SoundTransform(1.5, -0.25));  // above 1 is kept as asked
    // The clock time of the start, as opposed to startMs, which is the offset within the sound.
    EXPECT_DOUBLE_EQ(p.atMs, 40);

    ch->setSoundTransform(rt::SoundTransform(0.3, 1));
    EXPECT_EQ(ch->soundTransform(), rt::SoundTransform(0.3, 1));
    // Asking the device as well shows that the change was passed on and not just stored in the
    // channel object.
    EXPECT_EQ(silent->transformOf(p.channel), rt::SoundTransform(0.3, 1));
}

TEST_F(SilentSound, KeepsTheLatestPlaysOnly) {
    // A machine without sound plays on for hours: the record of plays stays bounded.
    rt::Sound sound("track.wav");
    // The 1 ms step gives each play its own time for the last check, and stopping each channel
    // keeps the loop clear of the limit of 32.
    for (int i = 0; i < 1000; ++i) {
        rt::Clock::advance(1);
        auto channel = sound.play();
        ASSERT_NE(channel, nullptr);
        channel->stop();
    }
    // The range leaves the device free to drop old plays in batches instead of one at each new
    // play.
    EXPECT_GE(silent->plays().size(), rt::SilentAudioDevice::kKeptPlays);
    EXPECT_LT(silent->plays().size(), 2 * rt::SilentAudioDevice::kKeptPlays);
    // Plays are 1 ms apart, so 100 kept ones must span 99 ms; a larger span would mean that one in
    // the middle was lost.
    EXPECT_DOUBLE_EQ(silent->plays().back().atMs - silent->plays().front().atMs,
                     static_cast<double>(silent->plays().size() - 1));
}

TEST_F(SilentSound, ANewDeviceDecodesAgain) {
    rt::Sound sound("track.wav");
    sound.play();
    auto second = std::make_unique<rt::SilentAudioDevice>();
    auto* secondRaw = second.get();
    // The mixer owned the first device, so silent must not be used from here until it is set to
    // the new one at the end.
    rt::SoundMixer::setDevice(std::move(second));
    EXPECT_EQ(rt::SoundMixer::activeChannels(), 0);
    // The same Sound object has already played on the first device; it must now reach the second
    // with nothing left over from the first.
    sound.play();
    ASSERT_EQ(secondRaw->plays().size(), 1u);
    silent = secondRaw;
}

TEST(SdlAudioDevice, DecodesAndPlaysOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto device = rt::SdlAudioDevice::open(why);
    if (!device) GTEST_SKIP() << "no SDL audio driver: " << why;
    auto path = fs::temp_directory_path() / ("tollvane_sdl_" + std::to_string(::getpid()) + ".wav");
    writeWav(path, 500);
    auto clip = device->load(path.string());
    EXPECT_NEAR(clip->lengthMs, 500, 1);
    // This device runs in real time, not on the virtual clock. Starting at 250 leaves half the
    // clip to play, so the next check has to follow promptly.
    EXPECT_TRUE(device->start(3, clip, 250, 1, rt::SoundTransform(2.0, 0.5)));
    EXPECT_TRUE(device->isPlaying(3));
    device->stop(3);
    EXPECT_FALSE(device->isPlaying(3));
    EXPECT_FALSE(device->start(4, clip, 600, 1, {}));  // past the end

    rt::Log::Capture log;
    // A file that can't be read still gives a clip object, of length 0, which start() then
    // refuses; the reason goes to the log.
    auto broken = device->load("/nonexistent.ogg");
    EXPECT_DOUBLE_EQ(broken->lengthMs, 0);
    EXPECT_FALSE(device->start(5, broken, 0, 1, {}));
    EXPECT_TRUE(log.contains("cannot decode"));
    fs::remove(path);
}

TEST(SdlAudioDevice, NoDeviceGivesTheReasonWithoutTheLibrariesPrinting) {
    // ALSA prints a line for each step of a failed open unless told otherwise.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "tollvane_no_such_device", 1);
    // The capture redirects the stderr descriptor itself, so it also catches what C libraries
    // print.
    testing::internal::CaptureStderr();
    std::string why;
    auto device = rt::SdlAudioDevice::open(why);
    const std::string printed = testing::internal::GetCapturedStderr();
    ::unsetenv("AUDIODEV");
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(device);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(printed, "");
}

TEST(SoundFileInfo, ReadsOggVorbisLengthFromTheLastPage) {
    auto path = fs::temp_directory_path() / ("tollvane_len_" + std::to_string(::getpid()) + ".ogg");
    // Builds one Ogg page around a single packet. The packet must stay under 255 bytes: its size
    // goes into one byte, and 255 would mean that the packet continues. The checksum is left at 0,
    // so a reader that verified it would reject these pages.
    auto page = [](std::uint64_t granule, const std::string& packet) {
        std::string s = "OggS";
        s += '\0';  // version
        s += '\0';  // flags
        for (int i = 0; i < 8; ++i) s += char((granule >> (8 * i)) & 0xff);
        s.append(12, '\0');  // serial, sequence, checksum
        s += char(1);        // one segment
        s += char(packet.size());
        return s + packet;
    };
    std::string ident = "\x01vorbis";
    put32(ident, 0);      // version
    ident += char(2);     // channels
    put32(ident, 22050);  // sample rate
    ident.append(15, '\0');
    // A granule of all ones marks a page on which no packet ends, so it carries no time. The
    // reader has to pass over the final page to the one before it: 33075 samples at 22050 Hz are
    // 1500 ms.
    std::ofstream(path, std::ios::binary)
        << page(0, ident) << page(~0ull, "x") << page(33075, "y") << page(~0ull, "z");
    EXPECT_DOUBLE_EQ(rt::SoundFileInfo::lengthMs(path.string()), 1500);
    std::ofstream(path, std::ios::binary) << "OggS-not-really";
    EXPECT_DOUBLE_EQ(rt::SoundFileInfo::lengthMs(path.string()), 0);
    // The header claims nearly 4 GiB in a file of 16 bytes, and the data chunk stops before its
    // size; the length must come out as 0.
    std::ofstream(path, std::ios::binary) << "RIFF\xff\xff\xff\xffWAVEdata";
    EXPECT_DOUBLE_EQ(rt::SoundFileInfo::lengthMs(path.string()), 0);
    fs::remove(path);
}

}  // namespace
