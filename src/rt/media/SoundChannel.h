#pragma once
// One play of a Sound on one of the mixer's channels. Dispatches Event::SOUND_COMPLETE when the sound
// has played to its end (during a frame, on the main thread); stop() ends it without that event.
#include <cstdint>

#include "rt/media/SoundTransform.h"
#include "rt/system/Event.h"

namespace rt {

class SoundChannel : public EventDispatcher {
  public:
    // Made by Sound::play through SoundMixer.
    SoundChannel(int slot, std::uint64_t serial, double startMs, double lengthMs, int plays,
                 const SoundTransform& transform);

    // Milliseconds into the sound (within the current repeat); stays where it was once stopped or ended.
    double position() const;
    void stop();
    SoundTransform soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& transform);

    bool isPlaying() const { return playing_; }

  private:
    friend class SoundMixer;
    double positionAt(double now) const;
    void finish(double finalPosition);

    int slot_;
    std::uint64_t serial_;  // the mixer's play number, tells a reused slot apart
    double startMs_;
    double lengthMs_;
    int plays_;
    double startedAt_;
    SoundTransform transform_;
    bool playing_ = true;
    double finalPosition_ = 0;
};

}  // namespace rt
