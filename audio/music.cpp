/*
 * Builds the "theme" loop by adding a pad, a bass, an arpeggio, a tune and drums into one looping
 * Pcm of 8 bars * 4 beats * 0.5 s = 16 s. Pad, bass and arpeggio read the same chord table, while
 * the tune has its own list of notes and its own clock. The parts add to the buffer, so their
 * order is free, but Normalize has to come last because it scales by the loudest sample of the
 * whole mix. Notes that ring past the end wrap onto the start, which hides the seam.
 */
#include "audio/music.h"

#include <array>

#include "audio/synth.h"

namespace audio {
namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;
// The gains in the parts below set only their balance; the final level comes from here.
constexpr float kPeak = 0.32f;  // under the cues

// A chord: root and the notes above it (MIDI).
struct Chord {
    // The root has to come first: Bass builds its line from notes[0].
    std::array<float, 3> notes;
};

// I - vi - IV - V twice, the second time turning home through V.
constexpr std::array<Chord, kBars> kChords = {{
    {{60, 64, 67}},  // C
    {{57, 60, 64}},  // Am
    {{53, 57, 60}},  // F
    {{55, 59, 62}},  // G
    {{60, 64, 67}},  // C
    {{57, 60, 64}},  // Am
    {{53, 57, 60}},  // F
    {{55, 59, 62}},  // G
}};

// The tune: a note (MIDI, 0 = rest) and its length in beats, two bars a line.
struct Note {
    float midi;
    double beats;
};
// The lengths have to add up to kBars * kBeatsPerBar = 32 beats. Nothing checks this, and surplus
// notes would wrap onto the opening.
constexpr Note kTune[] = {
    {76, 1},   {79, 0.5}, {76, 0.5}, {72, 1},   {74, 1},  // C
    {72, 1.5}, {69, 0.5}, {72, 2},                        // Am
    {77, 1},   {76, 0.5}, {74, 0.5}, {72, 1},   {69, 1},  // F
    {71, 1.5}, {74, 0.5}, {79, 2},                        // G
    {76, 1},   {79, 0.5}, {81, 0.5}, {79, 1},   {76, 1},  // C
    {72, 1.5}, {76, 0.5}, {81, 2},                        // Am
    {77, 0.5}, {76, 0.5}, {74, 0.5}, {72, 0.5}, {74, 2},  // F
    {71, 1},   {74, 1},   {79, 1.5}, {0, 0.5},            // G
};

double BarStart(int bar) {
    return bar * kBeatsPerBar * kBeat;
}

void Pad(Pcm& pcm) {
    for (int bar = 0; bar < kBars; ++bar)
        for (float note : kChords[bar].notes) {
            Tone tone;
            tone.wave = Wave::Triangle;
            tone.from = tone.to = NoteHz(note);
            // 1.9 s held and 0.4 s of release make 2.3 s in a 2 s bar, so a chord fades under the
            // next one and the last fades into bar one.
            tone.held = static_cast<float>(kBeatsPerBar * kBeat) - 0.1f;
            tone.envelope = {0.25f, 0.5f, 0.6f, 0.4f};
            tone.gain = 0.07f;
            tone.tremoloRate = 3;
            tone.tremoloDepth = 0.15f;
            AddTone(pcm, BarStart(bar), tone);
        }
}

void Bass(Pcm& pcm) {
    for (int bar = 0; bar < kBars; ++bar) {
        // Two octaves below the chord: for C, 60 becomes 36 and the bar runs 36, 43, 48, 43.
        float root = kChords[bar].notes[0] - 24;
        const float pattern[] = {root, root + 7, root + 12, root + 7};  // root, fifth, octave
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            Tone tone;
            tone.wave = Wave::Triangle;
            tone.from = tone.to = NoteHz(pattern[beat]);
            tone.held = 0.3f;
            tone.envelope = {0.005f, 0.3f, 0.3f, 0.08f};
            tone.gain = 0.3f;
            AddTone(pcm, BarStart(bar) + beat * kBeat, tone);
        }
    }
}

void Arpeggio(Pcm& pcm) {
    constexpr int kOrder[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar)
        for (int step = 0; step < 8; ++step) {
            Tone tone;
            tone.from = tone.to = NoteHz(kChords[bar].notes[kOrder[step]] + 12);
            // With the 0.05 s release this fills the 0.25 s step exactly, so the notes do not
            // overlap.
            tone.held = 0.2f;
            tone.envelope = {0.003f, 0.2f, 0, 0.05f};
            tone.gain = 0.06f;
            tone.partials = {{2.0f, 0.3f}, {3.0f, 0.1f}};
            tone.partialDecay = 0.08f;
            AddTone(pcm, BarStart(bar) + step * kBeat / 2, tone);
        }
}

void Tune(Pcm& pcm) {
    double at = 0;
    for (const Note& note : kTune) {
        if (note.midi > 0) {
            Tone tone;
            tone.from = tone.to = NoteHz(note.midi);
            tone.held = static_cast<float>(note.beats * kBeat) * 0.85f;
            tone.envelope = {0.01f, 0.15f, 0.5f, 0.12f};
            tone.gain = 0.16f;
            tone.vibratoRate = 5;
            tone.vibratoDepth = 0.1f;
            tone.partials = {{2.0f, 0.25f}, {3.0f, 0.08f}};
            AddTone(pcm, at, tone);
        }
        // Rests move the clock too, or the rest of the tune would come early.
        at += note.beats * kBeat;
    }
}

void Drums(Pcm& pcm) {
    std::uint32_t seed = 100;
    for (int bar = 0; bar < kBars; ++bar)
        for (int eighth = 0; eighth < 8; ++eighth) {
            double at = BarStart(bar) + eighth * kBeat / 2;
            // A soft kick on one and three.
            if (eighth % 4 == 0) {
                Tone kick;
                kick.from = 120;
                kick.to = 45;
                kick.held = 0.12f;
                kick.envelope = {0.001f, 0.15f, 0, 0.03f};
                kick.gain = 0.35f;
                AddTone(pcm, at, kick);
            }
            // A shaker on the off-beats, a brighter one on two and four.
            bool backbeat = eighth % 4 == 2;
            Noise shaker;
            shaker.held = backbeat ? 0.06f : 0.025f;
            // The decay outlasts the held time, so the release takes over at a level of about 0.3
            // in both variants.
            shaker.envelope = {0.004f, backbeat ? 0.08f : 0.03f, 0, 0.02f};
            shaker.gain = backbeat ? 0.35f : 0.18f;
            shaker.lowpassFrom = shaker.lowpassTo = backbeat ? 7000.0f : 10000.0f;
            shaker.highpass = backbeat ? 1500.0f : 5000.0f;
            // Counts up on silent steps too, so the 64 eighths use seeds 100 to 163 and no two
            // shakers share their noise.
            shaker.seed = seed++;
            // Sounds on eighths 1, 2, 3, 5, 6 and 7, leaving 0 and 4 to the kick.
            if (eighth % 2 == 1 || backbeat) AddNoise(pcm, at, shaker);
        }
}

}  // namespace

std::optional<Pcm> SynthesizeMusic(std::string_view track, int rate) {
    if (track != "theme") return std::nullopt;
    Pcm pcm(rate, BarStart(kBars), true);
    Pad(pcm);
    Bass(pcm);
    Arpeggio(pcm);
    Tune(pcm);
    Drums(pcm);
    pcm.Normalize(kPeak);
    return pcm;
}

}  // namespace audio
