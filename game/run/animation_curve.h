#pragma once
// An authored curve of keys (time, value, in and out slopes), sampled between its keys by
// cubic Hermite interpolation and held at its end values outside them.
#include <tuple>
#include <vector>

#include "engine/resources/field_table.h"

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    static constexpr auto Fields() {
        return std::tuple{engine::Field{"time", &Keyframe::time},
                          engine::Field{"value", &Keyframe::value},
                          engine::Field{"inTangent", &Keyframe::inTangent},
                          engine::Field{"outTangent", &Keyframe::outTangent}};
    }
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight lines between the keys (each key's slopes set to its neighbours').
    static AnimationCurve Linear(std::vector<Keyframe> keys);
    // A smooth line through the keys (each key's slope taken from its neighbours).
    static AnimationCurve Smooth(std::vector<Keyframe> keys);
    // A hop's height: 1 at t = 0 to 0 at t = 1 with a peak of `peak` on the way.
    static AnimationCurve Hop(float peak);

    // 0 for a curve without keys.
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

  private:
    std::vector<Keyframe> keys_;
};
