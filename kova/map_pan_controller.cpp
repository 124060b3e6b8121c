/*
 * Moves dragTarget over the horizontal plane with a velocity that drags build up and LateUpdate
 * damps. Start subscribes onDrag to the reporter and OnDestroy ends the subscription.
 */
#include "kova/map_pan_controller.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/app.h"
#include "engine/core/time.h"

namespace KOVA {

void MapPanController::Start() {
    // Scales drags to a 900 by 1800 screen: at a width of 1800 pixels, horizontal drags count
    // half.
    resMult = {900.0f / static_cast<float>(engine::Screen::width()),
               1800.0f / static_cast<float>(engine::Screen::height())};
    if (dragReporter) {
        engine::Ref<MapPanController> self = this;
        subscription_ = dragReporter->onDrag_Incremental.Subscribe([self](glm::vec2 amount) {
            if (self) self->onDrag(amount);
        });
    }
    velocity = {0, 0};
}

void MapPanController::OnDestroy() {
    if (dragReporter && subscription_) dragReporter->onDrag_Incremental.Unsubscribe(subscription_);
}

void MapPanController::onDrag(glm::vec2 dragAmount) {
    velocity += dragAmount * resMult * dragMult;
    float speed = glm::length(velocity);
    // Caps the length but keeps the direction; the test avoids dividing by zero.
    if (speed > 0) velocity *= std::min(speed, maxSpeed) / speed;
}

void MapPanController::LateUpdate() {
    // The limit of 1 stops a long frame from pushing the velocity past zero into reverse.
    float t = std::clamp(engine::Time::deltaTime() * dampRate, 0.0f, 1.0f);
    velocity += (glm::vec2(0) - velocity) * t;
    if (!dragTarget) return;
    dragTarget->SetLocalPosition(dragTarget->localPosition() +
                                 engine::Vector3(velocity.x, 0, velocity.y));
    ClampPos();
}

void MapPanController::ClampPos() {
    if (!dragTarget) return;
    engine::Vector3 p = dragTarget->localPosition();
    p.x = std::clamp(p.x, -positionRange.x, positionRange.x);
    p.z = std::clamp(p.z, -positionRange.y, positionRange.y);
    dragTarget->SetLocalPosition(p);
}

void MapPanController::Focus(const engine::Transform& tr) {
    if (!dragTarget) return;
    engine::Vector3 target = tr.position();
    // The target keeps its height; the clamp that follows may stop it short of tr.
    dragTarget->SetPosition({target.x, dragTarget->position().y, target.z});
    ClampPos();
}

}  // namespace KOVA
