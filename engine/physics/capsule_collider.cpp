/*
 * Turns radius, height and axis into one of Bullet's capsule shapes with the object's scale worked
 * in; accepted changes are reported through ShapeChanged.
 */
#include "engine/physics/capsule_collider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("capsule collider: direction " + std::to_string(direction) +
                   " is not 0 (x), 1 (y) or 2 (z)");
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& lossyScale) const {
    Vector3 scale = glm::abs(lossyScale);
    // The constructor stores the direction unchecked, so it is clamped here: 5 becomes 2 (z).
    int axis = std::clamp(direction_, 0, 2);
    // The cross-section stays round, so the larger cross scale wins: scale (1, 2, 3) along y takes
    // max(3, 1) = 3.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float radius = std::max(std::abs(radius_) * across, 1e-4f);
    float height = std::abs(height_) * scale[axis];
    // Bullet wants the length between the cap centres: height 2 with radius 0.5 leaves 1, while
    // height 0.6 would give -0.4 and is held at 0.
    float cylinder = std::max(0.0f, height - 2 * radius);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace engine
