/*
 * Checks that a float sound packed into 16-bit units, with one step for the whole sound, comes
 * back close to its source. Store makes the units and the step, At turns a unit back into a float,
 * and the helpers measure the result: one gives the worst error counted in the sound's own steps,
 * the other the largest unit in use. The same measures are applied to generated sounds and to
 * hand-made shapes. Silence, empty input and a WAV file read back byte by byte have their own
 * checks.
 */
#include "audio/stored_sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "audio/cue_sounds.h"
#include "audio/music.h"
#include "audio/wav_file.h"

namespace audio {
namespace {

constexpr int kRate = 48000;
// The step of a sound that peaks at exactly 1, where unit 32767 stands for 1.0.
constexpr double kFullScaleStep = 1.0 / 32767;

// The furthest a stored sample is from its source, in the sound's own steps.
double WorstError(const std::vector<float>& source, const StoredSound& stored) {
    double worst = 0;
    // Runs over the source's length, so callers first assert that both sizes agree. An empty
    // source gives 0.
    for (std::size_t i = 0; i < source.size(); ++i)
        worst =
            std::max(worst, std::fabs(static_cast<double>(stored.At(i)) - source[i]) / stored.step);
    return worst;
}

int LargestUnit(const StoredSound& stored) {
    int largest = 0;
    // Widened to int before abs, so a unit of -32768 would count as 32768 and fail the checks
    // against 32767.
    for (std::int16_t s : stored.samples) largest = std::max(largest, std::abs(int{s}));
    return largest;
}

// Half a step, and the float product's own rounding.
constexpr double kHalfStep = 0.5 + 1e-3;

TEST(StoredSound, EveryGeneratedSoundIsWithinHalfA16BitStepOfItsSource) {
    std::vector<std::pair<std::string, Pcm>> sounds;
    for (std::string_view cue : CueNames()) sounds.emplace_back(cue, *SynthesizeCue(cue, kRate));
    sounds.emplace_back("theme", *SynthesizeMusic("theme", kRate));
    for (const auto& [name, pcm] : sounds) {
        SCOPED_TRACE(name);
        StoredSound stored = Store(pcm.samples);
        ASSERT_EQ(stored.samples.size(), pcm.samples.size());
        EXPECT_LE(WorstError(pcm.samples, stored), kHalfStep);
        // Each fills the 16 bits, so none is stored coarser than a full-scale sound.
        EXPECT_EQ(LargestUnit(stored), 32767);
        // A quieter sound gets a finer step: a peak of 0.5 gives 0.5 / 32767, half of this limit.
        // The factor leaves room for the step's float rounding.
        EXPECT_LE(stored.step, kFullScaleStep * (1 + 1e-6));
    }
}

std::vector<float> Sine(float peak, int frames) {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = peak * static_cast<float>(std::sin(2 * std::numbers::pi * 3.3 * i / frames));
    return samples;
}

TEST(StoredSound, KeepsEachShapeWithinHalfAStep) {
    // In the last case the leading 1.0 sets the peak, so this is the step in use. A value of 10.6
    // steps must then be stored as 11, which is 0.4 away; 10 would be 0.6 away and over the limit.
    const float step = static_cast<float>(kFullScaleStep);
    struct Case {
        const char* name;
        std::vector<float> samples;
    };
    const Case kCases[] = {
        {"louder than 1", Sine(3.0f, 2000)},
        {"at full scale", Sine(1.0f, 2000)},
        {"quiet", Sine(0.001f, 2000)},
        // Truncating would put the middle ones a whole step off.
        {"between steps", {1.0f, 10.6f * step, -10.6f * step, 10.4f * step, -10.4f * step}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        StoredSound stored = Store(c.samples);
        ASSERT_EQ(stored.samples.size(), c.samples.size());
        EXPECT_LE(WorstError(c.samples, stored), kHalfStep);
        EXPECT_EQ(LargestUnit(stored), 32767);
    }
    // Its peaks come back at 3, not cut at 1.
    StoredSound loud = Store(Sine(3.0f, 2000));
    float peak = 0;
    for (std::size_t i = 0; i < loud.samples.size(); ++i) peak = std::max(peak, loud.At(i));
    // One step is about 3 / 32767, or 0.00009, so the tolerance is roughly a single step.
    EXPECT_NEAR(peak, 3.0f, 1e-4f);
}

TEST(StoredSound, SilenceStaysSilentAndNothingStaysEmpty) {
    StoredSound silent = Store(std::vector<float>(100, 0.0f));
    ASSERT_EQ(silent.samples.size(), 100u);
    // The peak is 0 here, and a NaN from scaling by it would fail this exact comparison.
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(silent.At(i), 0.0f);
    EXPECT_TRUE(Store({}).empty());
}

TEST(StoredSound, WrittenAsWavItIsItsSourceToTheFilesUnit) {
    const std::vector<float> source = Sine(0.4f, 480);
    // The process id keeps test processes that run side by side from sharing one file.
    auto file = std::filesystem::temp_directory_path() /
                ("pirouette-stored-" + std::to_string(::getpid()) + ".wav");
    std::string error;
    ASSERT_TRUE(WriteWav(file, Store(source), kRate, error)) << error;
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this line from being parsed as a function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks below, so that a failed assertion there leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(bytes.size(), 44 + 2 * source.size());
    EXPECT_EQ(std::string(bytes.data() + 36, 4), "data");
    std::uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + 24, 4);  // little-endian, as this machine
    EXPECT_EQ(rate, static_cast<std::uint32_t>(kRate));
    for (std::size_t i = 0; i < source.size(); ++i) {
        std::int16_t unit = 0;
        std::memcpy(&unit, bytes.data() + 44 + 2 * i, 2);
        // Storing has already moved the sample by up to half of a 0.4 / 32767 step, which is 0.2
        // of a file unit. A value close to a rounding boundary can therefore land one unit away
        // from the source rounded directly.
        ASSERT_LE(std::abs(unit - std::lround(source[i] * 32767.0)), 1) << "sample " << i;
    }
}

}  // namespace
}  // namespace audio
