/*
 * Static front for the physics of the current world: each call looks up PhysicsWorld::Current()
 * afresh and hands its arguments over unchanged, so after a switch of worlds the next call reaches
 * the new one. Nothing is stored or checked here; argument checks and the building of pending
 * colliders happen in PhysicsWorld.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

// `hit` is written only when this returns true; after a miss it keeps whatever the caller had in
// it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, &hit, maxDistance, layerMask,
                                           triggers);
}

// The null hit skips only the filling in of the result; the search for the closest collider is the
// same.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, nullptr, maxDistance, layerMask,
                                           triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, &hit, maxDistance,
                                              layerMask, triggers);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().BoxCast(center, halfExtents, direction, &hit, orientation,
                                           maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapSphere(position, radius, layerMask, triggers);
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}

// Sleeping dynamic bodies are woken as well, so the new value acts on them at the next step.
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

void Physics::SyncTransforms(int layerMask) {
    PhysicsWorld::Current().SyncTransforms(layerMask);
}

}  // namespace engine
