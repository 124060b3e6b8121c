#pragma once
// The triangle wave the sliding hazards follow.
#include <cmath>

// Rises from 0 to `length` while t goes from 0 to `length`, falls back to 0 at 2 × `length`
// and repeats; negative t mirrors. A length of 0 or less gives 0.
inline float PingPong(float t, float length) {
    if (!(length > 0)) return 0;
    float period = 2 * length;
    float phase = std::fmod(std::fabs(t), period);
    return phase <= length ? phase : period - phase;
}
