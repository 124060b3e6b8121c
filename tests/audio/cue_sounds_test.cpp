/*
 * Checks the generated cues and the music theme as plain sample buffers, with no audio device
 * involved. Most cue tests take their names from CueNames() and synthesise each one, so a cue
 * added to that list is held to the same limits on length, level, ending and distinctness without
 * a new test. An unknown name must give an empty result for cues and music alike.
 */
#include "audio/cue_sounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/music.h"
#include "game/run/sound_cues.h"

namespace audio {
namespace {

constexpr int kRate = 48000;

// Loudness of the last few milliseconds: a sound that stops dead there clicks.
float TailRms(const Pcm& pcm, double seconds = 0.002) {
    // At 48000 Hz the default 0.002 s is 96 samples. The buffer must hold at least that many,
    // because the start index below is an unsigned subtraction.
    auto count = static_cast<std::size_t>(seconds * pcm.rate);
    double sum = 0;
    for (std::size_t i = pcm.samples.size() - count; i < pcm.samples.size(); ++i)
        sum += pcm.samples[i] * pcm.samples[i];
    return static_cast<float>(std::sqrt(sum / count));
}

TEST(CueSounds, EveryCueTheGameRaisesHasASound) {
    auto names = CueNames();
    for (std::string_view cue : SoundCue::kAll) EXPECT_THAT(names, ::testing::Contains(cue)) << cue;
    // With each raised cue found above, equal counts leave no room for a listed sound that the
    // game doesn't raise.
    EXPECT_EQ(names.size(), SoundCue::kAll.size());
    EXPECT_FALSE(SynthesizeCue("no_such_cue", kRate));
}

TEST(CueSounds, EachIsShortAudibleBelowFullScaleAndEndsWithoutAClick) {
    for (std::string_view cue : CueNames()) {
        auto pcm = SynthesizeCue(cue, kRate);
        ASSERT_TRUE(pcm) << cue;
        EXPECT_EQ(pcm->rate, kRate);
        EXPECT_GE(pcm->seconds(), 0.02) << cue;
        EXPECT_LE(pcm->seconds(), 2.0) << cue;
        EXPECT_GE(pcm->Peak(), 0.2f) << cue;
        EXPECT_LE(pcm->Peak(), 0.6f + 1e-6f) << cue;
        EXPECT_GT(pcm->Rms(), 0.01f) << cue;
        EXPECT_LT(TailRms(*pcm), 0.01f) << cue;
    }
}

TEST(CueSounds, NoTwoCuesSoundAlike) {
    auto names = CueNames();
    std::vector<Pcm> sounds;
    for (std::string_view cue : names) sounds.push_back(*SynthesizeCue(cue, kRate));
    for (std::size_t a = 0; a < names.size(); ++a)
        for (std::size_t b = a + 1; b < names.size(); ++b) {
            const Pcm &x = sounds[a], &y = sounds[b];
            // Two cues are compared from their first samples over the shorter length, so a longer
            // tail alone doesn't make them different.
            std::size_t n = std::min(x.samples.size(), y.samples.size());
            double dot = 0, xx = 0, yy = 0;
            for (std::size_t i = 0; i < n; ++i) {
                dot += x.samples[i] * y.samples[i];
                xx += x.samples[i] * x.samples[i];
                yy += y.samples[i] * y.samples[i];
            }
            // This is a normalised correlation: a cue that is another one played twice as loud
            // still scores 1 and fails. The tiny term keeps silence from dividing by zero.
            double likeness = dot / std::sqrt(xx * yy + 1e-12);
            EXPECT_LT(likeness, 0.9) << names[a] << " and " << names[b];
        }
}

TEST(CueSounds, TheSameCueIsGeneratedTheSameEachTime) {
    EXPECT_EQ(SynthesizeCue("saw_hit", kRate)->samples, SynthesizeCue("saw_hit", kRate)->samples);
    EXPECT_EQ(SynthesizeCue("hop", 22050)->rate, 22050);
}

TEST(Music, TheThemeIsASeamlessLoopUnderTheCues) {
    auto theme = SynthesizeMusic(SoundCue::kTheme, kRate);
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->loop);
    EXPECT_NEAR(theme->seconds(), 16.0, 1e-3);
    EXPECT_LE(theme->Peak(), 0.35f);
    EXPECT_GT(theme->Rms(), 0.02f);
    // Played round, the last sample leads into the first as any two neighbours do.
    float largestStep = 0;
    for (std::size_t i = 1; i < theme->samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(theme->samples[i] - theme->samples[i - 1]));
    EXPECT_LE(std::fabs(theme->samples.front() - theme->samples.back()), largestStep);
    EXPECT_FALSE(SynthesizeMusic("no_such_track", kRate));
}

}  // namespace
}  // namespace audio
