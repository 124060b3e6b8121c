/*
 * Passes transform writes on to the world's moved lists, tells kinematic bodies from dynamic ones,
 * and leads from a Bullet object back to the collider entry behind it.
 */
#include "engine/physics/physics_entries.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

void BodyEntry::TransformWritten() {
    physics->movedBodies_.Insert(index);
}

void ColliderEntry::TransformWritten() {
    physics->movedColliders_.Insert(index);
}

BodyKind BodyEntry::kind() const {
    return rigidbody && rigidbody->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
}

ColliderEntry* ResolveCollider(const btCollisionObject& object, int childIndex) {
    auto* owner = static_cast<const ObjectOwner*>(object.getUserPointer());
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    if (!owner->body) return nullptr;
    const auto& children = owner->body->children;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size())
        return children[childIndex];
    // Without a usable index, such as -1, only a body with a single child can be resolved; with
    // two or more the answer is null.
    return children.size() == 1 ? children.front() : nullptr;
}

}  // namespace engine::physics_detail
