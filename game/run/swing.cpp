/*
 * Derives local x from engine time alone each frame, so no drift builds up.
 */
#include "game/run/swing.h"

#include "engine/core/time.h"
#include "game/run/ping_pong.h"

void Swing::Start() {
    _pos = transform().localPosition();
}

void Swing::Update() {
    float p = PingPong(engine::Time::time(), 2);
    transform().SetLocalPosition({(p - 1) * 2, _pos.y, _pos.z});
}
