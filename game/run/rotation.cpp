/*
 * Shifts speed once at the start, then turns by it, scaled with frame time.
 */
#include "game/run/rotation.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void Rotation::Start() {
    speed += engine::Random::Range(-kSpread, kSpread);
}

void Rotation::Update() {
    transform().Rotate({0, speed * engine::Time::deltaTime(), 0});
}
