/*
 * Ties a collider component to the physics world: enabling adds it, and later changes are passed
 * on only while `entry_` is set.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_entries.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (entry_) entry_->physics->DropCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // True here and false in ShapeChanged: switching between solid and trigger ends current
    // contacts, a new shape keeps them.
    if (entry_) entry_->physics->ColliderChanged(*this, true);
}

// Walks up from the collider's own object; a disabled body is passed over and the search goes on
// above it.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>())
            if (body->enabled()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    if (entry_) entry_->physics->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (entry_) entry_->physics->ColliderChanged(*this, false);
}

}  // namespace engine
