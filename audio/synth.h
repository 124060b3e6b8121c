#pragma once
// The sound generator's instruments: oscillators with pitch glides and vibrato, extra
// partials for bells, an envelope per note, and filtered noise for hiss, wind and hits.
// Everything is written additively into a Pcm at a time in seconds.
#include <cstdint>
#include <vector>

#include "audio/pcm.h"

namespace audio {

enum class Wave { Sine, Triangle, Square, Saw };

// Rises over `attack`, falls over `decay` to `sustain`, holds while the note is held, then
// falls to nothing over `release`. Times in seconds, levels 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;

    float At(float t, float held) const;
    float Length(float held) const { return held + release; }
};

// A partial above the fundamental: its frequency ratio and level.
struct Partial {
    float ratio = 1;
    float gain = 1;
};

struct Tone {
    Wave wave = Wave::Sine;
    // Glides exponentially from `from` to `to` (Hz) over the held time.
    float from = 440;
    float to = 440;
    float held = 0.2f;
    Envelope envelope;
    float gain = 0.5f;
    // Vibrato rate (Hz) and depth (semitones).
    float vibratoRate = 0;
    float vibratoDepth = 0;
    // Tremolo rate (Hz) and depth (0..1).
    float tremoloRate = 0;
    float tremoloDepth = 0;
    // Sine waves only: partials added over the fundamental, each with its own decay
    // (higher ones fade faster, as a struck bell's do).
    std::vector<Partial> partials;
    float partialDecay = 0;  // seconds for the top partial's extra fall; 0 = none
    // A two-pole low-pass (Hz, 0 = none) that takes the buzz off square and saw waves.
    float lowpass = 0;
};

struct Noise {
    float held = 0.1f;
    Envelope envelope;
    float gain = 0.3f;
    // A band of the noise: one-pole low-pass cutoff gliding from..to (Hz) over the held
    // time, and a fixed high-pass cutoff (Hz, 0 = none).
    float lowpassFrom = 8000;
    float lowpassTo = 8000;
    float highpass = 0;
    std::uint32_t seed = 1;
};

// The frequency of a MIDI note (69 = A4 = 440 Hz).
float NoteHz(float midi);

void AddTone(Pcm& pcm, double at, const Tone& tone);
void AddNoise(Pcm& pcm, double at, const Noise& noise);

}  // namespace audio
