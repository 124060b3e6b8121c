#pragma once
// A capsule around `center` along a local axis (`direction` 0 = x, 1 = y, 2 = z); `height`
// includes both caps, so a height below twice the radius gives a sphere.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Behaviour<CapsuleCollider, Collider> {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1,
                    const Vector3& center = {0, 0, 0})
        : radius_(radius), height_(height), direction_(direction), center_(center) {}

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Other values than 0, 1 and 2 are logged and ignored.
    void SetDirection(int direction);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
    Vector3 shapeCenter() const override { return center_; }

  private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
    Vector3 center_{0, 0, 0};
};

}  // namespace engine
