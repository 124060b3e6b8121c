#pragma once
// A Bezier path placed in the scene: its points live in this object's space, so moving,
// turning or scaling the object moves the path. Queries answer in world space.
#include <utility>

#include "engine/core/component.h"
#include "engine/path/bezier_path.h"

namespace engine {

class PathCreator final : public Behaviour<PathCreator> {
  public:
    PathCreator() = default;
    explicit PathCreator(BezierPath path) : path_(std::move(path)) {}

    const BezierPath& path() const { return path_; }
    void SetPath(BezierPath path) { path_ = std::move(path); }

    // In the path's own units: scaling the object does not change it.
    float length() const { return path_.length(); }
    Vector3 GetPointAtDistance(float distance) const {
        return path_.GetPointAtDistance(distance, transform());
    }
    Quaternion GetRotationAtDistance(float distance) const {
        return path_.GetRotationAtDistance(distance, transform());
    }
    Vector3 GetDirectionAtDistance(float distance) const {
        return path_.GetDirectionAtDistance(distance, transform());
    }

  private:
    BezierPath path_;
};

}  // namespace engine
