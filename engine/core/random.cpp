/*
 * Draws share one generator with a fixed starting seed, so a run repeats if its calls do.
 */
#include "engine/core/random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(0x5eed5eedULL);
    return engine;
}

void Random::InitState(std::uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // This distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Both ends reachable: scale a 24-bit integer draw over [0, 2^24].
    std::uniform_int_distribution<std::uint32_t> dist(0, 1u << 24);
    // Integers up to 2^24 are exact in a float.
    float u = static_cast<float>(dist(Engine())) / static_cast<float>(1u << 24);
    return min + (max - min) * u;
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
