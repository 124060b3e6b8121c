/*
 * Builds a Bullet sphere from the stored radius and the object's scale, and both setters store
 * their value before calling ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& lossyScale) const {
    Vector3 scale = glm::abs(lossyScale);
    // Scale (1, -3, 2) with radius 0.5 gives 1.5, since signs are dropped.
    float radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(radius, 1e-4f));
}

}  // namespace engine
