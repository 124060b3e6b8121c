/*
 * Turns a chain of cubic Bezier segments into samples evenly spaced by arc length, and answers
 * queries for position, direction and rotation by distance. Neighbouring segments share an end
 * point, so n segments take 3n + 1 points. Build fills three parallel arrays (vertices, tangents,
 * distances) from points that have already been made usable. Queries never go back to the curve:
 * Locate finds the pair of samples around a distance, and the getters blend between them.
 */
#include "engine/path/bezier_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Cubic {
    Vector3 p0, p1, p2, p3;

    Vector3 Point(float t) const {
        float u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
    // At t = 0 this is 3 * (p1 - p0), which is zero when p1 sits on p0; Direction handles that
    // case.
    Vector3 Derivative(float t) const {
        float u = 1 - t;
        return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
    }
    float Speed(float t) const { return glm::length(Derivative(t)); }

    // Arc length over [a, b] by 5-point Gauss-Legendre: exact enough on short spans.
    float Length(float a, float b) const {
        static constexpr std::array<float, 5> kNodes = {0.0f, -0.5384693101f, 0.5384693101f,
                                                        -0.9061798459f, 0.9061798459f};
        static constexpr std::array<float, 5> kWeights = {
            0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};
        // Maps the nodes from [-1, 1] onto [a, b]. The weights add up to 2, so for a = 0.25, b =
        // 0.5 and a constant speed of 1 the sum is 2 and the result 2 * 0.125 = 0.25.
        float half = (b - a) * 0.5f, mid = (a + b) * 0.5f, sum = 0;
        for (std::size_t i = 0; i < kNodes.size(); ++i)
            sum += kWeights[i] * Speed(mid + half * kNodes[i]);
        return sum * half;
    }

    // The way out of t when the derivative vanishes there (a control on its anchor).
    Vector3 Direction(float t) const {
        Vector3 d = Derivative(t);
        // The threshold is on the squared length, so a derivative shorter than 1e-6 counts as
        // vanished.
        if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
        // With p1 on p0 the curve leaves its start towards p2, and with p2 on p3 it reaches its
        // end from p1. If that chord vanishes too, the whole segment's chord is tried, then a
        // fixed direction, so the result always has unit length for finite points.
        Vector3 chord = t < 0.5f ? (p2 - p0) : (p3 - p1);
        if (glm::dot(chord, chord) > 1e-12f) return glm::normalize(chord);
        chord = p3 - p0;
        if (glm::dot(chord, chord) > 1e-12f) return glm::normalize(chord);
        return {0, 0, 1};
    }
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Text(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// Returns either one point or 3n + 1 of them, which is what Build's indexing relies on.
std::vector<Vector3> UsablePoints(std::vector<Vector3> points) {
    for (const Vector3& p : points)
        if (!Finite(p)) {
            Log::Error("BezierPath: point " + Text(p) +
                       " is not a finite position; the path is a single point at the origin");
            return {Vector3(0)};
        }
    if (points.empty()) {
        Log::Warning("BezierPath: no points; the path is a single point at the origin");
        return {Vector3(0)};
    }
    // Handled before the rounding below, which would cut two or three points down to one. Controls
    // at the thirds make the line run at constant speed; the middle one of three points is
    // dropped.
    if (points.size() == 2 || points.size() == 3) {
        Log::Warning("BezierPath: " + std::to_string(points.size()) +
                     " points make no cubic segment (3n + 1 needed); using a straight line "
                     "from the first to the last");
        Vector3 a = points.front(), b = points.back();
        return {a, a + (b - a) / 3.0f, b - (b - a) / 3.0f, b};
    }
    // Integer division rounds down to whole segments: 9 points give 8 / 3 * 3 + 1 = 7, so the last
    // 2 go. A single point stays as it is.
    std::size_t usable = (points.size() - 1) / 3 * 3 + 1;
    if (usable != points.size()) {
        Log::Warning("BezierPath: " + std::to_string(points.size()) +
                     " points are not 3n + 1; the last " + std::to_string(points.size() - usable) +
                     " are ignored");
        points.resize(usable);
    }
    return points;
}

}  // namespace

BezierPath::BezierPath() : points_{Vector3(0)} {
    Build();
}

BezierPath::BezierPath(std::vector<Vector3> points, const Vector3& up, float spacing)
    : points_(UsablePoints(std::move(points))), up_(up), spacing_(spacing) {
    if (!Finite(up_) || glm::dot(up_, up_) < 1e-12f) {
        Log::Warning("BezierPath: up " + Text(up) + " has no direction; using (0, 1, 0)");
        up_ = {0, 1, 0};
    }
    up_ = glm::normalize(up_);
    // Written as a negation so that NaN, which fails every comparison, is caught as well.
    if (!(spacing_ > 0) || !std::isfinite(spacing_)) {
        Log::Warning("BezierPath: spacing " + std::to_string(spacing) + " must be above 0; using " +
                     std::to_string(kDefaultSpacing));
        spacing_ = kDefaultSpacing;
    }
    Build();
}

// Makes a smooth curve through every anchor by deriving the two controls of each segment from the
// neighbouring anchors (Catmull-Rom). The tangent at an anchor is half the step from the previous
// to the next one, and a Bezier control lies a third of the tangent away, hence the division by 6.
BezierPath BezierPath::FromAnchors(const std::vector<Vector3>& anchors, const Vector3& up,
                                   float spacing) {
    if (anchors.size() < 2) return BezierPath(anchors, up, spacing);
    std::vector<Vector3> points;
    std::size_t last = anchors.size() - 1;
    points.push_back(anchors[0]);
    for (std::size_t i = 0; i < last; ++i) {
        // The ends have no outer neighbour and stand in for it themselves. Anchors at x = 0, 6, 12
        // give the points 0, 1, 4, 6, 8, 11, 12; the controls 4 and 8 lie evenly around 6, so the
        // joint has no kink.
        Vector3 before = anchors[i == 0 ? 0 : i - 1];
        Vector3 after = anchors[std::min(i + 2, last)];
        points.push_back(anchors[i] + (anchors[i + 1] - before) / 6.0f);
        points.push_back(anchors[i + 1] - (after - anchors[i]) / 6.0f);
        points.push_back(anchors[i + 1]);
    }
    return BezierPath(std::move(points), up, spacing);
}

void BezierPath::Build() {
    vertices_.clear();
    tangents_.clear();
    distances_.clear();
    int segments = segmentCount();
    std::vector<Cubic> cubics;
    for (int s = 0; s < segments; ++s)
        cubics.push_back(
            {points_[3 * s], points_[3 * s + 1], points_[3 * s + 2], points_[3 * s + 3]});

    // A table of (t, arc length) per segment, fine enough that t can be read off it linearly.
    struct Table {
        std::vector<float> t, s;
    };
    std::vector<Table> tables(cubics.size());
    std::vector<float> starts;
    float total = 0;
    for (std::size_t c = 0; c < cubics.size(); ++c) {
        const Cubic& cubic = cubics[c];
        // The control polygon is never shorter than the curve, so a table step covers at most
        // about half a spacing on average. A hull of 10 at spacing 0.5 gives 10 / 0.25 = 40 steps.
        // The clamp comes before the cast, keeping huge values within int.
        float hull = glm::length(cubic.p1 - cubic.p0) + glm::length(cubic.p2 - cubic.p1) +
                     glm::length(cubic.p3 - cubic.p2);
        int steps =
            static_cast<int>(std::clamp(std::ceil(hull / (spacing_ * 0.5f)), 16.0f, 65536.0f));
        Table& table = tables[c];
        table.t.reserve(steps + 1);
        table.s.reserve(steps + 1);
        float s = 0;
        for (int k = 0; k <= steps; ++k) {
            float t = static_cast<float>(k) / steps;
            if (k > 0) s += cubic.Length(table.t.back(), t);
            table.t.push_back(t);
            table.s.push_back(s);
        }
        // The distance along the whole path at which this segment begins.
        starts.push_back(total);
        total += s;
    }
    length_ = total;

    // With no segment, or with all points in one place, there is no length to divide, so the path
    // becomes a single sample.
    if (cubics.empty() || total <= 0) {
        vertices_.push_back(points_.front());
        tangents_.push_back(cubics.empty() ? Vector3(0, 0, 1) : cubics.front().Direction(0));
        distances_.push_back(0);
        return;
    }
    if (total / spacing_ > kMaxVertices) {
        float wider = total / kMaxVertices;
        Log::Warning("BezierPath: length " + std::to_string(total) + " at spacing " +
                     std::to_string(spacing_) + " needs too many vertices; spacing " +
                     std::to_string(wider) + " used");
        // The member itself has to change, because Locate divides by it to find a sample.
        spacing_ = wider;
    }

    auto add = [&](float distance, std::size_t c, float t) {
        vertices_.push_back(cubics[c].Point(t));
        tangents_.push_back(cubics[c].Direction(t));
        distances_.push_back(distance);
    };
    // Distances only grow in the loop below, so the segment c and the table row k move forward and
    // never search again from the start.
    std::size_t c = 0, k = 0;
    int count = static_cast<int>(std::floor(total / spacing_));
    for (int i = 0; i <= count; ++i) {
        float d = std::min(i * spacing_, total);
        // A distance exactly on a joint stays with the earlier segment, at its end.
        while (c + 1 < cubics.size() && d > starts[c + 1]) {
            ++c;
            k = 0;
        }
        const Table& table = tables[c];
        // Rounding can push the distance slightly outside the segment. The scan that follows stops
        // at the last span, so k + 1 is always a valid row.
        float local = std::clamp(d - starts[c], 0.0f, table.s.back());
        while (k + 2 < table.s.size() && local > table.s[k + 1]) ++k;
        float span = table.s[k + 1] - table.s[k];
        float f = span > 0 ? (local - table.s[k]) / span : 0;
        float t = table.t[k] + (table.t[k + 1] - table.t[k]) * f;
        // One Newton step on the exact arc length removes the table's linear error.
        float speed = cubics[c].Speed(t);
        // Near a standstill the division would throw t far off, so the table's estimate is kept.
        if (speed > 1e-6f) {
            // Positive when t lies too far along: an error of 0.02 at speed 4 moves t back by
            // 0.005. The clamp keeps the step inside the table span.
            float error = table.s[k] + cubics[c].Length(table.t[k], t) - local;
            t = std::clamp(t - error / speed, table.t[k], table.t[k + 1]);
        }
        add(d, c, t);
    }
    // The last sample must sit at the full length, which is rarely a multiple of the spacing. A
    // length of 10.3 at spacing 1 gives samples at 0 to 10 and a short final step to 10.3.
    if (total - distances_.back() > spacing_ * 1e-3f)
        add(total, cubics.size() - 1, 1.0f);
    else {
        // The end lands on the last sample: make it the curve's exact end.
        vertices_.back() = cubics.back().p3;
        tangents_.back() = cubics.back().Direction(1);
        distances_.back() = total;
    }
}

// Gives the sample before the distance and the fraction of the way to the next. With more than one
// sample, index + 1 is valid too, so callers can blend without checking; distances off either end
// stick to that end.
BezierPath::Sample BezierPath::Locate(float distance) const {
    int last = static_cast<int>(vertices_.size()) - 1;
    if (last == 0) return {0, 0};
    // Also catches NaN, which fails every comparison.
    if (!(distance > 0)) return {0, 0};
    if (distance >= length_) return {last - 1, 1};
    // Even spacing makes this a division instead of a search. With length 10.3 and spacing 1,
    // distance 10.15 gives index 10, and the short last span makes the fraction 0.15 / 0.3 = 0.5.
    int index = std::min(static_cast<int>(distance / spacing_), last - 1);
    // Rounding near a vertex may land one off; the stored distances decide.
    if (index > 0 && distance < distances_[index])
        --index;
    else if (index < last - 1 && distance > distances_[index + 1])
        ++index;
    float span = distances_[index + 1] - distances_[index];
    float fraction = span > 0 ? (distance - distances_[index]) / span : 0;
    return {index, std::clamp(fraction, 0.0f, 1.0f)};
}

Vector3 BezierPath::GetPointAtDistance(float distance) const {
    Sample at = Locate(distance);
    // A single-point path has no second sample to blend with.
    if (vertices_.size() == 1) return vertices_.front();
    return glm::mix(vertices_[at.index], vertices_[at.index + 1], at.fraction);
}

Vector3 BezierPath::GetDirectionAtDistance(float distance) const {
    Sample at = Locate(distance);
    if (tangents_.size() == 1) return tangents_.front();
    // A blend of two unit vectors comes out shorter than 1 unless they agree (about 0.707 halfway
    // between perpendicular ones), so it is rescaled below.
    Vector3 d = glm::mix(tangents_[at.index], tangents_[at.index + 1], at.fraction);
    float length = glm::length(d);
    // Opposite neighbours (a cusp) cancel out: keep the one we are nearer.
    if (length < 1e-6f) return tangents_[at.fraction < 0.5f ? at.index : at.index + 1];
    return d / length;
}

Quaternion BezierPath::GetRotationAtDistance(float distance) const {
    return LookRotation(GetDirectionAtDistance(distance), up_);
}

Vector3 BezierPath::GetPointAtDistance(float distance, const Transform& space) const {
    // The distance is measured along the path's own coordinates, before the transform is applied.
    return space.TransformPoint(GetPointAtDistance(distance));
}

Quaternion BezierPath::GetRotationAtDistance(float distance, const Transform& space) const {
    // The order matters: the path's rotation applies first, then that of the space.
    return space.rotation() * GetRotationAtDistance(distance);
}

Vector3 BezierPath::GetDirectionAtDistance(float distance, const Transform& space) const {
    // Normalized again, as the transformed vector need not keep unit length.
    return glm::normalize(space.TransformDirection(GetDirectionAtDistance(distance)));
}

}  // namespace engine
