/*
 * Holds the box settings that the base class asks for when it needs a shape; changes go through
 * the setters, which ask for a rebuild.
 */
#pragma once
// A box, `size` wide in the object's local axes, around `center`.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Behaviour<BoxCollider, Collider> {
  public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = {0, 0, 0})
        : size_(size), center_(center) {}

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
    // Handed over apart from the shape, because CreateShape builds the box around its own origin.
    Vector3 shapeCenter() const override { return center_; }

  private:
    Vector3 size_{1, 1, 1};
    Vector3 center_{0, 0, 0};
};

}  // namespace engine
