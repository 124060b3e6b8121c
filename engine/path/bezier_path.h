#pragma once
// A chain of cubic Bezier segments, sampled into evenly spaced vertices for fast queries by
// distance along the path.
//
// Control point layout: anchor, control, control, anchor, control, control, anchor, ...
// Segment i runs from points[3i] to points[3i + 3], shaped by points[3i + 1] (leaving the
// first anchor) and points[3i + 2] (arriving at the second), so n segments take 3n + 1 points.
//
// Points are in the path's own space; a PathCreator puts them in its object's space.
// Distances past either end give that end (the path stops at its ends).
#include <vector>

#include "engine/core/transform.h"

namespace engine {

class BezierPath {
  public:
    static constexpr float kDefaultSpacing = 0.1f;
    static constexpr int kMaxVertices = 1'000'000;

    // A path of one point at the origin and length 0.
    BezierPath();
    // A malformed list (too few points, a count that is not 3n + 1, values that are not
    // finite) is logged and the usable part kept; see the layout above.
    explicit BezierPath(std::vector<Vector3> points, const Vector3& up = {0, 1, 0},
                        float spacing = kDefaultSpacing);
    // A smooth path through `anchors`, its controls placed automatically (Catmull-Rom).
    static BezierPath FromAnchors(const std::vector<Vector3>& anchors,
                                  const Vector3& up = {0, 1, 0}, float spacing = kDefaultSpacing);

    const std::vector<Vector3>& points() const { return points_; }
    int segmentCount() const { return static_cast<int>((points_.size() - 1) / 3); }
    Vector3 up() const { return up_; }
    float spacing() const { return spacing_; }
    // Arc length along the curve, in the path's own units.
    float length() const { return length_; }
    // The evenly spaced samples: vertex i lies at distance i × spacing (the last at length).
    const std::vector<Vector3>& vertices() const { return vertices_; }

    // In the path's own space.
    Vector3 GetPointAtDistance(float distance) const;
    // Turns +z to the direction of travel, with +y as close to the path's up as it can be.
    Quaternion GetRotationAtDistance(float distance) const;
    // The unit direction of travel.
    Vector3 GetDirectionAtDistance(float distance) const;

    // The same through `space` (the object the path belongs to).
    Vector3 GetPointAtDistance(float distance, const Transform& space) const;
    Quaternion GetRotationAtDistance(float distance, const Transform& space) const;
    Vector3 GetDirectionAtDistance(float distance, const Transform& space) const;

  private:
    struct Sample {
        int index;       // vertex before the distance
        float fraction;  // 0..1 towards the next vertex
    };
    Sample Locate(float distance) const;
    void Build();

    std::vector<Vector3> points_;
    Vector3 up_{0, 1, 0};
    float spacing_ = kDefaultSpacing;
    float length_ = 0;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> tangents_;
    std::vector<float> distances_;
};

}  // namespace engine
