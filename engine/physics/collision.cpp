/*
 * Answers what was hit, for collisions and raycast hits alike, through a reference to the
 * collider. Each call looks the collider up again and gives null once it is destroyed.
 */
#include "engine/physics/collision.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

GameObject* Collision::gameObject() const {
    Collider* other = other_.get();
    return other ? &other->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    Collider* other = other_.get();
    return other ? &other->transform() : nullptr;
}

// Searched at call time, so enabling, disabling or re-parenting a body since the collision can
// change the answer.
Rigidbody* Collision::rigidbody() const {
    Collider* other = other_.get();
    return other ? other->attachedRigidbody() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* hitCollider = collider.get();
    return hitCollider ? hitCollider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* hitCollider = collider.get();
    return hitCollider ? &hitCollider->transform() : nullptr;
}

}  // namespace engine
