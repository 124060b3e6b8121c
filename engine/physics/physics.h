#pragma once
// Scene queries and settings of the current world's physics.
//
// Queries see colliders where the last physics step put them (and colliders enabled since);
// call SyncTransforms first to include transform moves made after that step. Trigger
// volumes are hit unless the query asks to ignore them, as in common engines.
#include <limits>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { Collide, Ignore };

class Physics {
  public:
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // How far an unbounded query reaches.
    static constexpr float kMaxQueryDistance = 100000.0f;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // A sphere swept from `origin`; shapes it overlaps at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // A box of `halfExtents`, turned by `orientation`, swept from `center`.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hit, const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Colliders touching the sphere, each once, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static void SyncTransforms();
    // Only the colliders on the layers of the mask (and the bodies carrying them): what a query
    // against that mask sees. The rest follow at the next step, as they would anyway.
    static void SyncTransforms(int layerMask);
};

}  // namespace engine
