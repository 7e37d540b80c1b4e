#pragma once
// Sound synthesis for the content pack: short effects built from layered voices (tones, filtered
// noise, sung vowels, crackles, arpeggios) and music tracks composed from a few parameters (tempo,
// key, chords, style). Everything is mono float samples at kRate; noise and melodies come from
// seeded generators, so the same description always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

#include "SourceLine.h"

namespace contentgen {

class SoundSynth {
  public:
    static constexpr int kRate = 22050;

    // A small deterministic random source (xorshift64*), seeded from a name.
    class Random {
      public:
        explicit Random(std::uint64_t seed);
        static std::uint64_t seedOf(const std::string& name);
        std::uint64_t next();
        double unit();        // [0, 1)
        double signedUnit();  // [-1, 1)
        int below(int n);     // [0, n)

      private:
        std::uint64_t state_;
    };

    // One effect: a `sound <name> [gain=]` line and the voice lines after it. The voices are mixed,
    // and the mix is scaled so that its peak is the gain (0.7 by default).
    static std::vector<float> effect(const SourceLine& sound, const std::vector<SourceLine>& voices);

    // One music track from a `music <name> ...` line; the end's echoes are folded onto the start so
    // that the track loops without a gap.
    static std::vector<float> music(const SourceLine& track);
};

// Encodes mono samples (-1..1) at rate as an Ogg Vorbis file of that quality (-0.1 to 1). The stream
// serial number is given, so that the bytes depend on nothing but the samples.
std::vector<std::uint8_t> encodeOggVorbis(const std::vector<float>& samples, int rate, float quality,
                                          int serial);
// The loudest sample of an Ogg Vorbis file once decoded (the coding error can push a peak up).
double decodedPeak(const std::vector<std::uint8_t>& file);

}  // namespace contentgen
