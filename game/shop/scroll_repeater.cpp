/*
 * Places the target each frame at its starting position plus an accumulated displacement.
 */
#include "game/shop/scroll_repeater.h"

#include <glm/geometric.hpp>

#include "engine/core/time.h"

void ScrollRepeater::Start() {
    if (scrollTarget) initialPosition = scrollTarget->position();
}

void ScrollRepeater::Update() {
    if (!scrollTarget) return;
    displacement += scrollVelocity * engine::Time::deltaTime();
    const float length = glm::length(displacement);
    // With a repeat length of 100, a displacement of 103 becomes 3 in the same direction, keeping
    // the overshoot.
    if (length > repeatLength) displacement = (displacement / length) * (length - repeatLength);
    scrollTarget->SetPosition(initialPosition + displacement);
}
