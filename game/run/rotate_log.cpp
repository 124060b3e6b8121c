/*
 * Advances a stored angle and writes it back whole, never rereading the transform.
 */
#include "game/run/rotate_log.h"

#include "engine/core/time.h"

void RotateLog::Start() {
    angle = transform().eulerAngles();
}

void RotateLog::Update() {
    angle.y += engine::Time::deltaTime() * kDegreesPerSecond;
    transform().SetEulerAngles(angle);
}
