#include "audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace audio {

PeakLimiter::PeakLimiter(int rate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      recover_(1 - std::exp(-1.0f / (std::max(1e-3f, releaseSeconds) * std::max(1, rate)))) {}

void PeakLimiter::Process(float* samples, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<long>(f) * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        gain_ += (1 - gain_) * recover_;
        // Never above the ceiling: a louder frame takes the gain down at once.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

}  // namespace audio
