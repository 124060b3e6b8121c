/*
 * Renders one note or noise burst at a time, sample by sample, and adds it to a Pcm. AddTone runs
 * an oscillator and its partials through an optional low-pass, AddNoise filters a seeded random
 * source into a band, and both then apply the envelope and hand the result to Pcm::Add, which
 * deals with positions past the end. Phases and filter states are local to a call, so notes do not
 * influence each other and the same input gives the same samples.
 */
#include "audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Softens the jump of a square or saw wave at a wrap of the phase, against aliasing.
double PolyBlep(double phase, double step) {
    // Just after the wrap the correction runs from -1 back to 0, and just before it from 0 up to
    // 1. A saw therefore passes through 0 at the wrap instead of jumping from 1 to -1.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// One cycle of the wave at `phase` (0..1); `step` is the phase advance per sample.
double WaveAt(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle:
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Square: {
            double value = phase < 0.5 ? 1 : -1;
            value += PolyBlep(phase, step);
            // The square also falls at half a cycle; shifting the phase by 0.5 puts that edge at
            // the wrap, and the minus sign suits its direction.
            value -= PolyBlep(std::fmod(phase + 0.5, 1.0), step);
            return value;
        }
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, step);
    }
    return 0;
}

// A small fast noise source, seeded so every generated sound repeats exactly.
class NoiseSource {
  public:
    // A state of 0 would stay 0 through the shifts and give a constant -1, so seed 0 acts as seed
    // 1.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// The coefficient of a one-pole low-pass at `cutoff` Hz.
double OnePole(double cutoff, int rate) {
    // The result lies between 0 and 1, the share of the gap to the input closed per sample: 1000
    // Hz at 48000 gives about 0.12.
    return 1 - std::exp(-kTau * std::max(1.0, cutoff) / rate);
}

}  // namespace

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    auto level = [this](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1 - (1 - sustain) * (decay > 0 ? u / decay : 1.0f);
        return sustain;
    };
    if (t < held) return level(t);
    // The release starts from the level reached, not from `sustain`, so a note let go during its
    // attack or decay does not jump.
    float from = level(held);
    float after = t - held;
    // Also catches a release of 0 before the division below.
    if (after >= release) return 0;
    return from * (1 - after / release);
}

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

void AddTone(Pcm& pcm, double at, const Tone& tone) {
    const int rate = pcm.rate;
    const long start = std::lround(at * rate);
    const long count = std::lround(tone.envelope.Length(tone.held) * rate);
    // Keeps t / held defined for a note with no held time.
    const double held = std::max(1e-4f, tone.held);
    const double ratio = tone.to / std::max(1.0f, tone.from);
    const bool glides = tone.to != tone.from;
    // Each partial fades by a fixed factor a sample, the higher the faster.
    std::vector<double> phases(tone.partials.size(), 0.0), fades(tone.partials.size(), 1.0),
        fading(tone.partials.size(), 1.0);
    if (tone.partialDecay > 0)
        for (std::size_t p = 0; p < tone.partials.size(); ++p)
            fading[p] = std::exp(-tone.partials[p].ratio /
                                 (tone.partialDecay * tone.partials.back().ratio * rate));
    const double smooth = tone.lowpass > 0 ? OnePole(tone.lowpass, rate) : 0;
    double low = 0, lowLow = 0;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // Equal times give equal pitch ratios: 120 to 45 Hz passes about 73 Hz halfway. The cap at
        // 1 holds the end pitch through the release.
        double hz = glides ? tone.from * std::pow(ratio, std::min(1.0, t / held)) : tone.from;
        if (tone.vibratoDepth > 0)
            hz *= std::pow(2.0, tone.vibratoDepth * std::sin(kTau * tone.vibratoRate * t) / 12);
        double step = hz / rate;
        double value = WaveAt(tone.wave, phase, step);
        for (std::size_t p = 0; p < tone.partials.size(); ++p) {
            value += tone.partials[p].gain * fades[p] * std::sin(kTau * phases[p]);
            // Advancing by the fundamental's step makes the partials follow its glide and vibrato.
            phases[p] = std::fmod(phases[p] + step * tone.partials[p].ratio, 1.0);
            fades[p] *= fading[p];
        }
        if (smooth > 0) {
            low += smooth * (value - low);
            lowLow += smooth * (low - lowLow);
            value = lowLow;
        }
        double level = tone.envelope.At(static_cast<float>(t), tone.held) * tone.gain;
        // Tremolo only lowers the level: a depth of 0.15 moves it between 0.85 and 1 times the
        // gain.
        if (tone.tremoloDepth > 0)
            level *= 1 - tone.tremoloDepth * 0.5 * (1 + std::sin(kTau * tone.tremoloRate * t));
        pcm.Add(start + i, static_cast<float>(value * level));
        // The phase is accumulated rather than computed from t, so a changing pitch bends the wave
        // without clicks.
        phase = std::fmod(phase + step, 1.0);
    }
}

void AddNoise(Pcm& pcm, double at, const Noise& noise) {
    const int rate = pcm.rate;
    const long start = std::lround(at * rate);
    const long count = std::lround(noise.envelope.Length(noise.held) * rate);
    const double held = std::max(1e-4f, noise.held);
    const double ratio = noise.lowpassTo / std::max(1.0f, noise.lowpassFrom);
    const double highpass = noise.highpass > 0 ? OnePole(noise.highpass, rate) : 0;
    const bool sweeps = noise.lowpassTo != noise.lowpassFrom;
    const double fixed = OnePole(noise.lowpassFrom, rate);
    NoiseSource source(noise.seed);
    double low = 0, lowLow = 0, slow = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // The coefficient is recomputed per sample only for a sweep, as it costs a pow and an exp.
        double a = sweeps
                       ? OnePole(noise.lowpassFrom * std::pow(ratio, std::min(1.0, t / held)), rate)
                       : fixed;
        // Two poles for a steeper band edge.
        low += a * (source.Next() - low);
        lowLow += a * (low - lowLow);
        double value = lowLow;
        if (highpass > 0) {
            // `slow` tracks what lies below the cutoff; subtracting it leaves the high part.
            slow += highpass * (value - slow);
            value -= slow;
        }
        double level = noise.envelope.At(static_cast<float>(t), noise.held) * noise.gain;
        pcm.Add(start + i, static_cast<float>(value * level));
    }
}

}  // namespace audio
