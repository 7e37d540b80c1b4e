/*
 * Stands in for a real output by keeping time: each start computes when the channel will end, and
 * isPlaying compares that with the runtime clock. Starts are also logged, with the transform they
 * began with.
 */
#include "rt/media/SilentAudioDevice.h"

#include "rt/media/Sound.h"
#include "rt/media/SoundFileInfo.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"

namespace rt {

std::shared_ptr<AudioClip> SilentAudioDevice::load(const std::string& path) {
    const double length = SoundFileInfo::lengthMs(path);
    // Nothing is decoded here, but a file whose length cannot be read would not play either.
    if (length <= 0 && Sound::reportOnce(path))
        trace("Audio: cannot read " + path + " (damaged, empty, or not a WAV or Ogg Vorbis file)");
    return std::make_shared<AudioClip>(path, length);
}

bool SilentAudioDevice::start(int channel, const std::shared_ptr<AudioClip>& clip, double startMs, int plays,
                              const SoundTransform& transform) {
    if (channel < 0 || channel >= kChannels || !clip) return false;
    double now = Clock::elapsed();
    // A 3000 ms clip started at 1000 with 2 plays lasts 2 * 2000 = 4000 ms. A start past the end
    // lasts 0 ms but still succeeds and is recorded.
    double segment = clip->lengthMs - startMs;
    if (segment < 0) segment = 0;
    voices_[channel] = Voice{true, now + segment * plays, transform};
    // The record keeps the latest plays only: a machine without sound plays on for hours.
    if (plays_.size() >= 2 * kKeptPlays)
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kKeptPlays));
    plays_.push_back(Play{clip->path, channel, startMs, plays, transform, now});
    return true;
}

void SilentAudioDevice::setTransform(int channel, const SoundTransform& transform) {
    if (channel >= 0 && channel < kChannels) voices_[channel].transform = transform;
}

void SilentAudioDevice::stop(int channel) {
    // Only isPlaying clears a voice whose time has run out, so stopping such a channel before
    // asking still counts as a stop.
    if (channel < 0 || channel >= kChannels || !voices_[channel].active) return;
    voices_[channel].active = false;
    ++stops_;
}

bool SilentAudioDevice::isPlaying(int channel) {
    if (channel < 0 || channel >= kChannels) return false;
    Voice& v = voices_[channel];
    if (v.active && Clock::elapsed() >= v.endsAt) v.active = false;
    return v.active;
}

SoundTransform SilentAudioDevice::transformOf(int channel) const {
    if (channel < 0 || channel >= kChannels) return {};
    return voices_[channel].transform;
}

}  // namespace rt
