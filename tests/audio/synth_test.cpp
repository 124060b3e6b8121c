/*
 * Checks the building blocks of the generated sounds: envelopes, note pitches, tones, noise and
 * the sample buffer. AddTone and AddNoise write into a Pcm at a start time in seconds, and the
 * tests then measure pitch by counting zero crossings or compare samples directly.
 */
#include "audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace audio {
namespace {

// Rising zero crossings per second: the pitch of a plain tone.
double CrossingsPerSecond(const Pcm& pcm, double from, double to) {
    int count = 0;
    auto begin = static_cast<std::size_t>(from * pcm.rate);
    auto end = static_cast<std::size_t>(to * pcm.rate);
    // Starts at begin + 1 because each step looks back one sample. 400 rising crossings between
    // 0.1 s and 0.9 s give 400 / 0.8 = 500.
    for (std::size_t i = begin + 1; i < end; ++i)
        if (pcm.samples[i - 1] < 0 && pcm.samples[i] >= 0) ++count;
    return count / (to - from);
}

TEST(Envelope, RisesFallsToSustainHoldsAndReleases) {
    // The values are attack, decay, sustain level and release. At() takes the time and how long
    // the note is held.
    Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    EXPECT_NEAR(e.At(-0.01f, 1), 0, 1e-6f);
    EXPECT_NEAR(e.At(0.05f, 1), 0.5f, 1e-6f);
    EXPECT_NEAR(e.At(0.1f, 1), 1, 1e-6f);
    // Half-way through the 0.2 s decay from 1 to 0.5.
    EXPECT_NEAR(e.At(0.2f, 1), 0.75f, 1e-6f);
    EXPECT_NEAR(e.At(0.6f, 1), 0.5f, 1e-6f);
    // The note is let go at 1 s, so this is half-way through the 0.4 s release from 0.5.
    EXPECT_NEAR(e.At(1.2f, 1), 0.25f, 1e-6f);
    EXPECT_NEAR(e.At(1.4f, 1), 0, 1e-6f);
    // Let go during the attack: the release starts from where the level had got to.
    EXPECT_NEAR(e.At(0.05f, 0.05f), 0.5f, 1e-6f);
    // 0.2 s after the early release, half of the 0.4 s has passed and half of the 0.5 is left.
    EXPECT_NEAR(e.At(0.25f, 0.05f), 0.25f, 1e-6);
}

TEST(Synth, NotesAreEqualTemperedFromA440) {
    EXPECT_FLOAT_EQ(NoteHz(69), 440);
    EXPECT_NEAR(NoteHz(60), 261.63f, 0.01f);
    EXPECT_NEAR(NoteHz(81), 880, 1e-3f);
}

TEST(Synth, EachWavePlaysAtItsPitchAndGlidesToItsEnd) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        Pcm pcm(48000, 1.2);
        Tone tone;
        tone.wave = wave;
        tone.from = tone.to = 500;
        tone.held = 1;
        tone.envelope = {0.001f, 0, 1, 0.1f};
        AddTone(pcm, 0, tone);
        EXPECT_NEAR(CrossingsPerSecond(pcm, 0.1, 0.9), 500, 3) << static_cast<int>(wave);
        EXPECT_LE(pcm.Peak(), 0.5f * 1.1f) << static_cast<int>(wave);
    }
    Pcm glide(48000, 1.2);
    Tone tone;
    tone.from = 200;
    tone.to = 800;
    tone.held = 0.5f;
    // The long release keeps the tone sounding until 1 s, so the window from 0.6 to 0.9 s hears
    // the final pitch.
    tone.envelope = {0.001f, 0, 1, 0.5f};
    AddTone(glide, 0, tone);
    EXPECT_LT(CrossingsPerSecond(glide, 0.0, 0.1), 260);
    EXPECT_NEAR(CrossingsPerSecond(glide, 0.6, 0.9), 800, 5);
}

TEST(Synth, ALoopCarriesATailPastItsEndIntoItsStart) {
    Tone tone;
    tone.held = 0.2f;
    tone.envelope = {0.001f, 0, 1, 0.01f};
    Pcm loop(1000, 1.0, true), once(1000, 1.0);
    AddTone(loop, 0.9, tone);
    AddTone(once, 0.9, tone);
    // Sample 50 is 0.05 s into the loop, which is 1.05 s on the tone's own clock and still within
    // its hold from 0.9 to 1.1 s. Squaring ignores the sign of the wave.
    EXPECT_GT(loop.samples[50] * loop.samples[50], 0);
    EXPECT_EQ(once.samples[50], 0);
    EXPECT_EQ(loop.samples.size(), 1000u);
}

TEST(Synth, NoiseRepeatsForItsSeedAndItsBandFollowsTheFilter) {
    Noise noise;
    noise.held = 0.5f;
    noise.envelope = {0.001f, 0, 1, 0.01f};
    Pcm a(48000, 0.6), b(48000, 0.6), other(48000, 0.6);
    AddNoise(a, 0, noise);
    AddNoise(b, 0, noise);
    noise.seed = 2;
    AddNoise(other, 0, noise);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, other.samples);
    // A low band crosses zero far less often than a bright one.
    Pcm dark(48000, 0.6);
    noise.lowpassFrom = noise.lowpassTo = 300;
    AddNoise(dark, 0, noise);
    EXPECT_LT(CrossingsPerSecond(dark, 0.1, 0.5), CrossingsPerSecond(a, 0.1, 0.5) / 4);
}

TEST(Pcm, NormalizeSetsThePeakAndLeavesSilenceAlone) {
    Pcm pcm(100, 0.1);
    pcm.samples = {0.1f, -0.4f, 0.2f};
    pcm.Normalize(0.8f);
    EXPECT_FLOAT_EQ(pcm.Peak(), 0.8f);
    // The largest magnitude is the negative 0.4, so reaching 0.8 doubles each sample.
    EXPECT_FLOAT_EQ(pcm.samples[0], 0.2f);
    Pcm silent(100, 0.1);
    // Silence has a peak of 0, which no factor can raise to 0.8.
    silent.Normalize(0.8f);
    EXPECT_EQ(silent.Peak(), 0);
}

}  // namespace
}  // namespace audio
