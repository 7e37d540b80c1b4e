#pragma once
// Where sounds go: a fixed set of channels that each play one clip at a time. SoundMixer owns the
// current device and hands out its channels; Sound and SoundChannel never talk to a device directly.
#include <memory>
#include <string>

#include "rt/media/AudioClip.h"
#include "rt/media/SoundTransform.h"

namespace rt {

class AudioDevice {
  public:
    static constexpr int kChannels = 32;

    virtual ~AudioDevice() = default;

    // Reads a sound file. Never null: a file that cannot be read gives a clip of length 0.
    virtual std::shared_ptr<AudioClip> load(const std::string& path) = 0;
    // Plays clip on channel (0 to kChannels - 1) from startMs, `plays` times in a row (each repeat
    // starts again at startMs). Returns false when the device could not start it.
    virtual bool start(int channel, const std::shared_ptr<AudioClip>& clip, double startMs, int plays,
                       const SoundTransform& transform) = 0;
    virtual void setTransform(int channel, const SoundTransform& transform) = 0;
    virtual void stop(int channel) = 0;
    // True while the channel still sounds.
    virtual bool isPlaying(int channel) = 0;
    virtual const char* name() const = 0;
};

}  // namespace rt
