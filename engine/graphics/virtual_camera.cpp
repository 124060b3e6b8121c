/*
 * Moves a camera after its targets each frame: LateUpdate passes the frame time to Advance, which
 * first follows one target's position and then turns towards another. Both steps close part of the
 * remaining gap through DampFraction, unless a snap is pending. Live picks the camera in charge by
 * priority.
 */
#include "engine/graphics/virtual_camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Close 99% of the gap in `dampTime` seconds, whatever the frame length.
float DampFraction(float dampTime, float seconds) {
    if (dampTime <= 0) return 1;
    constexpr float kLogResidual = 4.605170186f;  // -ln(0.01)
    // Two half steps equal one whole step: with a damp time of 1, a step of 0.5 seconds closes 90%
    // of the gap, and a second one closes 90% of the rest, making 99%.
    return 1 - std::exp(-kLogResidual * seconds / dampTime);
}

Quaternion Heading(const Transform& target) {
    Vector3 forward = target.forward();
    forward.y = 0;
    // A target facing straight up or down has no heading, so the offset then falls back to world
    // axes.
    if (glm::dot(forward, forward) < 1e-10f) return Quaternion(1, 0, 0, 0);
    return LookRotation(forward, Vector3(0, 1, 0));
}

const bool kOrderRegistered = [] {
    ExecutionOrder::Set<VirtualCamera>(VirtualCamera::kExecutionOrder);
    return true;
}();

}  // namespace

void VirtualCamera::LateUpdate() {
    Advance(Time::deltaTime());
}

void VirtualCamera::Advance(float seconds) {
    (void)kOrderRegistered;
    Transform& self = transform();
    bool snap = snapNext_;
    // The snap is used up by this one call, even when neither target is set.
    snapNext_ = false;

    if (Transform* target = Follow.get()) {
        Quaternion frame =
            binding == CameraBinding::TargetHeading ? Heading(*target) : Quaternion(1, 0, 0, 0);
        Vector3 wanted = target->position() + frame * offset;
        Vector3 position = wanted;
        if (!snap) {
            // Damp in the binding's axes, so "behind" and "above" settle at their own pace.
            Vector3 gap = glm::inverse(frame) * (wanted - self.position());
            Vector3 step(gap.x * DampFraction(damping.x, seconds),
                         gap.y * DampFraction(damping.y, seconds),
                         gap.z * DampFraction(damping.z, seconds));
            position = self.position() + frame * step;
        }
        // The position is set before aiming, because the direction below is measured from the
        // camera's new place.
        self.SetPosition(position);
    }

    if (Transform* target = LookAt.get()) {
        Vector3 direction = target->position() - self.position();
        // With the target at the camera's own position there is no direction to face, so the
        // rotation is kept.
        if (glm::dot(direction, direction) > 1e-10f) {
            Quaternion wanted = LookRotation(direction, Vector3(0, 1, 0));
            self.SetRotation(
                snap ? wanted
                     : glm::slerp(self.rotation(), wanted, DampFraction(aimDamping, seconds)));
        }
    }
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : World::Current().FindObjectsOfType<VirtualCamera>())
        if (camera->isActiveAndEnabled() && (!live || camera->priority >= live->priority))
            live = camera;
    return live;
}

}  // namespace engine
