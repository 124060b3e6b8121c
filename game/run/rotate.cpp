/*
 * Scales speed by frame time, so the turn does not depend on frame rate.
 */
#include "game/run/rotate.h"

#include "engine/core/time.h"

void Rotate::Update() {
    transform().Rotate(speed * engine::Time::deltaTime());
}
