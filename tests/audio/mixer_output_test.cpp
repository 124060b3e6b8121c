/*
 * Runs MixerOutput against SDL audio drivers chosen through the environment. The disk driver
 * writes the mix to a temporary file, which the tests read back as float samples; a driver name
 * SDL does not know gives the case without a device. The recording tests keep the output in an
 * inner block, so it is destroyed before the file is read. Sound is recorded in real time, hence
 * the sleeps, and the captured log shows what was reported and on which side of
 * MainThread::RunPending.
 */
#include "audio/mixer_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "audio/cue_sounds.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace audio {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, and bytes left over after the last whole float
// are dropped: 10 bytes give 2 samples.
std::vector<float> ReadFloats(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// Returns 0 for an empty list as well as for silence, so a test that expects silence must first
// check that something was recorded.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

class MixerOutputTest : public ::testing::Test {
  protected:
    // Call before opening an output, because SDL reads these variables when its audio starts. They
    // hold for the whole process, so a test sets them for itself.
    void UseDriver(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    // The process id keeps test programs running side by side from recording into the same file.
    fs::path file =
        fs::temp_directory_path() / ("pirouette-mix-" + std::to_string(::getpid()) + ".raw");
    ~MixerOutputTest() override {
        std::error_code ignored;
        // Setting KEEP in the environment leaves the recording behind for a closer look. The error
        // code keeps a failed removal from throwing in the destructor.
        if (!std::getenv("KEEP")) fs::remove(file, ignored);
    }
    engine::LogCapture log;
};

TEST_F(MixerOutputTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
    UseDriver("no-such-driver");
    MixerOutput output;
    EXPECT_FALSE(output.Open());
    EXPECT_FALSE(output.isOpen());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("the game goes on silent"), std::string::npos);
    // With no device these calls do nothing and add no log line; only LoopCue reports, by its
    // result, that nothing plays.
    output.PlayCue("hop");
    output.SetMusic("theme", 1);
    output.SetPaused(true);
    output.StopCues();
    EXPECT_FALSE(output.LoopCue("hop"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(MixerOutputTest, OpenedInTheBackgroundWithoutADeviceItSaysSoOnTheMainThread) {
    UseDriver("no-such-driver");
    MixerOutput output;
    output.OpenInBackground();
    output.SetMusic("theme", 1);
    output.PlayCue("hop");
    output.SetPaused(true);
    output.StopCues();
    EXPECT_FALSE(output.LoopCue("hop"));
    // Also waits for the attempt to open the device, so isOpen gives its final answer from here
    // on.
    output.WaitForSounds();
    EXPECT_FALSE(output.isOpen());
    EXPECT_FALSE(output.Open());  // tried once
    EXPECT_TRUE(log.lines().empty());
    // The warning from the background attempt is queued for the main thread, so it reaches the log
    // only now.
    engine::MainThread::RunPending();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("the game goes on silent"), std::string::npos);
}

// What the window asked for while the device was being found: the music, and maybe a pause.
TEST_F(MixerOutputTest, OpenedInTheBackgroundItPlaysWhatWasAskedForMeanwhile) {
    // Both rounds record to the same path. The paused one can only measure a peak of 0 because its
    // recording replaces the loud one before it.
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused meanwhile" : "playing");
        UseDriver("disk");
        {
            MixerOutput output;
            output.OpenInBackground();
            output.SetMusic("theme", 1);
            if (paused) output.SetPaused(true);
            output.WaitForSounds();
            EXPECT_TRUE(output.isOpen());
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        auto samples = ReadFloats(file);
        ASSERT_GT(samples.size(), 0u);
        if (paused)
            EXPECT_EQ(Peak(samples), 0.0f);
        else
            EXPECT_GT(Peak(samples), 0.05f);
        // Delivers the lines queued by the background opening; without it the log could still be
        // empty here.
        engine::MainThread::RunPending();
        ASSERT_FALSE(log.lines().empty());
        for (auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
}

TEST_F(MixerOutputTest, MusicAskedForWhileTheSoundsAreGeneratedStartsWhenTheyAreReady) {
    UseDriver("disk");
    {
        MixerOutput output;
        ASSERT_TRUE(output.Open());
        output.SetMusic("theme", 1);
        output.PlayCue("hop");  // not ready yet: not heard, and not an unknown cue
        output.WaitForSounds();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    auto samples = ReadFloats(file);
    EXPECT_GT(Peak(samples), 0.05f);
    // The upper bound fits the music alone.
    EXPECT_LE(Peak(samples), 0.35f);
    for (auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST_F(MixerOutputTest, EveryCueAtOnceOverTheMusicSoundsAndNeverClips) {
    UseDriver("disk");
    {
        MixerOutput output;
        ASSERT_TRUE(output.Open());
        // Cues asked for before the sounds are ready are not heard, so this wait must come before
        // them.
        output.WaitForSounds();
        output.SetMusic("theme", 1);
        for (std::string_view cue : CueNames()) output.PlayCue(cue);
        output.PlayCue("no_such_cue");
        output.PlayCue("no_such_cue");
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_GT(output.load().frames, 0);
    }
    auto samples = ReadFloats(file);
    // Of the 600 ms slept, about 28800 samples at 48000 a second, only 24000 are required, which
    // leaves room for a slow start.
    ASSERT_GT(samples.size(), 48000u / 2);  // half a second of the mono mix
    EXPECT_GT(Peak(samples), 0.5f);
    EXPECT_LE(Peak(samples), 0.9f + 1e-6f);
    // The unknown cue is named once.
    int named = 0;
    for (auto& line : log.lines()) named += line.text.find("no_such_cue") != std::string::npos;
    EXPECT_EQ(named, 1);
}

// Runs of sound and of exact silence, in order, each at least `shortest` samples long.
std::vector<bool> Stretches(const std::vector<float>& samples, std::size_t shortest) {
    std::vector<bool> out;
    std::size_t run = 0;
    bool sounding = false;
    // Goes one step past the end so that the last run is closed by the same code as the others.
    for (std::size_t i = 0; i <= samples.size(); ++i) {
        bool now = i < samples.size() && samples[i] != 0;
        if (i < samples.size() && now == sounding) {
            ++run;
            continue;
        }
        // A run that is too short is left out, and a long one of the same kind as the last entry
        // is not listed again. With `shortest` 3, the samples 1 1 1 0 1 1 1 give just {true}: the
        // single zero is dropped and the second run of sound joins the first.
        if (run >= shortest && (out.empty() || out.back() != sounding)) out.push_back(sounding);
        sounding = now;
        run = 1;
    }
    return out;
}

TEST_F(MixerOutputTest, PausedItFallsSilentResumedItGoesOnStoppedItEnds) {
    UseDriver("disk");
    {
        MixerOutput output;
        ASSERT_TRUE(output.Open());
        output.WaitForSounds();
        output.SetMusic("theme", 1);
        ASSERT_TRUE(output.LoopCue("finish_flight"));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        output.SetPaused(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        output.SetPaused(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        output.StopCues();
        output.SetMusic("", 0);
        // Longer than the other waits, as the music may take a while to fade out and a fifth of a
        // second of exact silence must still follow.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    auto samples = ReadFloats(file);
    // A fifth of a second of the mix's mono samples.
    auto stretches = Stretches(samples, 48000 / 5);
    std::vector<bool> expected = {true, false, true, false};
    // Silence recorded before the music starts is listed only if it lasts long enough, which
    // depends on timing, so it is removed before comparing.
    if (!stretches.empty() && !stretches.front()) stretches.erase(stretches.begin());
    EXPECT_EQ(stretches, expected);
}

}  // namespace
}  // namespace audio
