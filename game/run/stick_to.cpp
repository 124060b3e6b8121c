/*
 * Copies a target's position and rotation to this object each frame, and warns only once if there
 * is no target.
 */
#include "game/run/stick_to.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

void StickTo::Start() {
    baseClass = gameObject().GetComponentInParent<BaseClass>();
}

void StickTo::Update() {
    engine::Transform* followed = target.get();
    if (!followed) {
        if (!warned_)
            engine::Log::Warning("StickTo on '" + gameObject().name() + "' has no target");
        warned_ = true;
        return;
    }
    transform().SetPosition(followed->position());
    rot = followed->rotation();
    if (BaseClass* dancer = baseClass.get(); dancer && dancer->isSpinnig) {
        // Dropping x and z leaves a pure turn about y, no longer of unit length, hence the
        // division below.
        rot.x = 0;
        rot.z = 0;
    }
    float length = glm::length(rot);
    // A turn with no heading left has nothing to keep: stay upright and unturned.
    rot = length > 1e-6f ? rot / length : engine::Quaternion(1, 0, 0, 0);
    transform().SetRotation(rot);
}
