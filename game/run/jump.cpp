#include "game/run/jump.h"

#include "engine/core/time.h"

void Jump::DoJump(const engine::Vector3& endValue, float duration) {
    StartCoroutine(JumpRoutine(endValue, duration));
}

engine::Routine Jump::JumpRoutine(engine::Vector3 endValue, float duration) {
    float t = 0;
    engine::Vector3 initPos = transform().localPosition();
    engine::Vector3 distance = endValue - initPos;
    // Heights are measured down from the start: the curve scales the starting difference.
    distance.y = -distance.y;
    // A duration of 0 (or less) lands on the next frame.
    while (t < 1) {
        transform().SetLocalPosition({initPos.x + t * distance.x,
                                      endValue.y + distance.y * jumpCurve.Evaluate(t),
                                      initPos.z + t * distance.z});
        co_await engine::NextFrame();
        t = duration > 0 ? t + engine::Time::deltaTime() / duration : 1;
    }
    transform().SetLocalPosition(endValue);
}
