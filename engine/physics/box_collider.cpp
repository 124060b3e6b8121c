/*
 * Builds the Bullet box for the collider's size and scale; the setters report each change through
 * ShapeChanged so that the shape is made anew.
 */
#include "engine/physics/box_collider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_convert.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& lossyScale) const {
    constexpr float kThinnest = 1e-3f;
    Vector3 half = glm::abs(size_ * lossyScale) * 0.5f;
    // A flat axis still gets a half extent of 0.001, which also keeps the margin below above zero.
    half = glm::max(half, Vector3(kThinnest));
    auto shape = std::make_unique<btBoxShape>(physics_detail::ToBullet(half));
    // Bullet rounds the corners by the margin; keep thin boxes (gates, panels) their size.
    float smallest = std::min({half.x, half.y, half.z});
    // Half extents of 0.5, 0.5 and 0.02 give a margin of 0.01; a unit cube gets min(0.04, 0.25) =
    // 0.04.
    shape->setMargin(std::min(0.04f, smallest * 0.5f));
    return shape;
}

}  // namespace engine
