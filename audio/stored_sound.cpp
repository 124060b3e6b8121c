/*
 * One pass finds the peak that sizes the step, a second divides by it: with a peak of 2, -2
 * becomes -32767.
 */
#include "audio/stored_sound.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {
constexpr int kLargest = 32767;  // symmetric, so -peak and peak both fit
}  // namespace

StoredSound Store(std::span<const float> samples) {
    StoredSound sound;
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence has no peak; a nonzero step keeps the division below defined.
    sound.step = peak > 0 ? peak / kLargest : 1.0f / kLargest;
    sound.samples.reserve(samples.size());
    for (float s : samples) {
        long units = std::lround(static_cast<double>(s) / sound.step);
        sound.samples.push_back(static_cast<std::int16_t>(std::clamp(units, -32767L, 32767L)));
    }
    return sound;
}

}  // namespace audio
