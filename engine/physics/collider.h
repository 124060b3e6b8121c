#pragma once
// Base of the collider components: a shape on an object, solid or a trigger volume.
// A collider belongs to the nearest enabled Rigidbody on its object or above it; without one
// it is static. It takes part while it is enabled and its object is active.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/transform.h"

class btCollisionShape;

namespace engine {

namespace physics_detail {
struct ColliderEntry;
}
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // Changing it ends the collider's current contacts (triggers get their exit).
    void SetIsTrigger(bool trigger);
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

  protected:
    Collider() = default;
    // A copy has the settings, not the place in the simulation.
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

    // The shape at the object's lossy scale, centred on the shape centre; null when there
    // is nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const = 0;
    // In the object's local space.
    virtual Vector3 shapeCenter() const { return {0, 0, 0}; }
    // Concave shapes cannot be part of a body's shape; they stay on their own and follow it.
    virtual bool concave() const { return false; }
    // Size or centre changed: rebuilt at the next step or query, keeping current contacts.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    physics_detail::ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
