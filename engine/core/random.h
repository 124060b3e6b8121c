#pragma once
// The one seedable random source of the game.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void InitState(std::uint64_t seed);
    // Upper bound excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float value();

  private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
