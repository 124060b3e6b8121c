/*
 * Scales each step by the frame's duration, so the drift keeps its pace at any frame rate.
 */
#include "game/run/cloud.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void Cloud::Update() {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + engine::Vector3(1, 0, 0) * engine::Time::deltaTime() * speed);
}
