/*
 * Drives a ChannelMixer with no audio device and compares the samples it mixes with values worked
 * out by formula. In the table, a case's setup brings a fresh mixer into some state, and its
 * formula then gives the level of the frames mixed next; one test loops over the table. Two
 * further tests check the counts of what sounds and the peak under full load. The sounds are flat
 * levels or short steps, so a sum of channels, a fade or a position in a loop can be read from the
 * output.
 */
#include "audio/channel_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace audio {
namespace {

// At 1000 frames a second the fade is 250 frames and a glide from silence to full 300.
constexpr int kRate = 1000;

// The mixer plays stored sounds; the cases expect their float sources.
StoredSound Level(float level, int frames) {
    return Store(std::vector<float>(frames, level));
}

const StoredSound kShort = Level(0.5f, 100);
// Three different levels make the play position visible: frame 4 of a loop is 4 % 3 = 1, so 0.2.
const float kStepLevels[] = {0.1f, 0.2f, 0.3f};
const StoredSound kSteps = Store(kStepLevels);
const StoredSound kMusic = Level(0.5f, 5000);

// Cues of 1000 frames at 0.001, 0.002, ...; the mix of cues `from` to `to` is their sum.
const std::vector<StoredSound> kQuiet = [] {
    // Unequal levels show which cue is missing: all fifteen add up to 0.120, and without the first
    // 0.119.
    std::vector<StoredSound> cues;
    for (int k = 1; k <= 15; ++k) cues.push_back(Level(0.001f * k, 1000));
    return cues;
}();

// Moves cues, fades and glides forward, since they advance by mixed frames and not by clock time.
void Skip(ChannelMixer& mixer, int frames) {
    std::vector<float> out(frames);
    mixer.Mix(out.data(), frames);
}

// `expected` counts frames from the end of `setup`; those skipped there are not included.
struct Case {
    const char* name;
    std::function<void(ChannelMixer&)> setup;
    int frames;
    std::function<float(int frame)> expected;
};

const Case kCases[] = {
    {"a cue plays once and ends", [](ChannelMixer& m) { m.PlayCue(kShort, false); }, 150,
     [](int f) { return f < 100 ? 0.5f : 0.0f; }},
    {"a looped cue starts over", [](ChannelMixer& m) { m.PlayCue(kSteps, true); }, 7,
     [](int f) { return kStepLevels[f % 3]; }},
    {"stopped cues fall silent",
     [](ChannelMixer& m) {
         m.PlayCue(kSteps, true);
         m.PlayCue(kShort, false);
         // After 10 frames the short cue still has 90 to go, so silence in the next 20 can only
         // come from StopCues.
         Skip(m, 10);
         m.StopCues();
     },
     20, [](int) { return 0.0f; }},
    {"when all fifteen sound, the oldest cue gives way",
     [](ChannelMixer& m) {
         for (auto& cue : kQuiet) m.PlayCue(cue, false);
         // The sixteenth cue takes the channel of the first, whose 0.001 drops out: 0.119 + 0.5 =
         // 0.619.
         m.PlayCue(kShort, false);
     },
     50, [](int) { return 0.001f * (120 - 1) + 0.5f; }},
    {"a cue that has ended frees its channel for the next",
     [](ChannelMixer& m) {
         for (int k = 0; k < 14; ++k) m.PlayCue(kQuiet[k], false);
         m.PlayCue(kShort, false);
         // The short cue ends after 100 of these 120 frames, so the steps find a free channel and
         // all fourteen quiet cues, 0.105 together, go on.
         Skip(m, 120);
         m.PlayCue(kSteps, true);
     },
     50, [](int f) { return 0.001f * 105 + kStepLevels[f % 3]; }},
    {"the music fades in",
     [](ChannelMixer& m) {
         m.SetMusicGain(1);
         m.StartMusic(kMusic);
     },
     300, [](int f) { return 0.5f * std::min(1.0f, (f + 1) / 250.0f); }},
    {"the music fades out from where its fade is",
     [](ChannelMixer& m) {
         m.SetMusicGain(1);
         m.StartMusic(kMusic);
         // 100 of 250 frames bring the fade to 0.4. Fading out from there takes the full 250
         // frames again, so frame 124 is at 0.5 * 0.4 * 0.5 = 0.1.
         Skip(m, 100);
         m.FadeOutMusic();
     },
     300, [](int f) { return 0.5f * std::max(0.0f, 0.4f * (1 - (f + 1) / 250.0f)); }},
    {"the music glides to a new gain",
     [](ChannelMixer& m) {
         m.SetMusicGain(1);
         m.StartMusic(kMusic);
         // Completes the fade-in, so that only the glide shows. It falls by 1/300 a frame and
         // reaches 0.3 after 210 frames.
         Skip(m, 250);
         m.SetMusicGain(0.3f);
     },
     300, [](int f) { return 0.5f * std::max(0.3f, 1 - (f + 1) / 300.0f); }},
    {"a loop started afresh starts at its gain and fades in",
     [](ChannelMixer& m) {
         m.SetMusicGain(1);
         m.StartMusic(kMusic);
         Skip(m, 250);
         m.SetMusicGain(0.3f);
         // The restart drops the glide from 1 to 0.3: frame 124 is 0.5 * 0.3 * 0.5 = 0.075.
         m.StartMusic(kMusic);
     },
     300, [](int f) { return 0.5f * 0.3f * std::min(1.0f, (f + 1) / 250.0f); }},
    {"paused, it is silent",
     [](ChannelMixer& m) {
         m.SetMusicGain(1);
         m.StartMusic(kMusic);
         m.PlayCue(kShort, false);
         m.SetPaused(true);
     },
     50, [](int) { return 0.0f; }},
    {"resumed, it goes on where it was",
     [](ChannelMixer& m) {
         m.PlayCue(kSteps, true);
         Skip(m, 1);
         m.SetPaused(true);
         // Frames mixed while paused do not move the cue: it resumes at its second step, 0.2.
         Skip(m, 5);
         m.SetPaused(false);
     },
     6, [](int f) { return kStepLevels[(f + 1) % 3]; }},
};

TEST(ChannelMixer, MixesAsEachCaseSays) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ChannelMixer mixer(kRate);
        c.setup(mixer);
        // The filler of 7 makes a frame that Mix leaves unwritten fail, even where silence is
        // expected.
        std::vector<float> out(c.frames, 7.0f);
        mixer.Mix(out.data(), c.frames);
        for (int f = 0; f < c.frames; ++f)
            ASSERT_NEAR(out[f], c.expected(f), 1e-5f) << "frame " << f;
    }
}

