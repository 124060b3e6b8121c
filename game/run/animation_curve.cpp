/*
 * Builds curves from keys and samples them. The constructor sorts the keys, and Linear and Smooth
 * go through it before they overwrite the slopes, since both rely on neighbours in time order.
 * Evaluate finds the two keys around t and blends their values and slopes.
 */
#include "game/run/animation_curve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and a pair of them can form a step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(std::vector<Keyframe> keys) {
    AnimationCurve curve(std::move(keys));
    auto& k = curve.keys_;
    for (std::size_t i = 0; i + 1 < k.size(); ++i) {
        float span = k[i + 1].time - k[i].time;
        float slope = span > 0 ? (k[i + 1].value - k[i].value) / span : 0;
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    return curve;
}

AnimationCurve AnimationCurve::Smooth(std::vector<Keyframe> keys) {
    AnimationCurve curve(std::move(keys));
    auto& k = curve.keys_;
    auto slope = [&](std::size_t a, std::size_t b) {
        float span = k[b].time - k[a].time;
        return span > 0 ? (k[b].value - k[a].value) / span : 0.0f;
    };
    for (std::size_t i = 0; i < k.size() && k.size() > 1; ++i) {
        // The end keys have one neighbour and use the slope to it. Keys (0, 0), (1, 2), (2, 2) get
        // the slopes 2, 1 and 0.
        std::size_t before = i == 0 ? 0 : i - 1;
        std::size_t after = i + 1 == k.size() ? i : i + 1;
        k[i].inTangent = k[i].outTangent = slope(before, after);
    }
    return curve;
}

// The end slopes are twice each half's average slope, which makes both halves parabolas. A peak of
// 2 gives slopes 4 and -8, and Evaluate(0.25) returns 0.5 + 0.25 + 1 = 1.75.
AnimationCurve AnimationCurve::Hop(float peak) {
    // Leaves the start rising and lands falling, with the top at mid-hop.
    return AnimationCurve({{0, 1, 0, 4 * (peak - 1)}, {0.5f, peak, 0, 0}, {1, 0, -4 * peak, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The two returns above leave t strictly between the first and last times, so next has a key
    // before it and is not end().
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float time, const Keyframe& key) { return time < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (!(span > 0)) return b.value;
    float s = (t - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
