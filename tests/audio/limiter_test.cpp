/*
 * Feeds interleaved stereo sine waves through PeakLimiter, which works in place, and looks at the
 * peaks and the gain left afterwards. Frame counts are per channel, so a buffer holds twice as
 * many floats.
 */
#include "audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace audio {
namespace {

// Stereo frames of a sine at `level` on the left and half of it on the right.
std::vector<float> Sine(float level, int frames, int rate = 48000) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        float s = level * std::sin(2 * 3.14159265f * 440 * i / rate);
        out.push_back(s);
        out.push_back(s / 2);
    }
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(PeakLimiter, QuietSoundPassesUntouched) {
    PeakLimiter limiter(48000, 0.9f);
    auto samples = Sine(0.5f, 4800);
    auto original = samples;
    limiter.Process(samples.data(), 4800, 2);
    EXPECT_EQ(samples, original);
}

TEST(PeakLimiter, EightLoudSoundsAtOnceNeverPassTheCeiling) {
    PeakLimiter limiter(48000, 0.9f);
    // Eight sounds at a peak of 0.6 add up to 4.8, over five times the ceiling. The lower bound
    // below catches a limiter that turns the sound down too far.
    auto samples = Sine(8 * 0.6f, 48000);
    limiter.Process(samples.data(), 48000, 2);
    EXPECT_LE(Peak(samples), 0.9f + 1e-6f);
    EXPECT_GT(Peak(samples), 0.85f);
}

TEST(PeakLimiter, BothChannelsShareTheGainAndItRecoversAfterThePeak) {
    PeakLimiter limiter(48000, 0.9f, 0.05f);
    auto loud = Sine(3, 4800);
    limiter.Process(loud.data(), 4800, 2);
    for (std::size_t i = 0; i < loud.size(); i += 2) EXPECT_NEAR(loud[i + 1], loud[i] / 2, 1e-6f);
    // A peak of 3 under a ceiling of 0.9 needs a gain of 0.3.
    EXPECT_LT(limiter.gain(), 0.31f);
    auto quiet = Sine(0.3f, 48000);
    limiter.Process(quiet.data(), 48000, 2);
    EXPECT_GT(limiter.gain(), 0.99f);
}

}  // namespace
}  // namespace audio