TEST(ChannelMixer, KeepsCountOfWhatSounds) {
    ChannelMixer mixer(kRate);
    for (int k = 0; k < 20; ++k) mixer.PlayCue(kShort, false);
    EXPECT_EQ(mixer.cuesSounding(), ChannelMixer::kCueChannels);
    EXPECT_EQ(mixer.PlayCue({}, false), -1);
    mixer.StartMusic(kMusic);
    Skip(mixer, 100);
    EXPECT_EQ(mixer.cuesSounding(), 0);
    mixer.FadeOutMusic();
    // The fade-out lasts 250 frames even from a partial fade-in: the music still counts as
    // sounding after 249 and no longer after 251.
    Skip(mixer, 249);
    EXPECT_TRUE(mixer.musicSounding());
    Skip(mixer, 2);
    EXPECT_FALSE(mixer.musicSounding());
}

TEST(ChannelMixer, EveryCueAtOnceStaysUnderTheLimitersCeiling) {
    ChannelMixer mixer(kRate);
    mixer.SetMusicGain(1);
    mixer.StartMusic(kMusic);
    // Fifteen cues and the music at 0.5 would add up to 8.0. The lower bound below shows that the
    // limiter holds the mix near its ceiling and does not just turn it far down.
    for (int k = 0; k < ChannelMixer::kCueChannels; ++k) mixer.PlayCue(kShort, true);
    std::vector<float> out(2000);
    mixer.Mix(out.data(), 2000);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 0.9f + 1e-6f);
    EXPECT_GT(peak, 0.85f);
}

}  // namespace
}  // namespace audio
