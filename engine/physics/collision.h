#pragma once
// What a component learns about a collision: the other side, how fast they met, where.
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace engine {

class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // away from the other collider, towards the receiving one
    float separation = 0;     // negative while the shapes overlap
};

class Collision {
  public:
    Collision(Ref<Collider> thisCollider, Ref<Collider> other, Vector3 relativeVelocity,
              Vector3 impulse, std::vector<ContactPoint> contacts)
        : thisCollider_(std::move(thisCollider)),
          other_(std::move(other)),
          relativeVelocity_(relativeVelocity),
          impulse_(impulse),
          contacts_(std::move(contacts)) {}

    // The other side; null once it is destroyed.
    Collider* collider() const { return other_.get(); }
    Collider* thisCollider() const { return thisCollider_.get(); }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
    // The receiving side's velocity relative to the other's, just before they met.
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    // Total impulse the solver applied on the receiving side in the step they met.
    Vector3 impulse() const { return impulse_; }
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }

  private:
    Ref<Collider> thisCollider_;
    Ref<Collider> other_;
    Vector3 relativeVelocity_;
    Vector3 impulse_;
    std::vector<ContactPoint> contacts_;
};

}  // namespace engine
