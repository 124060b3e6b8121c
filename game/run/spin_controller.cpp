/*
 * Scales spinRate by frame time, so the turn does not depend on frame rate.
 */
#include "game/run/spin_controller.h"

#include "engine/core/time.h"

void SpinController::Update() {
    transform().Rotate(spinRate * engine::Time::deltaTime());
}
