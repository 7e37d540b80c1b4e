/*
 * Works out where a play stands from the clock alone, without asking the device. Stopping and
 * volume changes go through SoundMixer, which holds the slot and calls finish to freeze the
 * position.
 */
#include "rt/media/SoundChannel.h"

#include <cmath>

#include "rt/media/SoundMixer.h"
#include "rt/system/Clock.h"

namespace rt {

SoundChannel::SoundChannel(int slot, std::uint64_t serial, double startMs, double lengthMs, int plays,
                           const SoundTransform& transform)
    : slot_(slot),
      serial_(serial),
      startMs_(startMs),
      lengthMs_(lengthMs),
      plays_(plays),
      startedAt_(Clock::elapsed()),
      transform_(transform) {}

double SoundChannel::position() const {
    return playing_ ? positionAt(Clock::elapsed()) : finalPosition_;
}

double SoundChannel::positionAt(double now) const {
    double segment = lengthMs_ - startMs_;
    // A length of 0, or a start at or past the end, leaves no segment to repeat; fmod below needs
    // a divisor above 0.
    if (segment <= 0) return lengthMs_;
    double elapsed = now - startedAt_;
    if (elapsed <= 0) return startMs_;
    if (elapsed >= segment * plays_) return lengthMs_;
    // Each repeat begins at startMs_ again: from 200 in a 1000 ms sound, 900 ms on gives 200 +
    // fmod(900, 800) = 300.
    return startMs_ + std::fmod(elapsed, segment);
}

void SoundChannel::stop() {
    SoundMixer::stopChannel(*this);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    transform_ = transform;
    if (playing_) SoundMixer::applyTransform(*this);
}

void SoundChannel::finish(double finalPosition) {
    playing_ = false;
    finalPosition_ = finalPosition;
}

}  // namespace rt
