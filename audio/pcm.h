#pragma once
// A mono buffer of float samples in -1..1 at a sample rate: what the generator writes and
// the mixer plays.
#include <vector>

namespace audio {

struct Pcm {
    int rate = 48000;
    std::vector<float> samples;
    // A loop's end runs into its start: what is written past the end wraps round, so the
    // loop plays without a seam.
    bool loop = false;

    Pcm() = default;
    Pcm(int rate, double seconds, bool loop = false);

    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
    // Adds `value` at sample `index`: past the end, dropped or wrapped for a loop.
    void Add(long index, float value);
    float Peak() const;
    float Rms() const;
    // Scales so the loudest sample reaches `peak`; a silent buffer stays silent.
    void Normalize(float peak);
};

}  // namespace audio
