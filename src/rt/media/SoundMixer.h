#pragma once
// The runtime's global sound control: the current audio device, its 32 channels and the completion
// events. The backend installs a device at start-up (SDL2_mixer, or the silent device when there is
// no audio output or no window); without one the silent device is used.
#include <cstdint>
#include <memory>
#include <string>

#include "rt/media/AudioDevice.h"
#include "rt/media/SoundTransform.h"

namespace rt {

class AudioClip;
class SoundChannel;

// How the application's sound meets other sound on the device: "ambient" mixes with what other
// applications play and falls silent with the device's mute switch, "media" takes the device's audio
// over. A desktop mixes every application's sound anyway, so the mode is kept, not acted on.
struct AudioPlaybackMode {
    static constexpr const char* AMBIENT = "ambient";
    static constexpr const char* MEDIA = "media";
    static constexpr const char* VOICE = "voice";
};

class SoundMixer {
  public:
    static constexpr int kMaxChannels = AudioDevice::kChannels;

    // Stops every channel and switches to device (null: the silent device).
    static void setDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice& device();
    // Counts device switches, so decoded clips of an earlier device are not handed to a later one.
    static std::uint64_t deviceGeneration();

    // Stops every playing channel; no completion events follow.
    static void stopAll();
    // Once per frame: channels that have played to their end are freed and receive SOUND_COMPLETE.
    static void update();
    static int activeChannels();

    // The playback mode (AudioPlaybackMode), "media" until the application sets another.
    static const std::string& audioPlaybackMode();
    static void setAudioPlaybackMode(const std::string& mode);

    // Stops everything and drops the device (end of the run).
    static void shutdown();

    // Used by Sound::play: a free channel playing clip, or null when all are busy.
    static std::shared_ptr<SoundChannel> play(const std::shared_ptr<AudioClip>& clip, double startMs,
                                              int loops, const SoundTransform& transform);
    // Used by SoundChannel.
    static void stopChannel(SoundChannel& channel);
    static void applyTransform(SoundChannel& channel);
};

}  // namespace rt
