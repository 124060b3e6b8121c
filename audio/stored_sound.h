#pragma once
// A finished sound as the mixer keeps it: 16-bit samples, half the memory of the float it
// was made in, and the level one step stands for. The step is the sound's own, set so its
// loudest sample takes the whole 16 bits: a sound louder than 1 keeps its shape instead of
// clipping, and a quiet one keeps the finer steps. The mix itself stays in float.
#include <cstdint>
#include <span>
#include <vector>

namespace audio {

struct StoredSound {
    std::vector<std::int16_t> samples;
    float step = 0;  // the level of one unit of a sample

    bool empty() const { return samples.empty(); }
    float At(std::size_t index) const { return static_cast<float>(samples[index]) * step; }
};

// Each sample rounded to the nearest step, so none is further than half a step from its
// source.
StoredSound Store(std::span<const float> samples);

}  // namespace audio
