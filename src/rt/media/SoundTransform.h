#pragma once
// Volume and pan of a playing sound. Volume 1 is full volume; the game may ask for more than 1 (a
// sound-effect volume setting above 1 multiplies through), which is kept here as asked and limited
// by the audio device to what it can play. Pan runs from -1 (left) through 0 (centre) to 1 (right).

namespace rt {

struct SoundTransform {
    SoundTransform() = default;
    SoundTransform(double volume, double pan = 0) : volume(volume), pan(pan) {}

    double volume = 1;
    double pan = 0;

    bool operator==(const SoundTransform&) const = default;
};

}  // namespace rt
