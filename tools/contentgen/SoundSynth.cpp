/*
 * Turns parsed text lines into mono sample buffers: effect sums voice lines into one sound, and
 * music builds a looping track from a scale, a chord list and a style table. Both add their sounds
 * into one vector that grows on demand, and normalise scales the finished sum to the wanted peak.
 * Oscillators keep their phase in cycles and pass through filters and an envelope. Random numbers
 * come from seeded generators, so the order of the draws is part of the result: an extra draw
 * changes the random choices after it.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace contentgen {

namespace {

constexpr double kPi = std::numbers::pi;
// The double type matters: 190 / kRate in the snare would be cut to 0 in whole numbers.
constexpr double kRate = SoundSynth::kRate;

// A second-order filter (low-pass, high-pass or band-pass) whose corner may move while it runs.
class Biquad {
  public:
    enum Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double q) : kind_(kind), q_(q) {}

    // Sets the coefficients but leaves the past samples alone, so the corner can move in mid-sound
    // without restarting the filter. The clamp keeps it under half the sample rate, where the
    // formulas hold. The band-pass has a gain of 1 at its centre.
    void tune(double freq) {
        freq = std::clamp(freq, 20.0, kRate * 0.45);
        const double w = 2 * kPi * freq / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q_);
        double b0, b1, b2;
        if (kind_ == LowPass) {
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        } else if (kind_ == HighPass) {
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        } else {
            b0 = alpha, b1 = 0, b2 = -alpha;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older samples must shift before the newer ones overwrite them.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

  private:
    Kind kind_;
    double q_;
    // Until tune is called these values pass the input through unchanged.
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The step of a polynomial band-limited edge: subtracted at a jump, it rounds the corner off over one
// sample on each side, so saw and square waves do not fold their upper harmonics back down.
double edge(double p, double dt) {
    // A phase that stands still has no jump to round, and dt is a divisor below.
    if (dt <= 0) return 0;
    if (p < dt) {
        p /= dt;
        // Just after the jump the value climbs from -1 to 0, and just before it, below, from 0 to
        // 1. A saw therefore passes through 0 at its jump: 1 - 1 on one side, -1 + 1 on the other.
        return p + p - p * p - 1;
    }
    if (p > 1 - dt) {
        p = (p - 1) / dt;
        return p * p + p + p + 1;
    }
    return 0;
}

// One sample of a wave at phase (in cycles) moving dt cycles a sample.
double wave(const std::string& shape, double phase, double dt) {
    const double p = phase - std::floor(phase);
    // Up to half a cycle a sample the zones before and after a jump do not overlap. The fraction
    // taken above also brings a phase pushed below 0 by modulation back into 0 to 1.
    dt = std::min(std::fabs(dt), 0.5);
    if (shape == "square") {
        const double half = p + 0.5 - std::floor(p + 0.5);
        // A square has two jumps a cycle: the rise at 0 adds the correction, and the fall at 0.5,
        // seen through the shifted phase half, subtracts it.
        return 0.7 * ((p < 0.5 ? 1 : -1) + edge(p, dt) - edge(half, dt));
    }
    if (shape == "saw") return 2 * p - 1 - edge(p, dt);
    // Runs from -1 up to 1 at half a cycle and back, without a jump, so it needs no edge
    // correction.
    if (shape == "tri") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    return std::sin(2 * kPi * p);
}

std::string checkedWave(const SourceLine& line, const std::string& key) {
    // wave plays a name it does not know as a sine, so a misspelt shape has to be caught here.
    std::string shape = line.text(key, "sine");
    if (shape != "sine" && shape != "square" && shape != "saw" && shape != "tri")
        line.fail("unknown wave " + shape + " (sine, square, saw, tri)");
    return shape;
}

// Attack (linear), decay (exponential time constant, 0 for none) and a linear release before the end.
double envelope(double t, double dur, double attack, double decay, double release) {
    if (t < 0 || t >= dur) return 0;
    // An attack of 0 starts at full level. The release multiplies whatever the decay has left:
    // with dur 0.2 and release 0.01, the factor at 0.195 is 0.5.
    double e = attack > 0 && t < attack ? t / attack : 1;
    if (decay > 0 && t > attack) e *= std::exp(-(t - attack) / decay);
    if (release > 0 && t > dur - release) e *= (dur - t) / release;
    return e;
}

// Lengthens with silence and does not shorten, so overlapping sounds can be added in any order.
// The resize may move the samples, so callers index the vector afresh.
void grow(std::vector<float>& out, std::size_t size) {
    if (out.size() < size) out.resize(size, 0.0f);
}

std::vector<double> numberList(const SourceLine& line, const std::string& key, const std::string& fallback) {
    std::vector<double> values;
    std::stringstream in(line.text(key, fallback));
    for (std::string item; std::getline(in, item, ',');) values.push_back(line.toNumber(item));
    if (values.empty()) line.fail(key + " needs at least one number");
    return values;
}

}  // namespace

// A state of 0 would stay 0 through the shifts and multiplication of next, so seed 0 is swapped
// for a fixed non-zero value.
SoundSynth::Random::Random(std::uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ULL) {}

std::uint64_t SoundSynth::Random::seedOf(const std::string& name) {
    std::uint64_t h = 1469598103934665603ULL;
    // The bytes are taken as unsigned, so a name gives the same seed whether or not char is signed
    // on the platform.
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ULL;
    return h;
}

std::uint64_t SoundSynth::Random::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ULL;
}

double SoundSynth::Random::unit() {
    // The top 53 bits divided by 2 to the 53rd fill a double exactly, giving 0 up to but not
    // including 1.
    return static_cast<double>(next() >> 11) / 9007199254740992.0;
}

double SoundSynth::Random::signedUnit() {
    return unit() * 2 - 1;
}

int SoundSynth::Random::below(int n) {
    // With n at 0 or below no number is drawn, so the sequence does not advance.
    return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

namespace {

// One voice line added into out. Every voice shares the timing, envelope and filter keys:
// at= dur= amp= attack= decay= release= lp= lpTo= hp= q= trem= repeat= every= fade= jitter=.
void addVoice(const SourceLine& v, SoundSynth::Random& random, std::vector<float>& out) {
    const double at = v.number("at", 0), dur = v.number("dur", 0.2), amp = v.number("amp", 1);
    if (dur <= 0 || dur > 60 || at < 0) v.fail("dur must be above 0 (at most 60) and at not below 0");
    const double attack = v.number("attack", 0.002), decay = v.number("decay", 0);
    // A release longer than the sound would keep even its first sample below full level.
    const double release = std::min(v.number("release", 0.01), dur);
    const int repeat = v.integer("repeat", 1);
    // By default repeats follow end to end. fade is raised to the number of the repeat: 0.5 gives
    // levels 1, 0.5, 0.25.
    const double every = v.number("every", dur), fade = v.number("fade", 1);
    const double jitter = v.number("jitter", 0);
    if (repeat < 1 || repeat > 64) v.fail("repeat is 1 to 64");

    const std::string kind = v.keyword;
    const std::string shape = checkedWave(v, "wave");
    // Without to the pitch stays level. Both must be above 0 because the glide raises their ratio
    // to a power.
    const double f = v.number("f", 440), to = v.number("to", f);
    if (f <= 0 || to <= 0) v.fail("frequencies must be above 0");
    const double vib = v.number("vib", 0), vibDepth = v.number("vibdepth", 0.02);
    const double fm = v.number("fm", 0), index = v.number("index", 0);
    const double trem = v.number("trem", 0), tremDepth = v.number("tremdepth", 1);
    const double lp = v.number("lp", 0), lpTo = v.number("lpTo", lp), hp = v.number("hp", 0);
    const double q = v.number("q", 0.8);
    // An arpeggio takes its timing from step and note, though dur is still checked above and sets
    // the default of every. It draws no random numbers, so adding one leaves the noise of later
    // voices as it was.
    if (kind == "arp") {
        const auto steps = numberList(v, "steps", "0,4,7,12");
        const double step = v.number("step", 0.08), note = v.number("note", step * 1.6);
        for (int r = 0; r < repeat; ++r)
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const double start = at + r * every + static_cast<double>(i) * step;
                // Steps are semitones above f: 12 doubles the frequency. With the default step of
                // 0.08 a note lasts 0.128 seconds, so neighbours overlap.
                const double freq = f * std::pow(2.0, steps[i] / 12);
                const std::size_t first = static_cast<std::size_t>(start * kRate);
                const std::size_t n = static_cast<std::size_t>(note * kRate);
                grow(out, first + n);
                double phase = 0, mod = 0;
                Biquad low(Biquad::LowPass, q), high(Biquad::HighPass, q);
                if (lp > 0) low.tune(lp);
                if (hp > 0) high.tune(hp);
                for (std::size_t s = 0; s < n; ++s) {
                    const double t = static_cast<double>(s) / kRate;
                    // The modulator runs at fm times the note's own frequency, so the timbre keeps
                    // its character across pitches. index is in radians, and the division turns it
                    // into the cycles that wave takes.
                    const double fmod = fm > 0 ? index * std::sin(2 * kPi * mod) / (2 * kPi) : 0;
                    double x = wave(shape, phase + fmod, freq / kRate);
                    if (lp > 0) x = low.run(x);
                    if (hp > 0) x = high.run(x);
                    out[first + s] += static_cast<float>(amp * std::pow(fade, r) * x *
                                                         envelope(t, note, attack, decay, release));
                    phase += freq / kRate;
                    mod += freq * fm / kRate;
                }
            }
        return;
    }

    const double f1 = v.number("f1", 700), f2 = v.number("f2", 1200), breath = v.number("breath", 0.1);
    const double density = v.number("rate", 40), grainLen = v.number("len", 0.01);
    if (kind != "tone" && kind != "noise" && kind != "voice" && kind != "grains")
        v.fail("unknown voice " + kind + " (tone, noise, voice, grains, arp)");
    for (int r = 0; r < repeat; ++r) {
        // Jitter can only delay a repeat. A line without it draws nothing here, which keeps its
        // noise independent of this step.
        const double start = at + r * every + (jitter > 0 ? jitter * random.unit() : 0);
        const double level = amp * std::pow(fade, r);
        const std::size_t first = static_cast<std::size_t>(start * kRate);
        const std::size_t n = static_cast<std::size_t>(dur * kRate);
        grow(out, first + n);
        Biquad low(Biquad::LowPass, q), high(Biquad::HighPass, q);
        Biquad form1(Biquad::BandPass, 6), form2(Biquad::BandPass, 8);
        form1.tune(f1);
        form2.tune(f2);
        if (hp > 0) high.tune(hp);
        double phase = 0, mod = 0, grain = 0;
        // The factor for one sample, chosen so that a grain falls to 1/e of its level in grainLen
        // seconds.
        const double grainFall = std::exp(-1 / (grainLen * kRate));
        for (std::size_t s = 0; s < n; ++s) {
            const double t = static_cast<double>(s) / kRate;
            // The glide is even in pitch rather than in hertz: from 200 to 800 it stands at 400
            // halfway.
            double freq = f * std::pow(to / f, t / dur);
            if (vib > 0) freq *= 1 + vibDepth * std::sin(2 * kPi * vib * t);
            double x;
            if (kind == "tone") {
                const double fmod = fm > 0 ? index * std::sin(2 * kPi * mod) / (2 * kPi) : 0;
                x = wave(shape, phase + fmod, freq / kRate);
            } else if (kind == "noise") {
                x = random.signedUnit();
            } else if (kind == "voice") {
                const double src = wave("saw", phase, freq / kRate) + breath * random.signedUnit();
                x = 2.5 * (form1.run(src) + 0.7 * form2.run(src));
            } else {
                // density / kRate is the chance for one sample, which makes about density grains a
                // second. A new grain replaces the level of one still fading and does not add to
                // it.
                if (random.unit() < density / kRate) grain = 0.4 + 0.6 * random.unit();
                x = random.signedUnit() * grain;
                grain *= grainFall;
            }
            // The phase is summed from sample to sample rather than worked out from t, so a glide
            // or vibrato bends the wave without jumps.
            phase += freq / kRate;
            mod += freq * fm / kRate;
            if (lp > 0) {
                // Retuning costs trigonometry, so it is done once in 32 samples. Sample 0 is among
                // them, so the filter is tuned before its first run.
                if (s % 32 == 0) low.tune(lp * std::pow(lpTo / lp, t / dur));
                x = low.run(x);
            }
            if (hp > 0) x = high.run(x);
            // Swings between full level and 1 - tremDepth, starting at full level because the
            // cosine is 1 at t = 0.
            if (trem > 0) x *= 1 - tremDepth * 0.5 * (1 - std::cos(2 * kPi * trem * t));
            out[first + s] += static_cast<float>(level * x * envelope(t, dur, attack, decay, release));
        }
    }
}

void normalise(std::vector<float>& samples, double peakWanted) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // A silent buffer stays as it is, since there is no peak to divide by. Otherwise a peak of 2
    // with 0.7 wanted scales by 0.35.
    if (peak <= 0) return;
    const float k = static_cast<float>(peakWanted / peak);
    for (float& s : samples) s *= k;
}

}  // namespace

// The seed comes from the sound's name, so a sound does not depend on the others in the pack. Its
// voices share one generator in the order of their lines, so reordering noisy voices changes them.
std::vector<float> SoundSynth::effect(const SourceLine& sound, const std::vector<SourceLine>& voices) {
    if (voices.empty()) sound.fail("sound " + sound.word(0) + " has no voices");
    std::vector<float> out;
    Random random(Random::seedOf(sound.word(0)));
    for (const auto& v : voices) addVoice(v, random, out);
    // A short silence after the last voice, so that no decoder cuts a tail.
    out.resize(out.size() + kRate / 50, 0.0f);
    normalise(out, sound.number("gain", 0.7));
    return out;
}

// ---- Music ------------------------------------------------------------------------------------------

namespace {

struct Scale {
    const char* name;
    int steps[7];
};
constexpr Scale kScales[] = {
    {"major", {0, 2, 4, 5, 7, 9, 11}},    {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}},   {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
    {"harmonic", {0, 2, 3, 5, 7, 8, 11}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
};

// Note 69 is 440 Hz and 12 notes make an octave, so note 57 gives 220.
double midiFreq(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// The instruments of the band; every note is added into the track buffer.
class Band {
  public:
    explicit Band(std::vector<float>& out) : out_(out) {}

    // A plucked or held tone with a soft low-pass: attack, decay towards sustain, release.
    void note(double start, double len, double midi, double amp, const std::string& shape, double attack,
              double decay, double sustain, double release, double vibrato, double cutoff) {
        const double freq = midiFreq(midi);
        const std::size_t first = static_cast<std::size_t>(start * kRate);
        // The release comes after len, so a note sounds longer than asked and may run past the end
        // of the track; music folds that part back.
        const std::size_t n = static_cast<std::size_t>((len + release) * kRate);
        grow(out_, first + n);
        Biquad low(Biquad::LowPass, 0.7);
        low.tune(cutoff);
        double phase = 0, phase2 = 0.25;
        for (std::size_t s = 0; s < n; ++s) {
            const double t = static_cast<double>(s) / kRate;
            // After the attack the level sinks from 1 towards sustain, with decay as the time
            // constant, and holds there until len.
            double e = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
            if (t > len) e *= std::max(0.0, 1 - (t - len) / release);
            const double v = vibrato > 0 && t > 0.15 ? 1 + 0.006 * std::sin(2 * kPi * vibrato * t) : 1;
            // Two voices a few cents apart give the tone some width.
            const double x =
                0.6 * wave(shape, phase, freq * v / kRate) + 0.4 * wave(shape, phase2, freq * v / kRate);
            phase += freq * v / kRate;
            // The second voice runs 0.3 percent sharp and starts a quarter cycle ahead, so the two
            // drift slowly against each other.
            phase2 += freq * v * 1.003 / kRate;
            out_[first + s] += static_cast<float>(amp * e * low.run(x));
        }
    }

    void kick(double start, double amp) {
        // The pitch drops quickly from 135 Hz towards 45, which gives the thump; the tom does the
        // same from 150 towards 90.
        drum(start, 0.25, amp, [](double t, double, double& phase) {
            phase += (45 + 90 * std::exp(-t / 0.03)) / kRate;
            return std::sin(2 * kPi * phase) * std::exp(-t / 0.09);
        });
    }
    void snare(double start, double amp) {
        drum(start, 0.2, amp, [](double t, double noise, double& phase) {
            phase += 190 / kRate;
            return (0.7 * noise + 0.4 * std::sin(2 * kPi * phase)) * std::exp(-t / 0.05);
        });
    }
    void hat(double start, double amp) {
        drum(start, 0.06, amp, [this](double t, double noise, double&) {
            const double x = noise - lastNoise_;  // a first difference keeps only the hiss
            // Kept in the band, not in the hit, so the next hat takes its first difference from
            // the last sample of the one before.
            lastNoise_ = noise;
            return x * std::exp(-t / 0.015);
        });
    }
    void tom(double start, double amp) {
        drum(start, 0.3, amp, [](double t, double, double& phase) {
            phase += (90 + 60 * std::exp(-t / 0.05)) / kRate;
            return std::sin(2 * kPi * phase) * std::exp(-t / 0.12);
        });
    }

    // One generator with a fixed seed serves the drums, apart from the track's own. Kick and tom
    // also draw from it for each sample, though they ignore the value, so a changed drum pattern
    // shifts the noise of later hits.
    SoundSynth::Random noise{7};

  private:
    // sample receives the time, a fresh noise value and the phase by reference; the phase starts
    // at 0 for a hit and carries over between its samples.
    template <class F>
    void drum(double start, double len, double amp, F sample) {
        const std::size_t first = static_cast<std::size_t>(start * kRate);
        const std::size_t n = static_cast<std::size_t>(len * kRate);
        grow(out_, first + n);
        double phase = 0;
        for (std::size_t s = 0; s < n; ++s)
            out_[first + s] +=
                static_cast<float>(amp * sample(static_cast<double>(s) / kRate, noise.signedUnit(), phase));
    }

    std::vector<float>& out_;
    double lastNoise_ = 0;
};

// The pattern strings need 16 characters, because music reads steps 0 to 15 without checking their
// length.
struct Style {
    const char* name;
    double melodyDensity;  // chance of a new melody note on an off-beat eighth
    const char* kick;      // sixteenth steps of one bar: 'x' hit
    const char* snare;
    const char* hat;
    const char* bass;  // 'r' root, 'f' fifth, 'o' octave, '-' hold
    bool pad;
};
constexpr Style kStyles[] = {
    {"calm", 0.25, "................", "................", "................", "r.......f.......", true},
    {"gentle", 0.35, "x.......x.......", "................", "..x...x...x...x.", "r...f...r...f...", true},
    {"march", 0.45, "x.......x.......", "....x.......x.xx", "x.x.x.x.x.x.x.x.", "r...f...r...f...", false},
    {"fierce", 0.6, "x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "r.r.o.r.r.r.o.f.", false},
    {"boss", 0.55, "x...x...x...x.x.", "....x.......x...", "xxxxxxxxxxxxxxxx", "rrrrrrrrffffoooo", true},
};

// A melody note: start and length in eighths within its phrase, pitch as a scale index.
struct MelodyNote {
    int slot;
    int len;
    int pitch;
};

}  // namespace

std::vector<float> SoundSynth::music(const SourceLine& track) {
    const double tempo = track.number("tempo", 110);
    const int bars = track.integer("bars", 8);
    const int root = track.integer("root", 57);
    // The melody is built from two-bar phrases, hence the even number.
    if (tempo < 40 || tempo > 240 || bars < 2 || bars > 32 || bars % 2 != 0)
        track.fail("tempo is 40 to 240 and bars an even number from 2 to 32");
    const Scale* scale = nullptr;
    for (const auto& s : kScales)
        if (track.text("scale", "minor") == s.name) scale = &s;
    if (!scale) track.fail("unknown scale (major, minor, dorian, phrygian, harmonic, mixolydian)");
    const Style* style = nullptr;
    for (const auto& s : kStyles)
        if (track.text("style", "calm") == s.name) style = &s;
    if (!style) track.fail("unknown style (calm, gentle, march, fierce, boss)");
    std::vector<int> chords;
    for (double c : numberList(track, "chords", "1,4,5,1")) {
        if (c < 1 || c > 7) track.fail("chords are scale degrees 1 to 7");
        // Held from 0, so that a chord is also the scale index of its root. Chords wrap round when
        // the track has more bars than the list.
        chords.push_back(static_cast<int>(c) - 1);
    }
    // The key is tested first because checkedWave would fall back to a sine, not to the defaults
    // given here.
    const std::string lead = track.hasKey("lead") ? checkedWave(track, "lead") : "square";
    const std::string bassWave = track.hasKey("bass") ? checkedWave(track, "bass") : "saw";
    const std::string padWave = track.hasKey("pad") ? checkedWave(track, "pad") : "tri";
    const double echo = track.number("echo", 0);
    Random random(static_cast<std::uint64_t>(track.integer("seed", 1)) * 0x2545f4914f6cdd1dULL + 1);

    auto noteOf = [&](int index) {  // scale index (0 = root) to a note number
        // Division rounded down, so indexes below the root work too: -1 gives octave -1 and step
        // 6. With root 57 in minor, index 9 is octave 1 and step 2, note 57 + 3 + 12 = 72.
        const int octave = index >= 0 ? index / 7 : -((6 - index) / 7);
        return root + scale->steps[index - octave * 7] + 12 * octave;
    };
    // The bass plays two octaves down, but never below the C two octaves under middle C.
    auto bassNote = [](int note) {
        // Note 57 drops to 33 and is lifted an octave to 45.
        note -= 24;
        while (note < 36) note += 12;
        return note;
    };
    auto chordAt = [&](int bar) { return chords[static_cast<std::size_t>(bar) % chords.size()]; };
    auto isChordTone = [&](int index, int chord) {
        // The second % 7 brings a negative remainder into 0 to 6. Distances 0, 2 and 4 are the
        // root, third and fifth of the chord in whatever octave.
        const int d = ((index - chord) % 7 + 7) % 7;
        return d == 0 || d == 2 || d == 4;
    };
    auto nearestChordTone = [&](int index, int chord) {
        // Looks outwards from index, and the draw picks which side is tried first. Index 1 over
        // chord 0 lies between two chord tones, so it becomes 0 or 2 by chance. A number is drawn
        // even when index fits already.
        for (int d = 0; d < 4; ++d) {
            const int pick = random.below(2) ? 1 : -1;
            if (isChordTone(index + pick * d, chord)) return index + pick * d;
            if (isChordTone(index - pick * d, chord)) return index - pick * d;
        }
        return index;
    };

    const double beat = 60.0 / tempo, eighth = beat / 2, sixteenth = beat / 4, bar = beat * 4;
    const double length = bar * bars;
    std::vector<float> out;
    Band band(out);

    // Harmony and rhythm section, bar by bar.
    for (int b = 0; b < bars; ++b) {
        const int chord = chordAt(b);
        const double t0 = b * bar;
        // The three chord notes last 0.95 of a bar plus a 0.3 second release, so at tempo 120 they
        // sound for 2.2 seconds and blend into the next bar.
        if (style->pad)
            for (int k : {0, 2, 4})
                band.note(t0, bar * 0.95, noteOf(chord + k), 0.06, padWave, 0.25, 1.0, 0.8, 0.3, 0, 1500);
        for (int s = 0; s < 16; ++s) {
            const double t = t0 + s * sixteenth;
            if (style->kick[s] == 'x') band.kick(t, 0.5);
            if (style->snare[s] == 'x') band.snare(t, s % 4 == 0 ? 0.3 : 0.18);
            if (style->hat[s] == 'x') band.hat(t, s % 4 == 0 ? 0.12 : 0.07);
            const char bs = style->bass[s];
            if (bs == 'r' || bs == 'f' || bs == 'o') {
                // The '.' steps after a letter lengthen its note: "r...f..." gives two notes of
                // four sixteenths, while "rrrr" strikes four times.
                int len = 1;
                while (s + len < 16 && style->bass[s + len] == '.') ++len;
                const int index = chord + (bs == 'f' ? 4 : bs == 'o' ? 7 : 0);
                band.note(t, len * sixteenth * 0.9, bassNote(noteOf(index)), 0.3, bassWave, 0.005, 0.15, 0.5,
                          0.04, 0, 700);
            }
        }
        // A fill on the last three sixteenths of each second bar.
        if (std::string(style->name) == "boss" && b % 2 == 1)
            for (int k = 0; k < 3; ++k) band.tom(t0 + bar - (3 - k) * sixteenth, 0.35);
    }

    // The melody: two-bar phrases in the form A A B A, repeated; A keeps its rhythm and shape and is
    // laid over the chords it meets, and the very last note comes home to the root.
    auto makePhrase = [&](int firstBar, int startPitch) {
        std::vector<MelodyNote> notes;
        int pitch = startPitch;
        for (int slot = 0; slot < 16;) {
            // Slots 0, 4, 8 and 12 get a note whatever the style, so a phrase has at least four
            // and back() below has one to return. They take a chord tone, while the notes between
            // wander up to two scale steps.
            const bool strong = slot % 4 == 0;
            if (!strong && random.unit() > style->melodyDensity) {
                ++slot;
                continue;
            }
            const int chord = chordAt(firstBar + slot / 8);
            if (strong)
                pitch = nearestChordTone(pitch, chord);
            else
                pitch += random.below(5) - 2;
            pitch = std::clamp(pitch, 5, 16);
            notes.push_back({slot, 1, pitch});
            ++slot;
        }
        for (std::size_t i = 0; i < notes.size(); ++i) {
            // A note lasts until the next one starts, and the last until the end of the 16
            // eighths.
            const int next = i + 1 < notes.size() ? notes[i + 1].slot : 16;
            notes[i].len = std::min(next - notes[i].slot, 4);
        }
        return notes;
    };
    std::vector<MelodyNote> phraseA = makePhrase(0, 9), phraseB;
    for (int p = 0; p < bars / 2; ++p) {
        const int firstBar = p * 2;
        std::vector<MelodyNote> notes;
        if (p % 4 == 2) {
            // Phrase B is made when first needed, against the chords of those bars, and starts two
            // steps above the end of A. Later rounds reuse it as it is.
            if (phraseB.empty()) phraseB = makePhrase(firstBar, phraseA.back().pitch + 2);
            notes = phraseB;
        } else {
            notes = phraseA;
            // notes is a copy, so the moves do not pile up in phraseA. The first phrase of each
            // round of four keeps A unchanged.
            if (p % 4 != 0)  // the same contour, its strong notes moved onto the chords of these bars
                for (auto& n : notes)
                    if (n.slot % 4 == 0) n.pitch = nearestChordTone(n.pitch, chordAt(firstBar + n.slot / 8));
        }
        if (p == bars / 2 - 1) {
            // Rounds to the nearest multiple of 7, a root in some octave: 9 becomes 7 and 11
            // becomes 14. The note is then held to the end of the phrase.
            notes.back().pitch = 7 * ((notes.back().pitch + 3) / 7);
            notes.back().len = 16 - notes.back().slot;
        }
        for (const auto& n : notes) {
            const double start = firstBar * bar + n.slot * eighth;
            const double len = n.len * eighth * 0.92;
            band.note(start, len, noteOf(n.pitch), 0.2, lead, 0.01, 0.2, 0.6, 0.08, 5.5, 2600);
            // The echo comes three eighths later, softer by its factor and duller through a lower
            // cutoff.
            if (echo > 0)
                band.note(start + eighth * 3, len, noteOf(n.pitch), 0.2 * echo, lead, 0.01, 0.2, 0.6, 0.08,
                          5.5, 1800);
        }
    }

    // Fold what sounds past the end onto the start, so the loop point is seamless.
    const std::size_t total = static_cast<std::size_t>(length * kRate);
    // A track that falls silent early must first reach full length. What rings past the end is
    // shorter than the shortest track of two bars, so s - total stays inside it. Scaling comes
    // last, because the fold can raise the peak.
    grow(out, total);
    for (std::size_t s = total; s < out.size(); ++s) out[s - total] += out[s];
    out.resize(total);
    normalise(out, track.number("gain", 0.8));
    return out;
}

}  // namespace contentgen
