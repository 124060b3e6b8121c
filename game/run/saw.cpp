/*
 * Turns the blade step by step but computes its slide afresh from the clock.
 */
#include "game/run/saw.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/run/ping_pong.h"

void Saw::Update() {
    engine::Transform& t = transform();
    if (rotatable) t.Rotate({0, 0, rotationSpeed});
    if (movable) {
        float p = PingPong(engine::Time::time() + offset, 2);
        // p of 0, 1 and 2 gives x of -2, 0 and 2; there and back takes 4 seconds.
        t.SetLocalPosition({(p - 1) * 2, 0, 0});
    }
}
