#pragma once
// A sphere around `center`; its radius grows with the largest axis of the object's scale.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Behaviour<SphereCollider, Collider> {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = {0, 0, 0})
        : radius_(radius), center_(center) {}

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
    Vector3 shapeCenter() const override { return center_; }

  private:
    float radius_ = 0.5f;
    Vector3 center_{0, 0, 0};
};

}  // namespace engine
