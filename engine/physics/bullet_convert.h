/*
 * Copies vectors and rotations component by component, with no change of axes, handedness or
 * scale.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.
#include <LinearMath/btTransform.h>

#include "engine/core/transform.h"

namespace engine::physics_detail {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToEngine(const btQuaternion& q) {
    // The scalar goes first here but last in Bullet's constructor: no rotation is {1, 0, 0, 0}
    // here, (0, 0, 0, 1) there.
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace engine::physics_detail
