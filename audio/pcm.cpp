/*
 * Fills and measures the mono buffer the instruments add into: Add settles what happens outside
 * its bounds, and Normalize rescales it from what Peak finds.
 */
#include "audio/pcm.h"

#include <algorithm>
#include <cmath>

namespace audio {

Pcm::Pcm(int rate_, double seconds, bool loop_)
    : rate(rate_),
      samples(static_cast<std::size_t>(std::max(0.0, std::ceil(seconds * rate_))), 0.0f),
      loop(loop_) {}

void Pcm::Add(long index, float value) {
    const long size = static_cast<long>(samples.size());
    if (size == 0 || index < 0) return;
    if (index >= size) {
        if (!loop) return;
        // In a loop of 768000 samples, index 768100 lands on 100; the modulo also covers tails
        // longer than the loop.
        index %= size;
    }
    samples[static_cast<std::size_t>(index)] += value;
}

float Pcm::Peak() const {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Pcm::Rms() const {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Pcm::Normalize(float peak) {
    float loudest = Peak();
    // Silence would divide by zero.
    if (loudest <= 0) return;
    float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

}  // namespace audio
