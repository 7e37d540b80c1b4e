/*
 * Keeps one process-wide table of slots in step with the audio device. A filled slot means a busy
 * channel: play fills the first empty one, and it is emptied by stopChannel, stopAll, or update
 * when the device reports that the channel has ended. Each of these also calls finish on the
 * channel, so its position stays readable afterwards. Only update dispatches the completion event.
 */
#include "rt/media/SoundMixer.h"

#include <array>
#include <cmath>
#include <vector>

#include "rt/media/SilentAudioDevice.h"
#include "rt/media/SoundChannel.h"
#include "rt/system/Clock.h"

namespace rt {

namespace {

struct MixerState {
    std::unique_ptr<AudioDevice> device;
    std::array<std::shared_ptr<SoundChannel>, SoundMixer::kMaxChannels> slots;
    // Starts above the 0 that Sound::clipDevice_ begins with, so that initial value matches no
    // generation.
    std::uint64_t generation = 1;
    std::uint64_t serial = 0;
    std::string playbackMode = AudioPlaybackMode::MEDIA;
};

MixerState& state() {
    static MixerState s;
    return s;
}

}  // namespace

void SoundMixer::setDevice(std::unique_ptr<AudioDevice> device) {
    // The channels must end while the old device is still there to be told to stop them.
    stopAll();
    MixerState& s = state();
    s.device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    ++s.generation;
}

const std::string& SoundMixer::audioPlaybackMode() {
    return state().playbackMode;
}

void SoundMixer::setAudioPlaybackMode(const std::string& mode) {
    state().playbackMode = mode;
}

AudioDevice& SoundMixer::device() {
    MixerState& s = state();
    if (!s.device) {
        s.device = std::make_unique<SilentAudioDevice>();
        ++s.generation;
    }
    return *s.device;
}

std::uint64_t SoundMixer::deviceGeneration() {
    // May create the silent device and raise the generation, so it has to run before the number is
    // read.
    device();
    return state().generation;
}

void SoundMixer::stopAll() {
    MixerState& s = state();
    double now = Clock::elapsed();
    for (int i = 0; i < kMaxChannels; ++i) {
        // The local takes over the slot's reference, which keeps the channel alive until finish
        // has run even when nobody else holds it.
        if (auto ch = std::move(s.slots[i])) {
            s.slots[i].reset();
            if (s.device) s.device->stop(i);
            ch->finish(ch->positionAt(now));
        }
    }
}

void SoundMixer::update() {
    MixerState& s = state();
    // Asks the state directly rather than device(), so a frame without sound creates no device.
    if (!s.device) return;
    std::vector<std::shared_ptr<SoundChannel>> done;
    for (int i = 0; i < kMaxChannels; ++i) {
        auto& ch = s.slots[i];
        if (ch && !s.device->isPlaying(i)) {
            ch->finish(ch->lengthMs_);
            // The list keeps the channel alive through its event, and listeners are free to change
            // the slots because the loop over them is over by then.
            done.push_back(std::move(ch));
            ch.reset();
        }
    }
    // Listeners run after the bookkeeping, so one that plays the sound again finds a free channel.
    for (auto& ch : done) {
        Event e(Event::SOUND_COMPLETE);
        ch->dispatchEvent(e);
    }
}

int SoundMixer::activeChannels() {
    int n = 0;
    for (auto& ch : state().slots) n += ch ? 1 : 0;
    return n;
}

void SoundMixer::shutdown() {
    stopAll();
    state().device.reset();
    ++state().generation;
}

std::shared_ptr<SoundChannel> SoundMixer::play(const std::shared_ptr<AudioClip>& clip, double startMs,
                                               int loops, const SoundTransform& transform) {
    AudioDevice& dev = device();
    MixerState& s = state();
    int slot = -1;
    for (int i = 0; i < kMaxChannels && slot < 0; ++i)
        if (!s.slots[i]) slot = i;
    // Returns before device or serial number is touched, so a refused play leaves the running
    // channels as they were.
    if (slot < 0) return nullptr;

    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    // 0, 1 and negative counts all play once; 3 plays three times in all, not once plus three
    // repeats.
    int plays = loops > 1 ? loops : 1;
    double length = clip ? clip->lengthMs : 0;
    auto ch = std::make_shared<SoundChannel>(slot, ++s.serial, startMs, length, plays, transform);
    s.slots[slot] = ch;
    // A start the device refuses (a damaged clip, an offset past the end) completes on the next frame.
    if (clip) dev.start(slot, clip, startMs, plays, transform);
    return ch;
}

void SoundMixer::stopChannel(SoundChannel& channel) {
    MixerState& s = state();
    // A second stop, or one after the sound has ended, must not overwrite the final position.
    if (!channel.playing_) return;
    auto& slot = s.slots[channel.slot_];
    std::shared_ptr<SoundChannel> keep;  // the slot may hold the last reference
    // The slot is released only if it still holds this very channel, since its number may by now
    // belong to a later play.
    if (slot.get() == &channel) {
        if (s.device) s.device->stop(channel.slot_);
        keep = std::move(slot);
        slot.reset();
    }
    channel.finish(channel.positionAt(Clock::elapsed()));
}

void SoundMixer::applyTransform(SoundChannel& channel) {
    MixerState& s = state();
    if (channel.playing_ && s.slots[channel.slot_].get() == &channel && s.device)
        s.device->setTransform(channel.slot_, channel.transform_);
}

}  // namespace rt
