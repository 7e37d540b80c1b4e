#pragma once
// The audio device of the window backend: SDL2_mixer with one mixer channel per runtime channel.
// Clips are decoded whole into memory (short effects and the one music track that plays at a time).
#include <array>
#include <memory>
#include <string>

#include "rt/media/AudioDevice.h"

struct Mix_Chunk;

namespace rt {

class SdlAudioDevice : public AudioDevice {
  public:
    // Opens the system's audio output; null with the reason in why when there is none, so the caller
    // can fall back to the silent device. The sound libraries' own complaints on the way (ALSA writes
    // several lines to stderr for a machine without a sound card) are kept quiet: the reason says it.
    static std::unique_ptr<SdlAudioDevice> open(std::string& why);
    ~SdlAudioDevice() override;

    std::shared_ptr<AudioClip> load(const std::string& path) override;
    bool start(int channel, const std::shared_ptr<AudioClip>& clip, double startMs, int plays,
               const SoundTransform& transform) override;
    void setTransform(int channel, const SoundTransform& transform) override;
    void stop(int channel) override;
    bool isPlaying(int channel) override;
    const char* name() const override { return "sdl2-mixer"; }

  private:
    SdlAudioDevice(int frequency, int outChannels, int bytesPerSample);
    void release(int channel);

    struct Voice {
        std::shared_ptr<AudioClip> clip;   // keeps the decoded samples alive while they play
        Mix_Chunk* offsetChunk = nullptr;  // a view into the clip's samples when starting past 0
    };
    std::array<Voice, kChannels> voices_{};
    int frequency_;
    int outChannels_;
    int bytesPerSample_;
};

}  // namespace rt
