#pragma once
// The closest thing a ray or a swept shape met.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace engine {

class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // of the surface that was hit, facing the caster
    float distance = 0;       // along the direction, from the origin

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
