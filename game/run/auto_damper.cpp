/*
 * Each physics step scales the velocity, and on request the spin, of the bodies whose colliders
 * the overlap volume lists. Speed so decays geometrically: at a retainRate of 0.65, 10 becomes
 * 6.5, then 4.225.
 */
#include "game/run/auto_damper.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace {

engine::Vector3 Damped(const engine::Vector3& velocity, float retain) {
    // Scaling alone only creeps towards zero; the cut-off brings the body to an exact stop.
    if (glm::length(velocity) < AutoDamper::kRestSpeed) return {0, 0, 0};
    return velocity * retain;
}

}  // namespace

void AutoDamper::Start() {
    if (!ovDetect) ovDetect = GetComponent<OverlapDetection>();
}

void AutoDamper::FixedUpdate() {
    if (!shouldDamp) return;
    OverlapDetection* volume = ovDetect.get();
    if (!volume) return;
    for (const auto& item : volume->items) {
        engine::Collider* collider = item.get();
        // A static collider has no speed to take.
        engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
        if (!body) continue;
        body->SetVelocity(Damped(body->velocity(), retainRate));
        if (shouldDampRotation)
            body->SetAngularVelocity(Damped(body->angularVelocity(), retainRate));
    }
}
